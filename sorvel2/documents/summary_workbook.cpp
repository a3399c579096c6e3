/*
 * Streams a summary into a two-sheet .xlsx: first a table with a row per case, then a sheet of
 * title details. writeSummaryWorkbook refuses an oversized summary before it constructs the book,
 * then lets the summary's own `cases` function drive the pass, handing each case to SummaryRows.
 * Both sheets go through one StreamedWorkbook, whose cell calls name only a column, so a row must
 * be begun before its cells are written. The book's failure is checked after each case, and the
 * final status comes from finish().
 */
#include "sorvel2/documents/summary_workbook.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/documents/document_workbook.h"
#include "common/documents/streamed_workbook.h"

namespace sorvel2 {

namespace {

using documents::pageHeadingText;
using documents::xlsx::SheetSetup;
using documents::xlsx::StreamedWorkbook;
using documents::xlsx::StyleId;
namespace xlsx = documents::xlsx;

// The summary's columns: head, width in characters.
struct SummaryColumn {
    const char* head;
    double width;
};
// An entry's position is its column's number on the sheet. SummaryRows::add writes to the same
// numbers, 0 to 8, by hand, so moving or inserting an entry means renumbering the calls there.
constexpr SummaryColumn SummaryColumns[] = {
    {"Вариант", 9},           {"№ места", 8},       {"Место расположения", 26},
    {"Мобщ, т/год", 16},      {"Мразм, т/год", 16}, {"Запас Мразм − Мобщ, т/год", 18},
    {"Мобщ, % от Мразм", 12}, {"Оценка", 44},       {"Причина", 40}};
constexpr auto SummaryColumnCount = static_cast<std::uint32_t>(std::size(SummaryColumns));

SheetSetup pagedSheet(std::string name, const std::string& runningHeading) {
    SheetSetup setup;
    setup.name = std::move(name);
    setup.fitToWidth = true;
    setup.header = pageHeadingText(runningHeading);
    // Excel's own codes: &C centres what follows, &P is the page's number and &N the number of
    // pages.
    setup.footer = "&CСтраница &P из &N";
    return setup;
}

SheetSetup summarySheet(const std::string& runningHeading) {
    SheetSetup setup = pagedSheet("Сводка", runningHeading);
    for (const SummaryColumn& column : SummaryColumns) setup.columnWidths.push_back(column.width);
    setup.frozenRows = 1;
    setup.repeatedRows = 1;
    setup.filterColumns = SummaryColumnCount;
    setup.landscape = true;
    return setup;
}

// One case a row. The location names and verdicts repeat down the sheet: each is kept once in
// the workbook, and looked up once.
class SummaryRows {
  public:
    explicit SummaryRows(StreamedWorkbook& book)
        : book_(book),
          masses_(book.style({.numberFormat = "0.000000"})),
          percents_(book.style({.numberFormat = "0.00"})) {}

    void head() {
        const StyleId style = book_.style(
            {.bold = true, .shaded = true, .framed = true, .wrapped = true, .top = true});
        book_.row(0);
        for (std::uint32_t c = 0; c < SummaryColumnCount; ++c) {
            book_.sharedText(c, SummaryColumns[c].head, style);
        }
    }

    void add(const SummaryCase& one) {
        // Incremented before use because row 0 is the head's: the first case lands on row 1.
        book_.row(++row_);
        book_.number(0, one.variant);
        book_.number(1, one.location);
        book_.sharedText(2, nameOf(one));
        // A failed case leaves columns 3 to 6 empty; another case may still lack the percentage
        // alone, when percentOf gives none.
        if (one.verdict != Verdict::Failed) {
            book_.sixDecimalNumber(3, one.MObsh, masses_);
            book_.sixDecimalNumber(4, one.MRazm, masses_);
            book_.sixDecimalNumber(5, reserveOf(one), masses_);
            if (const std::optional<double> percent = percentOf(one)) {
                book_.sixDecimalNumber(6, *percent, percents_);
            }
        }
        book_.sharedText(7, verdictOf(one.verdict));
        if (!one.error.empty()) book_.text(8, one.error);
    }

  private:
    struct KnownName {
        // A view, not a copy: the characters it points at must outlive the slot, since later cases
        // are compared with them.
        std::string_view name;
        xlsx::SharedText text;
    };

    // Slots are indexed by location number, so location 3 grows the list to four slots and a large
    // number costs memory even when few locations occur. Negative numbers fall into slot 0. The
    // name is compared as well, so cases that land in one slot under different names still get
    // their own text: the slot is simply shared anew and replaced.
    xlsx::SharedText nameOf(const SummaryCase& one) {
        const auto at = static_cast<std::size_t>(std::max(one.location, 0));
        if (at >= names_.size()) names_.resize(at + 1);
        std::optional<KnownName>& known = names_[at];
        if (!known || known->name != one.name) known = KnownName{one.name, book_.share(one.name)};
        return known->text;
    }

    xlsx::SharedText verdictOf(Verdict verdict) {
        const auto at = static_cast<std::size_t>(verdict);
        if (!verdicts_[at]) verdicts_[at] = book_.share(verdictText(verdict));
        return *verdicts_[at];
    }

    StreamedWorkbook& book_;
    StyleId masses_;
    StyleId percents_;
    std::uint32_t row_ = 0;
    std::vector<std::optional<KnownName>> names_;
    // Indexed by the verdict's value, which requires Failed to stay the last enumerator.
    std::array<std::optional<xlsx::SharedText>, static_cast<std::size_t>(Verdict::Failed) + 1>
        verdicts_;
};

// The summary's title block on a sheet of its own, laid out as the report's sheet lays out its
// own: the «УТВЕРЖДАЮ» block at the right when it is filled, the title, a blank row, a label
// and its value a row, then after a blank row the signatures: the role, the position, the line
// to sign on with the name, the line for the date.
void writeSummaryDetails(StreamedWorkbook& book, const SummaryDocument& summary) {
    SheetSetup setup;
    setup.name = "Сведения";
    setup.columnWidths = {24, 60, 36, 28};
    book.beginSheet(setup);
    const StyleId bold = book.style({.bold = true});
    std::uint32_t row = 0;
    if (const ApprovalBlock& approval = summary.approval; approval.isFilled()) {
        const std::uint32_t column = 2;
        book.row(row++);
        book.text(column, "УТВЕРЖДАЮ", bold);
        if (!approval.position.empty()) {
            book.row(row++);
            book.text(column, approval.position);
        }
        book.row(row++);
        book.text(column, std::string(documents::SignatureLine) + " " + approval.name);
        book.row(row++);
        book.text(column, documents::DateLine);
        ++row;
    }
    // Rows count from 0. With an approval block that has a position, its lines take rows 0 to 3,
    // row 4 stays blank and the title goes to row 5; without the block the title is on row 0 and
    // the first field on row 2.
    book.row(row++);
    book.text(0, summary.title, book.style({.bold = true, .fontSize = 14}));
    ++row;
    for (const TitleField& field : summary.titleFields) {
        book.row(row++);
        book.text(0, field.label, bold);
        book.text(1, field.value);
    }
    if (!summary.signatures.empty()) ++row;
    for (const Signature& s : summary.signatures) {
        book.row(row++);
        book.text(0, s.role + ":", bold);
        if (!s.position.empty()) book.text(1, s.position);
        book.text(2, std::string(documents::SignatureLine) + " " + s.name);
        book.text(3, documents::DateLine);
    }
}

}  // namespace

Status writeSummaryWorkbook(const SummaryDocument& summary, const std::string& path) {
    if (summary.shown > WorkbookMaxCases) {
        return Error{"в сводке " + std::to_string(summary.shown) +
                     " случаев, а лист книги Excel вмещает не более " +
                     std::to_string(WorkbookMaxCases) +
                     "; сократите сводку отбором по оценке или месту расположения"};
    }
    StreamedWorkbook book(path, summary.title);
    book.beginSheet(summarySheet(summary.runningHeading));
    SummaryRows rows(book);
    rows.head();
    const bool complete = summary.cases([&](const SummaryCase& one) {
        rows.add(one);
        return !book.failed();
    });
    // Only a stop that did not come from the book is reported here. When the book itself failed,
    // control goes on to finish(), whose status is returned instead.
    if (!complete && !book.failed()) return Error{"запись прервана"};
    writeSummaryDetails(book, summary);
    return book.finish();
}

}  // namespace sorvel2
