// Sorvel2: "Расчет" and "Сохранить расчет..." driven through the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>

#include "tests/mainwindow/test_data.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/form_controls.h"

using namespace sorvel2;
using namespace sorvel2::testing;

// An empty subclass gives these tests their own suite name while the helpers come from
// WindowFixture. The parameterised tests further down derive from it again, because
// INSTANTIATE_TEST_SUITE_P runs a whole suite with its rows and the plain tests here take none.
class ReportCommandsTest : public WindowFixture {};

TEST_F(ReportCommandsTest, CalculateWithOk) {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    ASSERT_EQ(s.session.SVar(), 1);
    ASSERT_EQ(s.session.SMR(), 1);
    ASSERT_EQ(control<QLabel>(s.window, "CName1").text(),
              QStringLiteral(" Вариант - 1;  Место расположения - Полигон 1"));
    ASSERT_TRUE(control<QPlainTextEdit>(s.window, "MView").isVisible());
    ASSERT_TRUE(control<QWidget>(s.window, "PName1").isVisible());
    // The picture and the report take turns: Image1 shows until a calculation succeeds, then MView
    // and the caption strip replace it. FailedFirstCalculation checks the opposite state.
    ASSERT_TRUE(!control<QLabel>(s.window, "Image1").isVisible());
    ASSERT_EQ(menu(), (MenuState{true, true, true}));
    ASSERT_EQ(memoLines().first(), QString());
    ASSERT_EQ(memoLines().last(), QStringLiteral("      S)    0.500000 - Допустимое"));
}

// One row per caption length. `fullSize` says whether the caption keeps its 16 pixel font, and the
// test also uses it to choose the expected length of `location`.
struct ReportCommandsCaptionFitsItsStripCase {
    const char* label;
    QString location;
    bool fullSize;
};

const ReportCommandsCaptionFitsItsStripCase reportCommandsCaptionFitsItsStripCases[] = {
    {"short name", "Полигон 1", true},
    {"24 characters", "Шламонакопитель цеха N12", false},
};

class ReportCommandsCaptionFitsItsStripTest
    : public ReportCommandsTest,
      public ::testing::WithParamInterface<ReportCommandsCaptionFitsItsStripCase> {};

INSTANTIATE_TEST_SUITE_P(Each, ReportCommandsCaptionFitsItsStripTest,
                         ::testing::ValuesIn(reportCommandsCaptionFitsItsStripCases), CaseNamed());

TEST_P(ReportCommandsCaptionFitsItsStripTest, CaptionFitsItsStrip) {
    const QString& location = GetParam().location;
    const bool fullSize = GetParam().fullSize;
    // Checks the row itself: "Полигон 1" has 9 characters and the longer name 24. Text decoded
    // with the wrong encoding would have another length and stop here, before any width is
    // measured. A new row with a different length needs this line changed too.
    ASSERT_EQ(location.size(), fullSize ? 9 : 24);
    DbArrays ar = workedExample();
    // The name has to be replaced before the database file is written, since the window reads the
    // location from there.
    ar.MestoR[0] = location.toStdString();
    prepareDefaultDatabase(ar);
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    const QLabel* caption = &control<QLabel>(s.window, "CName1");
    ASSERT_TRUE(caption->text().endsWith(location));
    // Compares two booleans, so it works in both directions: the short name must keep 16 pixels,
    // and the long one must have a different size.
    ASSERT_EQ(caption->font().pixelSize() == 16, fullSize);
    // Measures the text in the font the label ended up with, against the area left inside its
    // frame and margins.
    ASSERT_TRUE(QFontMetrics(caption->font()).horizontalAdvance(caption->text()) <=
                caption->contentsRect().width());
    // The window keeps its width of 588, so the long caption must fit by its font and not by a
    // wider window.
    ASSERT_EQ(s.window.width(), 588);
}

// `reportBefore` both sets up the test and serves as the expected value: after Cancel, results,
// report visibility and the second menu flag must all equal it.
struct ReportCommandsCalculateWithCancelCase {
    const char* label;
    bool reportBefore;
};

const ReportCommandsCalculateWithCancelCase reportCommandsCalculateWithCancelCases[] = {
    {"before any report", false},
    {"after a report", true},
};

class ReportCommandsCalculateWithCancelTest
    : public ReportCommandsTest,
      public ::testing::WithParamInterface<ReportCommandsCalculateWithCancelCase> {};

INSTANTIATE_TEST_SUITE_P(Each, ReportCommandsCalculateWithCancelTest,
                         ::testing::ValuesIn(reportCommandsCalculateWithCancelCases), CaseNamed());

TEST_P(ReportCommandsCalculateWithCancelTest, CalculateWithCancel) {
    const bool reportBefore = GetParam().reportBefore;
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    if (reportBefore) {
        ASSERT_TRUE(runCase(true));
    }
    // Text, variant and location are read just before the cancelled run, so the same comparisons
    // hold whether or not a report was made first.
    const QString memoBefore = control<QPlainTextEdit>(s.window, "MView").toPlainText();
    const int variantBefore = s.session.SVar();
    const int locationBefore = s.session.SMR();
    ASSERT_TRUE(runCase(false));
    ASSERT_EQ(s.session.SVar(), variantBefore);
    ASSERT_EQ(s.session.SMR(), locationBefore);
    ASSERT_EQ(s.session.hasResults(), reportBefore);
    ASSERT_EQ(control<QPlainTextEdit>(s.window, "MView").toPlainText(), memoBefore);
    ASSERT_EQ(control<QPlainTextEdit>(s.window, "MView").isVisible(), reportBefore);
    ASSERT_EQ(menu(), (MenuState{true, reportBefore, true}));
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
}

// Calculates once with a good database, then opens a second one through F3 whose calculation
// fails. The text, caption and menu of the first report must survive the failure.
TEST_F(ReportCommandsTest, FailedCalculationKeepsReport) {
    writeCatalogue(folder());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeDatabaseFile(path("zero.dat"), zeroPdkDatabase());
    writeSettings(folder(), path("db.dat"));
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    const QString memoBefore = control<QPlainTextEdit>(s.window, "MView").toPlainText();
    const QString captionBefore = control<QLabel>(s.window, "CName1").text();
    s.prompts.openAnswers = {path("zero.dat")};
    press(Qt::Key_F3);
    // runCase returns true here although the calculation fails, so its result alone does not prove
    // that a report was made. The error shows only in the recorded messages.
    ASSERT_TRUE(runCase(true));
    // Exactly one message in the whole session also means that the first calculation and the
    // opening of zero.dat reported nothing.
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    ASSERT_TRUE(s.prompts.messages[0].text.contains(QStringLiteral("ПДК")))
        << qPrintable(s.prompts.messages[0].text);
    ASSERT_EQ(control<QPlainTextEdit>(s.window, "MView").toPlainText(), memoBefore);
    ASSERT_EQ(control<QLabel>(s.window, "CName1").text(), captionBefore);
    ASSERT_EQ(menu(), (MenuState{true, true, true}));
}

TEST_F(ReportCommandsTest, FailedFirstCalculation) {
    writeCatalogue(folder());
    writeDatabaseFile(path("zero.dat"), zeroPdkDatabase());
    writeSettings(folder(), path("zero.dat"));
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_TRUE(!control<QPlainTextEdit>(s.window, "MView").isVisible());
    ASSERT_TRUE(control<QLabel>(s.window, "Image1").isVisible());
    ASSERT_EQ(menu(), (MenuState{true, false, true}));
    // With no report, F2 must stop before it asks for a file name, hence no save request at all.
    press(Qt::Key_F2);
    ASSERT_EQ(s.prompts.saveRequests.size(), 0);
}

TEST_F(ReportCommandsTest, SavedReportMatchesWorkedExample) {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    // Wide enough for the longest line, so the saved file is the report as written.
    s.window.resize(1400, 500);
    ASSERT_TRUE(runCase(true));
    // Checks the precondition of the next comparison: in a narrower memo the lines would wrap and
    // differ from the unwrapped example. On failure the actual column count is printed.
    ASSERT_TRUE(s.window.memoColumns() >= 130)
        << qPrintable(QString::number(s.window.memoColumns()));
    ASSERT_EQ(memoLines(), workedExampleReportLines());
    s.prompts.saveAnswers = {path("report.txt")};
    press(Qt::Key_F2);
    ASSERT_EQ(s.prompts.saveRequests.size(), 1);
    const prompts::FileDialogRequest& asked = s.prompts.saveRequests[0];
    ASSERT_EQ(asked.title, QStringLiteral("Сохранение отчета"));
    ASSERT_EQ(asked.filter, QStringLiteral("Текстовые файлы (*.txt)"));
    ASSERT_EQ(asked.defaultSuffix, QStringLiteral("txt"));
    // Beside the database, whose folder may be written.
    ASSERT_EQ(asked.folder, folder());
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    const QByteArray saved = readBytes(path("report.txt"));
    // The report's first line is empty, so the file must begin with a bare CR LF pair.
    ASSERT_TRUE(saved.startsWith("\r\n"));
    ASSERT_EQ(saved, cp1251Lines(workedExampleReportLines()));
}

// Narrows the window in two steps and saves at each width. The file must hold the lines as wrapped
// on screen, not the unwrapped report.
TEST_F(ReportCommandsTest, SavedReportHoldsDisplayedLines) {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    for (const int width : {588, 420}) {
        s.window.resize(width, 400);
        // Wrapping follows the resize only once events are processed, which the wait does. Its
        // result can be dropped because the assertion below repeats the condition and prints both
        // counts.
        static_cast<void>(QTest::qWaitFor([&] {
            return (memoLines().size()) ==
                   (static_cast<qsizetype>(s.window.displayedReportLines().size()));
        }));
        ASSERT_EQ(memoLines().size(),
                  static_cast<qsizetype>(s.window.displayedReportLines().size()));
        const int columns = s.window.memoColumns();
        // About 72 characters at the window's first size.
        if (width == 588) {
            ASSERT_TRUE(columns >= 66 && columns <= 78) << qPrintable(QString::number(columns));
        }
        const QStringList shown = memoLines();
        // Proves that wrapping took place; without it the length check and the file comparison
        // would say nothing about wrapped lines.
        ASSERT_TRUE(shown.size() > workedExampleReportLines().size());
        // Collects the lines that are too long, so a failure prints them all instead of stopping
        // at the first.
        QStringList tooLong;
        for (const QString& line : shown) {
            if (line.size() > columns) tooLong << line;
        }
        ASSERT_EQ(tooLong, QStringList());
        const QFontMetrics metrics(control<QPlainTextEdit>(s.window, "MView").font());
        // A row of `columns` wide letters must fit the visible area, so memoColumns may not
        // promise more than can be shown. With 72 columns, 72 letters "Ж" are measured.
        ASSERT_TRUE(metrics.horizontalAdvance(QString(columns, QChar(u'Ж'))) <=
                    control<QPlainTextEdit>(s.window, "MView").viewport()->width());

        // Each width gets its own file, report588.txt and then report420.txt, because saving
        // refuses a name that already exists.
        const QString file = path(QStringLiteral("report%1.txt").arg(width));
        s.prompts.saveAnswers = {file};
        press(Qt::Key_F2);
        ASSERT_EQ(readBytes(file), cp1251Lines(shown));
    }
}

TEST_F(ReportCommandsTest, SaveReportNeverReplaces) {
    prepareDefaultDatabase(workedExample());
    writeBytes(path("old.txt"), "keep me");
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    // Two answers are queued because a refused name brings the prompt up again: old.txt is
    // rejected with a message, then new.txt is written.
    s.prompts.saveAnswers = {path("old.txt"), path("new.txt")};
    press(Qt::Key_F2);
    ASSERT_EQ(s.prompts.messageTexts(), QStringList{fileExistsMessage(path("old.txt"))});
    ASSERT_EQ(readBytes(path("old.txt")), QByteArray("keep me"));
    const QByteArray written = readBytes(path("new.txt"));
    ASSERT_FALSE(written.isEmpty());

    // Saving again under the name just written is refused the same way.
    s.prompts.saveAnswers = {path("new.txt"), QString()};
    press(Qt::Key_F2);
    ASSERT_EQ(s.prompts.messageTexts().last(), fileExistsMessage(path("new.txt")));
    ASSERT_EQ(readBytes(path("new.txt")), written);
    ASSERT_EQ(s.prompts.unexpected, QStringList());
}

// F2 never replaces a file, and so never writes through a link either: not a symbolic one to a
// file, not one that leads nowhere yet, and not another name of a file.
TEST_F(ReportCommandsTest, SaveReportNeverWritesThroughALink) {
    prepareDefaultDatabase(workedExample());
    QDir(folder()).mkdir(QStringLiteral("kept"));
    writeBytes(path("kept/old.txt"), "keep me");
    std::filesystem::create_symlink(path("kept/old.txt").toStdString(),
                                    path("symbolic.txt").toStdString());
    // The target does not exist, so a check that follows links, as QFileInfo::exists does, would
    // call this name free. Opening it for writing would then create kept/none.txt.
    std::filesystem::create_symlink(path("kept/none.txt").toStdString(),
                                    path("dangling.txt").toStdString());
    // A hard link is an ordinary file sharing its contents with old.txt, so testing for symbolic
    // links would not notice it, and writing in place would change both.
    std::filesystem::create_hard_link(path("kept/old.txt").toStdString(),
                                      path("hard.txt").toStdString());
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    for (const char* name : {"symbolic.txt", "dangling.txt", "hard.txt"}) {
        // Clearing the messages lets each name be checked for exactly one refusal of its own.
        s.prompts.messages.clear();
        s.prompts.saveAnswers = {path(name), QString()};
        press(Qt::Key_F2);
        ASSERT_EQ(s.prompts.messageTexts().size(), 1);
        ASSERT_TRUE(s.prompts.messageTexts()[0].contains(QStringLiteral("уже существует")))
            << qPrintable(s.prompts.messageTexts()[0]);
    }
    ASSERT_EQ(readBytes(path("kept/old.txt")), QByteArray("keep me"));
    ASSERT_FALSE(QFileInfo::exists(path("kept/none.txt")));
    // Hidden files are listed too, so a leftover temporary file beside the link targets would also
    // fail the test.
    ASSERT_EQ(QDir(path("kept")).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
}
