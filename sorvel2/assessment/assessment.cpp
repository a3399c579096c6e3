/*
 * Computes how polluted groundwater, soil and air are by each element of one variant, and from
 * that the masses of waste for one location. Calculate runs the whole path: concentrations become
 * levels, levels become excesses, weighted excesses become one summed level per component, and its
 * inverse square root becomes a coefficient that scales the permitted mass. The check functions
 * must pass before the arrays are indexed, so calculateLevels and calculateMasses each start with
 * theirs. A failed step returns an error with a Russian message, and the later steps do not run.
 * Grades are derived last from the finished levels.
 */
#include "sorvel2/assessment/assessment.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "common/number_text.h"
#include "sorvel2/assessment/catalogue_position.h"

namespace sorvel2 {

using common::formatFixedSix;

namespace {

// Within one formula intermediates carry the 64-bit mantissa of x87 extended precision and are
// rounded once when stored, as the method's published figures were computed.
using Extended = long double;

// Relative, so it scales with the limit: 5e-12 around 5, 1e-10 around 100.
constexpr double BandTolerance = 1e-12;

bool nearLimit(double x, double limit) {
    return std::fabs(x - limit) <= BandTolerance * std::fabs(limit);
}
// atMost and below treat a near value as equal to the limit, so it passes the first and fails the
// second. With limit 10 the margin is 1e-11: 10 + 1e-12 is still at most 10, and 10 - 1e-12 is not
// below it.
bool atMost(double x, double limit) { return x <= limit || nearLimit(x, limit); }
bool below(double x, double limit) { return x < limit && !nearLimit(x, limit); }

struct Bands {
    double acceptable;             // upper limit of "Допустимое"
    double dangerous;              // upper limit of "Опасное", inclusive
    double critical;               // upper limit of "Критическое", inclusive
    bool acceptableIncludesLimit;  // groundwater: x ≤ limit; soil and air: x < limit
};

// No row means nullopt, which gradeFor turns into an empty grade: soil has none for class 4,
// though checkVariant accepts that class.
std::optional<Bands> bandsFor(Medium medium, std::int32_t klOp) {
    switch (medium) {
        case Medium::Groundwater:
            if (klOp == 1 || klOp == 2) return Bands{1, 5, 10, true};
            if (klOp == 3 || klOp == 4) return Bands{1, 50, 100, true};
            break;
        case Medium::Soil:
            if (klOp == 1) return Bands{1, 2, 3, false};
            if (klOp == 2) return Bands{1, 5, 10, false};
            if (klOp == 3) return Bands{1, 10, 20, false};
            break;
        case Medium::Air:
            if (klOp == 1 || klOp == 2) return Bands{1, 5, 10, false};
            if (klOp == 3 || klOp == 4) return Bands{1, 50, 100, false};
            break;
    }
    return std::nullopt;
}

std::string quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

std::string componentText(int m) { return "компонента " + quoted(mediumName(AllMedia[m])); }

// `SMR` must have passed checkLocation, as it indexes MestoR here.
std::string locationText(const DbArrays& ar, int SMR) {
    return "места расположения " + std::to_string(SMR) + " " +
           quoted(ar.MestoR[static_cast<std::size_t>(SMR) - 1]);
}

// Why a stored value is not a finite number: too large for a double, or no number at all.
std::string nonFiniteCause(double x) {
    return std::isinf(x) ? "переполнение" : "недопустимая операция";
}

Error fault(std::string message) { return Error{std::move(message)}; }

using PerMedium = std::array<double, MediaCount>;
using PerElement = std::vector<PerMedium>;

// What the steps of calculateLevels read: the database, the catalogue that names its elements
// in messages, the variant (from 0) and its name for messages.
struct LevelInputs {
    const DbArrays& ar;
    const Catalogue& catalogue;
    std::size_t v;
    std::string variant;
};

// UrZ, element by element: concentration over ПДК.
Result<PerElement> pollutionLevels(const LevelInputs& in) {
    const DbArrays& ar = in.ar;
    PerElement urZ(static_cast<std::size_t>(ar.NCh));
    for (std::size_t i = 0; i < urZ.size(); ++i) {
        for (int m = 0; m < MediaCount; ++m) {
            const double pdk = ar.PDK[m][i];
            // Tested before dividing, since a floating-point division by 0 would give an infinity
            // or NaN rather than stop.
            if (pdk == 0.0) {
                return fault("ПДК элемента " + elementLabel(in.catalogue, ar.ChNum[i]) + " для " +
                             componentText(m) +
                             " равна 0: уровень загрязнения вычислить нельзя (деление на ноль).");
            }
            // The quotient may fit the wider range of long double and overflow only when stored as
            // double, so the check comes after the cast.
            const double level = static_cast<double>(Extended{ar.Cij[m][in.v][i]} / pdk);
            if (!std::isfinite(level)) {
                return fault("Уровень загрязнения элемента " +
                             elementLabel(in.catalogue, ar.ChNum[i]) + " для " + componentText(m) +
                             " (" + in.variant + ") не вычисляется: " + nonFiniteCause(level) +
                             ".");
            }
            urZ[i][m] = level;
        }
    }
    return urZ;
}

// PrZ: the excess of each level over the ПДК.
PerElement excessesOf(const PerElement& urZ) {
    PerElement prZ(urZ.size());
    for (std::size_t i = 0; i < urZ.size(); ++i) {
        for (int m = 0; m < MediaCount; ++m) {
            // A level below 1 gives a negative excess, which is kept and lowers the sum: 0.4
            // becomes -0.6.
            prZ[i][m] = static_cast<double>(Extended{urZ[i][m]} - 1);
        }
    }
    return prZ;
}

// Per component, the excesses weighted by the coefficients of isoeffectiveness of their classes.
Result<PerMedium> weightedExcessSums(const LevelInputs& in, const PerElement& prZ) {
    PerMedium S{0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < prZ.size(); ++i) {
        for (int m = 0; m < MediaCount; ++m) {
            // checkVariant has limited the class to 1..4, so the index stays within 0..3; class 3
            // takes 0.3.
            const Extended kIzo = KIzo[static_cast<std::size_t>(in.ar.KlOp[m][i]) - 1];
            // The running sum is rounded to double after each element, so the order of elements
            // can affect the last digits. Excesses of 4 in class 1 and -0.5 in class 2 give 4,
            // then 4 - 0.25 = 3.75.
            S[m] = static_cast<double>(kIzo * prZ[i][m] + S[m]);
            if (!std::isfinite(S[m])) {
                return fault("Суммарный уровень загрязнения для " + componentText(m) + " (" +
                             in.variant + ", элемент " +
                             elementLabel(in.catalogue, in.ar.ChNum[i]) +
                             ") не вычисляется: " + nonFiniteCause(S[m]) + ".");
            }
        }
    }
    return S;
}

// SUrZ = 1 + S; the reducing coefficient 1 / √SUrZ exists only above 0.
Result<PerMedium> summedLevels(const PerMedium& S, const std::string& variant) {
    PerMedium sUrZ{};
    for (int m = 0; m < MediaCount; ++m) {
        sUrZ[m] = static_cast<double>(1 + Extended{S[m]});
        // Written as a negated comparison so that NaN fails too. Three elements of class 1 with
        // level 0 give S = -3 and a summed level of -2, which is refused here.
        if (!(sUrZ[m] > 0.0)) {
            return fault("Суммарный уровень загрязнения для " + componentText(m) + " (" + variant +
                         ") равен " + formatFixedSix(sUrZ[m]) +
                         ": понижающий коэффициент вычисляется только для уровня больше 0.");
        }
    }
    return sUrZ;
}

}  // namespace

// Tests the limits from lowest to highest, so the first that holds decides. Level 1 of class 1 is
// acceptable in groundwater, where the limit is included, but dangerous in soil, where it is not.
std::string_view gradeFor(Medium medium, std::int32_t klOp, double x) {
    const std::optional<Bands> bands = bandsFor(medium, klOp);
    if (!bands) return {};
    const bool acceptable =
        bands->acceptableIncludesLimit ? atMost(x, bands->acceptable) : below(x, bands->acceptable);
    if (acceptable) return GradeAcceptable;
    if (atMost(x, bands->dangerous)) return GradeDangerous;
    if (atMost(x, bands->critical)) return GradeCritical;
    return GradeCatastrophic;
}

// Each test prepares the next: the counts are checked before they are cast to unsigned, the sizes
// before the arrays are indexed, and the classes last. Zero elements pass, and then the summed
// level of each component is 1.
Status checkVariant(const DbArrays& ar, int SVar, const Catalogue& catalogue) {
    if (ar.NCh < 0 || ar.NCh > MaxElements) {
        return fault("Число элементов базы данных равно " + std::to_string(ar.NCh) +
                     ": допустимо от 0 до " + std::to_string(MaxElements) + ".");
    }
    if (SVar < 1 || SVar > ar.NVar) {
        return fault("Вариант " + std::to_string(SVar) + " не найден: вариантов в базе данных — " +
                     std::to_string(ar.NVar) + ".");
    }
    const auto nCh = static_cast<std::size_t>(ar.NCh);
    const auto v = static_cast<std::size_t>(SVar) - 1;
    if (ar.ChNum.size() < nCh)
        return fault("Данные базы данных неполны: не хватает номеров элементов.");
    for (int m = 0; m < MediaCount; ++m) {
        // Cij[m].size() <= v has to come before Cij[m][v], as || stops at the first true test.
        if (ar.KlOp[m].size() < nCh || ar.PDK[m].size() < nCh || ar.Cij[m].size() <= v ||
            ar.Cij[m][v].size() < nCh) {
            return fault("Данные базы данных неполны: для " + componentText(m) +
                         " заданы не все элементы варианта " + std::to_string(SVar) + ".");
        }
    }
    for (std::size_t i = 0; i < nCh; ++i) {
        for (int m = 0; m < MediaCount; ++m) {
            const std::int32_t klOp = ar.KlOp[m][i];
            if (klOp < 1 || klOp > 4) {
                return fault("Класс опасности элемента " + elementLabel(catalogue, ar.ChNum[i]) +
                             " для " + componentText(m) + " равен " + std::to_string(klOp) +
                             ": допустимы классы от 1 до 4.");
            }
        }
    }
    return success();
}

Status checkLocation(const DbArrays& ar, int SMR) {
    if (ar.NMR < 0 || ar.NMR > MaxLocations) {
        return fault("Число мест расположения равно " + std::to_string(ar.NMR) +
                     ": допустимо от 0 до " + std::to_string(MaxLocations) + ".");
    }
    if (SMR < 1 || SMR > ar.NMR) {
        return fault("Место расположения " + std::to_string(SMR) +
                     " не найдено: мест расположения в базе данных — " + std::to_string(ar.NMR) +
                     ".");
    }
    // Location SMR sits at index SMR - 1, so each array needs at least SMR entries; longer arrays
    // are accepted.
    const auto count = static_cast<std::size_t>(SMR);
    if (ar.MObr.size() < count || ar.MIsp.size() < count || ar.MNak.size() < count ||
        ar.TK.size() < count || ar.TN.size() < count || ar.MestoR.size() < count) {
        return fault("Данные мест расположения неполны: нет места расположения " +
                     std::to_string(SMR) + ".");
    }
    return success();
}

// The steps run in a fixed order, since each reads the output of the one before: UrZ, PrZ, the
// weighted sums, SUrZ, KPon.
Result<VariantLevels> calculateLevels(const DbArrays& ar, int SVar, const Catalogue& catalogue) {
    if (Status checked = checkVariant(ar, SVar, catalogue); !checked) return checked.error();
    const LevelInputs in{ar, catalogue, static_cast<std::size_t>(SVar) - 1,
                         "вариант " + std::to_string(SVar)};
    Result<PerElement> urZ = pollutionLevels(in);
    if (!urZ) return urZ.error();
    VariantLevels levels;
    levels.UrZ = std::move(urZ).value();
    levels.PrZ = excessesOf(levels.UrZ);
    const Result<PerMedium> sums = weightedExcessSums(in, levels.PrZ);
    if (!sums) return sums.error();
    const Result<PerMedium> sUrZ = summedLevels(*sums, in.variant);
    if (!sUrZ) return sUrZ.error();
    levels.SUrZ = *sUrZ;
    for (int m = 0; m < MediaCount; ++m) {
        // summedLevels has let through only values above 0, so the root and the division are
        // defined. A summed level of 4 gives 0.5.
        levels.KPon[m] = static_cast<double>(1 / std::sqrt(Extended{levels.SUrZ[m]}));
    }
    return levels;
}

// For example, MNak 100 over 10 years gives MHr 10; MObr 50 less MIsp 20 gives MSkl 30; together
// MObsh is 40. With three coefficients of 0.5, MRazm is 1.5 * 40 / 2 = 30.
Result<LocationMasses> calculateMasses(const DbArrays& ar, int SVar, int SMR,
                                       const std::array<double, MediaCount>& KPon) {
    if (Status checked = checkLocation(ar, SMR); !checked) return checked.error();
    const auto L = static_cast<std::size_t>(SMR) - 1;
    // Each mass is checked as soon as it is stored, so the message names the first that failed,
    // not one that inherited its infinity or NaN.
    const auto notFinite = [&](const char* what, double x) {
        return fault("Значение " + std::string(what) + " для " + locationText(ar, SMR) +
                     " (вариант " + std::to_string(SVar) +
                     ") не вычисляется: " + nonFiniteCause(x) + ".");
    };

    // The years are subtracted as integers; 64 bits keep any pair of 32-bit years exact.
    const std::int64_t years = std::int64_t{ar.TK[L]} - std::int64_t{ar.TN[L]};
    if (years == 0) {
        return fault(
            "Годы Т к. и Т н. " + locationText(ar, SMR) + " совпадают (" +
            std::to_string(ar.TK[L]) +
            "): годовую массу накопленного отхода Мхр вычислить нельзя (деление на ноль).");
    }
    LocationMasses masses;
    masses.MHr = static_cast<double>(Extended{ar.MNak[L]} / static_cast<Extended>(years));
    if (!std::isfinite(masses.MHr)) return notFinite("Мхр", masses.MHr);
    masses.MSkl = static_cast<double>(Extended{ar.MObr[L]} - ar.MIsp[L]);
    if (!std::isfinite(masses.MSkl)) return notFinite("Мскл", masses.MSkl);
    masses.MObsh = static_cast<double>(Extended{masses.MSkl} + masses.MHr);
    if (!std::isfinite(masses.MObsh)) return notFinite("Мобщ", masses.MObsh);
    // Divided by 2, not 3: coefficients that sum to 2 leave MRazm equal to MObsh, and three of 1
    // allow 1.5 times MObsh.
    masses.MRazm = static_cast<double>((Extended{KPon[0]} + KPon[1] + KPon[2]) * masses.MObsh / 2);
    if (!std::isfinite(masses.MRazm)) return notFinite("Мразм", masses.MRazm);
    return masses;
}

Result<AssessmentResults> Calculate(const DbArrays& ar, int SVar, int SMR,
                                    const Catalogue& catalogue) {
    // Checked ahead of the levels so that a bad location is reported before faults of the variant;
    // calculateMasses repeats it because it can be called alone.
    if (Status checked = checkLocation(ar, SMR); !checked) return checked.error();
    Result<VariantLevels> levels = calculateLevels(ar, SVar, catalogue);
    if (!levels) return levels.error();
    Result<LocationMasses> masses = calculateMasses(ar, SVar, SMR, levels->KPon);
    if (!masses) return masses.error();

    AssessmentResults results;
    results.UrZ = std::move(levels->UrZ);
    results.PrZ = std::move(levels->PrZ);
    results.SUrZ = levels->SUrZ;
    results.KPon = levels->KPon;
    results.MHr = masses->MHr;
    results.MSkl = masses->MSkl;
    results.MObsh = masses->MObsh;
    results.MRazm = masses->MRazm;
    results.EkSost.assign(results.UrZ.size(), {});
    for (std::size_t i = 0; i < results.UrZ.size(); ++i) {
        for (int m = 0; m < MediaCount; ++m) {
            results.EkSost[i][m] = gradeFor(AllMedia[m], ar.KlOp[m][i], results.UrZ[i][m]);
        }
    }
    return results;
}

}  // namespace sorvel2
