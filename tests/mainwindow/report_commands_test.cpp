// Sorvel2: "Расчет" and "Сохранить расчет..." driven through the main window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>

#include "tests/mainwindow/test_data.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/qtest_main/qtest_classes.h"

using namespace sorvel2;
using namespace sorvel2::testing;

class TestReportCommands : public WindowFixture {
    Q_OBJECT

  private slots:
    void calculateWithOk();
    void captionFitsItsStrip_data();
    void captionFitsItsStrip();
    void calculateWithCancel_data();
    void calculateWithCancel();
    void failedCalculationKeepsReport();
    void failedFirstCalculation();
    void savedReportMatchesWorkedExample();
    void savedReportHoldsDisplayedLines();
    void saveReportNeverReplaces();
    void saveReportNeverWritesThroughALink();
};

void TestReportCommands::calculateWithOk() {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    QVERIFY(runCase(true));
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QCOMPARE(s.session.SVar(), 1);
    QCOMPARE(s.session.SMR(), 1);
    QCOMPARE(s.window.CName1->text(),
             QStringLiteral(" Вариант - 1;  Место расположения - Полигон 1"));
    QVERIFY(s.window.MView->isVisible());
    QVERIFY(s.window.PName1->isVisible());
    QVERIFY(!s.window.Image1->isVisible());
    QCOMPARE(menu(), (MenuState{true, true, true}));
    QCOMPARE(memoLines().first(), QString());
    QCOMPARE(memoLines().last(), QStringLiteral("      S)    0.500000 - Допустимое"));
}

void TestReportCommands::captionFitsItsStrip_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("fullSize");
    QTest::newRow("short name") << "Полигон 1" << true;
    QTest::newRow("24 characters") << "Шламонакопитель цеха N12" << false;
}

void TestReportCommands::captionFitsItsStrip() {
    QFETCH(QString, location);
    QFETCH(bool, fullSize);
    QCOMPARE(location.size(), fullSize ? 9 : 24);
    DbArrays ar = workedExample();
    ar.MestoR[0] = location.toStdString();
    prepareDefaultDatabase(ar);
    Session& s = start();
    QVERIFY(runCase(true));
    const QLabel* caption = s.window.CName1;
    QVERIFY(caption->text().endsWith(location));
    QCOMPARE(caption->font().pixelSize() == 16, fullSize);
    QVERIFY(QFontMetrics(caption->font()).horizontalAdvance(caption->text()) <=
            caption->contentsRect().width());
    QCOMPARE(s.window.width(), 588);
}

void TestReportCommands::calculateWithCancel_data() {
    addFlagRows("reportBefore", {{"before any report", false}, {"after a report", true}});
}

void TestReportCommands::calculateWithCancel() {
    QFETCH(bool, reportBefore);
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    if (reportBefore) QVERIFY(runCase(true));
    const QString memoBefore = s.window.MView->toPlainText();
    const int variantBefore = s.session.SVar();
    const int locationBefore = s.session.SMR();
    QVERIFY(runCase(false));
    QCOMPARE(s.session.SVar(), variantBefore);
    QCOMPARE(s.session.SMR(), locationBefore);
    QCOMPARE(s.session.hasResults(), reportBefore);
    QCOMPARE(s.window.MView->toPlainText(), memoBefore);
    QCOMPARE(s.window.MView->isVisible(), reportBefore);
    QCOMPARE(menu(), (MenuState{true, reportBefore, true}));
    QCOMPARE(s.prompts.messageTexts(), QStringList());
}

void TestReportCommands::failedCalculationKeepsReport() {
    writeCatalogue(folder());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeDatabaseFile(path("zero.dat"), zeroPdkDatabase());
    writeSettings(folder(), path("db.dat"));
    Session& s = start();
    QVERIFY(runCase(true));
    const QString memoBefore = s.window.MView->toPlainText();
    const QString captionBefore = s.window.CName1->text();
    s.prompts.openAnswers = {path("zero.dat")};
    press(Qt::Key_F3);
    QVERIFY(runCase(true));
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    QVERIFY2(s.prompts.messages[0].text.contains(QStringLiteral("ПДК")),
             qPrintable(s.prompts.messages[0].text));
    QCOMPARE(s.window.MView->toPlainText(), memoBefore);
    QCOMPARE(s.window.CName1->text(), captionBefore);
    QCOMPARE(menu(), (MenuState{true, true, true}));
}

void TestReportCommands::failedFirstCalculation() {
    writeCatalogue(folder());
    writeDatabaseFile(path("zero.dat"), zeroPdkDatabase());
    writeSettings(folder(), path("zero.dat"));
    Session& s = start();
    QVERIFY(runCase(true));
    QCOMPARE(s.prompts.messages.size(), 1);
    QVERIFY(!s.window.MView->isVisible());
    QVERIFY(s.window.Image1->isVisible());
    QCOMPARE(menu(), (MenuState{true, false, true}));
    press(Qt::Key_F2);
    QCOMPARE(s.prompts.saveRequests.size(), 0);
}

void TestReportCommands::savedReportMatchesWorkedExample() {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    // Wide enough for the longest line, so the saved file is the report as written.
    s.window.resize(1400, 500);
    QVERIFY(runCase(true));
    QVERIFY2(s.window.memoColumns() >= 130, qPrintable(QString::number(s.window.memoColumns())));
    QCOMPARE(memoLines(), workedExampleReportLines());
    s.prompts.saveAnswers = {path("report.txt")};
    press(Qt::Key_F2);
    QCOMPARE(s.prompts.saveRequests.size(), 1);
    const prompts::FileDialogRequest& asked = s.prompts.saveRequests[0];
    QCOMPARE(asked.title, QStringLiteral("Сохранение отчета"));
    QCOMPARE(asked.filter, QStringLiteral("Текстовые файлы (*.txt)"));
    QCOMPARE(asked.defaultSuffix, QStringLiteral("txt"));
    // Beside the database, whose folder may be written.
    QCOMPARE(asked.folder, folder());
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    const QByteArray saved = readBytes(path("report.txt"));
    QVERIFY(saved.startsWith("\r\n"));
    QCOMPARE(saved, cp1251Lines(workedExampleReportLines()));
}

void TestReportCommands::savedReportHoldsDisplayedLines() {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    QVERIFY(runCase(true));
    for (const int width : {588, 420}) {
        s.window.resize(width, 400);
        QTRY_COMPARE(memoLines().size(),
                     static_cast<qsizetype>(s.window.displayedReportLines().size()));
        const int columns = s.window.memoColumns();
        // About 72 characters at the window's first size.
        if (width == 588)
            QVERIFY2(columns >= 66 && columns <= 78, qPrintable(QString::number(columns)));
        const QStringList shown = memoLines();
        QVERIFY(shown.size() > workedExampleReportLines().size());
        QStringList tooLong;
        for (const QString& line : shown) {
            if (line.size() > columns) tooLong << line;
        }
        QCOMPARE(tooLong, QStringList());
        const QFontMetrics metrics(s.window.MView->font());
        QVERIFY(metrics.horizontalAdvance(QString(columns, QChar(u'Ж'))) <=
                s.window.MView->viewport()->width());

        const QString file = path(QStringLiteral("report%1.txt").arg(width));
        s.prompts.saveAnswers = {file};
        press(Qt::Key_F2);
        QCOMPARE(readBytes(file), cp1251Lines(shown));
    }
}

void TestReportCommands::saveReportNeverReplaces() {
    prepareDefaultDatabase(workedExample());
    writeBytes(path("old.txt"), "keep me");
    Session& s = start();
    QVERIFY(runCase(true));
    s.prompts.saveAnswers = {path("old.txt"), path("new.txt")};
    press(Qt::Key_F2);
    QCOMPARE(s.prompts.messageTexts(), QStringList{fileExistsMessage(path("old.txt"))});
    QCOMPARE(readBytes(path("old.txt")), QByteArray("keep me"));
    const QByteArray written = readBytes(path("new.txt"));
    QVERIFY(!written.isEmpty());

    // Saving again under the name just written is refused the same way.
    s.prompts.saveAnswers = {path("new.txt"), QString()};
    press(Qt::Key_F2);
    QCOMPARE(s.prompts.messageTexts().last(), fileExistsMessage(path("new.txt")));
    QCOMPARE(readBytes(path("new.txt")), written);
    QCOMPARE(s.prompts.unexpected, QStringList());
}

QTEST_CLASS(TestReportCommands);
#include "report_commands_test.moc"

// F2 never replaces a file, and so never writes through a link either: not a symbolic one to a
// file, not one that leads nowhere yet, and not another name of a file.
void TestReportCommands::saveReportNeverWritesThroughALink() {
    prepareDefaultDatabase(workedExample());
    QDir(folder()).mkdir(QStringLiteral("kept"));
    writeBytes(path("kept/old.txt"), "keep me");
    std::filesystem::create_symlink(path("kept/old.txt").toStdString(),
                                    path("symbolic.txt").toStdString());
    std::filesystem::create_symlink(path("kept/none.txt").toStdString(),
                                    path("dangling.txt").toStdString());
    std::filesystem::create_hard_link(path("kept/old.txt").toStdString(),
                                      path("hard.txt").toStdString());
    Session& s = start();
    QVERIFY(runCase(true));
    for (const char* name : {"symbolic.txt", "dangling.txt", "hard.txt"}) {
        s.prompts.messages.clear();
        s.prompts.saveAnswers = {path(name), QString()};
        press(Qt::Key_F2);
        QCOMPARE(s.prompts.messageTexts().size(), 1);
        QVERIFY2(s.prompts.messageTexts()[0].contains(QStringLiteral("уже существует")),
                 qPrintable(s.prompts.messageTexts()[0]));
    }
    QCOMPARE(readBytes(path("kept/old.txt")), QByteArray("keep me"));
    QVERIFY(!QFileInfo::exists(path("kept/none.txt")));
    QCOMPARE(QDir(path("kept")).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
}
