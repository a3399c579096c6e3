#pragma once

#include <map>
#include <string>
#include <vector>

// What openpyxl, a real spreadsheet reader, finds in an .xlsx file (tests/documents/
// read_xlsx.py run by the system's python3).
namespace sorvel2::testing {

struct XlsxCell {
    int row = 0;     // from 1
    int column = 0;  // from 1
    bool number = false;
    double value = 0.0;  // of a number
    std::string text;    // of a text, or the error value ("#NUM!") of an error
    bool error = false;
    std::string format;  // of a number
    // Its look.
    bool bold = false;
    double fontSize = 0.0;
    std::string fill;  // the fill's colour ("FFE8E8E8"), or "-"
    bool framed = false;
    bool wrapped = false;
    bool top = false;
};

struct XlsxSheet {
    std::string name;
    std::string freeze;  // "A2", or "-"
    std::string filter;  // "A1:I17", or "-"
    std::string header;
    std::string footer;
    bool landscape = false;
    bool fitToWidth = false;
    std::string printTitles;               // "$1:$1", or "-"
    std::map<std::string, double> widths;  // of the columns given one, by letter
    std::vector<XlsxCell> cells;           // row by row

    // The cell at (row, column), or nullptr when it is empty.
    const XlsxCell* at(int row, int column) const;
};

// The sheets in order; `error` says why there are none (openpyxl could not read the file, or it
// failed the strict check of its zip entries, XML, content types and relationships).
struct XlsxBook {
    std::string title;
    std::string creator;
    std::vector<XlsxSheet> sheets;
    std::string error;
};
XlsxBook readXlsx(const std::string& path);

}  // namespace sorvel2::testing
