// Sorvel2: "Печать...", "Экспорт отчета..." and "Справка" > "О программе", driven through the
// main window; the documents are read back with pdftotext and unzip.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPageSize>
#include <QtTest>

#include "document_readers.h"
#include "example_report.h"
#include "report_checks.h"
#include "sorvel_version.h"
#include "test_data.h"
#include "window_fixture.h"

using namespace sorvel2;
using namespace sorvel2::testing;

// Checks printing, export and the About box through the real main window, with scripted prompts in
// place of dialogs. Except for menuItems, which builds its own window, the tests write their files
// into the fixture's folder first, then call start(), and queue prompt answers before triggering
// the command that uses them.
class TestDocumentCommands : public WindowFixture {
    Q_OBJECT

  private slots:
    void menuItems();
    void documentCommandsFollowSaveReport_data();
    void documentCommandsFollowSaveReport();
    void printPreviewOfBundledExample();
    void exportedReportIsUnwrappedAndMatchesPrint();
    void exportAsksBeforeReplacing();
    void exportRefusesUnknownExtension();
    void failedExportNamesFileAndReason();
    void failedPrintNamesTheFile();
    void headingNamesTheReportedCase();
    void aboutNamesProgramVersionPurposeAndQt();

  private:
    // The working folder as ./run prepares it, with the real catalogue and the bundled example.
    void prepareBundledExample();
    QString heading(int line) const;
    // Both mismatch helpers return text that tests compare with an empty QString, so a failing
    // QCOMPARE prints the difference itself.
    QString pdfMismatchWithReport(const QString& pdf) const;
    QString odtMismatchWithReport(const QString& odt) const;
};

// Returns void because a failing QVERIFY expands to a bare return. Call it once per folder and
// before start(): QFile::copy does not overwrite an existing file, and the settings have to name
// the database before the window reads them.
void TestDocumentCommands::prepareBundledExample() {
    QVERIFY(QFile::copy(QStringLiteral(SORVEL2_CATALOGUE_FILE), path("ChItems.itm")));
    QVERIFY(QFile::copy(QStringLiteral(SORVEL2_EXAMPLE_DB), path("example.dat")));
    writeSettings(folder(), path("example.dat"));
}

QString TestDocumentCommands::heading(int line) const {
    return reportHeadingLines(s_->window.reportHeading()).at(line);
}

// The expected heading and lines are taken from the window at the moment of the call, so call this
// while the window still holds the report that was written. The same goes for
// odtMismatchWithReport.
QString TestDocumentCommands::pdfMismatchWithReport(const QString& pdf) const {
    return pdfMismatch(pdf, reportHeadingLines(s_->window.reportHeading()),
                       qLines(s_->window.reportLines()));
}

QString TestDocumentCommands::odtMismatchWithReport(const QString& odt) const {
    return odtMismatch(odt, reportHeadingLines(s_->window.reportHeading()),
                       qLines(s_->window.reportLines()));
}

void TestDocumentCommands::menuItems() {
    SharedState state;
    ScriptedPrompts prompts;
    TMForm1 window(state, prompts);
    // QMenu::actions() returns items in display order, so this fixes both the set and the order. A
    // separator is an action too, so adding one means extending this list.
    QCOMPARE(window.N1->actions(),
             (QList<QAction*>{window.N11, window.N15, window.N12, window.NPrint, window.NExport,
                              window.N13, window.N14}));
    QCOMPARE(window.NPrint->text(), QStringLiteral("Печать..."));
    QCOMPARE(window.NPrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(window.NExport->text(), QStringLiteral("Экспорт отчета..."));
    QVERIFY(!window.NPrint->statusTip().isEmpty() && !window.NExport->statusTip().isEmpty());

    const QList<QAction*> menus = window.MainMenu1->actions();
    // The Help menu must directly follow its neighbour. If it were missing, indexOf would give -1,
    // which cannot equal the right side, whose smallest value is 0.
    QCOMPARE(menus.indexOf(window.N3->menuAction()), menus.indexOf(window.N2->menuAction()) + 1);
    QCOMPARE(window.N3->title(), QStringLiteral("Справка"));
    QCOMPARE(window.N3->actions(), (QList<QAction*>{window.NGuide, window.N31}));
    QCOMPARE(window.NGuide->text(), QStringLiteral("Руководство"));
    QCOMPARE(window.NGuide->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(window.N31->text(), QStringLiteral("О программе"));
}

void TestDocumentCommands::documentCommandsFollowSaveReport_data() {
    QTest::addColumn<QString>("database");
    QTest::addColumn<bool>("calculate");
    QTest::addColumn<bool>("enabled");
    // The empty name makes the test skip writeSettings, so the window starts without a configured
    // database.
    QTest::newRow("no database") << QString() << false << false;
    QTest::newRow("database loaded") << "db.dat" << false << false;
    QTest::newRow("after a report") << "db.dat" << true << true;
    // The calculation is attempted but yields no report, and with no earlier one to fall back on
    // the commands must stay disabled.
    QTest::newRow("failed first calculation") << "zero.dat" << true << false;
}

void TestDocumentCommands::documentCommandsFollowSaveReport() {
    QFETCH(QString, database);
    QFETCH(bool, calculate);
    QFETCH(bool, enabled);
    writeCatalogue(folder());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeDatabaseFile(path("zero.dat"), zeroPdkDatabase());
    if (!database.isEmpty()) writeSettings(folder(), path(database));
    Session& s = start();
    // This has to hold for zero.dat as well, so a true result from runCase does not mean that a
    // report was produced.
    if (calculate) QVERIFY(runCase(true));
    QCOMPARE(s.window.N12->isEnabled(), enabled);
    QCOMPARE(s.window.NPrint->isEnabled(), enabled);
    QCOMPARE(s.window.NExport->isEnabled(), enabled);
    // Where the command is enabled, the preview is closed without printing.
    if (enabled) s.prompts.printAnswers = {QString()};
    // The shortcut of a disabled action does nothing, so the rows without a report must record no
    // preview.
    press(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(s.prompts.previews.size(), enabled ? 1 : 0);

    // Whatever enables "Сохранить расчет..." enables the document's commands with it.
    s.window.N12->setEnabled(true);
    // In the rows without a report this shows that the two commands follow the state of the save
    // action itself, not a separate check for a report.
    QVERIFY(s.window.NPrint->isEnabled() && s.window.NExport->isEnabled());
    QVERIFY(s.window.N31->isEnabled());
}

void TestDocumentCommands::printPreviewOfBundledExample() {
    prepareBundledExample();
    Session& s = start();
    QVERIFY(runCase(true));
    // The reference report is built for the case that runCase left in the state, so this must come
    // after it.
    const HeadedReport expected = bundledExampleReport(s.state.SVar, s.state.SMR);
    // Checked before the lines, so that a reference that could not be built is reported as such
    // and not as a difference in the report.
    QCOMPARE(expected.error, std::string());
    QCOMPARE(s.window.reportLines(), expected.lines);

    // A path as the answer prints to that PDF file; the empty answer used in
    // documentCommandsFollowSaveReport closes the preview without printing.
    s.prompts.printAnswers = {path("printed.pdf")};
    press(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(s.prompts.previews.size(), 1);
    const QPageLayout layout = s.prompts.previews[0].layout;
    QCOMPARE(s.prompts.previews[0].title, QStringLiteral("Печать отчета"));
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(pdfMismatchWithReport(path("printed.pdf")), QString());
    QCOMPARE(heading(1), QStringLiteral("База данных: example.dat"));
    QCOMPARE(s.prompts.messageTexts(), QStringList());
}

void TestDocumentCommands::exportedReportIsUnwrappedAndMatchesPrint() {
    prepareBundledExample();
    Session& s = start();
    // The window is narrowed before the calculation so that the memo has to wrap lines. The size
    // check after runCase confirms that it did; without wrapping, the test could not tell wrapped
    // output from unwrapped.
    s.window.resize(420, 400);
    QVERIFY(runCase(true));
    // The memo wraps the report at its width; the documents never do.
    QVERIFY(s.window.displayedReportLines().size() > s.window.reportLines().size());

    // One answer for each of the two triggers, used in order. The extension picks the format, so
    // the first export writes a PDF and the second an ODT.
    s.prompts.saveAnswers = {path("report.pdf"), path("report.odt")};
    QVERIFY(s.window.NExport->isEnabled());
    s.window.NExport->trigger();
    s.window.NExport->trigger();
    QCOMPARE(s.prompts.saveRequests.size(), 2);
    // This is a reference into the request list, so read it before any further export adds to that
    // list.
    const FileDialogRequest& asked = s.prompts.saveRequests[0];
    QCOMPARE(asked.title, QStringLiteral("Экспорт отчета"));
    QCOMPARE(asked.filter, QStringLiteral("Документ PDF (*.pdf);;Документ ODF (*.odt)"));
    QCOMPARE(asked.defaultSuffix, QStringLiteral("pdf"));
    QCOMPARE(asked.folder, folder());
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QCOMPARE(pdfMismatchWithReport(path("report.pdf")), QString());
    QCOMPARE(odtMismatchWithReport(path("report.odt")), QString());

    s.prompts.printAnswers = {path("printed.pdf")};
    press(Qt::Key_P, Qt::ControlModifier);
    // Both PDFs are read with the same character width, so a difference in lines or pages comes
    // from the documents and not from the way they were read.
    const double pitch = reportCharacterWidth(qLines(s.window.reportLines()));
    const PdfBody exported = readPdfBody(path("report.pdf"), pitch);
    const PdfBody printed = readPdfBody(path("printed.pdf"), pitch);
    QCOMPARE(printed.lines, exported.lines);
    QCOMPARE(printed.pages, exported.pages);
    // Hidden files are listed too, so a leftover temporary file would fail the comparison. QDir
    // sorts by name ignoring case, which puts Sorvely.ini after report.pdf.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"ChItems.itm", "example.dat", "printed.pdf", "report.odt", "report.pdf",
                          "Sorvely.ini"}));
}

void TestDocumentCommands::exportAsksBeforeReplacing() {
    prepareDefaultDatabase(workedExample());
    // The content is deliberately not a PDF, so an untouched file and a replaced one are easy to
    // tell apart.
    writeBytes(path("old.pdf"), "keep me");
    Session& s = start();
    QVERIFY(runCase(true));
    const QString question = QStringLiteral("Файл\n") + path("old.pdf") +
                             QStringLiteral("\nуже существует. Заменить его?");

    // No: the dialog comes again; cancelling it leaves the file as it was.
    s.prompts.saveAnswers = {path("old.pdf"), QString()};
    // The No applies to the first answer, old.pdf. The dialog then returns and takes the empty
    // second answer as a cancel, giving one question and two requests.
    s.prompts.yesNoAnswers = {false};
    s.window.NExport->trigger();
    QCOMPARE(s.prompts.questions, QStringList{question});
    QCOMPARE(s.prompts.saveRequests.size(), 2);
    QCOMPARE(readBytes(path("old.pdf")), QByteArray("keep me"));

    s.prompts.saveAnswers = {path("old.pdf")};
    s.prompts.yesNoAnswers = {true};
    s.window.NExport->trigger();
    // The list keeps the question from the first export, so 2 means that this export asked once.
    QCOMPARE(s.prompts.questions.size(), 2);
    // A PDF file starts with this signature, so the old bytes are gone; the next check compares
    // the content with the report.
    QVERIFY(readBytes(path("old.pdf")).startsWith("%PDF-"));
    QCOMPARE(pdfMismatchWithReport(path("old.pdf")), QString());
    QCOMPARE(s.prompts.unexpected, QStringList());
    QCOMPARE(s.prompts.messageTexts(), QStringList());
}

void TestDocumentCommands::exportRefusesUnknownExtension() {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    QVERIFY(runCase(true));
    // Both names are refused and each refusal reopens the dialog, so the empty third answer is
    // needed to end the loop. That makes three requests but two messages.
    s.prompts.saveAnswers = {path("report.txt"), path("report"), QString()};
    s.window.NExport->trigger();
    QCOMPARE(s.prompts.saveRequests.size(), 3);
    QCOMPARE(s.prompts.messages.size(), 2);
    QStringList wrong;
    for (const QString& name : {QStringLiteral("report.txt"), QStringLiteral("report")}) {
        // Messages arrive in the order of the answers: report.txt is at index 0 and report at
        // index 1.
        const QString text = s.prompts.messages[name == "report" ? 1 : 0].text;
        // The newline after the path marks where the name ends. Without it, the search for
        // "report" would also accept a message about "report.txt".
        if (!text.contains(path(name) + QLatin1Char('\n')) || !text.contains(".pdf") ||
            !text.contains(".odt")) {
            wrong << text;
        }
    }
    QCOMPARE(wrong, QStringList());
    QVERIFY(!QFileInfo::exists(path("report.txt")) && !QFileInfo::exists(path("report")));
}

void TestDocumentCommands::failedExportNamesFileAndReason() {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    QVERIFY(runCase(true));
    // The extension is a supported one, so the export gets past the name check and fails on the
    // missing folder. The Cyrillic names also have to reach the message intact.
    const QString target = path("нет такой папки/отчет.odt");
    s.prompts.saveAnswers = {target};
    s.window.NExport->trigger();
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, MessageKind::Error);
    const QString text = s.prompts.messages[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("ОШИБКА !\nОтчет не экспортирован.")) &&
                 text.contains(target) && text.contains(QStringLiteral("папка не существует")),
             qPrintable(text));
    // Directories and hidden entries are included, so the failed export may neither create the
    // missing folder nor leave a partial file behind.
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"ChItems.itm", "db.dat", "Sorvely.ini"}));
}

void TestDocumentCommands::failedPrintNamesTheFile() {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    QVERIFY(runCase(true));
    s.prompts.printAnswers = {path("нет такой папки/печать.pdf")};
    press(Qt::Key_P, Qt::ControlModifier);
    // The failure must end the command with one message and not open the preview again.
    QCOMPARE(s.prompts.previews.size(), 1);
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, MessageKind::Error);
    const QString text = s.prompts.messages[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("ОШИБКА !\nОтчет не напечатан")) &&
                 text.contains(path("нет такой папки/печать.pdf")),
             qPrintable(text));
}

void TestDocumentCommands::headingNamesTheReportedCase() {
    prepareDefaultDatabase(workedExample());
    writeDatabaseFile(path("other.dat"), otherDatabase());
    // One second of slack on each side of the run keeps the later range check from failing on
    // clock rounding.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Session& s = start();
    QVERIFY(runCase(true));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    // This is a copy taken before the other database is opened, so it can show whether loading
    // changed the report.
    const std::vector<std::string> reported = s.window.reportLines();

    // Loading another database leaves the report, and its document, as they were.
    s.prompts.openAnswers = {path("other.dat")};
    press(Qt::Key_F3);
    // Confirms that the other database really is loaded. From here on, a heading built from the
    // current state would name other.dat, not db.dat.
    QCOMPARE(QString::fromStdString(s.state.DbFileName), path("other.dat"));
    s.prompts.saveAnswers = {path("report.odt")};
    s.window.NExport->trigger();
    QCOMPARE(s.prompts.saveRequests.last().folder, folder());
    QCOMPARE(s.window.reportLines(), reported);
    // An ODT file is a zip archive with its text in content.xml, so the paragraphs are read from
    // that entry.
    const QStringList paragraphs = odfParagraphs(zipEntry(path("report.odt"), "content.xml"));
    // Skips paragraph 0 and takes 1 to 3: database, variant and location. Paragraph 4, the date,
    // is checked separately because its value depends on the run.
    QCOMPARE(paragraphs.mid(1, 3),
             (QStringList{"База данных: db.dat", "Вариант: 1", "Место расположения: Полигон 1"}));
    // The document gives the time only to the minute, so the exact moment is first checked on the
    // window's heading and then used to build the expected text.
    const QDateTime when = s.window.reportHeading().calculatedAt;
    QVERIFY2(when >= before && when <= after, qPrintable(when.toString()));
    QCOMPARE(paragraphs.at(4),
             QStringLiteral("Дата и время расчета: ") + when.toString("dd.MM.yyyy HH:mm"));
}

void TestDocumentCommands::aboutNamesProgramVersionPurposeAndQt() {
    writeCatalogue(folder());
    Session& s = start();
    QVERIFY(s.window.N31->isEnabled());
    s.window.N31->trigger();
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, MessageKind::Information);
    const QString text = s.prompts.messages[0].text;
    // Absent parts are collected and compared at the end, so one failure lists everything the text
    // lacks.
    QStringList missing;
    // qVersion() gives the version of the Qt library in use at run time, which can differ from the
    // one the program was compiled against.
    for (const QString& part : {QStringLiteral("Sorvel2"), QStringLiteral(SORVEL_VERSION),
                                QStringLiteral("допустимого объема размещения отходов"),
                                QStringLiteral("Qt ") + QString::fromLatin1(qVersion())}) {
        if (!text.contains(part)) missing << part;
    }
    QCOMPARE(missing, QStringList());
}

QTEST_MAIN(TestDocumentCommands)
#include "tst_document_commands.moc"
