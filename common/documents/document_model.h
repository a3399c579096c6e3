#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// What a document is made of, whatever it is printed or saved as: a title block with an
// approval block beside it, headed sections of paragraphs, tables of typed cells, verdicts and
// figures, a running heading for every page and a signature block at the end. Plain data, so
// that the command-line tools and the tests build documents without a display; the outlets
// (pages for preview, print and PDF; ODF text; a workbook) only lay them out. Both programs
// build their documents in this model; each keeps only the code that turns its results into it.
namespace documents {

enum class Script { Normal, Sub, Super };

// A piece of text of one look.
struct Run {
    std::string text = {};
    bool bold = false;
    Script script = Script::Normal;
    bool operator==(const Run&) const = default;
};

// Text of several looks: "M" with a subscript "i".
using Text = std::vector<Run>;

inline Text plain(std::string text) { return {{std::move(text)}}; }
inline Text bold(std::string text) { return {{std::move(text), true}}; }
// The runs' texts joined.
std::string plainText(const Text& text);

enum class Align { Default, Left, Centre, Right };

// The lines the approval and signature blocks leave for a signature and a date.
inline constexpr const char* SignatureLine = "____________________";
inline constexpr const char* DateLine = "«___» ___________ 20___ г.";

// One value of a table or a piece of a paragraph. A number keeps its value for a spreadsheet
// beside its text as the document prints it (its decimals, the locale's separators), so that
// both say the same; its unit is printed after it ("50 т/год") and kept in a spreadsheet's
// number format.
struct DocumentCell {
    enum class Kind { Text, Number };
    Kind kind = Kind::Text;
    std::string text = {};  // as printed, without the unit
    double value = 0.0;
    int decimals = 0;       // of a number, as `text` shows it
    std::string unit = {};  // of a number: "т/год", "м", "%"; empty for none
    // The text with sub- and superscripts or bold parts; when empty the cell prints `text`.
    Text styled = {};

    DocumentCell() = default;
    DocumentCell(std::string plainText) : text(std::move(plainText)) {}          // NOLINT: implicit
    DocumentCell(const char* plainText) : text(plainText) {}                     // NOLINT: implicit
    DocumentCell(Text runs) : text(plainText(runs)), styled(std::move(runs)) {}  // NOLINT

    static DocumentCell textCell(std::string text);
    // `value` printed as `shown` (a number in the form the document uses, without the unit).
    static DocumentCell numberCell(double value, std::string shown, int decimals,
                                   std::string unit = {});
    // The number with `decimals` decimals and a decimal point: 2 gives "2.000000".
    static DocumentCell numberCell(double value, int decimals = 6);
    bool isNumber() const { return kind == Kind::Number; }
    // What the document prints: the text, a space and the unit.
    std::string printed() const;
    // The runs to print: `styled`, or `printed()` as one plain run.
    Text runs() const;
};

// A paragraph of running text in which numbers stay numbers: "Мхр = ", 50 т/год.
struct DocumentParagraph {
    std::vector<DocumentCell> parts = {};
    Align align = Align::Left;
    bool spaced = false;  // a blank line's room above it
    bool bold = false;
};

// Rows of cells under column heads (no head row when every head is empty). Numbers stand to
// the right and text to the left unless a column says otherwise.
struct DocumentTable {
    std::vector<DocumentCell> heads = {};
    std::vector<std::vector<DocumentCell>> rows = {};
    // How wide each column is, in percent of the text's width (a table may be narrower than
    // the text); empty for columns of equal width across it.
    std::vector<double> widths = {};
    // Per column; Default (or a column past the end) aligns numbers right and text left.
    std::vector<Align> alignments = {};
    // Rows printed in bold: a total, the row a calculation chose (indexes into `rows`).
    std::vector<std::size_t> emphasisedRows = {};

    bool hasHeadRow() const;
    // The heads as printed.
    std::vector<std::string> headTexts() const;
    bool isEmphasised(std::size_t row) const;
    Align alignment(std::size_t column, const DocumentCell& cell) const;
    std::size_t columnCount() const;
};

// The conclusion the reader must not miss: set apart in bold and a frame.
struct DocumentVerdict {
    std::vector<std::string> sentences = {};
};

// A drawing of a program's own: its geometry is that program's plain data; the program hands
// the outlets the routine that paints it (see figure_painter in the pages' outlet).
class FigureArt {
  public:
    virtual ~FigureArt() = default;
};

// A figure across the text's width, its caption under it.
struct DocumentFigure {
    std::shared_ptr<const FigureArt> art = {};
    std::string caption = {};
    double heightToWidth = 0.66;
    bool startsPage = true;
};

using DocumentBlock =
    std::variant<DocumentParagraph, DocumentTable, DocumentVerdict, DocumentFigure>;

// A heading of level 1 (a section), 2 or 3 (its parts) and what follows it up to the next
// heading. A section without a heading continues the text before it. Headings are real
// headings in every outlet (an office suite's navigator lists them) and are kept on a page
// with what follows them.
struct DocumentSection {
    std::string heading = {};
    int level = 1;
    std::vector<DocumentBlock> blocks = {};
};

// "Организация: ООО «Полигон»" in the title block.
struct TitleField {
    std::string label = {};
    std::string value = {};
    bool operator==(const TitleField&) const = default;
};

// «УТВЕРЖДАЮ» at the top right of the first page: the approver's position and name, a line
// for the signature and one for the date. Shown when either is filled in.
struct ApprovalBlock {
    std::string position = {};  // "Главный инженер ООО «Полигон»"
    std::string name = {};      // "И. И. Иванов"
    bool isFilled() const { return !position.empty() || !name.empty(); }
    bool operator==(const ApprovalBlock&) const = default;
};

// One line of the signature block at the end: "Исполнитель", the position and name, a line for
// the signature and one for the date.
struct Signature {
    std::string role = {};  // "Исполнитель", "Проверил"
    std::string position = {};
    std::string name = {};
    bool operator==(const Signature&) const = default;
};

struct Document {
    std::string title = {};
    std::vector<TitleField> titleFields = {};
    ApprovalBlock approval = {};
    // At the top of every page, so that a loose page still says what it belongs to; the
    // pages' foot says "Страница N из M".
    std::string runningHeading = {};
    // The title a file carries in its properties.
    std::string fileTitle = {};
    std::vector<DocumentSection> sections = {};
    std::vector<Signature> signatures = {};
};

// The text of every part of a paragraph, joined, units included.
std::string paragraphText(const DocumentParagraph& paragraph);

// Appends a section with `heading` (level 1 to 3) and returns it, for builders that write
// section by section.
DocumentSection& addSection(Document& document, std::string heading, int level = 1);

}  // namespace documents
