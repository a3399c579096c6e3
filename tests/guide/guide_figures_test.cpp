// The guide's worked examples against the programs' own calculations: every figure the guide
// marks is computed here through the core of Sorvel2 or sorvel and must stand in the guide
// exactly as the guide writes it, and every quoted report excerpt must be what the report says.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "common/guide_text/guide_text.h"
#include "common/number_text.h"
#include "sorvel/core/Module1.h"
#include "sorvel/core/calculation.h"
#include "sorvel/core/calculation_file.h"
#include "sorvel2/assessment/assessment.h"
#include "sorvel2/assessment/report_text.h"
#include "sorvel2/assessment/summary_order.h"
#include "sorvel2/assessment/summary_rows.h"
#include "sorvel2/data/database_file.h"
#include "sorvel2/documents/report_model.h"
#include "sorvel2/documents/summary_cases.h"
#include "tests/guide/guide_test_pages.h"
#include "tests/support/example_databases.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using guide::testing::PageFile;
using guide::testing::placeOf;
using guide::testing::repositoryPages;

// A figure as the guide writes it: a decimal comma, no trailing zeros (at least `minDecimals`
// decimals), at most six decimals as the report shows them, and a true minus sign.
std::string decimal(double value, int minDecimals = 0) {
    // Traced: 12.500000 becomes "12,5", or "12,50" with minDecimals 2, and 3.000000 becomes "3".
    std::string text = common::formatFixedSix(value);
    // Done before the point is looked for: the true minus takes three bytes in UTF-8 instead of
    // one and would shift every position found earlier.
    if (text.starts_with('-')) text = "−" + text.substr(1);
    const std::size_t point = text.find('.');
    std::size_t keep = text.size();
    while (keep > point + 1 + static_cast<std::size_t>(minDecimals) && text[keep - 1] == '0')
        --keep;
    // No decimal is left, so the point goes as well.
    if (keep == point + 1) --keep;
    text.resize(keep);
    if (point < text.size()) text[point] = ',';
    // A tiny negative value rounds to zero but keeps its sign in the text; the guide writes a
    // plain 0.
    if (text == "−0") text = "0";
    return text;
}

// Exactly `decimals` decimals.
std::string fixedDecimals(double value, int decimals) {
    // Rounding first leaves only zeros beyond the wanted place, which decimal() strips down to the
    // minimum: 2.34567 with four decimals becomes 2.3457 and then "2,3457". Six decimals are the
    // most it can show, since decimal() starts from six.
    const double scale = std::pow(10.0, decimals);
    std::string text = decimal(std::round(value * scale) / scale, decimals);
    return text;
}

// As sorvel's windows show a number on a Russian system.
std::string shown(double value) { return common::formatRegional(value, ","); }

// The guide's figure as a number: its comma read as the point, its minus sign and the no-break
// spaces that group its digits taken away.
std::optional<double> guideNumber(std::string text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In UTF-8 the no-break space takes two bytes and the true minus three. Each branch steps
        // over the extra bytes and leaves the last step to the loop.
        if (text.compare(i, 2, "\xC2\xA0") == 0) {
            ++i;
        } else if (text.compare(i, 3, "−") == 0) {
            plain += '-';
            i += 2;
        } else {
            plain += text[i] == ',' ? '.' : text[i];
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // The whole text has to be a number: "2,5 г" gives nothing, not 2.5. Verdicts and grades are
    // told apart from numbers this way.
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

// Neighbours of a limit, one part in a billion away, so that the step suits 0.01 as well as a
// million. They lie on the named side for positive x only; for 0 both are 0.
double justAbove(double x) { return x * (1 + 1e-9); }
double justBelow(double x) { return x * (1 - 1e-9); }

// ---- Sorvel2 ----------------------------------------------------------------------------

sorvel2::AssessmentResults assessed(const sorvel2::DbArrays& ar) {
    // The errors of the core become exceptions, here and in the helpers below. A calculation that
    // fails thus fails the test with the core's own message, and no figure is taken from a missing
    // result.
    const auto results = sorvel2::Calculate(ar, 1, 1, sorvel2::testing::testCatalogue());
    if (!results.ok()) throw std::runtime_error(results.error().message);
    return results.value();
}

// The word describes the first mass against the second: 3 and 5 give "меньше". The comparison is
// exact, with no tolerance, so "равен" needs two equal doubles.
std::string comparison(double obsh, double razm) {
    return obsh < razm ? "меньше" : obsh > razm ? "больше" : "равен";
}

// Changes its own copy and leaves the limits and hazard classes alone, so every ratio of a
// concentration to its PDK grows tenfold.
sorvel2::DbArrays tenTimesTheExample() {
    sorvel2::DbArrays ar = sorvel2::testing::workedExample();
    for (auto& medium : ar.Cij)
        for (auto& variant : medium)
            for (double& c : variant) c *= 10;
    return ar;
}

// The worked example with a third element, absent from the location, whose concentrations
// are `level` times its ПДК in every component (class 1 everywhere).
sorvel2::DbArrays theExampleWithAnAbsentElement(double level) {
    const sorvel2::DbArrays two = sorvel2::testing::workedExample();
    sorvel2::DbArrays ar = sorvel2::testing::sizedDatabase(3, 1, 1);
    ar.ChNum = {16, 82, 30};
    for (int m = 0; m < sorvel2::MediaCount; ++m) {
        // The first two elements are taken over medium by medium, so that the result can differ
        // from the worked example only through the third.
        for (std::size_t j = 0; j < 2; ++j) {
            ar.Cij[m][0][j] = two.Cij[m][0][j];
            ar.PDK[m][j] = two.PDK[m][j];
            ar.KlOp[m][j] = two.KlOp[m][j];
        }
        // With a limit of 1 the concentration is the level itself: level 0 stores 0, and level 1
        // stores exactly the limit.
        ar.PDK[m][2] = 1.0;
        ar.Cij[m][0][2] = level * ar.PDK[m][2];
        ar.KlOp[m][2] = 1;
    }
    // Only the first two elements are marked for the location. The entry of the third keeps what
    // sizedDatabase gave it, and that is what makes it absent.
    ar.ChMR[0][0] = ar.ChMR[0][1] = 1;
    sorvel2::testing::setLocation(ar, 0, {"Полигон 1", 120, 20, 500, 2000, 1990});
    return ar;
}

// The sum of the coefficients with as few digits as a check by hand needs: that sum times
// Мобщ / 2 gives the report's Мразм to its six decimals.
std::string handCheckedSum(const sorvel2::AssessmentResults& r) {
    const double sum = r.KPon[0] + r.KPon[1] + r.KPon[2];
    const common::NumberForm point;
    // Starts short and stops at the first length that works. Seventeen significant digits identify
    // a double, so going further would add nothing.
    for (int digits = 6; digits <= 17; ++digits) {
        const std::string shown = common::formatSignificantFor(sum, digits, point);
        // The shortened text is read back and used in the product, because a reader checking by
        // hand has just those digits. The accepted length is then formatted once more, with the
        // guide's comma.
        const double written = std::stod(shown);
        if (common::formatFixedSix(written * r.MObsh / 2) == common::formatFixedSix(r.MRazm))
            return common::formatSignificantFor(sum, digits, {",", ""});
    }
    throw std::runtime_error("no number of digits gives Мразм back");
}

// Ids count elements, media and categories as the guide does, from 1, and the arrays from 0, hence
// the k - 1 and m - 1 throughout. An id has to match the marker in the guide letter for letter.
void addPlacementFigures(std::map<std::string, std::string>& figures) {
    for (int k = 1; k <= 4; ++k)
        figures["p.kizo." + std::to_string(k)] = decimal(sorvel2::KIzo[k - 1], 1);

    const sorvel2::AssessmentResults r = assessed(sorvel2::testing::workedExample());
    // In the order of the worked example's elements, since e picks both the name and the row of
    // results: e = 1 and m = 3 fill p.ex.U.Pb.3 from UrZ[1][2].
    const char* elements[] = {"S", "Pb"};
    for (int e = 0; e < 2; ++e) {
        for (int m = 1; m <= 3; ++m) {
            const std::string at = std::string(elements[e]) + "." + std::to_string(m);
            figures["p.ex.U." + at] = decimal(r.UrZ[e][m - 1]);
            figures["p.ex.P." + at] = decimal(r.PrZ[e][m - 1]);
            // Already a word, so it is taken as the core gives it.
            figures["p.ex.grade." + at] = r.EkSost[e][m - 1];
        }
    }
    for (int m = 1; m <= 3; ++m) {
        const std::string at = std::to_string(m);
        // S and Z come from one result and always differ by 1: a SUrZ of 4.5 gives S "3,5" and Z
        // "4,5".
        figures["p.ex.S." + at] = decimal(r.SUrZ[m - 1] - 1);
        figures["p.ex.Z." + at] = decimal(r.SUrZ[m - 1]);
        figures["p.ex.K." + at] = decimal(r.KPon[m - 1]);
    }
    // Not decimal(): six decimals of the sum may be too few to arrive at the report's Мразм by
    // hand.
    figures["p.ex.Ksum"] = handCheckedSum(r);
    figures["p.ex.MHr"] = decimal(r.MHr);
    figures["p.ex.MSkl"] = decimal(r.MSkl);
    figures["p.ex.MObsh"] = decimal(r.MObsh);
    figures["p.ex.MRazm"] = decimal(r.MRazm);
    figures["p.ex.verdict"] = comparison(r.MObsh, r.MRazm);

    // The same ids under p.ex10, so the guide can set the tenfold case beside the plain one.
    const sorvel2::AssessmentResults ten = assessed(tenTimesTheExample());
    for (int m = 1; m <= 3; ++m) {
        figures["p.ex10.Z." + std::to_string(m)] = decimal(ten.SUrZ[m - 1]);
        figures["p.ex10.K." + std::to_string(m)] = decimal(ten.KPon[m - 1]);
    }
    figures["p.ex10.Ksum"] = handCheckedSum(ten);
    figures["p.ex10.MRazm"] = decimal(ten.MRazm);
    // The two runs differ only in the concentrations of the absent element, zero against exactly
    // its PDK, so any difference in Мразм comes from that element.
    figures["p.absent.zero.MRazm"] = decimal(assessed(theExampleWithAnAbsentElement(0)).MRazm);
    figures["p.absent.atPdk.MRazm"] = decimal(assessed(theExampleWithAnAbsentElement(1)).MRazm);
    figures["p.ex10.verdict"] = comparison(ten.MObsh, ten.MRazm);
}

// The summary of the example database that comes with the program.
void addExampleSummaryFigures(std::map<std::string, std::string>& figures) {
    const auto ar = sorvel2::readDatabase(SORVEL2_EXAMPLE_DB);
    if (!ar.ok()) throw std::runtime_error(ar.error().message);
    const auto table = sorvel2::summaryRows(ar.value(), sorvel2::testing::testCatalogue());
    // Every row of the summary gives three figures, such as x.sum.1.2.obsh for variant 1 and
    // location 2. A row added to the example database therefore has to be marked in the guide too,
    // or EveryComputedFigureStandsInTheGuide fails.
    for (const sorvel2::SummaryRow& row : table->rows) {
        const std::string id =
            "x.sum." + std::to_string(row.variant) + "." + std::to_string(row.location) + ".";
        figures[id + "obsh"] = decimal(row.MObsh);
        figures[id + "razm"] = decimal(row.MRazm);
        figures[id + "verdict"] = std::string(sorvel2::verdictText(row.verdict));
    }
}

// ---- sorvel -----------------------------------------------------------------------------

double indexOf(const std::vector<sorvel::Substance>& substances) {
    // Takes any list of substances, so the same call gives the index of several together or the
    // term of a single one.
    const auto kop = sorvel::hazardIndex(substances);
    if (!kop.ok()) throw std::runtime_error(kop.error().message);
    return kop.value();
}

void addCategoryFigures(std::map<std::string, std::string>& figures) {
    // One sample for each case the ids name. Where the limit itself lies is checked apart, under
    // c.alpha.limit, with the number the guide gives.
    figures["c.alpha.above"] = decimal(sorvel::exponentFor(0.8));
    figures["c.alpha.at"] = decimal(sorvel::exponentFor(0.5));
    figures["c.alpha.below"] = decimal(sorvel::exponentFor(0.01));
    // A sample index for each category is enough for its name and zone; the edges between
    // categories are left to addSorvelLimits.
    const std::pair<const char*, double> categories[] = {
        {"I", 2e6}, {"II", 1e5}, {"III", 5e3}, {"IV", 10}};
    for (const auto& [name, kop] : categories) {
        const sorvel::HazardCategory category = sorvel::UpdateCategory(kop);
        figures[std::string("c.name.") + name] = std::string(category.name);
        figures[std::string("c.zone.") + name] = shown(category.zoneSize);
    }

    const sorvel::SorvelCalculation defaults = sorvel::defaultCalculation();
    std::vector<sorvel::Substance> rows;
    // The substances count from 1. The list keeps growing, so c.ex.n.3 is the index of the first
    // three together, while c.ex.term.3 is that of the third alone.
    for (int row = 1; row <= sorvel::MaxSubstances; ++row) {
        const auto& input = defaults.substances[static_cast<std::size_t>(row)];
        rows.push_back({input.pdk, input.mass});
        figures["c.ex.n." + std::to_string(row)] = shown(indexOf(rows));
        // Terms stop at the default number of substances, though the running index goes on to
        // MaxSubstances. They keep four decimals, zeros included: 1.5 stands as "1,5000".
        if (row <= defaults.n)
            figures["c.ex.term." + std::to_string(row)] =
                fixedDecimals(indexOf({{input.pdk, input.mass}}), 4);
    }
    const auto results = sorvel::calculate(defaults);
    if (!results.ok()) throw std::runtime_error(results.error().message);
    figures["c.ex.kop"] = shown(results.value().hazard.kop);
    figures["c.ex.category"] = results.value().hazard.category;
    figures["c.ex.zone"] = shown(results.value().hazard.zoneSize);
}

void addWindFigures(std::map<std::string, std::string>& figures) {
    const auto results = sorvel::calculate(sorvel::defaultCalculation());
    // A successful calculation may still lack the wind part, so both are tested before the
    // optional is dereferenced.
    if (!results.ok() || !results.value().wind)
        throw std::runtime_error("the default frequencies give no corrected zone");
    const sorvel::WindResult& wind = *results.value().wind;
    for (int k = 1; k <= sorvel::Directions; ++k) {
        // Directions count from 1 in the results as in the ids; entry 0 is not read.
        const double distance = wind.distances[static_cast<std::size_t>(k)];
        figures["w.ex." + std::to_string(k)] = shown(distance);
        // The usual reading L0 · P / P0 is the program's distance without its factor 2.
        figures["w.usual." + std::to_string(k)] = shown(distance / 2);
    }
    figures["w.ex.total"] = shown(results.value().frequencyTotal);

    // The same rose as a station gives it: the frequency of winds blowing from each direction.
    auto station = sorvel::defaultCalculation();
    // Only the convention changes, so the w.from figures differ from the w.ex ones through the
    // reading of the frequencies and nothing else.
    station.convention = sorvel::WindConvention::From;
    const auto from = sorvel::calculate(station);
    if (!from.ok() || !from.value().wind)
        throw std::runtime_error("the default frequencies give no corrected zone «откуда»");
    for (int k = 1; k <= sorvel::Directions; ++k)
        figures["w.from." + std::to_string(k)] =
            shown(from.value().wind->distances[static_cast<std::size_t>(k)]);
}

// Figures compared as text. Each helper writes under prefixes of its own (p., x., c. and w.), so
// their order does not matter; a repeated id would silently replace the earlier figure.
std::map<std::string, std::string> expectedFigures() {
    std::map<std::string, std::string> figures;
    addPlacementFigures(figures);
    addExampleSummaryFigures(figures);
    addCategoryFigures(figures);
    addWindFigures(figures);
    return figures;
}

// ---- Limits and constants, checked by what the calculation does around them -------------

// A figure the guide writes that the core holds in its behaviour rather than as a number: the
// check returns what is wrong, or nothing. `guide` holds every figure of the guide as a number.
using Check = std::function<std::string(double value, const std::map<std::string, double>& guide)>;

// An empty string means the grade is as expected. The checks below share this convention and pass
// on the first text that is not empty.
std::string expectGrade(sorvel2::Medium medium, int klOp, double x, std::string_view grade) {
    const std::string_view got = sorvel2::gradeFor(medium, klOp, x);
    if (got == grade) return {};
    return "class " + std::to_string(klOp) + ", level " + std::to_string(x) + " is graded \"" +
           std::string(got) + "\", not \"" + std::string(grade) + "\"";
}

// The upper limit of a band: the level itself belongs to the band named by `atLimit`.
Check bandLimit(sorvel2::Medium medium, std::vector<int> classes, std::string_view below,
                std::string_view atLimit, std::string_view above) {
    // The check runs long after this call, so it captures by value. For the names that copies only
    // views: the characters have to outlive the check, as those of constants and literals do.
    return [=](double limit, const auto&) {
        for (int klOp : classes) {
            // Three points pin the limit down from both sides. If the guide says 10 where the
            // grade changes at 12, a level just above 10 still has the lower grade and fails; if
            // it says 15, the level just below 15 already has the higher one.
            for (const auto& fault : {expectGrade(medium, klOp, justBelow(limit), below),
                                      expectGrade(medium, klOp, limit, atLimit),
                                      expectGrade(medium, klOp, justAbove(limit), above)})
                if (!fault.empty()) return fault;
        }
        return std::string();
    };
}

void addGradeLimits(std::map<std::string, Check>& checks) {
    using sorvel2::Medium;
    constexpr std::string_view acceptable = sorvel2::GradeAcceptable;
    constexpr std::string_view dangerous = sorvel2::GradeDangerous;
    constexpr std::string_view critical = sorvel2::GradeCritical;
    constexpr std::string_view catastrophic = sorvel2::GradeCatastrophic;
    // One row of limits. The classes listed together share the number the guide writes, and each
    // of them is tried against it.
    struct Row {
        const char* id;
        Medium medium;
        std::vector<int> classes;
        bool levelOneAcceptable;  // whether a level of exactly 1 is still "Допустимое"
    };
    const Row rows[] = {{"water.12", Medium::Groundwater, {1, 2}, true},
                        {"water.34", Medium::Groundwater, {3, 4}, true},
                        {"soil.1", Medium::Soil, {1}, false},
                        {"soil.2", Medium::Soil, {2}, false},
                        {"soil.3", Medium::Soil, {3}, false},
                        {"air.12", Medium::Air, {1, 2}, false},
                        {"air.34", Medium::Air, {3, 4}, false}};
    // Seven rows with three limits each make 21 checks, under ids such as g.soil.2.critical. The
    // catastrophic band is the last and has no upper limit to check.
    for (const Row& row : rows) {
        const std::string id = std::string("g.") + row.id;
        // Where a level of 1 is not acceptable, the first limit falls to the band above it. The
        // two higher limits belong to the band they close in every row.
        checks[id + ".acceptable"] =
            bandLimit(row.medium, row.classes, acceptable,
                      row.levelOneAcceptable ? acceptable : dangerous, dangerous);
        checks[id + ".dangerous"] =
            bandLimit(row.medium, row.classes, dangerous, dangerous, critical);
        checks[id + ".critical"] =
            bandLimit(row.medium, row.classes, critical, critical, catastrophic);
    }
}

std::string expectCategory(double kop, std::string_view name) {
    const std::string_view got = sorvel::UpdateCategory(kop).name;
    if (got == name) return {};
    return "КОП " + std::to_string(kop) + " gives category " + std::string(got) + ", not " +
           std::string(name);
}

// The lowest index of a category (`from`), or its highest (`up to`): which side the limit
// itself falls on is part of what the guide says.
Check categoryLimit(std::string_view atLimit, std::string_view below, std::string_view above) {
    // The category at the limit comes first in this signature, while bandLimit has it in the
    // middle. All three are views, so a swapped order would still compile.
    return [=](double limit, const auto&) {
        for (const auto& fault :
             {expectCategory(justBelow(limit), below), expectCategory(limit, atLimit),
              expectCategory(justAbove(limit), above)})
            if (!fault.empty()) return fault;
        return std::string();
    };
}

void addSorvelLimits(std::map<std::string, Check>& checks) {
    checks["c.limit.I"] = categoryLimit("I", "II", "I");
    checks["c.limit.II"] = categoryLimit("III", "III", "II");
    checks["c.limit.III"] = categoryLimit("IV", "IV", "III");
    // The exponent has to fall strictly twice, from just below the limit to the limit and from
    // there to just above it. The limit thus needs a value of its own, and two equal neighbours
    // fail the check.
    checks["c.alpha.limit"] = [](double limit, const auto&) -> std::string {
        if (sorvel::exponentFor(justBelow(limit)) > sorvel::exponentFor(limit) &&
            sorvel::exponentFor(limit) > sorvel::exponentFor(justAbove(limit)))
            return {};
        return "the exponent does not change at an MPC of " + std::to_string(limit);
    };
    // The guide's formula Lk = factor · L0 · Pk / mean against what the program computes.
    const Check windFormula = [](double, const std::map<std::string, double>& guide) {
        // The formula needs two figures at once, so the check ignores the value handed to it and
        // takes both from the guide's numbers. That is why it is registered under both ids.
        if (!guide.contains("w.factor") || !guide.contains("w.mean"))
            return std::string("the guide lacks the factor or the mean frequency");
        const double factor = guide.at("w.factor");
        const double mean = guide.at("w.mean");
        for (const double lo : {50.0, 100.0, 1500.0}) {
            for (const double p : {0.0, 2.48, 12.5, 24.0, 100.0}) {
                // All directions start at zero and only the first gets a frequency, so the
                // distance compared depends on p and lo alone.
                sorvel::DirectionValues pw{};
                pw[1] = p;
                const auto wind = sorvel::correctByWind(lo, pw);
                const double expected = factor * lo * p / mean;
                // The tolerance is relative for long distances and absolute near zero: a frequency
                // of 0 expects 0 and still leaves 1e-9, where a purely relative one would leave
                // nothing.
                if (!wind.ok() || std::fabs(wind.value().lw[1] - expected) > 1e-9 * (1 + expected))
                    return "for L0 " + std::to_string(lo) + " and P " + std::to_string(p) +
                           " the program does not give " + std::to_string(expected);
            }
        }
        return std::string();
    };
    checks["w.factor"] = windFormula;
    checks["w.mean"] = windFormula;
}

// Figures checked by behaviour. Their ids must not occur in expectedFigures, which the test looks
// up first: the check of an id found in both would not run.
std::map<std::string, Check> figureChecks() {
    std::map<std::string, Check> checks;
    addGradeLimits(checks);
    addSorvelLimits(checks);
    return checks;
}

// ---- The guide ----------------------------------------------------------------------------

struct PlacedFigure {
    // The page and line of the marker, kept for the failure message.
    std::string place;
    guide::FigureMarker marker;
};

std::vector<PlacedFigure> guideFigures() {
    std::vector<PlacedFigure> figures;
    // In a braced list the place is built before the marker is moved from, so marker.line is still
    // there to read.
    for (const PageFile& page : repositoryPages())
        for (guide::FigureMarker& marker : guide::figureMarkers(page.text))
            figures.push_back({placeOf(page, marker.line), std::move(marker)});
    return figures;
}

TEST(GuideFigures, EveryMarkedFigureIsWhatTheProgramComputes) {
    const auto expected = expectedFigures();
    const auto checks = figureChecks();
    const auto figures = guideFigures();
    // Without this, a guide folder that yields no markers would pass with nothing compared.
    ASSERT_FALSE(figures.empty()) << "no marked figure in " << SORVEL_GUIDE_DIR;

    // Gathered in full before anything is checked, because a check may need a figure that stands
    // further on, as the wind formula does. Of several markers with one id the first number is
    // kept; words are left out.
    std::map<std::string, double> numbers;
    for (const PlacedFigure& figure : figures)
        if (const auto value = guideNumber(figure.marker.text))
            numbers.emplace(figure.marker.id, *value);

    for (const auto& [place, marker] : figures) {
        SCOPED_TRACE(place + ", figure " + marker.id);
        // Compared as text, not as numbers, so "2,50" does not pass for "2,5".
        if (const auto it = expected.find(marker.id); it != expected.end()) {
            EXPECT_EQ(marker.text, it->second);
        } else if (const auto check = checks.find(marker.id); check != checks.end()) {
            // A check starts from a number. Text that is none ends the test here, before the empty
            // optional is dereferenced.
            const auto value = guideNumber(marker.text);
            ASSERT_TRUE(value) << "\"" << marker.text << "\" is not a number";
            EXPECT_EQ(check->second(*value, numbers), "");
        } else {
            // A mistyped or new id fails here and cannot pass unchecked.
            ADD_FAILURE() << "no calculation checks this figure; add it to the test";
        }
    }
}

TEST(GuideFigures, EveryComputedFigureStandsInTheGuide) {
    // The opposite direction of the test above: what the program computes must still be marked. A
    // set is enough, since a figure may stand in several places and one of them will do.
    std::set<std::string> marked;
    for (const PlacedFigure& figure : guideFigures()) marked.insert(figure.marker.id);
    for (const auto& [id, text] : expectedFigures())
        EXPECT_TRUE(marked.contains(id)) << "the guide lost figure " << id << " (" << text << ")";
    for (const auto& [id, check] : figureChecks())
        EXPECT_TRUE(marked.contains(id)) << "the guide lost figure " << id;
}

// ---- Quoted output -----------------------------------------------------------------------

std::vector<std::string> workedExampleReport() {
    const sorvel2::DbArrays ar = sorvel2::testing::workedExample();
    // Variant 1 and location 1, the same pair that assessed() calculates, so the results belong to
    // the report they go into.
    const auto report =
        sorvel2::buildReport(ar, sorvel2::testing::testCatalogue(), 1, 1, assessed(ar));
    if (!report.ok()) throw std::runtime_error(report.error().message);
    return report.value().lines;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    // Text after the last line break counts only if there is some: "a\nb\n" and "a\nb" both give
    // two lines. Empty lines in between are kept.
    std::size_t from = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         from = end + 1, end = text.find('\n', from))
        lines.push_back(text.substr(from, end - from));
    if (from < text.size()) lines.push_back(text.substr(from));
    // CSV ends its lines with CR LF; a quoted excerpt is plain lines.
    for (std::string& line : lines)
        if (line.ends_with('\r')) line.pop_back();
    return lines;
}

// sorvel's default values as the windows save them after "расчёт" and "c учётом ветра".
sorvel::SorvelCalculation calculatedDefaults() {
    // The time is fixed, so the saved text is the same on every run and the guide can quote it.
    auto done = sorvel::withResults(sorvel::defaultCalculation(), "2026-03-01T09:05:00");
    if (!done.ok()) throw std::runtime_error(done.error().message);
    return std::move(done).value();
}

std::vector<std::string> savedDefaults() {
    return linesOf(sorvel::calculationToJson(calculatedDefaults()));
}

// What a command-line tool prints to its standard output; a failed run is an error.
std::vector<std::string> printed(const std::string& program, const std::vector<std::string>& args) {
    const auto run = sorvel2::testing::runProgram(program, args);
    if (run.status != 0) throw std::runtime_error(program + " failed: " + run.err);
    return linesOf(run.out);
}

std::vector<std::string> sorvelCliOnDefaults() {
    // Stays in scope until the tool has finished, because the file the tool reads lies in it.
    const sorvel2::testing::TempFolder folder("guide_test");
    const std::string file = folder.file("defaults.json");
    sorvel2::testing::writeBytes(file, sorvel::calculationToJson(calculatedDefaults()));
    return printed(SORVEL_CLI, {"calc", file});
}

std::vector<std::string> sorvel2CliSummaryOfTheExample() {
    return printed(SORVEL2_CLI, {"summary", SORVEL2_EXAMPLE_DB});
}

sorvel2::DbArrays theExample() {
    auto ar = sorvel2::readDatabase(SORVEL2_EXAMPLE_DB);
    if (!ar.ok()) throw std::runtime_error(ar.error().message);
    return std::move(ar).value();
}

// The title of the example's summary filtered to its first location and the verdict "превышает",
// as the summary's documents print it.
std::vector<std::string> filteredSummaryTitleOfTheExample() {
    const sorvel2::DbArrays ar = theExample();
    const auto table = sorvel2::summaryRows(ar, sorvel2::testing::testCatalogue());
    // Used twice: filteredRows chooses the rows by it, and summaryDocument is told which filter
    // they went through.
    const sorvel2::SummaryFilter filter{sorvel2::Verdict::Above, 1};
    // Sorting comes first, as filteredRows works on an order of rows and not on the table alone.
    const auto order = sorvel2::sortedRows(*table, sorvel2::SummaryColumn::Variant, true);
    const auto shown = sorvel2::filteredRows(*table, order, filter);
    const auto document = sorvel2::summaryDocument(*table, shown, filter,
                                                   {SORVEL2_EXAMPLE_DB, "01.03.2026 09:05"}, {});
    return {document.title};
}

// The heading on every page of the report of the example's first variant and location.
std::vector<std::string> reportRunningHeadingOfTheExample() {
    const sorvel2::DbArrays ar = theExample();
    const auto& catalogue = sorvel2::testing::testCatalogue();
    const auto results = sorvel2::Calculate(ar, 1, 1, catalogue);
    if (!results.ok()) throw std::runtime_error(results.error().message);
    // The first location is 1 for the calculation but 0 in MestoR. The time is fixed here too,
    // which keeps the heading the same on every run.
    const auto content =
        sorvel2::reportContent(ar, catalogue, 1, results.value(),
                               {SORVEL2_EXAMPLE_DB, 1, ar.MestoR.at(0), "01.03.2026 09:05"});
    if (!content.ok()) throw std::runtime_error(content.error().message);
    return {sorvel2::reportDocument(content.value(), {}).runningHeading};
}

// Holds functions, not their output, so a command-line tool is started only when the guide quotes
// it, and again for each excerpt that does. A new excerpt name needs an entry here.
std::map<std::string, std::function<std::vector<std::string>()>> excerptSources() {
    return {{"sorvel2-report-worked-example", workedExampleReport},
            {"sorvel-calculation-defaults", savedDefaults},
            {"sorvel-cli-calc-defaults", sorvelCliOnDefaults},
            {"sorvel2-cli-summary-example", sorvel2CliSummaryOfTheExample},
            {"sorvel2-summary-title-filtered", filteredSummaryTitleOfTheExample},
            {"sorvel2-report-running-heading", reportRunningHeadingOfTheExample}};
}

TEST(GuideFigures, QuotedReportLinesAreTheProgramsOwn) {
    const auto sources = excerptSources();
    for (const PageFile& page : repositoryPages()) {
        for (const guide::Excerpt& excerpt : guide::excerpts(page.text)) {
            SCOPED_TRACE(placeOf(page, excerpt.line) + ", excerpt " + excerpt.name);
            const auto source = sources.find(excerpt.name);
            // An unknown name fails on its own, and the excerpts after it are still compared.
            if (source == sources.end()) {
                ADD_FAILURE() << "no program output is known by this name";
                continue;
            }
            // An excerpt without lines would compare nothing and pass.
            ASSERT_FALSE(excerpt.lines.empty()) << "no code block follows the marker";
            // The quoted lines come in the program's order; lines between may be left out.
            const std::vector<std::string> output = source->second();
            // Only moves forward, which is what enforces the order: after a match on the third
            // line of output the search goes on from the fourth, and a line quoted twice has to
            // occur twice.
            auto from = output.begin();
            for (const std::string& line : excerpt.lines) {
                const auto found = std::find(from, output.end(), line);
                EXPECT_TRUE(found != output.end()) << "not a line of the output, or out of order:\n"
                                                   << line;
                // A line that is not found leaves the position alone, so the lines after it are
                // still looked for from the last match.
                if (found != output.end()) from = found + 1;
            }
        }
    }
}

}  // namespace
