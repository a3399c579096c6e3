#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sorvel2 {

// What a document is made of, whatever it is printed or saved as: a title block, headed
// sections of paragraphs, tables and a verdict, and a running heading for every page. Plain
// data, so that the command-line tool and the tests build documents without a display; the
// outlets (QTextDocument for print, PDF and ODT; a workbook for XLSX) only lay them out.

// One value of a table or a paragraph. A number keeps its value for a spreadsheet and its text
// as the document prints it, so that both say the same.
struct DocumentCell {
    enum class Kind { Text, Number };
    Kind kind = Kind::Text;
    std::string text;
    double value = 0.0;
    int decimals = 0;  // of a number, as `text` shows it

    static DocumentCell textCell(std::string text);
    // The number with `decimals` decimals and a decimal point, as the report prints numbers.
    static DocumentCell numberCell(double value, int decimals = 6);
    bool isNumber() const { return kind == Kind::Number; }
};

// A line of running text in which numbers stay numbers: "Мхр = ", 50, " т.".
struct DocumentParagraph {
    std::vector<DocumentCell> parts;
};

// Rows of cells under column heads (no head row when `heads` is empty). Numbers are aligned
// to the right.
struct DocumentTable {
    std::vector<std::string> heads;
    std::vector<std::vector<DocumentCell>> rows;
    // How wide each column is, in percent of the text's width (a table may be narrower than
    // the text); empty for columns of equal width across it.
    std::vector<double> widths;
};

// The conclusion the reader must not miss: set apart in bold and a frame.
struct DocumentVerdict {
    std::vector<std::string> sentences;
};

using DocumentBlock = std::variant<DocumentParagraph, DocumentTable, DocumentVerdict>;

// A heading of level 1 (a section), 2 or 3 (its parts) and what follows it up to the next
// heading. A section without a heading continues the text before it.
struct DocumentSection {
    std::string heading;
    int level = 1;
    std::vector<DocumentBlock> blocks;
};

// "Организация: ООО «Полигон»" in the title block.
struct TitleField {
    std::string label;
    std::string value;
    bool operator==(const TitleField&) const = default;
};

struct Document {
    std::string title;
    std::vector<TitleField> titleFields;
    // At the top of every page, so that a loose page still says what it belongs to.
    std::string runningHeading;
    // The title a file carries in its properties.
    std::string fileTitle;
    std::vector<DocumentSection> sections;
};

// What the user enters once under "Сведения для отчета..." and every document names; an empty
// field is left out.
struct ReportDetails {
    std::string organization;
    std::string object;
    std::string author;
    bool operator==(const ReportDetails&) const = default;
};

// The title block's fields for the details that are filled in: Организация, Объект,
// Исполнитель.
std::vector<TitleField> detailFields(const ReportDetails& details);

// The text of every cell of a paragraph, joined.
std::string paragraphText(const DocumentParagraph& paragraph);

}  // namespace sorvel2
