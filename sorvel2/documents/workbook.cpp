/*
 * Turns a report or a summary of cases into an .xlsx file, by two separate routes. The report goes
 * through libxlsxwriter: Workbook owns the library's handle, Formats makes the cell formats, and
 * SheetWriter walks the sections downwards with one row counter and keeps the first error. That
 * error is asked for before close(), which writes the file. The summary goes through
 * StreamedWorkbook: each case handed to the callback becomes a row at once, and the title block
 * follows on a second sheet. There the book keeps its own failure, which stops the cases, and
 * finish() gives the final status.
 */
#include "workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <memory>
#include <optional>

#include "common/platform.h"
#include "streamed_workbook.h"

namespace sorvel2 {

namespace {

using xlsx::SheetSetup;
using xlsx::StreamedWorkbook;
using xlsx::StyleId;

constexpr std::uint8_t PaperA4 = 9;
// A spreadsheet keeps at most 255 characters of a page heading, its codes included.
constexpr std::size_t PageHeadingRoom = 250;

// libxlsxwriter writes numbers with printf, which follows LC_NUMERIC: under a Russian locale,
// which the windows' QApplication sets for the process, "1,5" would land in the file and no
// spreadsheet would read it. The writing thread alone is switched to the C numbers while a
// workbook is written; the process's locale is left as it is.
using CNumbersForThisThread = common::CNumbersForThisThread;

// libxlsxwriter's reasons, which lxw_strerror gives in English, in the program's words.
std::string workbookErrorText(lxw_error error) {
    switch (error) {
        case LXW_ERROR_MEMORY_MALLOC_FAILED:
            return "недостаточно памяти";
        case LXW_ERROR_CREATING_XLSX_FILE:
            return "файл не создается, обычно из-за прав доступа";
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_READING_TMPFILE:
            return "ошибка временного файла (нет места на диске?)";
        case LXW_ERROR_ZIP_FILE_OPERATION:
        case LXW_ERROR_ZIP_PARAMETER_ERROR:
        case LXW_ERROR_ZIP_BAD_ZIP_FILE:
        case LXW_ERROR_ZIP_INTERNAL_ERROR:
        case LXW_ERROR_ZIP_FILE_ADD:
        case LXW_ERROR_ZIP_CLOSE:
            return "ошибка упаковки ZIP (нет места на диске?)";
        case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
        case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
        case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
        case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
            return "текст длиннее, чем допускает Excel";
        case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
            return "строк или столбцов больше, чем допускает лист Excel";
        // A reason without words of its own keeps its number, so that it can be looked up among
        // the library's error codes.
        default:
            return "ошибка libxlsxwriter № " + std::to_string(static_cast<int>(error));
    }
}

// A workbook that is closed, and so written, once: by close(), or unwritten on every other way
// out.
class Workbook {
  public:
    explicit Workbook(const std::string& path, bool constantMemory) {
        lxw_workbook_options options{};
        // In constant-memory mode libxlsxwriter lets go of a row once a later one is begun, so
        // cells must come in row order. With it off, as for the report, the cells stay in memory
        // until closing.
        options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
        options.use_zip64 = LXW_TRUE;
        // Null when the library cannot allocate the workbook. opening() must turn that into an
        // error before format() or get() is used.
        book_ = workbook_new_opt(path.c_str(), &options);
    }
    ~Workbook() {
        // Closing is what writes the file; a workbook given up is closed into a file the
        // caller removes.
        if (book_ != nullptr) workbook_close(book_);
    }
    // A copy would hold the same handle, and the two destructors would close it twice.
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    bool opened() const { return book_ != nullptr; }
    lxw_workbook* get() { return book_; }

    lxw_format* format() { return workbook_add_format(book_); }

    // Writes the file; an error names the reason.
    Status close() {
        // A successful call need not clear errno, so an old ENOSPC would otherwise be taken for
        // the cause of this failure.
        errno = 0;
        const lxw_error error = workbook_close(book_);
        const int cause = errno;  // what the system said when the library's write failed
        // workbook_close frees the workbook even when it fails. Without this the destructor would
        // close freed memory.
        book_ = nullptr;
        if (error == LXW_NO_ERROR) return success();
        if (cause == ENOSPC) return Error{"нет места на диске"};
        return Error{"книга Excel не записана (" + workbookErrorText(error) + ")"};
    }

  private:
    lxw_workbook* book_ = nullptr;
};

// In UTF-8 the second and later bytes of a character have the form 10xxxxxx. For "М", bytes D0 9C,
// D0 & C0 gives C0 and starts a character, while 9C & C0 gives 80 and does not.
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// "&L" and the text at the page's top left: "&" starts a code there, so a literal one is
// doubled, and a long text is cut between characters, never inside one.
std::string pageHeadingText(const std::string& text) {
    std::string heading = "&L";
    // The two characters of "&L" count against the room as well. "A&B" becomes "&LA&&B" and counts
    // 2 + 1 + 2 + 1 = 6.
    std::size_t characters = heading.size();
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        while (end < text.size() && !startsCharacter(text[end])) ++end;
        const std::size_t room = text[i] == '&' ? 2 : 1;
        // The room is checked for the whole step, so a doubled "&" is never halved: at 249 counted
        // a letter still fits, but "&" would make 251 and ends the heading.
        if (characters + room > PageHeadingRoom) break;
        heading.append(text, i, end - i);
        if (text[i] == '&') heading += '&';
        characters += room;
        i = end;
    }
    return heading;
}

void setUpPages(lxw_worksheet* sheet, const std::string& runningHeading) {
    worksheet_set_paper(sheet, PaperA4);
    worksheet_set_header(sheet, pageHeadingText(runningHeading).c_str());
    // &C centres the text, &P is the page's number and &N the number of pages; the spreadsheet
    // fills them in when it prints.
    worksheet_set_footer(sheet, "&CСтраница &P из &N");
}

// The formats of one workbook: made once, shared by every cell that uses them.
class Formats {
  public:
    // The formats belong to the workbook, which frees them when it is closed, so these pointers
    // must not be used after Workbook::close().
    explicit Formats(Workbook& book) : book_(book) {
        bold_ = book.format();
        format_set_bold(bold_);
        title_ = book.format();
        format_set_bold(title_);
        format_set_font_size(title_, 14);
        head_ = book.format();
        format_set_bold(head_);
        format_set_bg_color(head_, 0xE8E8E8);
        format_set_border(head_, LXW_BORDER_THIN);
        format_set_text_wrap(head_);
        format_set_align(head_, LXW_ALIGN_VERTICAL_TOP);
        cell_ = book.format();
        format_set_border(cell_, LXW_BORDER_THIN);
        wrapped_ = book.format();
        format_set_border(wrapped_, LXW_BORDER_THIN);
        format_set_text_wrap(wrapped_);
    }

    lxw_format* bold() const { return bold_; }
    lxw_format* title() const { return title_; }
    lxw_format* head() const { return head_; }
    lxw_format* cell() const { return cell_; }
    lxw_format* wrapped() const { return wrapped_; }

    // A number cell's format: its decimals, framed or not.
    lxw_format* number(int decimals, bool framed) {
        // A new key puts a null in the map, and the reference lets the format made below fill that
        // same slot. Three decimals give the pattern "0.000", none gives "0"; framed and unframed
        // cells have separate entries.
        lxw_format*& made = numbers_[{decimals, framed}];
        if (made == nullptr) {
            made = book_.format();
            const std::string pattern =
                decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
            format_set_num_format(made, pattern.c_str());
            if (framed) format_set_border(made, LXW_BORDER_THIN);
        }
        return made;
    }

  private:
    // Kept because number() makes formats on demand while the sheet is being written, so the
    // workbook must outlive this object.
    Workbook& book_;
    lxw_format* bold_;
    lxw_format* title_;
    lxw_format* head_;
    lxw_format* cell_;
    lxw_format* wrapped_;
    std::map<std::pair<int, bool>, lxw_format*> numbers_;
};

// Writes a sheet row by row from the top.
class SheetWriter {
  public:
    SheetWriter(lxw_worksheet* sheet, Formats& formats) : sheet_(sheet), formats_(formats) {}

    lxw_row_t row() const { return row_; }
    void skipRow() { ++row_; }

    // Writes in the current row and does not move on; the callers advance row_ once the row is
    // full. A null format means the sheet's default look.
    void text(lxw_col_t column, const std::string& text, lxw_format* format) {
        remember(worksheet_write_string(sheet_, row_, column, text.c_str(), format));
    }

    void cell(lxw_col_t column, const DocumentCell& cell, bool framed) {
        if (cell.isNumber()) {
            remember(worksheet_write_number(sheet_, row_, column, cell.value,
                                            formats_.number(cell.decimals, framed)));
        } else {
            // An empty text in a table still gets its frame, as the library writes a blank cell
            // when there is a format. Without one it writes nothing.
            text(column, cell.text, framed ? formats_.wrapped() : nullptr);
        }
    }

    void titleBlock(const std::string& title, const std::vector<TitleField>& fields) {
        text(0, title, formats_.title());
        // The title is in row 0 and the fields start in row 2. Three fields fill rows 2 to 4 and
        // leave row_ at 5, which section() then skips, so the first heading lands in row 6.
        row_ += 2;
        for (const TitleField& field : fields) {
            text(0, field.label, formats_.bold());
            text(1, field.value, nullptr);
            ++row_;
        }
    }

    void section(const DocumentSection& section) {
        ++row_;
        if (!section.heading.empty()) {
            text(0, section.heading, formats_.bold());
            ++row_;
        }
        for (const DocumentBlock& block : section.blocks) {
            // The overload of add() is chosen by the block's type, so a new kind of block needs an
            // add() of its own here.
            std::visit([this](const auto& b) { add(b); }, block);
        }
    }

    // Writing goes on after a failed cell, so this must be asked once the last section is written.
    Status status() const {
        if (error_ == LXW_NO_ERROR) return success();
        return Error{"книга Excel не записана (" + workbookErrorText(error_) + ")"};
    }

  private:
    void add(const DocumentParagraph& paragraph) {
        // Columns are given out only to parts that are written. The parts "Масса ", 1.5, "  " and
        // "т" fill columns 0, 1 and 2: the spaces at the ends are trimmed, and the part left empty
        // takes no column.
        lxw_col_t column = 0;
        for (const DocumentCell& part : paragraph.parts) {
            if (part.isNumber()) {
                cell(column++, part, false);
            } else {
                std::string words = part.text;
                while (!words.empty() && words.back() == ' ') words.pop_back();
                while (!words.empty() && words.front() == ' ') words.erase(0, 1);
                if (!words.empty()) text(column++, words, nullptr);
            }
        }
        // Moves on even when no part was written, so an empty paragraph leaves a blank row.
        ++row_;
    }

    void add(const DocumentTable& table) {
        for (std::size_t c = 0; c < table.heads.size(); ++c) {
            text(static_cast<lxw_col_t>(c), table.heads[c], formats_.head());
        }
        // A table without heads starts with its first row of cells, with no gap above it.
        if (!table.heads.empty()) ++row_;
        for (const std::vector<DocumentCell>& cells : table.rows) {
            for (std::size_t c = 0; c < cells.size(); ++c) {
                cell(static_cast<lxw_col_t>(c), cells[c], true);
            }
            ++row_;
        }
    }

    void add(const DocumentVerdict& verdict) {
        for (const std::string& sentence : verdict.sentences) {
            text(0, sentence, formats_.bold());
            ++row_;
        }
    }

    void remember(lxw_error error) {
        // The first error is the one reported; later ones do not replace it.
        if (error_ == LXW_NO_ERROR) error_ = error;
    }

    lxw_worksheet* sheet_;
    Formats& formats_;
    lxw_row_t row_ = 0;
    lxw_error error_ = LXW_NO_ERROR;
};

Status opening(const Workbook& book) {
    if (book.opened()) return success();
    return Error{"книга Excel не создана (не хватает памяти)"};
}

void setProperties(Workbook& book, const std::string& title) {
    lxw_doc_properties properties{};
    // The properties hold bare pointers into these two strings. The library copies the text, so
    // they need to live only until workbook_set_properties returns.
    std::string titleText = title;
    std::string creator = "Sorvel2";
    properties.title = titleText.data();
    properties.author = creator.data();
    workbook_set_properties(book.get(), &properties);
}

// The summary's columns: head, width in characters.
struct SummaryColumn {
    const char* head;
    double width;
};
// The order here is the column numbering used in SummaryRows::add(), from 0 for the variant to 8
// for the reason. A column inserted or moved here must be renumbered there too; the widths, heads
// and filter follow the array by themselves.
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
    setup.footer = "&CСтраница &P из &N";
    return setup;
}

SheetSetup summarySheet(const std::string& runningHeading) {
    SheetSetup setup = pagedSheet("Сводка", runningHeading);
    for (const SummaryColumn& column : SummaryColumns) setup.columnWidths.push_back(column.width);
    // The one row frozen, and repeated on each printed page, is the row 0 that SummaryRows::head()
    // writes.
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
    // The styles are asked for once here, and their ids serve all the rows.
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
        // Counting up first puts case 1 in row 1, right under the heads in row 0, so head() must
        // be called before the first case.
        book_.row(++row_);
        book_.number(0, one.variant);
        book_.number(1, one.location);
        book_.sharedText(2, nameOf(one));
        // A failed case has no masses to show. Its columns 3 to 6 stay empty, not zero, so that
        // sums and averages in the spreadsheet pass over them.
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
        // A view owns no characters: the text behind it must stay alive as long as later cases are
        // compared with it.
        std::string_view name;
        xlsx::SharedText text;
    };

    xlsx::SharedText nameOf(const SummaryCase& one) {
        // The location's number is the index, and a negative one falls into slot 0. The list grows
        // to the largest number met: location 5 in an empty list makes six slots.
        const auto at = static_cast<std::size_t>(std::max(one.location, 0));
        if (at >= names_.size()) names_.resize(at + 1);
        std::optional<KnownName>& known = names_[at];
        // The name is compared as well as the number, because one number may come with another
        // name; the slot then takes the new name.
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
    // Indexed by the verdict's value, so Failed must stay the largest in the enumeration.
    std::array<std::optional<xlsx::SharedText>, static_cast<std::size_t>(Verdict::Failed) + 1>
        verdicts_;
};

// The summary's title block on a sheet of its own, laid out as the report's sheet lays out its
// own: the title, a blank row, then a label and its value a row.
void writeSummaryDetails(StreamedWorkbook& book, const SummaryDocument& summary) {
    SheetSetup setup;
    setup.name = "Сведения";
    setup.columnWidths = {24, 60};
    book.beginSheet(setup);
    book.row(0);
    book.text(0, summary.title, book.style({.bold = true, .fontSize = 14}));
    const StyleId bold = book.style({.bold = true});
    std::uint32_t row = 2;
    for (const TitleField& field : summary.titleFields) {
        book.row(row++);
        book.text(0, field.label, bold);
        book.text(1, field.value);
    }
}

}  // namespace

Status writeDocumentWorkbook(const Document& document, const std::string& path) {
    // Declared before the workbook and so destroyed after it: on an early return the Workbook
    // destructor also writes the file, and it too needs the C numbers.
    const CNumbersForThisThread numbers;
    Workbook book(path, false);
    if (Status opened = opening(book); !opened) return opened;
    setProperties(book, document.fileTitle);
    Formats formats(book);
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), "Отчет");
    worksheet_set_column(sheet, 0, 0, 44, nullptr);
    worksheet_set_column(sheet, 1, 3, 22, nullptr);
    setUpPages(sheet, document.runningHeading);
    // One page wide and, by the 0, as many pages long as the rows need.
    worksheet_fit_to_pages(sheet, 1, 0);
    SheetWriter writer(sheet, formats);
    writer.titleBlock(document.title, document.titleFields);
    for (const DocumentSection& section : document.sections) writer.section(section);
    // A cell the library refused, such as a text that is too long, is known only to the writer;
    // close() could still succeed without it. On this return the destructor closes the book.
    if (Status written = writer.status(); !written) return written;
    return book.close();
}

Status writeSummaryWorkbook(const SummaryDocument& summary, const std::string& path) {
    // Tested before the book is made. 1,048,575 cases and the head row fill the sheet's 1,048,576
    // rows exactly; one case more is refused.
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
    // The cases stop early for two reasons. If their source gave up, that is said here; if the
    // book failed, control goes on to finish(), whose status is returned.
    if (!complete && !book.failed()) return Error{"запись прервана"};
    writeSummaryDetails(book, summary);
    return book.finish();
}

}  // namespace sorvel2
