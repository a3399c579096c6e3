#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/documents/xml_buffer.h"
#include "common/documents/zip_stream.h"
#include "common/result.h"

namespace documents::xlsx {

// How a cell looks. Cells that look alike share one style of the workbook.
struct CellStyle {
    bool bold = false;
    double fontSize = 11;
    bool shaded = false;            // a light grey ground, as column heads have
    bool framed = false;            // a thin line round the cell
    bool wrapped = false;           // a long text wraps within its column
    bool top = false;               // the text stands at the cell's top
    std::string numberFormat = {};  // "0.000000"; empty for the general one

    bool operator==(const CellStyle&) const = default;
};

// A style of one workbook; 0 is the plain one.
using StyleId = std::uint32_t;

// A text in the workbook's table of texts.
struct SharedText {
    std::uint32_t index = 0;
};

// A sheet's columns, panes, filter and printed pages.
struct SheetSetup {
    std::string name = {};
    std::vector<double> columnWidths = {};  // in characters, from column A
    std::uint32_t frozenRows = 0;           // kept in view above the scrolled rows
    std::uint32_t repeatedRows = 0;         // printed at the top of every page
    std::uint32_t filterColumns = 0;  // an autofilter over so many columns of every row; 0: none
    bool landscape = false;
    bool fitToWidth = false;  // printed one page wide, as many pages tall as it takes
    // The printed page's heading and foot in the spreadsheet's own codes: "&LText" puts Text
    // at the left, "&P" is the page number and "&N" the number of pages.
    std::string header = {};
    std::string footer = {};
};

// The most rows a sheet holds.
inline constexpr std::uint32_t MaxRows = 1'048'576;

// An .xlsx workbook written as its cells come, sheet after sheet and row after row, top to
// bottom and left to right: its memory is that of a few rows, however many there are. Numbers
// are written with the C library's shortest exact form (never the locale's), texts as UTF-8.
// Only the file `path` is written; a caller that wants it whole or not at all writes a
// temporary file and renames it.
class StreamedWorkbook {
  public:
    // `title` goes into the file's properties, Sorvel2 as its author.
    StreamedWorkbook(const std::string& path, const std::string& title);

    // The workbook's style that looks as `style` does.
    StyleId style(const CellStyle& style);

    // Starts the next sheet, ending the one before.
    void beginSheet(const SheetSetup& setup);
    // Starts row `row` (from 0), below every row written before on this sheet.
    void row(std::uint32_t row);
    // A cell of the current row at `column` (from 0), right of the cells written before. A
    // number that is not finite becomes the spreadsheet's #NUM! error, never a wrong number.
    void number(std::uint32_t column, double value, StyleId style = 0);
    // The same rounded to six decimals, as the report and the summary's CSV write it: the cell
    // holds the number they show, and its shorter text packs faster.
    void sixDecimalNumber(std::uint32_t column, double value, StyleId style = 0);
    // A text kept in the cell itself: for texts that occur once or twice.
    void text(std::uint32_t column, std::string_view text, StyleId style = 0);
    // A text kept once in the workbook's table of texts, however many cells show it: for the
    // few texts that repeat down a long column.
    void sharedText(std::uint32_t column, std::string_view text, StyleId style = 0);
    // The same with the text's place in the table, looked up once by share().
    SharedText share(std::string_view text);
    void sharedText(std::uint32_t column, SharedText text, StyleId style = 0);

    // True once writing has failed; what follows is dropped, so a writer may stop early.
    bool failed() const { return !error_.empty() || zip_.failed(); }

    // Ends the last sheet and writes the workbook's parts. The error says, in the user's words,
    // why the workbook is not complete.
    common::Status finish();

  private:
    struct Sheet {
        SheetSetup setup;
        std::uint32_t rows = 0;  // rows written, up to the last one
    };

    void endSheet();
    void startCell(std::uint32_t column, StyleId style, std::string_view type);
    void flush();
    void fail(const std::string& reason);
    std::string sharedStringsPart() const;
    std::string stylesPart() const;
    std::string workbookPart() const;
    std::string workbookRelationsPart() const;
    std::string contentTypesPart() const;

    ZipStream zip_;
    XmlBuffer out_;
    std::string error_;
    std::vector<CellStyle> styles_;
    std::vector<Sheet> sheets_;
    bool inSheet_ = false;
    bool inRow_ = false;
    std::uint32_t nextRow_ = 0;
    std::uint32_t nextColumn_ = 0;
    std::deque<std::string> sharedTexts_;
    std::unordered_map<std::string_view, std::uint32_t> sharedIndex_;
    std::uint64_t sharedUses_ = 0;
};

}  // namespace documents::xlsx
