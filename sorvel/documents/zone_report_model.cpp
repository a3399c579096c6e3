/*
 * Turns the results of the category and zone calculations into a Document of titled sections with
 * paragraphs, tables and a figure. A ReportWriter collects the blocks in reading order, and each
 * write function appends its part through it. The run states decide what appears: the zone part is
 * written just when the category result is current, and it then checks its own state, so outdated
 * numbers are replaced by an explanation. The approval, signatures and method sections are added
 * after the body, and the finished document is then moved out of the writer.
 */
#include "sorvel/documents/zone_report_model.h"

#include <memory>

#include "common/documents/report_details_blocks.h"
#include "sorvel/core/regional_number.h"
#include "sorvel/documents/zone_figure_art.h"

namespace sorvel {

using namespace documents;

namespace {

// Keeps a grouped number on one line.
const std::string NoBreakSpace = "\u00A0";

// The document built section by section: a heading starts the next section.
class ReportWriter {
  public:
    explicit ReportWriter(std::string decimalSeparator) : separator_(std::move(decimalSeparator)) {}

    // What the user entered, as typed: up to 15 significant digits, never the exponent form
    // ("0,000001", not "1E-06"), digits grouped.
    std::string number(double value) const {
        return common::formatSignificantFor(value, 15, {separator_, NoBreakSpace});
    }
    // What the calculation gives, as a document rounds it: six significant digits.
    std::string rounded(double value) const {
        return common::formatSignificantFor(value, 6, {separator_, NoBreakSpace});
    }

    void heading(std::string text) { addSection(document_, std::move(text)); }
    void paragraph(Text text, bool spaced = false) {
        block(DocumentParagraph{{DocumentCell(std::move(text))}, Align::Left, spaced});
    }
    void titleField(const std::string& caption, std::string value) {
        document_.titleFields.push_back({caption, std::move(value)});
    }
    // "Caption: value" in the text, the value in bold.
    void field(const std::string& caption, std::string value) {
        paragraph({{caption + ": "}, {std::move(value), true}});
    }
    void table(DocumentTable table) { block(std::move(table)); }
    void figure(const ZoneFigure& figure, std::string caption) {
        block(DocumentFigure{std::make_shared<ZoneFigureArt>(figure), std::move(caption),
                             ReportFigureHeightToWidth, false});
    }
    Document& document() { return document_; }
    // Moves the document out, so this is the writer's last use; changes through document() have to
    // come before it.
    Document take() { return std::move(document_); }

  private:
    void block(DocumentBlock block) {
        // A block written before any heading gets a section with an empty heading, because back()
        // on an empty vector is undefined.
        if (document_.sections.empty()) addSection(document_, {});
        document_.sections.back().blocks.push_back(std::move(block));
    }

    std::string separator_;
    Document document_;
};

// A column of a table: its head, alignment and share of the width.
struct Column {
    Text heading;
    Align align = Align::Left;
    // Relative weight, not a percentage: tableOf scales the shares, so they need not add up to any
    // fixed total.
    double share = 1;
};

// Scales the shares to widths that add up to 100, apart from floating-point rounding. Shares 1,
// 2.6, 1.2 and 1.2 sum to 6 and give about 16.7, 43.3, 20 and 20. At least one share must be
// positive, or the division has no usable total. Rows are left empty for addRow.
DocumentTable tableOf(const std::vector<Column>& columns) {
    DocumentTable table;
    double shares = 0;
    for (const Column& column : columns) shares += column.share;
    for (const Column& column : columns) {
        table.heads.emplace_back(column.heading);
        table.alignments.push_back(column.align);
        table.widths.push_back(100 * column.share / shares);
    }
    return table;
}

// The cells must match the heads of the table in number and order; nothing here checks it.
void addRow(DocumentTable& table, std::vector<Text> cells, bool emphasised = false) {
    // Taken before the row is appended, when the row count equals the index the new row will get.
    if (emphasised) table.emphasisedRows.push_back(table.rows.size());
    std::vector<DocumentCell> row;
    for (Text& cell : cells) row.emplace_back(std::move(cell));
    table.rows.push_back(std::move(row));
}

Text sub(std::string base, std::string index) {
    return {{std::move(base)}, {std::move(index), false, Script::Sub}};
}

// Elements of an initializer_list are const, so the pieces are copied rather than moved.
Text joined(std::initializer_list<Text> parts) {
    Text text;
    for (const auto& part : parts) text.insert(text.end(), part.begin(), part.end());
    return text;
}

// Continues a sentence after a colon. When no field names are known, a general phrase stands in,
// so the sentence does not end in an empty list.
std::string changedText(const std::vector<std::string>& changed) {
    return changed.empty() ? std::string("изменены значения, которые он читал")
                           : "изменены поля " + quotedList(changed);
}

// Brings its own leading space and brackets, so callers can append it directly and a missing time
// leaves no stray characters.
std::string when(const std::string& calculatedAt) {
    return calculatedAt.empty() ? std::string() : " (" + calculatedAt + ")";
}

void writeTitleBlock(ReportWriter& w, const ReportData& data, const std::string& madeAt) {
    for (TitleField& field : detailTitleFields(data.details))
        w.titleField(field.label, std::move(field.value));
    // The time of a calculation is listed just while its result is current; a changed or absent
    // run would otherwise put a misleading date in the title block.
    if (data.category.state == RunState::Current && !data.category.calculatedAt.empty())
        w.titleField("Расчёт категории опасности", data.category.calculatedAt);
    if (data.zone.state == RunState::Current && !data.zone.calculatedAt.empty())
        w.titleField("Расчёт санитарно-защитной зоны", data.zone.calculatedAt);
    w.titleField("Отчёт составлен", madeAt);
}

// Entered values go through number() and keep their digits, while the computed terms are rounded.
// The total is the calculated result itself, not the sum of the printed cells, so the rounded
// terms may differ from it slightly in the last digit.
DocumentTable substanceTable(const ReportWriter& w, const CategorySection& category) {
    DocumentTable table = tableOf(
        {{plain("№"), Align::Right, 0.5},
         {plain("Вещество"), Align::Left, 3},
         {plain("ПДК"), Align::Right, 1.1},
         {joined({plain("Масса выброса "), sub("M", "i"), plain(", т/год")}), Align::Right, 1.5},
         {joined({plain("Показатель степени "), sub("α", "i")}), Align::Right, 1.5},
         {joined({plain("("),
                  sub("M", "i"),
                  plain(" / "),
                  sub("ПДК", "i"),
                  plain(")"),
                  {{"αi", false, Script::Super}}}),
          Align::Right, 1.9}});
    for (const auto& s : category.substances)
        addRow(table, {plain(std::to_string(s.number)), plain(s.name.empty() ? "—" : s.name),
                       plain(w.number(s.pdk)), plain(w.number(s.mv)), plain(w.number(s.exponent)),
                       plain(w.rounded(s.term))});
    // Blank cells keep the total under the last of the six columns; emphasis marks the whole row.
    addRow(table, {{}, bold("Итого (КОП)"), {}, {}, {}, bold(w.rounded(category.result.kop))},
           true);
    return table;
}

void writeSubstances(ReportWriter& w, const CategorySection& category) {
    w.table(substanceTable(w, category));
    w.paragraph(joined({plain("КОП = Σ ("),
                        sub("M", "i"),
                        plain(" / "),
                        sub("ПДК", "i"),
                        plain(")"),
                        {{"αi", false, Script::Super}},
                        plain(" = "),
                        bold(w.rounded(category.result.kop))}),
                true);
    // The exponents and the limit are literals in this legend, not read from the calculation, so a
    // change of the rule there must be repeated here. They pass through number() to get the same
    // decimal separator as the table.
    w.paragraph(
        joined({plain("где "), sub("M", "i"), plain(" — масса выброса i-го вещества, т/год; "),
                sub("ПДК", "i"), plain(" — его предельно допустимая концентрация; "), sub("α", "i"),
                plain(" — показатель степени: " + w.number(0.9) + " при ПДК > " + w.number(0.5) +
                      "; 1 при ПДК = " + w.number(0.5) + "; " + w.number(1.3) + " при ПДК < " +
                      w.number(0.5) +
                      ". Число веществ n = " + std::to_string(category.substances.size()) + ".")}));
}

// Inserts separators from the right, so the positions still to be visited stay valid although a
// no-break space takes more than one byte in UTF-8. For 1000000 the positions are 4 and then 1,
// giving 1 000 000; 999 starts at 0 and stays unchanged. The value must not be negative, since a
// minus sign would count as a digit.
std::string grouped(long long value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), NoBreakSpace);
    return digits;
}

void writeCategory(ReportWriter& w, const CategorySection& category) {
    struct Threshold {
        const char* name;
        std::string range;
        int zone;
    };
    const std::string k = "КОП";
    // Reference rows for the reader; they do not choose the category. The bounds meet without
    // overlap: 1 000 000 belongs to I, 10 000 to III and 1 000 to IV.
    const Threshold thresholds[] = {
        {"I", k + " ≥ " + grouped(1'000'000), 1500},
        {"II", grouped(10'000) + " < " + k + " < " + grouped(1'000'000), 300},
        {"III", grouped(1'000) + " < " + k + " ≤ " + grouped(10'000), 100},
        {"IV", k + " ≤ " + grouped(1'000), 50},
    };
    DocumentTable table = tableOf({{plain("Категория"), Align::Centre, 1},
                                   {plain("Значение КОП"), Align::Left, 2.6},
                                   {plain("Размер СЗЗ, м"), Align::Right, 1.2},
                                   {plain("Предприятие"), Align::Centre, 1.2}});
    for (const auto& t : thresholds) {
        // The row is found by the category's name, so these names must be spelled exactly as the
        // calculation spells them; with no match, no row is marked.
        const bool chosen = category.result.category == t.name;
        addRow(table,
               {plain(t.name), plain(t.range), plain(std::to_string(t.zone)),
                plain(chosen ? "◄" : "")},
               chosen);
    }
    w.table(std::move(table));
    w.field("Категория опасности предприятия", category.result.category);
    // The size comes from the result, not from the marked table row, so the two have to be kept in
    // agreement.
    w.paragraph(joined({plain("Нормативный размер санитарно-защитной зоны "), sub("L", "0"),
                        plain(": "), bold(w.rounded(category.result.zoneSize) + " м")}));
}

void writeZoneTable(ReportWriter& w, const ZoneSection& zone) {
    const bool drawn = zone.wind == WindState::Drawn;
    std::vector<Column> columns = {
        {plain("Направление"), Align::Left, 2},
        {joined({plain("Повторяемость "), sub("P", "i"), plain(", %")}), Align::Right, 1.5}};
    // The distance column exists just when wind distances were calculated. The direction rows and
    // the total below repeat the same test, which keeps every row at two cells without it and
    // three with it.
    if (drawn)
        columns.push_back(
            {joined({plain("Расстояние с учётом ветра "), sub("l", "i"), plain(", м")}),
             Align::Right, 2});
    DocumentTable table = tableOf(columns);
    for (const auto& d : zone.directions) {
        std::vector<Text> row{plain(d.name), plain(w.number(d.frequency))};
        if (drawn) row.push_back(plain(w.rounded(d.distance)));
        addRow(table, std::move(row));
    }
    std::vector<Text> total{bold("Сумма"), bold(w.number(zone.frequencyTotal))};
    if (drawn) total.emplace_back();
    addRow(table, std::move(total), true);
    w.table(std::move(table));
}

// Explains the distances already shown in the table; nothing is calculated here. By the printed
// formula, a base size of 300 m and a frequency of 25 % give 2 · 300 · 25 / 12.5 = 1200 m, and an
// even 12.5 % gives 600 m.
void writeWindFormula(ReportWriter& w, const ZoneSection& zone) {
    // The convention changes the meaning of the frequency in the formula: with From it belongs to
    // the direction opposite i, because wind from the north carries emissions south; otherwise to
    // direction i itself.
    const bool from = zone.convention == WindConvention::From;
    w.paragraph(joined({sub("l", "i"), plain(" = 2 · "), sub("L", "0"), plain(" · "), sub("P", "i"),
                        plain(" / "), sub("P", "0")}),
                true);
    w.paragraph(
        joined({plain("где "), sub("L", "0"),
                plain(" = " + w.number(zone.zoneBase) +
                      " м — нормативный размер санитарно-защитной зоны; "),
                sub("P", "i"),
                plain(from ? " — повторяемость ветра направления, противоположного i (ветер "
                             "с севера относит выбросы на юг), %; "
                           : " — повторяемость ветра направления i, %; "),
                sub("P", "0"),
                plain(" = " + w.number(12.5) +
                      " % — повторяемость каждого направления при равномерной розе "
                      "ветров (100 % на 8 направлений). Расстояние отложено от стороны "
                      "промплощадки, для диагональных направлений — от её угла.")}));
}

// The heading comes first, so even the early returns leave a section that says why it has no
// distances or figure. Expects a current category result, which reportDocument checks before
// calling.
void writeZone(ReportWriter& w, const ReportData& data) {
    const ZoneSection& zone = data.zone;
    w.heading("3. Роза ветров и санитарно-защитная зона с учётом ветра");
    switch (zone.state) {
        case RunState::NotCalculated:
            w.paragraph(
                plain("Зона не рассчитана: нажмите «расчёт» и «c учётом ветра» в окне "
                      "«Расчёт СЗЗ». Рисунок и расстояния с учётом ветра не приводятся."));
            return;
        case RunState::Changed:
            w.paragraph(plain("Исходные данные изменены после расчёта зоны" +
                              when(zone.calculatedAt) + ": " + changedText(zone.changed) +
                              ". Расстояния с учётом ветра и рисунок этого расчёта не приводятся — "
                              "нажмите «расчёт»."));
            return;
        case RunState::Current:
            break;
    }
    // Drops the opening words of the convention text, which would repeat the caption. The cut is
    // by byte length without comparing the words, so conventionText must keep that beginning; a
    // text shorter than it makes substr throw std::out_of_range.
    w.paragraph(plain("Повторяемость ветра: " +
                      std::string(conventionText(zone.convention))
                          .substr(std::string_view("повторяемость — ").size()) +
                      "."));
    writeZoneTable(w, zone);
    // Frequencies are printed in every wind state, and one of three texts follows: the formula,
    // the total that is not 100 %, or a note that the wind step has not been run.
    if (zone.wind == WindState::Drawn) {
        writeWindFormula(w, zone);
    } else if (zone.wind == WindState::NotHundred) {
        w.paragraph(plain("Суммарная повторяемость направлений ветра равна " +
                          w.number(zone.frequencyTotal) +
                          " %, а не 100 %: расстояния с учётом ветра не рассчитаны."),
                    true);
    } else {
        w.paragraph(plain("Расчёт «c учётом ветра» не выполнен после последнего «расчёт»: "
                          "расстояния с учётом ветра не приводятся."),
                    true);
    }
    // A current zone gets its figure even without wind distances; the caption then speaks of the
    // normative zone.
    w.figure(data.figure, zone.wind == WindState::Drawn
                              ? "Рисунок 1 — Санитарно-защитная зона с учётом розы ветров"
                              : "Рисунок 1 — Нормативная санитарно-защитная зона и роза ветров");
}

// The approval at the top of the first page, the signatures at the end, and the method the
// user names before the calculation's sections.
void writeSignature(ReportWriter& w, const ReportDetails& details) {
    Document& document = w.document();
    document.approval = approvalOf(details);
    document.signatures = signaturesOf(details);
    std::vector<DocumentSection> method = methodSections(details);
    // Inserted in front of the body, whose numbers are part of the heading texts, so sections 1 to
    // 3 keep their numbers. An empty method list changes nothing.
    document.sections.insert(document.sections.begin(), method.begin(), method.end());
}

}  // namespace

Document reportDocument(const ReportData& data, const std::string& decimalSeparator,
                        const std::string& madeAt) {
    ReportWriter w(decimalSeparator);
    writeTitleBlock(w, data, madeAt);
    w.heading("1. Загрязняющие вещества и показатель опасности предприятия (КОП)");
    const CategorySection& category = data.category;
    // Without a current category, the report stops after section 1 with an explanation. The zone
    // is left out too, whatever its own state, because its base size depends on the category; the
    // title block and signatures are still written.
    switch (category.state) {
        case RunState::NotCalculated:
            w.paragraph(
                plain("Категория опасности не рассчитана: задайте вещества и нажмите "
                      "«расчёт» в окне категории опасности."));
            break;
        case RunState::Changed:
            w.paragraph(plain("Исходные данные изменены после расчёта категории опасности" +
                              when(category.calculatedAt) + ": " + changedText(category.changed) +
                              ". Ни показатель опасности, ни категория, ни санитарно-защитная "
                              "зона с рисунком не приводятся: они не соответствуют введённым "
                              "значениям. Нажмите «расчёт» в окне категории опасности."));
            break;
        case RunState::Current:
            writeSubstances(w, category);
            w.heading("2. Категория опасности предприятия и нормативная санитарно-защитная зона");
            writeCategory(w, category);
            writeZone(w, data);
            break;
    }
    writeSignature(w, data.details);
    Document document = w.take();
    document.title = "Категория опасности предприятия и санитарно-защитная зона";
    document.fileTitle = document.title;
    return document;
}

}  // namespace sorvel
