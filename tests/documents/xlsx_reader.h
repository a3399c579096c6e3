#pragma once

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
    std::string text;    // of a text
    std::string format;  // of a number
};

struct XlsxSheet {
    std::string name;
    std::string freeze;  // "A2", or "-"
    std::string filter;  // "A1:I17", or "-"
    std::string header;
    std::string footer;
    std::vector<XlsxCell> cells;  // row by row

    // The cell at (row, column), or nullptr when it is empty.
    const XlsxCell* at(int row, int column) const;
};

// The sheets in order; `error` says why there are none.
struct XlsxBook {
    std::vector<XlsxSheet> sheets;
    std::string error;
};
XlsxBook readXlsx(const std::string& path);

}  // namespace sorvel2::testing
