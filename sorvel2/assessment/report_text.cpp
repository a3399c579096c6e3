#include "report_text.h"

#include <cstddef>
#include <initializer_list>

#include "assessment.h"
#include "catalogue_position.h"
#include "cp1251.h"
#include "number_text.h"

namespace sorvel2 {

namespace {

const char* const ColumnHeads =
    "  Для подземных вод:    Для почвы:         Для атмосферного воздуха:";

struct PresentElement {
    std::size_t index;  // position in the database
    std::string symbol;
    std::string name;
    bool oneLetter;
};

std::string F(double x) { return formatReportReal(x); }

std::string tableRow(const PresentElement& e, const std::array<double, MediaCount>& values) {
    const std::string lead = e.symbol + ")  ";
    if (e.oneLetter) {
        return "     " + lead + F(values[0]) + "      " + lead + F(values[1]) + "   " + lead +
               F(values[2]);
    }
    return "    " + lead + F(values[0]) + "       " + lead + F(values[1]) + "    " + lead +
           F(values[2]);
}

// A group of hazard classes lowest..highest under one heading.
struct Group {
    int lowest;
    int highest;
    const char* heading;
};

const char* const Heading12 = "    - для загрязняющих вешеств 1-2 класса опасности:";
const char* const Heading34 = "    - для загрязняющих вешеств 3-4 класса опасности:";

// The environmental-state groups of one component: its present elements by hazard class.
void appendStateGroups(std::vector<std::string>& lines, const DbArrays& ar,
                       const std::vector<PresentElement>& present, const AssessmentResults& results,
                       int m, std::initializer_list<Group> groups) {
    for (const Group& group : groups) {
        bool headingWritten = false;
        for (const PresentElement& e : present) {
            const std::int32_t klOp = ar.KlOp[m][e.index];
            if (klOp < group.lowest || klOp > group.highest) continue;
            if (!headingWritten) {
                lines.emplace_back(group.heading);
                headingWritten = true;
            }
            lines.push_back((e.oneLetter ? "      " : "       ") + e.symbol + ")  " +
                            F(results.UrZ[e.index][m]) + " - " + results.EkSost[e.index][m]);
        }
    }
}

}  // namespace

std::string reportCaption(int SVar, std::string_view locationName) {
    return " Вариант - " + std::to_string(SVar) + ";  Место расположения - " +
           std::string(locationName);
}

Result<std::vector<std::string>> reportLines(const DbArrays& ar, const Catalogue& catalogue,
                                             int SMR, const AssessmentResults& results) {
    if (Status checked = checkLocation(ar, SMR); !checked) return checked.error();
    if (ar.NCh < 0 || ar.NCh > MaxElements) {
        return Error{"Число элементов базы данных равно " + std::to_string(ar.NCh) +
                     ": допустимо от 0 до " + std::to_string(MaxElements) + "."};
    }
    const auto nCh = static_cast<std::size_t>(ar.NCh);
    bool shaped = ar.ChNum.size() >= nCh && results.UrZ.size() == nCh &&
                  results.PrZ.size() == nCh && results.EkSost.size() == nCh;
    for (int m = 0; m < MediaCount; ++m) shaped = shaped && ar.KlOp[m].size() >= nCh;
    if (!shaped) {
        return Error{"Результаты расчета не соответствуют базе данных: отчет не построен."};
    }

    const auto L = static_cast<std::size_t>(SMR) - 1;
    std::vector<PresentElement> present;
    for (std::size_t i = 0; i < nCh; ++i) {
        if (ar.ChMR[L][i] != 1) continue;
        const ChItem* entry = catalogueEntryAt(catalogue, ar.ChNum[i]);
        if (entry == nullptr) {
            return Error{"В каталоге элементов нет записи № " + std::to_string(ar.ChNum[i]) +
                         " (элемент " + std::to_string(i + 1) +
                         " базы данных); записей в каталоге: " + std::to_string(catalogue.size()) +
                         "."};
        }
        present.push_back({i, entry->Sym, entry->Name, characterCount(entry->Sym) == 1});
    }

    std::vector<std::string> lines;
    lines.reserve(64 + 8 * present.size());
    const auto add = [&lines](std::string line) { lines.push_back(std::move(line)); };

    add("");
    add("  РАСЧЕТ ДОПУСТИМОГО ОБЪЕМА РАЗМЕЩЕНИЯ ОТХОДОВ ПРОИЗВОДСТВА");
    add("");
    add("  Отходы промышленных предприятий на данной территории содержат следующие химические "
        "элементы:");
    add("");
    int n = 0;
    for (const PresentElement& e : present) {
        ++n;
        add("     " + std::to_string(n) + ") " + e.symbol + (e.oneLetter ? " " : "") + " - " +
            e.name);
    }
    add("");
    add("  Результаты вычислений представлены ниже.");
    add("");
    add("  1. Уровень загрязнения химическими элементами компонентов окружающей среды (подземных "
        "вод, почвы, атмосферного воздуха).");
    add("");
    add(ColumnHeads);
    for (const PresentElement& e : present) add(tableRow(e, results.UrZ[e.index]));
    add("");
    add("  2. Превышение уровня загрязнения загрязняющего вещества над ПДК того-же вещества.");
    add("");
    add(ColumnHeads);
    for (const PresentElement& e : present) add(tableRow(e, results.PrZ[e.index]));
    add("");
    add("  3. Суммарный уровень загрязнения компонентов окружающей среды с учетом коэффициентов "
        "изоэффективности.");
    add("");
    add("    1) Для подземных вод       : " + F(results.SUrZ[0]) + ";");
    add("    2) Для почв                : " + F(results.SUrZ[1]) + ";");
    add("    3) Для атмосферного воздуха: " + F(results.SUrZ[2]) + ".");
    add("");
    add("  4. Понижающие коэффициенты, учитывающие:");
    add("");
    add("    1) миграцию загрязняющих веществ в подземные воды : " + F(results.KPon[0]) + ";");
    add("    2) степень  переноса   загрязняющих  веществ  из");
    add("       заскладированных отходов производства на почву : " + F(results.KPon[1]) + ";");
    add("    3) степень    золового    рассеяния   загрязняющих");
    add("       веществ в атмосфере  путем  выноса  отходов из");
    add("       накопителя в виде пыли                         : " + F(results.KPon[2]) + ".");
    add("");
    add("  5. Годовая масса накопленного отхода, Мхр = " + F(results.MHr) + " т.");
    add("");
    add("  6. Годовой текущий объем отходов, направленных на складирование, Мскл = " +
        F(results.MSkl) + " т.");
    add("");
    add("  7. Общий объем годовых отходов производства, Мобщ = " + F(results.MObsh) + " т.");
    add("");
    add("  8. Допустимый объем размещения отходов производства, Мразм = " + F(results.MRazm) +
        " т/год.");
    add("");
    add("  ОЦЕНКА ВЛИЯНИЯ ОТХОДОВ ПРОИЗВОДСТВА НА ОКРУЖАЮЩУЮ СРЕДУ.");
    add("");
    // The verdict compares the stored values exactly: any difference decides it.
    if (results.MObsh < results.MRazm) {
        add("   Общий объем годовых отходов производства не превашает допустимый объем размещения "
            "отходов производства.");
    } else if (results.MObsh > results.MRazm) {
        add("   Общий объем годовых отходов производства превышает допустимый объем размещения "
            "отходов производства.");
        add("   Это говорит о целесообразности снижения объема отходов производства в "
            "накопителе.");
    } else {
        add("   Общий объем годовых отходов производства на гране превышения допустимого объема "
            "размещения отходов производства.");
        add("   Необходимо задуматься о снижении объема отходов производства в накопителе.");
    }
    add("");
    add("  ЭКОЛОГИЧЕСКОЕ СОСТОЯНИЕ ОКРУЖАЮЩЕЙ СРЕДЫ");
    add("");
    add("  По превышению ПДК, раз");
    add("   Для водных ресурсов");
    appendStateGroups(lines, ar, present, results, 0, {{1, 2, Heading12}, {3, 4, Heading34}});
    add("");
    add("   Для почвы");
    appendStateGroups(lines, ar, present, results, 1,
                      {{1, 1, "    - для загрязняющих вешеств 1 класса опасности:"},
                       {2, 2, "    - для загрязняющих вешеств 2 класса опасности:"},
                       {3, 3, "    - для загрязняющих вешеств 3 класса опасности:"}});
    add("");
    add("   Для атмосферного воздуха");
    appendStateGroups(lines, ar, present, results, 2, {{1, 2, Heading12}, {3, 4, Heading34}});
    return lines;
}

Result<Report> buildReport(const DbArrays& ar, const Catalogue& catalogue, int SVar, int SMR,
                           const AssessmentResults& results) {
    Result<std::vector<std::string>> lines = reportLines(ar, catalogue, SMR, results);
    if (!lines) return lines.error();
    return Report{reportCaption(SVar, ar.MestoR[static_cast<std::size_t>(SMR) - 1]),
                  std::move(lines).value()};
}

}  // namespace sorvel2
