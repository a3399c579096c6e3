/*
 * Checks Calculate and gradeFor against worked values, down to the last bit where rounding
 * matters, and checks the message of each refused input. Most tests build a small database with
 * databaseOf or alter a copy of workedExample, run it through `calculated`, and compare levels,
 * sums, coefficients, masses and grades. The expected numbers fit one chain: a level is
 * concentration over ПДК, its excess is the level less 1, the excesses weighted by hazard class
 * are added to 1, and the coefficient is one over the root of that sum. Arrays by medium run
 * groundwater, soil, air.
 */
#include "sorvel2/assessment/assessment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "common/number_text.h"
#include "tests/assessment/test_database.h"

namespace sorvel2 {

using common::formatReportReal;
namespace {

using testing::databaseOf;
using testing::testCatalogue;
using testing::workedExample;

// Pads to at least ten characters with six decimals, so the expected strings carry leading spaces.
std::string F(double x) { return formatReportReal(x); }

// For inputs that must succeed. A refusal is recorded as a test failure with its message, and
// empty results come back so that the caller goes on; tests that index UrZ or EkSost need a size
// check if they are to survive that. ASSERT_TRUE is not possible here, as it needs a function
// returning void.
AssessmentResults calculated(const DbArrays& ar, int SVar = 1, int SMR = 1) {
    Result<AssessmentResults> results = Calculate(ar, SVar, SMR, testCatalogue());
    EXPECT_TRUE(results.ok()) << (results.ok() ? "" : results.error().message);
    return results.ok() ? results.value() : AssessmentResults{};
}

TEST(Calculate, WorkedExampleGivesTheStatedValues) {
    const AssessmentResults r = calculated(workedExample());

    // Stops the test if the calculation was refused, since the next lines index both elements.
    ASSERT_EQ(r.UrZ.size(), 2u);
    EXPECT_EQ(r.UrZ[0], (std::array<double, 3>{2.0, 2.0, 0.5}));
    EXPECT_EQ(r.UrZ[1], (std::array<double, 3>{5.0, 1.5, 2.0}));
    // Each excess is the level less 1, and it stays negative below the ПДК: 0.5 gives -0.5.
    EXPECT_EQ(r.PrZ[0], (std::array<double, 3>{1.0, 1.0, -0.5}));
    EXPECT_EQ(r.PrZ[1], (std::array<double, 3>{4.0, 0.5, 1.0}));
    EXPECT_EQ(F(r.SUrZ[0]), "  4.000000");
    EXPECT_EQ(F(r.SUrZ[1]), "  2.000000");
    EXPECT_EQ(F(r.SUrZ[2]), "  1.350000");
    // One over the square root of the summed level: 4 gives 0.5, 2 gives 0.707107 and 1.35 gives
    // 0.860663.
    EXPECT_EQ(F(r.KPon[0]), "  0.500000");
    EXPECT_EQ(F(r.KPon[1]), "  0.707107");
    EXPECT_EQ(F(r.KPon[2]), "  0.860663");
    EXPECT_EQ(r.MHr, 50.0);
    EXPECT_EQ(r.MSkl, 100.0);
    EXPECT_EQ(r.MObsh, 150.0);
    // 1.5 times the total mass times the mean of the three coefficients: their mean is 0.689257,
    // and 1.5 · 150 · 0.689257 is about 155.08.
    EXPECT_EQ(F(r.MRazm), "155.082731");
    const std::array<std::string, 3> gradesA{"Опасное", "Опасное", "Допустимое"};
    const std::array<std::string, 3> gradesB{"Опасное", "Опасное", "Опасное"};
    EXPECT_EQ(r.EkSost[0], gradesA);
    EXPECT_EQ(r.EkSost[1], gradesB);
}

// The expected doubles were worked out independently with exact rational arithmetic rounded to
// a 64-bit mantissa per operation. Plain double arithmetic gives 0x1.6a09e667f3bccp-1 for √½
// and 0x1.362a5bb89430dp+7 for Мразм: one unit in the last place apart.
TEST(Calculate, WorkedExampleRoundsEachFormulaOnce) {
    const AssessmentResults r = calculated(workedExample());
    // Exact comparison is intended here and below: six printed decimals would hide a difference in
    // the last bit.
    EXPECT_EQ(r.KPon[1], 0x1.6a09e667f3bcdp-1);
    EXPECT_EQ(r.KPon[2], 0x1.b8a8d0f62f0c1p-1);
    EXPECT_EQ(r.SUrZ[2], 0x1.599999999999ap+0);
    EXPECT_EQ(r.MRazm, 0x1.362a5bb89430ep+7);
}

// The running sum is rounded to a double after each addition, the product is not rounded before
// it is added. Rounding the products too gives ...463p+0 and ...144p+7 for groundwater and
// air; keeping the sum in extended precision gives ...3a1p+2 and ...146p+7 for soil and air.
TEST(Calculate, SummedLevelsRoundTheRunningSumAfterEachAddition) {
    // The sums start at 1 and weight each excess by class: 1, 0.5, 0.3 and 0.25 for classes 1 to
    // 4. Groundwater adds 0.25 · 3.9167, 0.3 · (-0.1205), 0.25 · 0.0911 and 0.3 · (-0.8423), which
    // gives about 1.7131. Four uneven quotients leave enough rounding for the ways of adding to
    // differ in the last bits.
    const DbArrays ar = databaseOf({
        {1, {4, 3, 3}, {4.635, 2.350, 1.9877}, {0.9427, 0.9542, 3.8478}},
        {16, {3, 2, 3}, {2.832, 3.893, 1.69}, {3.22, 1.975, 0.003}},
        {26, {4, 2, 3}, {1.66, 3.79, 0.674}, {1.5214, 1.054, 4.98}},
        {82, {3, 3, 3}, {0.5061, 2.325, 0.89}, {3.2095, 0.211, 1.067}},
    });
    const AssessmentResults r = calculated(ar);
    EXPECT_EQ(r.SUrZ[0], 0x1.b68ead4d8c464p+0);
    EXPECT_EQ(r.SUrZ[1], 0x1.8e97b05b633a0p+2);
    EXPECT_EQ(r.SUrZ[2], 0x1.527ddaefe5145p+7);
}

// An empty `grade` means that the medium and class have no grade at that level.
struct GradeCase {
    Medium medium;
    int klOp;
    double x;
    std::string_view grade;
};

// Limits belong to the lower band, except that a level of exactly 1 is still acceptable for
// groundwater but already dangerous for soil and air. Groundwater and air share one scale for
// classes 1 and 2 (5 and 10) and another for classes 3 and 4 (50 and 100); soil has its own limits
// for each of classes 1 to 3.
TEST(GradeFor, BandLimits) {
    // The nearest double below 1 must be graded as 1, while 0.999999 must not: the tolerance at a
    // limit has to lie between the two.
    const double justBelowOne = std::nextafter(1.0, 0.0);
    const GradeCase cases[] = {
        {Medium::Groundwater, 1, 1.0, GradeAcceptable},
        {Medium::Groundwater, 2, 1.000001, GradeDangerous},
        {Medium::Groundwater, 1, 5.0, GradeDangerous},
        {Medium::Groundwater, 2, 5.000001, GradeCritical},
        {Medium::Groundwater, 1, 10.0, GradeCritical},
        {Medium::Groundwater, 2, 10.00001, GradeCatastrophic},
        {Medium::Groundwater, 3, 1.0, GradeAcceptable},
        {Medium::Groundwater, 4, 50.0, GradeDangerous},
        {Medium::Groundwater, 3, 50.0001, GradeCritical},
        {Medium::Groundwater, 4, 100.0, GradeCritical},
        {Medium::Groundwater, 3, 100.0001, GradeCatastrophic},
        {Medium::Groundwater, 1, -0.5, GradeAcceptable},
        {Medium::Soil, 1, 0.999999, GradeAcceptable},
        {Medium::Soil, 1, 1.0, GradeDangerous},
        {Medium::Soil, 1, justBelowOne, GradeDangerous},
        {Medium::Soil, 1, 2.0, GradeDangerous},
        {Medium::Soil, 1, 2.000001, GradeCritical},
        {Medium::Soil, 1, 3.0, GradeCritical},
        {Medium::Soil, 1, 3.000001, GradeCatastrophic},
        {Medium::Soil, 2, 1.0, GradeDangerous},
        {Medium::Soil, 2, 5.0, GradeDangerous},
        {Medium::Soil, 2, 10.0, GradeCritical},
        {Medium::Soil, 2, 10.00001, GradeCatastrophic},
        {Medium::Soil, 3, 10.0, GradeDangerous},
        {Medium::Soil, 3, 20.0, GradeCritical},
        {Medium::Soil, 3, 20.00001, GradeCatastrophic},
        {Medium::Soil, 4, 0.5, ""},
        {Medium::Soil, 4, 500.0, ""},
        {Medium::Air, 1, 0.999999, GradeAcceptable},
        {Medium::Air, 2, 1.0, GradeDangerous},
        {Medium::Air, 1, 5.0, GradeDangerous},
        {Medium::Air, 2, 10.0, GradeCritical},
        {Medium::Air, 1, 10.00001, GradeCatastrophic},
        {Medium::Air, 3, 1.0, GradeDangerous},
        {Medium::Air, 4, 50.0, GradeDangerous},
        {Medium::Air, 3, 100.0, GradeCritical},
        {Medium::Air, 4, 100.0001, GradeCatastrophic},
        {Medium::Groundwater, 0, 2.0, ""},
        {Medium::Air, 5, 2.0, ""},
        // Levels that are a limit but for binary rounding, as division gives them.
        {Medium::Groundwater, 1, 0.003 / 0.0003, GradeCritical},
        {Medium::Groundwater, 1, 0.0015 / 0.0003, GradeDangerous},
        {Medium::Groundwater, 3, 0.45 / 0.009, GradeDangerous},
        {Medium::Groundwater, 4, 0.9 / 0.009, GradeCritical},
        {Medium::Soil, 1, 2.1 / 0.7, GradeCritical},
        {Medium::Soil, 3, 0.006 / 0.0003, GradeCritical},
        {Medium::Air, 3, 0.07 / 0.0007, GradeCritical},
    };
    // The level is printed in hexadecimal because some cases differ from a limit only in the last
    // bits, which decimal output would round away.
    for (const GradeCase& c : cases) {
        EXPECT_EQ(gradeFor(c.medium, c.klOp, c.x), c.grade)
            << mediumName(c.medium) << ", class " << c.klOp << ", level " << std::hexfloat << c.x;
    }
}

// `m` is the index of the medium whose values are replaced, and `printed` the level as the report
// formats it.
struct TypedLevelCase {
    int m;
    int klOp;
    double concentration;
    double pdk;
    const char* printed;
    std::string_view grade;
};

// Levels computed from typed values that print as a limit are graded as that limit.
TEST(Calculate, LevelsComputedAtBandLimits) {
    // The last two rows give the same level of 1 to air and to groundwater, which grade it
    // differently.
    const TypedLevelCase cases[] = {
        {0, 1, 0.003, 0.0003, " 10.000000", GradeCritical},
        {0, 2, 0.0015, 0.0003, "  5.000000", GradeDangerous},
        {0, 3, 0.9, 0.009, "100.000000", GradeCritical},
        {1, 1, 2.1, 0.7, "  3.000000", GradeCritical},
        {1, 3, 0.006, 0.0003, " 20.000000", GradeCritical},
        {2, 4, 0.035, 0.0007, " 50.000000", GradeDangerous},
        {2, 1, 0.7, 0.7, "  1.000000", GradeDangerous},
        {0, 1, 0.7, 0.7, "  1.000000", GradeAcceptable},
    };
    for (const TypedLevelCase& c : cases) {
        // One element with concentration equal to ПДК in each medium, so the media a case leaves
        // alone stay at level 1 and their sums at 1. The levels put in are at least 1 too, which
        // keeps the summed level above 0 and the calculation from being refused.
        DbArrays ar = databaseOf({{82, {2, 2, 2}, {1, 1, 1}, {1, 1, 1}}});
        ar.KlOp[c.m][0] = c.klOp;
        ar.Cij[c.m][0][0] = c.concentration;
        ar.PDK[c.m][0] = c.pdk;
        const AssessmentResults r = calculated(ar);
        EXPECT_EQ(r.UrZ.size(), 1u);
        // A refused calculation returns no elements; skipping the case avoids indexing them and
        // lets the remaining cases run.
        if (r.UrZ.size() != 1) continue;
        EXPECT_EQ(F(r.UrZ[0][c.m]), c.printed) << c.concentration << " / " << c.pdk;
        EXPECT_EQ(r.EkSost[0][c.m], c.grade) << c.concentration << " / " << c.pdk;
    }
}

// The presence mark of the second element at location 1 is cleared, yet the groundwater sum stays
// at the worked example's 4; without that element's excess of 4 it would be lower.
TEST(Calculate, AbsentElementsStillEnterTheSumsAndAreGraded) {
    DbArrays ar = workedExample();
    ar.ChMR[0][1] = 0;
    const AssessmentResults r = calculated(ar);
    EXPECT_EQ(F(r.SUrZ[0]), "  4.000000");
    EXPECT_EQ(r.EkSost[1][0], "Опасное");
}

// At a level of 1 the excess is 0, so the hazard class cannot matter: the added element has class
// 1, the heaviest weight, and the sums must still match exactly.
TEST(Calculate, ElementAtItsPdkAddsNothing) {
    DbArrays with = databaseOf({{16, {1, 2, 3}, {0.02, 40, 0.5}, {0.01, 20, 1.0}},
                                {26, {1, 1, 1}, {0.3, 25, 0.04}, {0.3, 25, 0.04}}});
    DbArrays without = databaseOf({{16, {1, 2, 3}, {0.02, 40, 0.5}, {0.01, 20, 1.0}}});
    const AssessmentResults a = calculated(with);
    const AssessmentResults b = calculated(without);
    EXPECT_EQ(a.PrZ[1], (std::array<double, 3>{0.0, 0.0, 0.0}));
    EXPECT_EQ(a.SUrZ, b.SUrZ);
}

// A level of 0.5 has the excess -0.5, and class 2 halves it: 1 - 0.25 = 0.75, which a double holds
// exactly. One over its root is about 1.155.
TEST(Calculate, ComponentBelowItsPdkHasReducingCoefficientAboveOne) {
    const AssessmentResults r =
        calculated(databaseOf({{82, {2, 2, 2}, {0.05, 0.5, 0.5}, {0.1, 1, 1}}}));
    for (int m = 0; m < MediaCount; ++m) {
        EXPECT_EQ(r.SUrZ[m], 0.75);
        EXPECT_GT(r.KPon[m], 1.0);
    }
}

// Negative masses are not clamped or refused: 20 - 120 = -100, 500 / (1990 - 2000) = -50, their
// sum is -150, and with no elements the last value is 1.5 times that.
TEST(Calculate, NegativeMassesAreUsedAsComputed) {
    const AssessmentResults r = calculated(databaseOf({}, 20, 120, 500, 1990, 2000));
    EXPECT_EQ(r.MSkl, -100.0);
    EXPECT_EQ(r.MHr, -50.0);
    EXPECT_EQ(r.MObsh, -150.0);
    EXPECT_EQ(r.MRazm, -225.0);
}

// The accumulated mass equals the span of the years, 4294967295, so the quotient is 1 only if the
// subtraction is done in a wider type.
TEST(Calculate, YearsAsFarApartAs32BitsAllowAreSubtractedExactly) {
    const std::int32_t last = std::numeric_limits<std::int32_t>::max();
    const std::int32_t first = std::numeric_limits<std::int32_t>::min();
    const AssessmentResults r = calculated(databaseOf({}, 0, 0, 4294967295.0, last, first));
    EXPECT_EQ(r.MHr, 1.0);  // 32-bit arithmetic would make the span -1
}

// An empty sum leaves the starting 1, so each coefficient is 1 and only the factor 1.5 remains.
TEST(Calculate, DatabaseWithoutElements) {
    const AssessmentResults r = calculated(databaseOf({}));
    EXPECT_TRUE(r.UrZ.empty());
    EXPECT_TRUE(r.EkSost.empty());
    EXPECT_EQ(r.SUrZ, (std::array<double, 3>{1.0, 1.0, 1.0}));
    EXPECT_EQ(r.KPon, (std::array<double, 3>{1.0, 1.0, 1.0}));
    EXPECT_EQ(r.MRazm, 1.5 * r.MObsh);
}

// Equal masses cancel (100 - 100) and nothing has accumulated, so the total is 0; that is a valid
// result and not a fault.
TEST(Calculate, NoAnnualWasteGivesNoPermissibleVolume) {
    const AssessmentResults r = calculated(
        databaseOf({{16, {1, 2, 3}, {0.02, 40, 0.5}, {0.01, 20, 1.0}}}, 100, 100, 0, 2000, 1990));
    EXPECT_EQ(r.MObsh, 0.0);
    EXPECT_EQ(r.MRazm, 0.0);
}

// A level of 60 lies between 50 and 100, hence critical for groundwater and air. Soil of class 4
// gets an empty grade, and the calculation still succeeds.
TEST(Calculate, SoilClassFourHasNoGradeOtherComponentsUseClassesThreeToFour) {
    const AssessmentResults r = calculated(databaseOf({{82, {4, 4, 4}, {60, 60, 60}, {1, 1, 1}}}));
    EXPECT_EQ(r.EkSost[0], (std::array<std::string, 3>{"Критическое", "", "Критическое"}));
}

// Variants and locations are numbered from 1, so choosing 2 must read index 1 of the arrays. The
// second variant's concentrations equal the ПДК, giving levels of 1 instead of 2 and 0.5, and the
// second location's mass of 10 gives 15 with coefficients of 1.
TEST(Calculate, ChosenVariantAndLocationAreUsed) {
    DbArrays ar = workedExample();
    ar.NVar = 2;
    ar.NMR = 2;
    for (int m = 0; m < MediaCount; ++m) ar.Cij[m].push_back({ar.PDK[m][0], ar.PDK[m][1]});
    ar.MObr[1] = 10;
    ar.MNak[1] = 0;
    ar.TK[1] = 2001;
    ar.TN[1] = 2000;
    const AssessmentResults r = calculated(ar, 2, 2);
    EXPECT_EQ(r.UrZ[0], (std::array<double, 3>{1.0, 1.0, 1.0}));
    EXPECT_EQ(r.MObsh, 10.0);
    EXPECT_EQ(r.MRazm, 15.0);
}

// `change` spoils a fresh copy of the worked example, and `message` is the whole text expected,
// not a part of it.
struct FaultCase {
    const char* what;
    std::function<void(DbArrays&)> change;
    int SVar;
    int SMR;
    std::string message;
};

TEST(Calculate, FaultsAreErrorsNamingCauseAndPlace) {
    // In the Мразм case 1.79e308 is still a finite double, but the factor 1.5 · 0.6893, about
    // 1.034, takes the result past the largest one, near 1.798e308.
    const FaultCase cases[] = {
        {"ПДК 0 of an element absent from the location",
         [](DbArrays& ar) {
             // Absence does not excuse a ПДК of 0, because absent elements are calculated as well.
             ar.ChMR[0][1] = 0;
             ar.PDK[1][1] = 0;
         },
         1, 1,
         "ПДК элемента Pb для компонента «Почва» равна 0: уровень загрязнения вычислить нельзя "
         "(деление на ноль)."},
        {"ПДК 0 and concentration 0",
         [](DbArrays& ar) {
             // 0 / 0 would be a NaN and not an infinity; the same message is expected.
             ar.PDK[2][0] = 0;
             ar.Cij[2][0][0] = 0;
         },
         1, 1,
         "ПДК элемента S для компонента «Атмосферный воздух» равна 0: уровень загрязнения "
         "вычислить нельзя (деление на ноль)."},
        {"level overflows",
         [](DbArrays& ar) {
             // The quotient would be 1e600, far beyond a double.
             ar.Cij[0][0][1] = 1e300;
             ar.PDK[0][1] = 1e-300;
         },
         1, 1,
         "Уровень загрязнения элемента Pb для компонента «Подземные воды» (вариант 1) не "
         "вычисляется: переполнение."},
        {"summed level overflows",
         [](DbArrays& ar) {
             // Each level fits a double by itself; the running sum overflows when the second
             // element is added, which is why the message names Pb.
             ar.Cij[1][0][0] = 1.5e308;
             ar.PDK[1][0] = 1;
             ar.Cij[1][0][1] = 1.5e308;
             ar.PDK[1][1] = 1;
             ar.KlOp[1][1] = 1;
         },
         1, 1,
         "Суммарный уровень загрязнения для компонента «Почва» (вариант 1, элемент Pb) не "
         "вычисляется: переполнение."},
        {"summed level below 0",
         [](DbArrays& ar) {
             // Two levels of 0.1 with class 1 weight: 1 - 0.9 - 0.9 = -0.8, which has no real
             // root.
             for (int j = 0; j < 2; ++j) {
                 ar.KlOp[0][j] = 1;
                 ar.Cij[0][0][j] = 0.1 * ar.PDK[0][j];
             }
         },
         1, 1,
         "Суммарный уровень загрязнения для компонента «Подземные воды» (вариант 1) равен "
         "-0.800000: понижающий коэффициент вычисляется только для уровня больше 0."},
        {"summed level exactly 0",
         [](DbArrays& ar) {
             // A concentration of 0 has the excess -1, which at class 1 cancels the starting 1.
             // The second element must add nothing for the sum to be exactly 0.
             ar.KlOp[2][0] = 1;
             ar.Cij[2][0][0] = 0;
             ar.Cij[2][0][1] = 0.05;
         },
         1, 1,
         "Суммарный уровень загрязнения для компонента «Атмосферный воздух» (вариант 1) равен "
         "0.000000: понижающий коэффициент вычисляется только для уровня больше 0."},
        {"equal years", [](DbArrays& ar) { ar.TN[0] = 2000; }, 1, 1,
         "Годы Т к. и Т н. места расположения 1 «Полигон 1» совпадают (2000): годовую массу "
         "накопленного отхода Мхр вычислить нельзя (деление на ноль)."},
        {"equal years, nothing accumulated",
         [](DbArrays& ar) {
             // With no mass accumulated the quotient would be 0 / 0, and equal years are refused
             // all the same.
             ar.TN[0] = 2000;
             ar.MNak[0] = 0;
         },
         1, 1,
         "Годы Т к. и Т н. места расположения 1 «Полигон 1» совпадают (2000): годовую массу "
         "накопленного отхода Мхр вычислить нельзя (деление на ноль)."},
        {"Мскл overflows",
         [](DbArrays& ar) {
             // Subtracting the negative mass gives 3.4e308, although both inputs are finite.
             ar.MObr[0] = 1.7e308;
             ar.MIsp[0] = -1.7e308;
         },
         1, 1,
         "Значение Мскл для места расположения 1 «Полигон 1» (вариант 1) не вычисляется: "
         "переполнение."},
        {"Мразм overflows though its product fits the extended format",
         [](DbArrays& ar) { ar.MObr[0] = 1.79e308; }, 1, 1,
         "Значение Мразм для места расположения 1 «Полигон 1» (вариант 1) не вычисляется: "
         "переполнение."},
        {"hazard class 0", [](DbArrays& ar) { ar.KlOp[1][1] = 0; }, 1, 1,
         "Класс опасности элемента Pb для компонента «Почва» равен 0: допустимы классы от 1 до "
         "4."},
        {"hazard class 5 ahead of a ПДК of 0",
         [](DbArrays& ar) {
             // The ПДК of 0 belongs to an earlier medium and element, so this message appears only
             // if the classes are checked before the levels are calculated.
             ar.PDK[0][0] = 0;
             ar.KlOp[2][1] = 5;
         },
         1, 1,
         "Класс опасности элемента Pb для компонента «Атмосферный воздух» равен 5: допустимы "
         "классы от 1 до 4."},
        {"element missing from the catalogue",
         [](DbArrays& ar) {
             // An element number the catalogue does not know is shown as № 150 in place of a
             // symbol; the fault itself is the ПДК of 0.
             ar.ChNum[0] = 150;
             ar.PDK[0][0] = 0;
         },
         1, 1,
         "ПДК элемента № 150 для компонента «Подземные воды» равна 0: уровень загрязнения "
         "вычислить нельзя (деление на ноль)."},
        {"variant 0", [](DbArrays&) {}, 0, 1, "Вариант 0 не найден: вариантов в базе данных — 1."},
        {"variant beyond the database", [](DbArrays&) {}, 2, 1,
         "Вариант 2 не найден: вариантов в базе данных — 1."},
        {"location beyond the database", [](DbArrays&) {}, 1, 2,
         "Место расположения 2 не найдено: мест расположения в базе данных — 1."},
    };
    for (const FaultCase& c : cases) {
        DbArrays ar = workedExample();
        c.change(ar);
        const Result<AssessmentResults> r = Calculate(ar, c.SVar, c.SMR, testCatalogue());
        EXPECT_FALSE(r.ok()) << c.what;
        // Without an error there is no message to read, so the case ends here and the next one
        // still runs.
        if (r.ok()) continue;
        EXPECT_EQ(r.error().message, c.message) << c.what;
    }
}

// Soil keeps one ПДК for two elements. The lengths have to be compared with the counts before the
// arrays are indexed, or the calculation would read past the end.
TEST(Calculate, ArraysShorterThanTheCountsAreRefused) {
    DbArrays ar = workedExample();
    ar.PDK[1].pop_back();
    const Result<AssessmentResults> r = Calculate(ar, 1, 1, testCatalogue());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message,
              "Данные базы данных неполны: для компонента «Почва» заданы не все элементы "
              "варианта 1.");
}

}  // namespace
}  // namespace sorvel2
