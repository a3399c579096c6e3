/*
 * Turns the results of an assessment into a document of headed sections, with tables and sentences
 * in place of the memo's spaced lines. The content is built first, from the database arrays and
 * the results, for one location and one variant; the document is then made by putting a title
 * block, a running heading and a file title around it. Sections are appended to one list in
 * reading order, so the order of the calls is the order of the text. Numbers keep their value
 * beside their printed form. Smaller helpers give the verdict's wording, mend the memo's spelling
 * and format the time and file name.
 */
#include "sorvel2/documents/report_model.h"

#include <cstdio>
#include <filesystem>

#include "common/platform.h"
#include "sorvel2/assessment/catalogue_position.h"
#include "sorvel2/assessment/report_text.h"

namespace sorvel2 {

namespace {

using Cell = DocumentCell;

// The report's texts come with the spaces that lay them out in the memo; a document lays
// them out itself.
std::string words(std::string_view line) {
    // A run of spaces becomes one, and leading and trailing ones vanish: "  5.  Масса " becomes
    // "5. Масса". A space is only noted when met and written before the next other character,
    // which is why one at the end is never written.
    std::string text;
    bool space = false;
    for (const char c : line) {
        if (c == ' ') {
            space = !text.empty();
            continue;
        }
        if (space) text += ' ';
        space = false;
        text += c;
    }
    return text;
}

// "Для подземных вод:" as a column head.
std::string columnHead(std::string_view head) {
    std::string text = words(head);
    // words() has already removed trailing spaces, so a colon that ended the text is now its last
    // character.
    if (!text.empty() && text.back() == ':') text.pop_back();
    return text;
}

DocumentParagraph paragraph(std::string text) {
    return DocumentParagraph{{Cell::textCell(std::move(text))}};
}

// The units the wizard names for each component's concentrations and ПДК.
constexpr std::string_view ConcentrationUnits[MediaCount] = {"мг/л", "мг/кг", "мг/м³"};

// Builds the sections, writing every number in the reader's form.
class ReportBuilder {
  public:
    using PerMedium = std::vector<std::array<double, MediaCount>>;

    // `SMR` counts locations from 1 and is kept as an index from 0, so location 3 is stored as 2.
    // The other arguments are held by reference and must outlive the builder.
    ReportBuilder(const DbArrays& ar, const Catalogue& catalogue, int SMR,
                  const AssessmentResults& results, const std::vector<PresentElement>& present,
                  const common::NumberForm& form)
        : ar_(ar),
          catalogue_(catalogue),
          location_(static_cast<std::size_t>(SMR) - 1),
          results_(results),
          present_(present),
          form_(form) {}

    // Appends the input part: the location, then one table per medium for the given variant, which
    // counts from 1.
    void inputData(std::vector<DocumentSection>& sections, int variant) const {
        sections.push_back({std::string(document_words::InputHeading), 1, {}});
        sections.push_back(locationSection());
        // No paragraph under this heading: the heading goes to the next page with the first
        // table when that table does not fit at the end of this one.
        sections.push_back(
            {"Концентрации, ПДК и классы опасности элементов базы данных, "
             "вариант концентраций " +
                 std::to_string(variant),
             2,
             {}});
        for (int m = 0; m < MediaCount; ++m) sections.push_back(mediumInputSection(m, variant));
        // A section with no heading continues the text before it; this one leads over to the
        // results.
        sections.push_back({{}, 1, {paragraph(std::string(document_words::ResultsIntro))}});
    }

    // One row per element present at the location. `values` has a row for every element of the
    // database, so it is read through `e.index`, not by the position in `present_`.
    DocumentSection elementTable(std::string_view heading, const PerMedium& values) const {
        // The widths add up to 100 percent: 16 for the symbol and 28 for each of three media. The
        // heads for the media are appended below and must match the values in number and order.
        DocumentTable table{{"Элемент"}, {}, {16, 28, 28, 28}};
        for (const std::string_view head : report_words::ColumnHeads) {
            table.heads.push_back(columnHead(head));
        }
        for (const PresentElement& e : present_) {
            std::vector<Cell> row{Cell::textCell(e.symbol)};
            for (const double value : values[e.index]) row.push_back(number(value));
            table.rows.push_back(std::move(row));
        }
        return DocumentSection{std::string(heading), 1, {std::move(table)}};
    }

    // Sections 3 and 4: one value per component.
    DocumentSection perMedium(std::string_view heading,
                              const std::string_view (&labels)[MediaCount],
                              const std::array<double, MediaCount>& values) const {
        // Without heads the table has no head row; each label stands in the row itself. Labels and
        // values are both arrays of MediaCount, so a list of another length does not compile.
        DocumentTable table{{}, {}, {78, 22}};
        for (int m = 0; m < MediaCount; ++m) {
            table.rows.push_back({Cell::textCell(std::string(labels[m])), number(values[m])});
        }
        return DocumentSection{std::string(heading), 1, {std::move(table)}};
    }

    // Sections 5 to 8 read as sentences with their number in them.
    DocumentSection masses() const {
        DocumentSection section{{}, 1, {}};
        for (const ReportMass& mass : reportMasses(results_)) {
            // words() strips the space at the end of the lead, so one is added back before the
            // number. The number stays a cell of its own, with its value intact.
            section.blocks.push_back(
                DocumentParagraph{{Cell::textCell(massLead(mass.lead) + " "), number(mass.value),
                                   Cell::textCell(" т/год.")}});
        }
        return section;
    }

    // Copies the sentences into strings, since the document owns its text.
    DocumentSection verdict() const {
        DocumentVerdict verdict;
        for (const std::string_view sentence : documentVerdict(results_))
            verdict.sentences.emplace_back(sentence);
        return DocumentSection{words(report_words::VerdictHeading), 1, {std::move(verdict)}};
    }

    // The environmental state: per component, its present elements in groups by hazard class,
    // each group a table of levels and grades.
    void state(std::vector<DocumentSection>& sections) const {
        sections.push_back({words(report_words::StateHeading),
                            1,
                            {paragraph(words(report_words::StateByExcess))}});
        for (int m = 0; m < MediaCount; ++m) {
            // The medium's heading is added before its groups are looked at, so it stays even when
            // none of them has an element.
            sections.push_back({words(report_words::StateMedia[m]), 2, {}});
            for (const HazardGroup& group : hazardGroupsOf(m)) {
                // The same first widths as in elementTable, 16 and 28, so the columns line up; at
                // 72 percent in all the table is narrower than the text.
                DocumentTable table{{"Элемент", "Уровень загрязнения", "Оценка"}, {}, {16, 28, 28}};
                for (const PresentElement& e : present_) {
                    // The index order differs: the database arrays go by medium and then element,
                    // the results by element and then medium.
                    const std::int32_t klOp = ar_.KlOp[m][e.index];
                    // Both bounds belong to the group: one of 1 to 2 takes classes 1 and 2.
                    if (klOp < group.lowest || klOp > group.highest) continue;
                    table.rows.push_back({Cell::textCell(e.symbol),
                                          number(results_.UrZ[e.index][m]),
                                          Cell::textCell(results_.EkSost[e.index][m])});
                }
                // A group without present elements gets neither a heading nor an empty table.
                if (table.rows.empty()) continue;
                sections.push_back({groupHeading(group), 3, {std::move(table)}});
            }
        }
    }

  private:
    // numberCell sets the value, kind and decimals; the text is then replaced by the one in the
    // reader's number form. The value itself is not rounded, so a spreadsheet gets it in full.
    Cell number(double value, int decimals = 6) const {
        Cell cell = Cell::numberCell(value, decimals);
        cell.text = common::formatFixedFor(value, decimals, form_);
        return cell;
    }
    // A year or a class: a whole number, never grouped.
    static Cell whole(std::int32_t value) { return Cell::numberCell(value, 0); }

    // The location's masses and years, then the list of elements present there, or a sentence
    // saying that there are none.
    DocumentSection locationSection() const {
        const std::size_t L = location_;
        DocumentTable table{{"Показатель", "Значение"}, {}, {70, 30}};
        const auto add = [&table](const char* label, Cell value) {
            table.rows.push_back({Cell::textCell(label), std::move(value)});
        };
        add("Масса образующихся отходов Мобр, т/год", number(ar_.MObr[L]));
        add("Масса используемых отходов Мисп, т/год", number(ar_.MIsp[L]));
        add("Масса накопленных отходов Мнак, т", number(ar_.MNak[L]));
        add("Год начала накопления Тн", whole(ar_.TN[L]));
        add("Год окончания накопления Тк", whole(ar_.TK[L]));
        DocumentSection section{
            "Место размещения отходов «" + ar_.MestoR[L] + "»", 2, {std::move(table)}};
        section.blocks.push_back(paragraph(words(report_words::ElementsIntro)));
        if (present_.empty()) {
            section.blocks.push_back(paragraph(std::string(document_words::NoElementPresent)));
        } else {
            DocumentTable list{{"№", "Символ", "Химический элемент"}, {}, {8, 14, 48}};
            // Numbers the rows from 1; it is raised before use.
            int n = 0;
            for (const PresentElement& e : present_) {
                list.rows.push_back({whole(++n), Cell::textCell(e.symbol), Cell::textCell(e.name)});
            }
            section.blocks.push_back(std::move(list));
        }
        // Added only when some of the database's elements are absent here, since the summed levels
        // cover those too and the list above would not show it.
        if (present_.size() < static_cast<std::size_t>(ar_.NCh)) {
            section.blocks.push_back(paragraph(allElementsSentence(ar_.NCh, present_.size())));
        }
        return section;
    }

    // Unlike the result tables, this one lists all elements of the database, present at the
    // location or not, because it shows the input as it was given.
    DocumentSection mediumInputSection(int m, int variant) const {
        const std::string unit(ConcentrationUnits[m]);
        DocumentTable table{
            {"Элемент", "Концентрация C, " + unit, "ПДК, " + unit, "Класс опасности"},
            {},
            {16, 30, 30, 24}};
        // Variants count from 1, so variant 1 is row 0. reportContent checks the range before this
        // is reached.
        const std::vector<double>& concentrations =
            ar_.Cij[m][static_cast<std::size_t>(variant) - 1];
        for (std::size_t i = 0; i < static_cast<std::size_t>(ar_.NCh); ++i) {
            table.rows.push_back({Cell::textCell(elementLabel(catalogue_, ar_.ChNum[i])),
                                  number(concentrations[i]), number(ar_.PDK[m][i]),
                                  whole(ar_.KlOp[m][i])});
        }
        return DocumentSection{
            mediumName(AllMedia[static_cast<std::size_t>(m)]), 3, {std::move(table)}};
    }

    // "5. Годовая масса накопленного отхода, Мхр =" of the memo's lead.
    static std::string massLead(std::string_view lead) { return words(lead); }

    // "Для загрязняющих веществ 1-2 класса опасности" of the memo's "- для загрязняющих
    // вешеств 1-2 класса опасности:".
    static std::string groupHeading(const HazardGroup& group) {
        // A group of 1 to 2 reads "1-2"; one with equal bounds, such as 3 to 3, reads just "3".
        std::string classes = std::to_string(group.lowest);
        if (group.highest != group.lowest) classes += "-" + std::to_string(group.highest);
        return "Для загрязняющих веществ " + classes + " класса опасности";
    }

    const DbArrays& ar_;
    const Catalogue& catalogue_;
    std::size_t location_;
    const AssessmentResults& results_;
    const std::vector<PresentElement>& present_;
    const common::NumberForm& form_;
};

// Russian agrees the noun with the last digits of its number.
bool takesSingular(std::size_t n) { return n % 10 == 1 && n % 100 != 11; }

}  // namespace

// The returned views point to string literals, so they stay valid after the call and do not depend
// on `results`.
std::vector<std::string_view> documentVerdict(const AssessmentResults& results) {
    // The same exact comparison as the memo's verdict, in the documents' wording.
    if (results.MObsh < results.MRazm) {
        return {
            "Общий объем годовых отходов производства не превышает допустимый объем "
            "размещения отходов производства."};
    }
    if (results.MObsh > results.MRazm) {
        return {
            "Общий объем годовых отходов производства превышает допустимый объем размещения "
            "отходов производства.",
            "Это говорит о целесообразности снижения объема отходов производства в "
            "накопителе."};
    }
    // Reached when neither comparison holds: the two masses are exactly equal, with no tolerance
    // for rounding.
    return {
        "Общий объем годовых отходов производства на грани превышения допустимого объема "
        "размещения отходов производства.",
        "Необходимо задуматься о снижении объема отходов производства в накопителе."};
}

// Takes the lines by value, mends them in place and returns them in the same order and number.
std::vector<std::string> documentSpelling(std::vector<std::string> lines) {
    // The memo's texts are fixed, so each fault is a fixed phrase of a known line.
    const std::pair<std::string_view, std::string_view> mended[] = {
        {"не превашает", "не превышает"},
        {"загрязняющих вешеств", "загрязняющих веществ"},
        {"ПДК того-же вещества", "ПДК того же вещества"},
        {"золового", "эолового"},
        {"на гране превышения", "на грани превышения"}};
    for (std::string& line : lines) {
        for (const auto& [wrong, right] : mended) {
            // Replaces the first occurrence of a phrase in a line. The two may differ in length,
            // so the text after it can shift.
            if (const std::size_t at = line.find(wrong); at != std::string::npos)
                line.replace(at, wrong.size(), right);
        }
        // The yearly masses are recognised by their number with exactly two spaces before it.
        // Replacing the final point turns " т." into " т/год.", the unit that masses() writes.
        const bool mass =
            line.starts_with("  5. ") || line.starts_with("  6. ") || line.starts_with("  7. ");
        if (mass && line.ends_with(" т.")) line.replace(line.size() - 1, 1, "/год.");
    }
    return lines;
}

// Agrees the words with both counts. For 21 and 1 it gives "по всем 21 элементу" and "присутствует
// 1 из них"; for 11 the plural "элементам" is used, as 11 is the exception among numbers ending in
// 1. A total of 1 drops "всем", and zero present has an ending of its own.
std::string allElementsSentence(std::int32_t total, std::size_t present) {
    const auto all = static_cast<std::size_t>(total);
    std::string sentence = "Суммарные уровни загрязнения рассчитаны по " +
                           std::string(all == 1 ? "" : "всем ") + std::to_string(all) +
                           (takesSingular(all) ? " элементу" : " элементам") + " базы данных; ";
    if (present == 0) return sentence + "на месте размещения нет ни одного из них.";
    return sentence + "на месте размещения " +
           (takesSingular(present) ? "присутствует " : "присутствуют ") + std::to_string(present) +
           " из них.";
}

// Fails with the error of presentElements, or with a message naming the variant and the number of
// variants; nothing is built in either case.
Result<ReportContent> reportContent(const DbArrays& ar, const Catalogue& catalogue, int SMR,
                                    const AssessmentResults& results, ReportCase reportCase,
                                    const common::NumberForm& form) {
    Result<std::vector<PresentElement>> found = presentElements(ar, catalogue, SMR, results);
    if (!found) return found.error();
    // Has to come before the builder is used, because the concentrations are indexed by the
    // variant less one.
    if (reportCase.variant < 1 || reportCase.variant > ar.NVar) {
        return Error{"Вариант " + std::to_string(reportCase.variant) +
                     " не существует: вариантов в базе данных " + std::to_string(ar.NVar) + "."};
    }
    // The builder refers to the list inside `found`, which lives until the function returns.
    const ReportBuilder build(ar, catalogue, SMR, results, *found, form);

    // `reportCase` is moved from here, so the variant is read from `content` from now on.
    ReportContent content{std::move(reportCase), {}};
    std::vector<DocumentSection>& sections = content.sections;
    build.inputData(sections, content.reportCase.variant);
    sections.push_back(build.elementTable(document_words::LevelsHeading, results.UrZ));
    sections.push_back(build.elementTable(document_words::ExcessHeading, results.PrZ));
    sections.push_back(
        build.perMedium(document_words::SummedHeading, document_words::SummedLabels, results.SUrZ));
    sections.push_back(build.perMedium(document_words::ReducingHeading,
                                       document_words::ReducingLabels, results.KPon));
    sections.push_back(build.masses());
    sections.push_back(build.verdict());
    build.state(sections);
    return content;
}

// Leaves `content` unchanged and copies its sections, so the same content can be made into a
// document again with other details.
Document reportDocument(const ReportContent& content, const ReportDetails& details) {
    const ReportCase& c = content.reportCase;
    // Only the file's name is shown in the title block and the running heading, not the folder it
    // lies in.
    const std::string file = fileNameOf(c.databaseFile);
    const std::string variant = std::to_string(c.variant);
    Document document;
    document.title = ReportTitle;
    document.titleFields = {{"База данных", file},
                            {"Вариант", variant},
                            {"Место расположения", c.location},
                            {"Дата и время расчета", c.calculatedAt}};
    document.runningHeading =
        file + ", вариант " + variant + ", место расположения «" + c.location + "»";
    document.fileTitle = "Отчет: вариант " + variant + ", " + c.location;
    document.sections = content.sections;
    documents::addReportDetails(document, details);
    return document;
}

std::string documentTimeText(std::time_t moment) {
    // std::tm counts months from 0 and years from 1900, hence the additions below. If the moment
    // has no local time, the zeroed structure prints as "00.01.1900 00:00".
    const std::tm local = common::localTime(moment).value_or(std::tm{});
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min);
    return text;
}

// Goes through a filesystem path, so the platform's own separators apply; a path that ends with a
// separator gives an empty name.
std::string fileNameOf(const std::string& path) {
    return common::utf8FromPath(common::pathFromUtf8(path).filename());
}

}  // namespace sorvel2
