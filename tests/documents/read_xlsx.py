#!/usr/bin/python3
"""Prints what a spreadsheet reader (openpyxl) finds in an .xlsx file, one fact a line:

  sheet NAME
  freeze CELL            the first cell below and right of the frozen panes, or -
  filter RANGE           the autofilter's range, or -
  header TEXT / footer TEXT   the printed page's heading and foot
  cell ROW COL n VALUE FORMAT   a number (repr of the float) and its number format
  cell ROW COL s TEXT           a text (newlines as \\n)

Used by the documents' tests, so that the workbook is judged by a real reader."""
import sys

import openpyxl


def main(path):
    book = openpyxl.load_workbook(path)
    out = sys.stdout
    for sheet in book.worksheets:
        out.write("sheet %s\n" % sheet.title)
        out.write("freeze %s\n" % (sheet.freeze_panes or "-"))
        out.write("filter %s\n" % (sheet.auto_filter.ref or "-"))
        out.write("header %s\n" % (sheet.oddHeader.left.text or ""))
        out.write("footer %s\n" % (sheet.oddFooter.center.text or ""))
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                if isinstance(cell.value, bool) or not isinstance(cell.value, (int, float)):
                    text = str(cell.value).replace("\n", "\\n")
                    out.write("cell %d %d s %s\n" % (cell.row, cell.column, text))
                else:
                    out.write("cell %d %d n %r %s\n" % (cell.row, cell.column,
                                                        float(cell.value), cell.number_format))


if __name__ == "__main__":
    main(sys.argv[1])
