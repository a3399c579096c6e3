#!/usr/bin/python3
"""Checks an .xlsx file as a strict reader would, then prints what a spreadsheet reader
(openpyxl) finds in it, one fact a line:

  title TEXT / creator TEXT   the file's properties
  sheet NAME
  freeze CELL            the first cell below and right of the frozen panes, or -
  filter RANGE           the autofilter's range, or -
  header TEXT / footer TEXT   the printed page's heading and foot
  page ORIENTATION FIT TITLES   portrait or landscape; "width" when printed one page wide,
                         else -; the rows printed atop every page ("$1:$1"), or -
  width COLUMN WIDTH     a column's width as stored (only columns given a width)
  cell ROW COL n VALUE FORMAT   a number (repr of the float) and its number format
  cell ROW COL s TEXT           a text (newlines as \\n)
  cell ROW COL e TEXT           an error value ("#NUM!")
  style ROW COL BOLD SIZE FILL FRAME WRAP TOP   the look of the cell before: 0/1, the font's
                         size, the fill's colour or -, "thin" or -, 0/1, 0/1

The strict check (exit status 2, the fault on stderr): every zip entry's checksum, every part
well-formed XML, a content type for every part, every relationship pointing at a part that
is there.

Used by the documents' tests, so that the workbook is judged by a real reader."""
import posixpath
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

import openpyxl


def fail(message):
    sys.stderr.write("not a sound workbook: %s\n" % message)
    sys.exit(2)


def local_name(element):
    return element.tag.rsplit("}", 1)[-1]


def check_package(path):
    with zipfile.ZipFile(path) as archive:
        damaged = archive.testzip()
        if damaged is not None:
            fail("entry %s does not match its checksum" % damaged)
        names = archive.namelist()
        if len(set(names)) != len(names):
            fail("an entry is stored twice")
        parts = {}
        for name in names:
            if name.endswith(".xml") or name.endswith(".rels"):
                try:
                    parts[name] = ElementTree.fromstring(archive.read(name))
                except ElementTree.ParseError as error:
                    fail("%s is not well-formed XML: %s" % (name, error))
    types = parts.get("[Content_Types].xml")
    if types is None:
        fail("no [Content_Types].xml")
    defaults = {t.get("Extension", "").lower() for t in types if local_name(t) == "Default"}
    overrides = {t.get("PartName", "").lstrip("/") for t in types if local_name(t) == "Override"}
    for name in names:
        if name == "[Content_Types].xml" or name.endswith("/"):
            continue
        extension = name.rsplit(".", 1)[-1].lower()
        if name not in overrides and extension not in defaults:
            fail("%s has no content type" % name)
    for name in overrides:
        if name not in names:
            fail("a content type names %s, which is not there" % name)
    for name, root in parts.items():
        if not name.endswith(".rels"):
            continue
        folder = posixpath.dirname(posixpath.dirname(name))
        for relation in root:
            if relation.get("TargetMode") == "External":
                continue
            target = relation.get("Target", "")
            target = target.lstrip("/") if target.startswith("/") else posixpath.normpath(
                posixpath.join(folder, target))
            if target not in names:
                fail("%s points at %s, which is not there" % (name, target))


def text_line(value):
    return str(value).replace("\n", "\\n")


def style_line(cell):
    font = cell.font
    fill = cell.fill
    colour = "-"
    if fill is not None and fill.fill_type == "solid":
        colour = str(fill.fgColor.rgb)
    frame = cell.border.left.style or "-"
    alignment = cell.alignment
    return "style %d %d %d %g %s %s %d %d\n" % (
        cell.row, cell.column, 1 if font.b else 0, font.sz or 0, colour, frame,
        1 if alignment.wrap_text else 0, 1 if alignment.vertical == "top" else 0)


def main(path):
    check_package(path)
    book = openpyxl.load_workbook(path)
    out = sys.stdout
    out.write("title %s\n" % text_line(book.properties.title or ""))
    out.write("creator %s\n" % text_line(book.properties.creator or ""))
    for sheet in book.worksheets:
        out.write("sheet %s\n" % sheet.title)
        out.write("freeze %s\n" % (sheet.freeze_panes or "-"))
        out.write("filter %s\n" % (sheet.auto_filter.ref or "-"))
        out.write("header %s\n" % (sheet.oddHeader.left.text or ""))
        out.write("footer %s\n" % (sheet.oddFooter.center.text or ""))
        setup = sheet.page_setup
        fit = sheet.sheet_properties.pageSetUpPr
        fits_width = fit is not None and fit.fitToPage and str(setup.fitToWidth or 1) == "1"
        out.write("page %s %s %s\n" % (setup.orientation or "portrait",
                                       "width" if fits_width else "-",
                                       sheet.print_title_rows or "-"))
        for letter, dimension in sorted(sheet.column_dimensions.items()):
            if dimension.customWidth:
                out.write("width %s %r\n" % (letter, float(dimension.width)))
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                if cell.data_type == "e":
                    out.write("cell %d %d e %s\n" % (cell.row, cell.column, cell.value))
                elif isinstance(cell.value, bool) or not isinstance(cell.value, (int, float)):
                    out.write("cell %d %d s %s\n" % (cell.row, cell.column,
                                                     text_line(cell.value)))
                else:
                    out.write("cell %d %d n %r %s\n" % (cell.row, cell.column,
                                                        float(cell.value), cell.number_format))
                out.write(style_line(cell))


if __name__ == "__main__":
    main(sys.argv[1])
