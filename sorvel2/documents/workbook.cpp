#include "workbook.h"

#include <xlsxwriter.h>

#include <clocale>
#include <map>
#include <memory>

namespace sorvel2 {

namespace {

constexpr std::uint8_t PaperA4 = 9;
// Excel keeps at most 255 characters of a page heading.
constexpr std::size_t PageHeadingRoom = 200;

// libxlsxwriter writes numbers with printf, which follows LC_NUMERIC: under a Russian locale,
// which the windows' QApplication sets for the process, "1,5" would land in the file and no
// spreadsheet would read it. The writing thread alone is switched to the C numbers while a
// workbook is written; the process's locale is left as it is.
class CNumbersForThisThread {
  public:
    CNumbersForThisThread() : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {
        if (c_ != static_cast<locale_t>(0)) previous_ = uselocale(c_);
    }
    ~CNumbersForThisThread() {
        if (c_ == static_cast<locale_t>(0)) return;
        uselocale(previous_);
        freelocale(c_);
    }
    CNumbersForThisThread(const CNumbersForThisThread&) = delete;
    CNumbersForThisThread& operator=(const CNumbersForThisThread&) = delete;

  private:
    locale_t c_;
    locale_t previous_ = static_cast<locale_t>(0);
};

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
        options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
        options.use_zip64 = LXW_TRUE;
        book_ = workbook_new_opt(path.c_str(), &options);
    }
    ~Workbook() {
        // Closing is what writes the file; a workbook given up is closed into a file the
        // caller removes.
        if (book_ != nullptr) workbook_close(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    bool opened() const { return book_ != nullptr; }
    lxw_workbook* get() { return book_; }

    lxw_format* format() { return workbook_add_format(book_); }

    // Writes the file; an error names the reason.
    Status close() {
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        if (error == LXW_NO_ERROR) return success();
        return Error{"книга Excel не записана (" + workbookErrorText(error) + ")"};
    }

  private:
    lxw_workbook* book_ = nullptr;
};

// "&" starts a code in a page heading; a literal one is doubled.
std::string pageHeadingText(const std::string& text) {
    std::string escaped;
    for (const char c : text.substr(0, PageHeadingRoom)) {
        escaped += c;
        if (c == '&') escaped += '&';
    }
    return "&L" + escaped;
}

void setUpPages(lxw_worksheet* sheet, const std::string& runningHeading) {
    worksheet_set_paper(sheet, PaperA4);
    worksheet_set_header(sheet, pageHeadingText(runningHeading).c_str());
    worksheet_set_footer(sheet, "&CСтраница &P из &N");
}

// The formats of one workbook: made once, shared by every cell that uses them.
class Formats {
  public:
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

    void text(lxw_col_t column, const std::string& text, lxw_format* format) {
        remember(worksheet_write_string(sheet_, row_, column, text.c_str(), format));
    }

    void cell(lxw_col_t column, const DocumentCell& cell, bool framed) {
        if (cell.isNumber()) {
            remember(worksheet_write_number(sheet_, row_, column, cell.value,
                                            formats_.number(cell.decimals, framed)));
        } else {
            text(column, cell.text, framed ? formats_.wrapped() : nullptr);
        }
    }

    void titleBlock(const std::string& title, const std::vector<TitleField>& fields) {
        text(0, title, formats_.title());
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
            std::visit([this](const auto& b) { add(b); }, block);
        }
    }

    Status status() const {
        if (error_ == LXW_NO_ERROR) return success();
        return Error{"книга Excel не записана (" + workbookErrorText(error_) + ")"};
    }

  private:
    void add(const DocumentParagraph& paragraph) {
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
        ++row_;
    }

    void add(const DocumentTable& table) {
        for (std::size_t c = 0; c < table.heads.size(); ++c) {
            text(static_cast<lxw_col_t>(c), table.heads[c], formats_.head());
        }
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
constexpr SummaryColumn SummaryColumns[] = {
    {"Вариант", 9},           {"№ места", 8},       {"Место расположения", 26},
    {"Мобщ, т/год", 16},      {"Мразм, т/год", 16}, {"Запас Мразм − Мобщ, т/год", 18},
    {"Мобщ, % от Мразм", 12}, {"Оценка", 44},       {"Причина", 40}};

void writeSummaryHead(lxw_worksheet* sheet, Formats& formats) {
    for (lxw_col_t c = 0; c < std::size(SummaryColumns); ++c) {
        worksheet_set_column(sheet, c, c, SummaryColumns[c].width, nullptr);
        worksheet_write_string(sheet, 0, c, SummaryColumns[c].head, formats.head());
    }
    worksheet_freeze_panes(sheet, 1, 0);
    worksheet_repeat_rows(sheet, 0, 0);
    worksheet_set_landscape(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
}

// libxlsxwriter takes texts ending in a null; the views of a case need not.
void writeText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, std::string_view text,
               std::string& scratch) {
    scratch.assign(text);
    worksheet_write_string(sheet, row, column, scratch.c_str(), nullptr);
}

void writeSummaryCase(lxw_worksheet* sheet, lxw_row_t row, const SummaryCase& one,
                      lxw_format* masses, lxw_format* percents, std::string& scratch) {
    worksheet_write_number(sheet, row, 0, one.variant, nullptr);
    worksheet_write_number(sheet, row, 1, one.location, nullptr);
    writeText(sheet, row, 2, one.name, scratch);
    if (one.verdict != Verdict::Failed) {
        worksheet_write_number(sheet, row, 3, one.MObsh, masses);
        worksheet_write_number(sheet, row, 4, one.MRazm, masses);
        worksheet_write_number(sheet, row, 5, reserveOf(one), masses);
        if (const std::optional<double> percent = percentOf(one)) {
            worksheet_write_number(sheet, row, 6, *percent, percents);
        }
    }
    writeText(sheet, row, 7, verdictText(one.verdict), scratch);
    if (!one.error.empty()) writeText(sheet, row, 8, one.error, scratch);
}

void writeSummaryDetails(lxw_worksheet* sheet, Formats& formats, const SummaryDocument& summary) {
    worksheet_set_column(sheet, 0, 0, 24, nullptr);
    worksheet_set_column(sheet, 1, 1, 60, nullptr);
    SheetWriter writer(sheet, formats);
    writer.titleBlock(summary.title, summary.titleFields);
}

}  // namespace

Status writeDocumentWorkbook(const Document& document, const std::string& path) {
    const CNumbersForThisThread numbers;
    Workbook book(path, false);
    if (Status opened = opening(book); !opened) return opened;
    setProperties(book, document.fileTitle);
    Formats formats(book);
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), "Отчет");
    worksheet_set_column(sheet, 0, 0, 44, nullptr);
    worksheet_set_column(sheet, 1, 3, 22, nullptr);
    setUpPages(sheet, document.runningHeading);
    worksheet_fit_to_pages(sheet, 1, 0);
    SheetWriter writer(sheet, formats);
    writer.titleBlock(document.title, document.titleFields);
    for (const DocumentSection& section : document.sections) writer.section(section);
    if (Status written = writer.status(); !written) return written;
    return book.close();
}

Status writeSummaryWorkbook(const SummaryDocument& summary, const std::string& path) {
    if (summary.shown > WorkbookMaxCases) {
        return Error{"в сводке " + std::to_string(summary.shown) +
                     " случаев, а лист книги Excel вмещает не более " +
                     std::to_string(WorkbookMaxCases) +
                     "; сократите сводку отбором по оценке или месту расположения"};
    }
    const CNumbersForThisThread numbers;
    Workbook book(path, true);
    if (Status opened = opening(book); !opened) return opened;
    setProperties(book, summary.title);
    Formats formats(book);
    lxw_format* masses = formats.number(6, false);
    lxw_format* percents = formats.number(2, false);
    // In constant-memory mode every sheet is written row by row, top to bottom.
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), "Сводка");
    lxw_worksheet* details = workbook_add_worksheet(book.get(), "Сведения");
    setUpPages(sheet, summary.runningHeading);
    writeSummaryHead(sheet, formats);
    lxw_row_t row = 0;
    std::string scratch;
    const bool complete = summary.cases([&](const SummaryCase& one) {
        writeSummaryCase(sheet, ++row, one, masses, percents, scratch);
        return true;
    });
    if (!complete) return Error{"запись прервана"};
    worksheet_autofilter(sheet, 0, 0, row, std::size(SummaryColumns) - 1);
    writeSummaryDetails(details, formats, summary);
    return book.close();
}

}  // namespace sorvel2
