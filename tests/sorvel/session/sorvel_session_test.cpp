// The calculation the windows show, driven by the commands their buttons send.
#include "sorvel/session/sorvel_session.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>
#include <string>

#include "sorvel/core/box_reading.h"
#include "sorvel/core/calculation_file.h"
#include "tests/sorvel/core/result_message.h"
#include "tests/support/temp_folder.h"

using namespace sorvel;
using sorvel2::testing::TempFolder;
using sorvel2::testing::writeBytes;

namespace {

// A box's reading is either a value or an error with its message. Result converts from both, so
// the tests can feed the session readings without any windows.
Result<double> number(double value) { return value; }
Result<double> notANumber(std::string message) { return Error{std::move(message)}; }

// The index of the default rows 1..n, as the category window sums them.
double defaultIndex(int n) {
    // Element 0 belongs to row 1. Both tables have six entries, so n must not exceed 6. For n = 3
    // the sum is 300^1.3 + 10^0.9 + (7 / 0.9)^0.9, about 1674.8.
    const double pdk[] = {0.01, 0.8, 0.9, 0.7, 0.8, 0.7};
    const double mass[] = {3, 8, 7, 6, 1, 0.5};
    double kop = 0;
    for (int i = 0; i < n; ++i) kop += std::pow(mass[i] / pdk[i], exponentFor(pdk[i]));
    return kop;
}

// "параметры веществ" for n, then "расчёт".
void calculateCategory(SorvelSession& session, double n) {
    // Setting the box is not enough: the run uses the count that takeSubstanceCount last took, so
    // the two calls must come in this order before the calculation.
    session.setCountBox(number(n));
    ASSERT_TRUE(session.takeSubstanceCount().ok());
    const auto run = session.calculateCategory("2027-01-04T10:00:00");
    // A failed ASSERT returns from this helper only, and the calling test goes on.
    ASSERT_TRUE(run.ok()) << messageOf(run);
}

// Both windows' buttons in order on the default values.
void calculateEverything(SorvelSession& session) {
    // The order matters: the zone takes its size from the category run, and the wind draws the
    // distances of the zone run. Each step is refused without the one before it.
    calculateCategory(session, 3);
    const auto zone = session.calculateZone("2027-01-04T10:01:00");
    ASSERT_TRUE(zone.ok()) << messageOf(zone);
    ASSERT_TRUE(session.drawWind());
}

TEST(SorvelSession, StartsWithTheWindowsDefaultsAndNothingCalculated) {
    SorvelSession session;
    const auto calculation = session.calculation();
    ASSERT_TRUE(calculation.ok()) << messageOf(calculation);
    const auto defaults = defaultCalculation();
    // Compares the inputs alone, as no results exist at this point.
    EXPECT_TRUE(sameInputs(calculation.value(), defaults));
    EXPECT_EQ(session.inputs().Nv, 0.0) << "n counts once \"параметры веществ\" takes it";
    EXPECT_EQ(session.kop(), 0.0);
    // An index of 0 already reads as category IV with 50 m, although no run is stored. Whether
    // something was calculated has to be asked of hazard(), not of the category.
    EXPECT_EQ(session.category().name, "IV");
    EXPECT_EQ(session.category().zoneSize, 50.0);
    EXPECT_FALSE(session.hazard() || session.zone() || session.shownWind());
    EXPECT_FALSE(session.changed());
    EXPECT_EQ(session.file(), "");
    // With no results there is nothing that could be out of date.
    EXPECT_FALSE(session.categoryFreshness().stale());
    EXPECT_FALSE(session.zoneFreshness().stale());
}

// "параметры веществ" shows rows only for a count of exactly 1..6.
TEST(SorvelSession, TheCountTakenShowsRowsOnlyForAWholeOneToSix) {
    const struct {
        double n;
        int rows;
    } cases[] = {{3, 3}, {6, 6}, {1, 1}, {2.5, 0}, {7, 0}, {0, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SorvelSession session;
        session.setCountBox(number(c.n));
        // Taking a count such as 2.5 or 7 succeeds and shows no rows. The value is kept as it is,
        // and it is the category's calculation that refuses it later.
        const auto rows = session.takeSubstanceCount();
        ASSERT_TRUE(rows.ok()) << c.n;
        EXPECT_EQ(rows.value(), c.rows) << c.n;
        EXPECT_EQ(session.inputs().Nv, c.n);
    }
}

TEST(SorvelSession, ACountBoxThatIsNotANumberIsRefusedAndChangesNothing) {
    SorvelSession session;
    calculateCategory(session, 3);
    const double kop = session.kop();
    // Unlike a number out of range, text that is not a number is refused at once, with the box's
    // own message passed on unchanged. The count of 3 taken earlier stays in force.
    session.setCountBox(notANumber("Количество загрязняющих веществ n: «три» — не число."));
    const auto rows = session.takeSubstanceCount();
    ASSERT_FALSE(rows.ok());
    EXPECT_EQ(rows.error().message, "Количество загрязняющих веществ n: «три» — не число.");
    EXPECT_EQ(session.inputs().Nv, 3.0);
    EXPECT_EQ(session.kop(), kop);
}

TEST(SorvelSession, CategoryOfTheDefaultRowsForEachCount) {
    for (int n = 1; n <= MaxSubstances; ++n) {
        // A new session for each count, so that no earlier run can supply the expected result.
        SorvelSession session;
        calculateCategory(session, n);
        EXPECT_DOUBLE_EQ(session.kop(), defaultIndex(n)) << n;
        // Row 1 alone contributes about 1660.6 to the index, and the later rows add too little to
        // leave category III.
        EXPECT_EQ(session.category().name, "III") << n;
        EXPECT_EQ(session.category().zoneSize, 100.0) << n;
        ASSERT_TRUE(session.hazard());
        EXPECT_EQ(session.hazard()->n, n);
        EXPECT_EQ(session.hazard()->calculatedAt, "2027-01-04T10:00:00");
    }
}

// Rows beyond n are neither read nor summed, whatever they hold.
TEST(SorvelSession, RowsBeyondTheCountStayOutOfTheSum) {
    SorvelSession session;
    // With a count of 2 neither row is read. Were row 5 read, its error would make the calculation
    // fail; were row 6 summed, the index would differ.
    session.setMass(6, number(100));
    session.setMpc(5, notANumber("Вещество 5, ПДК: «abc» — не число."));
    calculateCategory(session, 2);
    EXPECT_DOUBLE_EQ(session.kop(), defaultIndex(2));
}

// The count counts as "параметры веществ" last took it, not as the box reads now.
TEST(SorvelSession, ACountTypedCountsOnlyOnceTaken) {
    SorvelSession session;
    calculateCategory(session, 3);
    session.setCountBox(number(1));
    // The box now says 1, but the index still covers three rows, because the new count was not
    // taken. The empty argument is the time of the run, which this test does not look at.
    ASSERT_TRUE(session.calculateCategory({}).ok());
    EXPECT_DOUBLE_EQ(session.kop(), defaultIndex(3));
}

// Each refusal of "расчёт" leaves the earlier index, category and zone size standing.
TEST(SorvelSession, ARefusedCategoryChangesNothing) {
    // The row and the mass flag choose the box that receives the entry. The cases with a bad count
    // write 0.01 into the MPC of row 1, which is its default, so the count is the only thing wrong
    // in them.
    const struct {
        const char* what;
        double n;
        int row;
        bool mass;
        Result<double> entry;
        std::string message;  // its start
    } cases[] = {
        {"count 2,5", 2.5, 1, false, number(0.01), std::string(CountBoxName) + ": "},
        {"count 0", 0, 1, false, number(0.01), std::string(CountBoxName) + ": "},
        {"count 7", 7, 1, false, number(0.01), std::string(CountBoxName) + ": "},
        {"MPC not a number", 3, 2, false, notANumber("Вещество 2, ПДК: поле пустое."),
         "Вещество 2, ПДК: поле пустое."},
        {"mass not a number", 3, 3, true,
         notANumber("Вещество 3, масса выброса: «7 т» — не число."),
         "Вещество 3, масса выброса: «7 т» — не число."},
        {"MPC of zero", 3, 2, false, number(0), "Вещество 2, ПДК: ПДК должна быть больше нуля"},
        {"negative mass", 3, 1, true, number(-3),
         "Вещество 1, масса выброса: масса выброса не может"},
        {"index overflows", 3, 1, true, number(1e300),
         "Вещество 1: показатель опасности получается"},
    };
    for (const auto& c : cases) {
        SorvelSession session;
        calculateEverything(session);
        // A copy, so that the comparison does not depend on what the session holds after the
        // refused run.
        const HazardRun before = *session.hazard();
        // The spy is created after the first calculations, so it counts only signals from the
        // steps below.
        QSignalSpy results(&session, &SorvelSession::resultsChanged);
        session.setCountBox(number(c.n));
        // This succeeds even for 2.5, 0 and 7, so the refusal under test comes from the
        // calculation itself.
        ASSERT_TRUE(session.takeSubstanceCount().ok());
        if (c.mass)
            session.setMass(c.row, c.entry);
        else
            session.setMpc(c.row, c.entry);

        // In the overflow case the ratio is 1e300 / 0.01 = 1e302, and raising it to 1.3 gives
        // about 1e392, beyond the largest double of about 1.8e308. It is refused instead of being
        // stored as infinity.
        const auto run = session.calculateCategory("2027-01-04T11:00:00");
        ASSERT_FALSE(run.ok()) << c.what;
        // rfind with position 0 can match only at the start, so this tests that the message begins
        // with the expected text.
        EXPECT_EQ(run.error().message.rfind(c.message, 0), 0u) << c.what << ": " << messageOf(run);
        ASSERT_TRUE(session.hazard()) << c.what;
        EXPECT_EQ(session.hazard()->calculatedAt, before.calculatedAt) << c.what;
        EXPECT_EQ(session.kop(), before.result.kop) << c.what;
        EXPECT_EQ(session.category().zoneSize, 100.0) << c.what;
        EXPECT_EQ(results.count(), 0) << c.what;
    }
}

TEST(SorvelSession, NoZoneBeforeACategoryNorFromAnIndexOfZero) {
    SorvelSession session;
    // Without a category run there is no size to start from, so the zone is refused and nothing is
    // stored.
    EXPECT_FALSE(session.calculateZone({}).ok());
    EXPECT_FALSE(session.zone());

    // Zero masses are valid input: every term is 0 and the category is calculated. Such an index
    // gives no zone, however, and leadsToZone tells so before the button is tried.
    for (int row = 1; row <= 3; ++row) session.setMass(row, number(0));
    calculateCategory(session, 3);
    EXPECT_EQ(session.kop(), 0.0);
    EXPECT_FALSE(session.leadsToZone());
    const auto zone = session.calculateZone({});
    ASSERT_FALSE(zone.ok());
    EXPECT_EQ(zone.error().message, ZeroIndexRefusal);
    EXPECT_FALSE(session.zone());
}

TEST(SorvelSession, ZoneAndWindOfTheDefaults) {
    SorvelSession session;
    calculateCategory(session, 3);
    ASSERT_TRUE(session.leadsToZone());
    const auto zone = session.calculateZone("2027-01-04T10:01:00");
    ASSERT_TRUE(zone.ok()) << messageOf(zone);
    EXPECT_EQ(zone.value().zoneBase(), 100.0);
    // Calculating the zone already works out the distances, but they count as shown only after
    // drawWind.
    EXPECT_FALSE(zone.value().windDrawn);
    // The zone run carries the category run it was based on, with that run's own time and not the
    // zone's.
    EXPECT_EQ(zone.value().category.calculatedAt, "2027-01-04T10:00:00");
    // For a zone of 100 m each distance is 16 times the frequency: 9 gives 144 and 20 gives 320.
    const DirectionValues distances = {0, 39.68, 24.32, 384, 144, 240, 320, 208, 240};
    for (int k = 1; k <= Directions; ++k) EXPECT_DOUBLE_EQ(zone.value().distances[k], distances[k]);
    EXPECT_FALSE(session.shownWind());

    EXPECT_TRUE(session.drawWind());
    EXPECT_TRUE(session.zone()->windDrawn);
    ASSERT_TRUE(session.shownWind());
    // Drawing shows the very distances that the zone run stored.
    EXPECT_EQ(session.shownWind()->distances, session.zone()->distances);
}

// "c учётом ветра" works on what "расчёт" read: a frequency typed after it changes nothing.
TEST(SorvelSession, TheWindUsesTheFrequenciesTheZoneRead) {
    SorvelSession session;
    calculateCategory(session, 3);
    ASSERT_TRUE(session.calculateZone({}).ok());
    // If the wind read the box again, the total would be 147.52 and the drawing would be refused.
    // It succeeds with the distance of 2.48 instead, 39.68.
    session.setFrequency(1, number(50));
    EXPECT_TRUE(session.drawWind());
    EXPECT_DOUBLE_EQ(session.shownWind()->distances[1], 39.68);
}

TEST(SorvelSession, NoWindBeforeAZoneNorForATotalNotHundred) {
    SorvelSession session;
    EXPECT_FALSE(session.drawWind());
    calculateEverything(session);
    // Copied, because the session's zone run is replaced below while the shown distances must stay
    // those of this run.
    const ZoneRun drawn = *session.shownWind();

    session.setFrequency(1, number(21.48));  // 119 in all
    // A total other than 100 does not stop the zone from being calculated; only drawing the wind
    // is refused.
    ASSERT_TRUE(session.calculateZone({}).ok());
    EXPECT_FALSE(session.drawWind());
    // The new zone run is not marked as drawn, while the earlier shown one is kept, so the two
    // differ from here on.
    EXPECT_FALSE(session.zone()->windDrawn);
    EXPECT_EQ(session.shownWind()->frequencies, drawn.frequencies) << "the distances stand";
}

TEST(SorvelSession, ARefusedZoneChangesNothing) {
    SorvelSession session;
    calculateEverything(session);
    const ZoneRun before = *session.zone();
    session.setMass(1, number(30));
    // This step succeeds, so the refusal below comes from the frequency alone. It also leaves a
    // new size ready, which a partly applied zone would take over by mistake.
    calculateCategory(session, 3);  // category II, 300 m, waiting for the zone's own "расчёт"
    session.setFrequency(4, notANumber("Повторяемость ветра, направление «Запад»: поле пустое."));
    const auto zone = session.calculateZone({});
    ASSERT_FALSE(zone.ok());
    EXPECT_EQ(zone.error().message, "Повторяемость ветра, направление «Запад»: поле пустое.");
    EXPECT_EQ(session.zone()->zoneBase(), before.zoneBase());
    EXPECT_EQ(session.zone()->distances, before.distances);
    EXPECT_TRUE(session.zone()->windDrawn);

    // A negative frequency is a proper number, so it passes as a reading and is refused only when
    // the zone is calculated.
    session.setFrequency(4, number(-9));
    EXPECT_FALSE(session.calculateZone({}).ok());
    EXPECT_EQ(session.zone()->zoneBase(), before.zoneBase());
}

TEST(SorvelSession, AnInputChangedMarksTheResultsThatReadItUntilTheirNextCalculation) {
    SorvelSession session;
    calculateEverything(session);
    // Freshness compares only the inputs that a run used. With three rows counted, an edit in row
    // 5 affects neither result.
    session.setMass(5, number(100));  // row 5 is not summed
    EXPECT_FALSE(session.categoryFreshness().stale());
    EXPECT_FALSE(session.zoneFreshness().stale());

    session.setMass(1, number(30));  // category II, a zone of 300 m
    // The state comes with the names of the boxes that differ, and here that is the single mass
    // that was edited.
    EXPECT_EQ(session.categoryFreshness().state, Staleness::InputsChanged);
    EXPECT_EQ(session.categoryFreshness().changed,
              std::vector<std::string>{"Вещество 1, масса выброса"});
    EXPECT_EQ(session.zoneFreshness().state, Staleness::InputsChanged) << "the zone took its size";

    // Recalculating the category clears its own mark only. The zone still holds the size from the
    // earlier category run.
    ASSERT_TRUE(session.calculateCategory({}).ok());
    EXPECT_FALSE(session.categoryFreshness().stale());
    EXPECT_TRUE(session.zoneFreshness().stale()) << "until the zone's own \"расчёт\"";
    ASSERT_TRUE(session.calculateZone({}).ok());
    // The zone's inputs now match again, but the distances on show belong to the run before. This
    // milder state lasts until the wind is drawn anew.
    EXPECT_EQ(session.zoneFreshness().state, Staleness::EarlierDistances);
    EXPECT_TRUE(session.drawWind());
    EXPECT_FALSE(session.zoneFreshness().stale());
}

TEST(SorvelSession, ABoxThatIsNotANumberDiffersFromEveryValueRead) {
    SorvelSession session;
    calculateEverything(session);
    // The zone read a number from this box. An error is equal to no number, so the box counts as
    // changed.
    session.setFrequency(2, notANumber("Повторяемость ветра, направление «Юг»: поле пустое."));
    EXPECT_EQ(session.zoneFreshness().changed, std::vector<std::string>{frequencyBoxName(2)});
    session.setMpc(1, notANumber("Вещество 1, ПДК: поле пустое."));
    EXPECT_TRUE(session.categoryFreshness().stale());
}

TEST(SorvelSession, AFrequencyTotalNotHundredLeavesTheEarlierDistancesMarked) {
    SorvelSession session;
    calculateEverything(session);
    // The total becomes 100 - 2.48 + 30 = 127.52.
    session.setFrequency(1, number(30));
    ASSERT_TRUE(session.calculateZone({}).ok());
    EXPECT_FALSE(session.drawWind());
    // A state of its own, apart from EarlierDistances: here the wind cannot be drawn until the
    // frequencies are corrected and the zone is calculated again.
    EXPECT_EQ(session.zoneFreshness().state, Staleness::EarlierDistancesNotHundred);
    // A changed input takes precedence over the state of the distances. Only the convention is
    // listed, since the zone was calculated after the frequency was typed.
    session.setConvention(WindConvention::From);
    EXPECT_EQ(session.zoneFreshness().changed,
              std::vector<std::string>{std::string(ConventionChoiceName)});
}

TEST(SorvelSession, CalculationTakesTheCountOfTheRowsShownOrOfTheBox) {
    SorvelSession session;
    session.setCountBox(number(5));
    // No count has been taken yet, so the one in the box is used.
    EXPECT_EQ(session.calculation().value().n, 5) << "before \"параметры веществ\"";
    ASSERT_TRUE(session.takeSubstanceCount().ok());
    // Once a count has been taken it wins over the box: five rows are on show, and those are what
    // the calculation must hold.
    session.setCountBox(number(2));
    EXPECT_EQ(session.calculation().value().n, 5) << "the rows on screen";

    SorvelSession fractional;
    // No count was taken here either, so the box decides. A calculation needs a whole number of
    // rows, hence the refusal under the box's name.
    fractional.setCountBox(number(2.5));
    const auto refused = fractional.calculation();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message.rfind(std::string(CountBoxName) + ": ", 0), 0u);
}

TEST(SorvelSession, CalculationNamesTheFirstBoxThatIsNotANumber) {
    SorvelSession session;
    session.setFrequency(3, notANumber("Повторяемость ветра, направление «Восток»: поле пустое."));
    session.setMass(6, notANumber("Вещество 6, масса выброса: поле пустое."));
    // The mass is named although the frequency was set first: the boxes are searched in a fixed
    // order, not in the order of edits.
    EXPECT_EQ(messageOf(session.calculation()), "Вещество 6, масса выброса: поле пустое.");
    // Unlike calculation(), a record can always be made here: a box without a number is kept as an
    // empty value, and its neighbours keep theirs.
    const CalculationRecord record = session.record();
    EXPECT_FALSE(record.boxes.mass[6]);
    EXPECT_FALSE(record.boxes.frequencies[3]);
    EXPECT_EQ(record.boxes.pdk[6], 0.7);
}

TEST(SorvelSession, InputsChangedOnlyWhenAValueChanges) {
    SorvelSession session;
    QSignalSpy inputs(&session, &SorvelSession::inputsChanged);
    QSignalSpy results(&session, &SorvelSession::resultsChanged);
    // Each of these three calls sets the value already held, which must not send a signal.
    session.setMass(1, number(3));  // as it was
    session.setConvention(WindConvention::Towards);
    session.setSubstanceName(1, "");
    EXPECT_EQ(inputs.count(), 0);
    session.setMass(1, number(4));
    session.setSubstanceName(1, "Свинец");
    // One signal for each real change. The results stay silent, because editing an input
    // recalculates nothing.
    EXPECT_EQ(inputs.count(), 2);
    EXPECT_EQ(results.count(), 0);
}

TEST(SorvelSession, ChangedFollowsTheInputsNotTheResults) {
    SorvelSession session;
    calculateEverything(session);
    EXPECT_FALSE(session.changed()) << "a calculation changes nothing typed";
    session.setMass(1, number(4));
    EXPECT_TRUE(session.changed());
    // The state is judged by comparing values with a baseline, not by a flag set on editing, so 3
    // to 4 and back to 3 is no change.
    session.setMass(1, number(3));
    EXPECT_FALSE(session.changed()) << "and back";

    ReportDetails details;
    details.organization = "Завод";
    // The report's details belong to the compared inputs as well, although no calculation uses
    // them.
    session.setReportDetails(details);
    EXPECT_TRUE(session.changed());
    // Makes the present inputs the new baseline, so the organization entered above no longer
    // counts as a change.
    session.markUnchanged();
    EXPECT_FALSE(session.changed());
    session.setConvention(WindConvention::From);
    EXPECT_TRUE(session.changed());
    // Back to the baseline value, so that the change seen below can come only from the MPC box.
    session.setConvention(WindConvention::Towards);
    session.setMpc(2, notANumber("Вещество 2, ПДК: поле пустое."));
    EXPECT_TRUE(session.changed()) << "no file holds a box that is not a number";
}

TEST(SorvelSession, SavedAndOpenedAgainTheInputsComeBackAndTheResultsStartOver) {
    TempFolder folder;
    const std::string path = folder.file("расчёт.json");
    SorvelSession saved;
    saved.setMass(2, number(12));
    saved.setSubstanceName(2, "Свинец");
    saved.setConvention(WindConvention::From);
    // The file is saved with results in the session, so the missing results after opening show
    // that opening does not restore them.
    calculateEverything(saved);
    ASSERT_TRUE(saved.changed());
    const auto written = saved.save(path);
    ASSERT_TRUE(written.ok()) << messageOf(written);
    // A successful save makes the path the file in use and the saved inputs the new baseline.
    EXPECT_EQ(saved.file(), path);
    EXPECT_FALSE(saved.changed());

    SorvelSession opened;
    // Gives the second session a count and a result of its own, so the test can see both being
    // replaced by the opening.
    calculateCategory(opened, 1);
    QSignalSpy replaced(&opened, &SorvelSession::inputsReplaced);
    const auto read = opened.open(path);
    ASSERT_TRUE(read.ok()) << messageOf(read);
    // The windows are told once for the whole file, not once for each box.
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(opened.file(), path);
    EXPECT_FALSE(opened.changed());
    EXPECT_TRUE(sameInputs(opened.calculation().value(), saved.calculation().value()));
    // Opening takes the file's count by itself, with no call of takeSubstanceCount. The 1 taken
    // before is gone.
    EXPECT_EQ(opened.inputs().Nv, 3.0) << "the rows of the file are shown";
    EXPECT_FALSE(opened.hazard() || opened.zone() || opened.shownWind());
    EXPECT_EQ(opened.kop(), 0.0);
}

TEST(SorvelSession, AFileWithoutDetailsKeepsTheOnesEntered) {
    TempFolder folder;
    const std::string path = folder.file("plain.json");
    // Written directly from the defaults and not through a session, so the file holds no details.
    ASSERT_TRUE(writeCalculationFile(path, defaultCalculation()).ok());
    SorvelSession session;
    ReportDetails details;
    details.author.name = "Иванов И. И.";
    session.setReportDetails(details);
    ASSERT_TRUE(session.open(path).ok());
    // Opening replaces the other inputs, but details that the file does not give are kept, so the
    // author need not be typed again.
    EXPECT_EQ(session.inputs().details.author.name, "Иванов И. И.");
}

// A file that cannot be read, or a save that fails, leaves everything as it was: the inputs,
// the results, the file in use and whether anything changed.
TEST(SorvelSession, AFailedOpenOrSaveLeavesTheSessionAsItWas) {
    TempFolder folder;
    const std::string good = folder.file("good.json");
    const std::string broken = folder.file("broken.json");
    // The JSON breaks off after the key n, so the file exists and starts correctly but cannot be
    // parsed.
    writeBytes(broken, "{\"format\": \"sorvel-calculation\", \"version\": 1, \"n\": ");
    const struct {
        const char* what;
        std::string path;
        bool save;
    } cases[] = {
        {"open: no such file", folder.file("missing.json"), false},
        {"open: not a calculation", broken, false},
        {"open: a folder", folder.path().string(), false},
        {"save: no such folder", folder.file("no folder/x.json"), true},
        {"save: a folder", folder.path().string(), true},
    };
    for (const auto& c : cases) {
        SorvelSession session;
        // The good save sets the file in use. The mass edited after it makes the session changed,
        // so both have definite values that a failure could spoil.
        ASSERT_TRUE(session.save(good).ok());
        session.setMass(3, number(70));
        calculateEverything(session);
        // The inputs are copied before the attempt, for the comparison after it.
        const auto before = session.calculation().value();
        QSignalSpy replaced(&session, &SorvelSession::inputsReplaced);

        const auto done = c.save ? session.save(c.path) : session.open(c.path);
        ASSERT_FALSE(done.ok()) << c.what;
        EXPECT_FALSE(done.error().message.empty()) << c.what;
        // A failed save must not move the session to the new path, or the next save would go to
        // the wrong place.
        EXPECT_EQ(session.file(), good) << c.what;
        EXPECT_TRUE(session.changed()) << c.what;
        EXPECT_TRUE(sameInputs(session.calculation().value(), before)) << c.what;
        EXPECT_TRUE(session.hazard() && session.zone() && session.shownWind()) << c.what;
        // No signal either: windows that reloaded after a failed opening would redraw for nothing.
        EXPECT_EQ(replaced.count(), 0) << c.what;
    }
}

TEST(SorvelSession, ABoxThatIsNotANumberIsNamedAndNothingIsWritten) {
    TempFolder folder;
    const std::string path = folder.file("x.json");
    SorvelSession session;
    // Row 3 counts although no substance count was taken: saving needs a number in each box, as a
    // file cannot hold the text of a bad one.
    session.setMass(3, notANumber("Вещество 3, масса выброса: «x» — не число."));
    const auto written = session.save(path);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().message, "Вещество 3, масса выброса: «x» — не число.");
    // The folder is empty, so the inputs are checked before a file is created and no partial one
    // is left behind.
    EXPECT_TRUE(folder.listing().empty());
    // The refused path does not become the file in use.
    EXPECT_EQ(session.file(), "");
}

}  // namespace
