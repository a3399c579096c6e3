// Sorvel2: "Печать...", "Экспорт отчета...", "Сведения для отчета..." and "Справка" > "О
// программе", driven through the main window; the documents are read back with pdftotext,
// unzip and openpyxl.
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageSize>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <filesystem>

#include "common/number_text.h"
#include "sorvel2/mainwindow/report_details_dialog.h"
#include "sorvel_version.h"
#include "tests/documents/document_readers.h"
#include "tests/documents/example_report.h"
#include "tests/documents/report_checks.h"
#include "tests/documents/xlsx_reader.h"
#include "tests/mainwindow/test_data.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/qtest_main/qtest_classes.h"
#include "tests/support/program_run.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

// Types `text` as a keyboard would, letter by letter; QTest's own keyClicks knows Latin only.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace

class TestDocumentCommands : public WindowFixture {
    Q_OBJECT

  private slots:
    void menuItems();
    void documentCommandsFollowSaveReport_data();
    void documentCommandsFollowSaveReport();
    void printPreviewOfBundledExample();
    void exportsInEveryFormatHoldTheReportUnwrapped();
    void detailsTypedIntoTheDialogReachTheDocuments();
    void commandLineDocumentsSayWhatTheWindowsSay();
    void detailsDialogCancelledChangesNothing();
    void exportAsksBeforeReplacing();
    void exportsThroughLinksWriteTheirFile_data();
    void exportsThroughLinksWriteTheirFile();
    void exportRefusesUnknownExtension();
    void failedExportNamesFileAndReason();
    void failedPrintNamesTheFile();
    void documentNamesTheReportedCase();
    void aboutNamesProgramVersionPurposeAndQt();

  private:
    // The working folder as ./run prepares it, with the real catalogue and the bundled example.
    void prepareBundledExample();
    // The document of the report the window shows, with the details it would print.
    Document shownDocument() const;
    // Chooses "Файл" > "Сведения для отчета..." with the mouse and lets `fill` answer the
    // dialog; false when no dialog came up.
    bool clickDetails(const std::function<void(ReportDetailsDialog*)>& fill);
};

void TestDocumentCommands::prepareBundledExample() {
    QVERIFY(QFile::copy(QStringLiteral(SORVEL2_CATALOGUE_FILE), path("ChItems.itm")));
    QVERIFY(QFile::copy(QStringLiteral(SORVEL2_EXAMPLE_DB), path("example.dat")));
    writeSettings(folder(), path("example.dat"));
}

Document TestDocumentCommands::shownDocument() const {
    return reportDocument(s_->window.reportContent(), s_->window.reportDetails());
}

bool TestDocumentCommands::clickDetails(const std::function<void(ReportDetailsDialog*)>& fill) {
    TMForm1& window = s_->window;
    ModalAnswer answer([fill](QDialog* dialog) {
        auto* details = qobject_cast<ReportDetailsDialog*>(dialog);
        QVERIFY(details);
        // Tab moves the focus only in the active window, which a loaded machine shows late.
        QVERIFY(QTest::qWaitForWindowActive(details));
        fill(details);
    });
    // The menu opens after the click, and its item is clicked once it shows.
    QTimer::singleShot(0, [&window] {
        QMenu* file = window.N1;
        if (!QTest::qWaitForWindowExposed(file)) return;
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(window.NDetails).center());
    });
    QTest::mouseClick(window.MainMenu1, Qt::LeftButton, {},
                      window.MainMenu1->actionGeometry(window.N1->menuAction()).center());
    return QTest::qWaitFor([&answer] { return answer.answered(); }, 5000);
}

void TestDocumentCommands::menuItems() {
    Sorvel2Session session;
    prompts::testing::ScriptedPrompts prompts;
    TMForm1 window(session, prompts);
    QCOMPARE(window.N1->actions(),
             (QList<QAction*>{window.N11, window.N15, window.N12, window.NPrint, window.NExport,
                              window.NDetails, window.N13, window.N14}));
    QCOMPARE(window.NPrint->text(), QStringLiteral("Печать..."));
    QCOMPARE(window.NPrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(window.NExport->text(), QStringLiteral("Экспорт отчета..."));
    QCOMPARE(window.NDetails->text(), QStringLiteral("Сведения для отчета..."));
    QVERIFY(!window.NPrint->statusTip().isEmpty() && !window.NExport->statusTip().isEmpty() &&
            !window.NDetails->statusTip().isEmpty());
    // The details are asked for before any report, at any time.
    QVERIFY(window.NDetails->isEnabled());

    const QList<QAction*> menus = window.MainMenu1->actions();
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
    QTest::newRow("no database") << QString() << false << false;
    QTest::newRow("database loaded") << "db.dat" << false << false;
    QTest::newRow("after a report") << "db.dat" << true << true;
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
    if (calculate) QVERIFY(runCase(true));
    QCOMPARE(s.window.N12->isEnabled(), enabled);
    QCOMPARE(s.window.NPrint->isEnabled(), enabled);
    QCOMPARE(s.window.NExport->isEnabled(), enabled);
    // Where the command is enabled, the preview is closed without printing.
    if (enabled) s.prompts.printAnswers = {QString()};
    press(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(s.prompts.previews.size(), enabled ? 1 : 0);

    // Whatever enables "Сохранить расчет..." enables the document's commands with it.
    s.window.N12->setEnabled(true);
    QVERIFY(s.window.NPrint->isEnabled() && s.window.NExport->isEnabled());
    QVERIFY(s.window.N31->isEnabled());
}

void TestDocumentCommands::printPreviewOfBundledExample() {
    prepareBundledExample();
    Session& s = start();
    QVERIFY(runCase(true));
    const ExampleReport expected = bundledExampleReport(s.session.SVar(), s.session.SMR());
    QCOMPARE(expected.error, std::string());
    QCOMPARE(s.window.reportLines(), expected.lines);

    s.prompts.printAnswers = {path("printed.pdf")};
    press(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(s.prompts.previews.size(), 1);
    const QPageLayout layout = s.prompts.previews[0].layout;
    QCOMPARE(s.prompts.previews[0].title, QStringLiteral("Печать отчета"));
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(pdfProblem(path("printed.pdf"), shownDocument()), QString());
    QCOMPARE(s.prompts.messageTexts(), QStringList());
}

namespace {

// A document's words and numbers, with the moments it was made at (which differ by the
// seconds between the two runs) left out.
QStringList withoutMoments(QStringList lines) {
    static const QRegularExpression moment(
        QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d"));
    for (QString& line : lines) line = line.replace(moment, QStringLiteral("<время>")).simplified();
    lines.removeAll(QString());
    return lines;
}

QStringList workbookCells(const QString& path) {
    const XlsxBook book = readXlsx(path.toStdString());
    QStringList cells;
    if (!book.error.empty()) return {QString::fromStdString(book.error)};
    for (const XlsxCell& cell : book.sheets.at(0).cells)
        cells << QStringLiteral("%1:%2 %3")
                     .arg(cell.row)
                     .arg(cell.column)
                     .arg(cell.number ? QString::number(cell.value, 'g', 17)
                                      : QString::fromStdString(cell.text));
    return cells;
}

}  // namespace

// sorvel2-cli writes the same documents as the window for the same case: the same words and
// numbers in the PDF, the ODT and the workbook.
void TestDocumentCommands::commandLineDocumentsSayWhatTheWindowsSay() {
    prepareBundledExample();
    Session& s = start();
    QVERIFY(runCase(true));
    s.prompts.saveAnswers = {path("window.pdf"), path("window.odt"), path("window.xlsx")};
    for (int i = 0; i < 3; ++i) s.window.NExport->trigger();
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    for (const char* suffix : {"pdf", "odt", "xlsx"}) {
        const ProgramRun cli =
            runProgram(SORVEL2_CLI, {"report", path("example.dat").toStdString(), "--variant",
                                     std::to_string(s.session.SVar()), "--location",
                                     std::to_string(s.session.SMR()), "--catalogue",
                                     path("ChItems.itm").toStdString(), "-o",
                                     path("cli.").toStdString() + suffix});
        QVERIFY2(cli.status == 0, cli.err.c_str());
    }
    const QStringList windowPdf = withoutMoments(pdfTextLines(path("window.pdf")));
    QVERIFY(windowPdf.size() > 20);
    QCOMPARE(withoutMoments(pdfTextLines(path("cli.pdf"))), windowPdf);
    const QStringList windowOdt =
        withoutMoments(odfParagraphs(zipEntry(path("window.odt"), "content.xml")));
    QVERIFY(windowOdt.size() > 20);
    QCOMPARE(withoutMoments(odfParagraphs(zipEntry(path("cli.odt"), "content.xml"))), windowOdt);
    const QStringList windowCells = withoutMoments(workbookCells(path("window.xlsx")));
    QVERIFY(windowCells.size() > 20);
    QCOMPARE(withoutMoments(workbookCells(path("cli.xlsx"))), windowCells);
}

void TestDocumentCommands::exportsInEveryFormatHoldTheReportUnwrapped() {
    prepareBundledExample();
    Session& s = start();
    s.window.resize(420, 400);
    QVERIFY(runCase(true));
    // The memo wraps the report at its width; the documents never do.
    QVERIFY(s.window.displayedReportLines().size() > s.window.reportLines().size());

    s.prompts.saveAnswers = {path("report.pdf"), path("report.odt"), path("report.xlsx"),
                             path("report.txt")};
    for (int i = 0; i < 4; ++i) s.window.NExport->trigger();
    QCOMPARE(s.prompts.saveRequests.size(), 4);
    const prompts::FileDialogRequest& asked = s.prompts.saveRequests[0];
    QCOMPARE(asked.title, QStringLiteral("Экспорт отчета"));
    QCOMPARE(asked.filter, QStringLiteral("Документ PDF (*.pdf);;Документ ODF (*.odt);;Книга "
                                          "Excel (*.xlsx);;Текст UTF-8 (*.txt)"));
    QCOMPARE(asked.defaultSuffix, QStringLiteral("pdf"));
    QCOMPARE(asked.folder, folder());
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QCOMPARE(pdfProblem(path("report.pdf"), shownDocument()), QString());
    QCOMPARE(odtProblem(path("report.odt"), shownDocument()), QString());

    // The workbook: every number of the report a number.
    const XlsxBook book = readXlsx(path("report.xlsx").toStdString());
    QCOMPARE(QString::fromStdString(book.error), QString());
    QStringList numbers;
    // The input data before the results are the database's, which the memo does not show.
    int resultsRow = 0;
    for (const XlsxCell& cell : book.sheets.at(0).cells) {
        if (cell.text == document_words::ResultsIntro) resultsRow = cell.row;
    }
    QVERIFY(resultsRow > 0);
    for (const XlsxCell& cell : book.sheets.at(0).cells) {
        if (cell.number && cell.format == "0.000000" && cell.row > resultsRow) {
            numbers << QString::fromStdString(common::formatFixedSix(cell.value));
        }
    }
    QVERIFY(numbers.size() > 20);
    const QString memo = QString::fromStdString([&] {
        std::string all;
        for (const std::string& line : s.window.reportLines()) all += line + "\n";
        return all;
    }());
    for (const QString& number : numbers) QVERIFY2(memo.contains(number), qPrintable(number));

    // The text: the caption, then the report's own lines whole in the documents' spelling, in
    // UTF-8 with LF.
    QString expected = QString::fromStdString(s.window.reportCaption()) + QLatin1Char('\n');
    for (const std::string& line : documentSpelling(s.window.reportLines())) {
        expected += QString::fromStdString(line) + QLatin1Char('\n');
    }
    QVERIFY(expected.contains(QStringLiteral("не превышает")));
    QVERIFY(!expected.contains(QStringLiteral("превашает")));
    QCOMPARE(readBytes(path("report.txt")), expected.toUtf8());
    QVERIFY(expected.startsWith(QStringLiteral(" Вариант - 1;  Место расположения - ")));
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"ChItems.itm", "example.dat", "report.odt", "report.pdf", "report.txt",
                          "report.xlsx", "Sorvely.ini"}));
}

void TestDocumentCommands::detailsTypedIntoTheDialogReachTheDocuments() {
    prepareBundledExample();
    Session& s = start();
    QVERIFY(runCase(true));
    QVERIFY(clickDetails([](ReportDetailsDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Сведения для отчета"));
        QVERIFY(dialog->organizationEdit->text().isEmpty());
        dialog->organizationEdit->setFocus();
        typeText(dialog->organizationEdit, QStringLiteral("  ООО «Полигон»  "));
        QTest::keyClick(dialog->organizationEdit, Qt::Key_Tab);
        QVERIFY(dialog->objectEdit->hasFocus());
        typeText(dialog->objectEdit, QStringLiteral("Отвал № 3"));
        QTest::keyClick(dialog->objectEdit, Qt::Key_Tab);
        QVERIFY(dialog->addressEdit->hasFocus());
        QTest::keyClick(dialog->addressEdit, Qt::Key_Tab);
        QVERIFY(dialog->authorPositionEdit->hasFocus());
        QTest::keyClick(dialog->authorPositionEdit, Qt::Key_Tab);
        QVERIFY(dialog->authorEdit->hasFocus());
        typeText(dialog->authorEdit, QStringLiteral("Иванов И. И."));
        QTest::keyClick(dialog->authorEdit, Qt::Key_Return);
    }));
    QCOMPARE(s.window.reportDetails(), (ReportDetails{.organization = "ООО «Полигон»",
                                                      .object = "Отвал № 3",
                                                      .author = {.name = "Иванов И. И."}}));
    // Kept in the settings file in a section of its own, beside the default database.
    const QSettings settings(path("Sorvely.ini"), QSettings::IniFormat);
    QCOMPARE(settings.value("ReportDetails/Organization").toString(),
             QStringLiteral("ООО «Полигон»"));
    QCOMPARE(settings.value("ReportDetails/Author").toString(), QStringLiteral("Иванов И. И."));
    QCOMPARE(settings.value("Location/DataBase").toString(), path("example.dat"));

    s.prompts.saveAnswers = {path("report.pdf")};
    s.window.NExport->trigger();
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QStringList lines;
    for (const QString& line : pdfTextLines(path("report.pdf"))) lines << line.simplified();
    QVERIFY2(lines.contains(QStringLiteral("Организация: ООО «Полигон»")),
             qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("Объект: Отвал № 3")));
    QVERIFY(lines.contains(QStringLiteral("Исполнитель: Иванов И. И.")));
    QCOMPARE(pdfProblem(path("report.pdf"), shownDocument()), QString());

    // The next start of the program names them again.
    Session& again = start();
    QCOMPARE(again.window.reportDetails().organization, std::string("ООО «Полигон»"));
}

void TestDocumentCommands::detailsDialogCancelledChangesNothing() {
    writeCatalogue(folder());
    Session& s = startWithoutDatabase();
    // Without a settings file the details still reach the documents, and make one.
    QVERIFY(clickDetails([](ReportDetailsDialog* dialog) {
        dialog->objectEdit->setText(QStringLiteral("Карьер \"Север\", уч. 2; [1]"));
        dialog->buttons->button(QDialogButtonBox::Ok)->click();
    }));
    QCOMPARE(s.window.reportDetails().object, std::string("Карьер \"Север\", уч. 2; [1]"));
    QVERIFY(QFileInfo::exists(path("Sorvely.ini")));
    const QByteArray stored = readBytes(path("Sorvely.ini"));
    QVERIFY(clickDetails([](ReportDetailsDialog* dialog) {
        QCOMPARE(dialog->objectEdit->text(), QStringLiteral("Карьер \"Север\", уч. 2; [1]"));
        dialog->objectEdit->setText(QStringLiteral("другое"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    }));
    QCOMPARE(s.window.reportDetails().object, std::string("Карьер \"Север\", уч. 2; [1]"));
    QCOMPARE(readBytes(path("Sorvely.ini")), stored);
    QCOMPARE(s.prompts.messageTexts(), QStringList());
}

void TestDocumentCommands::exportAsksBeforeReplacing() {
    prepareDefaultDatabase(workedExample());
    writeBytes(path("old.pdf"), "keep me");
    Session& s = start();
    QVERIFY(runCase(true));
    const QString question = QStringLiteral("Файл\n") + path("old.pdf") +
                             QStringLiteral("\nуже существует. Заменить его?");

    // No: the dialog comes again; cancelling it leaves the file as it was.
    s.prompts.saveAnswers = {path("old.pdf"), QString()};
    s.prompts.yesNoAnswers = {false};
    s.window.NExport->trigger();
    QCOMPARE(s.prompts.questions, QStringList{question});
    QCOMPARE(s.prompts.saveRequests.size(), 2);
    QCOMPARE(readBytes(path("old.pdf")), QByteArray("keep me"));

    s.prompts.saveAnswers = {path("old.pdf")};
    s.prompts.yesNoAnswers = {true};
    s.window.NExport->trigger();
    QCOMPARE(s.prompts.questions.size(), 2);
    QVERIFY(readBytes(path("old.pdf")).startsWith("%PDF-"));
    QCOMPARE(pdfProblem(path("old.pdf"), shownDocument()), QString());
    QCOMPARE(s.prompts.unexpected, QStringList());
    QCOMPARE(s.prompts.messageTexts(), QStringList());
}

void TestDocumentCommands::exportsThroughLinksWriteTheirFile_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("symbolic");
    for (const char* suffix : {"pdf", "odt", "xlsx", "txt"}) {
        QTest::addRow("%s, symbolic link", suffix) << QString::fromLatin1(suffix) << true;
        QTest::addRow("%s, hard link", suffix) << QString::fromLatin1(suffix) << false;
    }
}

// Replacing an export that is a link writes the file it leads to, and the link stays.
void TestDocumentCommands::exportsThroughLinksWriteTheirFile() {
    QFETCH(QString, suffix);
    QFETCH(bool, symbolic);
    prepareDefaultDatabase(workedExample());
    QDir(folder()).mkdir(QStringLiteral("kept"));
    const QString file = path("kept/report." + suffix);
    const QString link = path("report." + suffix);
    writeBytes(file, "keep me");
    if (symbolic) {
        std::filesystem::create_symlink(file.toStdString(), link.toStdString());
    } else {
        std::filesystem::create_hard_link(file.toStdString(), link.toStdString());
    }
    Session& s = start();
    QVERIFY(runCase(true));
    s.prompts.saveAnswers = {link};
    s.prompts.yesNoAnswers = {true};
    s.window.NExport->trigger();
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QCOMPARE(s.prompts.questions.size(), 1);
    QVERIFY(readBytes(file) != QByteArray("keep me"));
    QVERIFY(readBytes(file).size() > 100);
    QCOMPARE(readBytes(link), readBytes(file));
    QCOMPARE(std::filesystem::is_symlink(link.toStdString()), symbolic);
    QCOMPARE(QDir(path("kept")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"report." + suffix});
}

void TestDocumentCommands::exportRefusesUnknownExtension() {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    QVERIFY(runCase(true));
    s.prompts.saveAnswers = {path("report.csv"), path("report"), QString()};
    s.window.NExport->trigger();
    QCOMPARE(s.prompts.saveRequests.size(), 3);
    QCOMPARE(s.prompts.messages.size(), 2);
    QStringList wrong;
    for (const QString& name : {QStringLiteral("report.csv"), QStringLiteral("report")}) {
        const QString text = s.prompts.messages[name == "report" ? 1 : 0].text;
        for (const char* suffix : {".pdf", ".odt", ".xlsx", ".txt"}) {
            if (!text.contains(path(name) + QLatin1Char('\n')) || !text.contains(suffix)) {
                wrong << text;
            }
        }
    }
    QCOMPARE(wrong, QStringList());
    QVERIFY(!QFileInfo::exists(path("report.csv")) && !QFileInfo::exists(path("report")));
}

void TestDocumentCommands::failedExportNamesFileAndReason() {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    QVERIFY(runCase(true));
    for (const QString& name :
         {QStringLiteral("отчет.odt"), QStringLiteral("отчет.xlsx"), QStringLiteral("отчет.txt")}) {
        const QString target = path("нет такой папки/") + name;
        s.prompts.messages.clear();
        s.prompts.saveAnswers = {target};
        s.window.NExport->trigger();
        QCOMPARE(s.prompts.messages.size(), 1);
        QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
        const QString text = s.prompts.messages[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("ОШИБКА !\nОтчет не экспортирован.")) &&
                     text.contains(target) && text.contains(QStringLiteral("папка не существует")),
                 qPrintable(text));
    }
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"ChItems.itm", "db.dat", "Sorvely.ini"}));
}

void TestDocumentCommands::failedPrintNamesTheFile() {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    QVERIFY(runCase(true));
    s.prompts.printAnswers = {path("нет такой папки/печать.pdf")};
    press(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(s.prompts.previews.size(), 1);
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    const QString text = s.prompts.messages[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("ОШИБКА !\nОтчет не напечатан")) &&
                 text.contains(path("нет такой папки/печать.pdf")),
             qPrintable(text));
}

void TestDocumentCommands::documentNamesTheReportedCase() {
    prepareDefaultDatabase(workedExample());
    writeDatabaseFile(path("other.dat"), otherDatabase());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    Session& s = start();
    QVERIFY(runCase(true));
    const QDateTime after = QDateTime::currentDateTime().addSecs(60);
    const std::vector<std::string> reported = s.window.reportLines();

    // Loading another database leaves the report, and its documents, as they were.
    s.prompts.openAnswers = {path("other.dat")};
    press(Qt::Key_F3);
    QCOMPARE(QString::fromStdString(s.session.DbFileName()), path("other.dat"));
    s.prompts.saveAnswers = {path("report.odt")};
    s.window.NExport->trigger();
    QCOMPARE(s.prompts.saveRequests.last().folder, folder());
    QCOMPARE(s.window.reportLines(), reported);
    const QStringList paragraphs = odfParagraphs(zipEntry(path("report.odt"), "content.xml"));
    QCOMPARE(paragraphs.mid(1, 6), (QStringList{"База данных:", "db.dat", "Вариант:", "1",
                                                "Место расположения:", "Полигон 1"}));
    const QDateTime when = QDateTime::fromString(paragraphs.at(8), "dd.MM.yyyy HH:mm");
    QVERIFY2(when >= before && when <= after, qPrintable(paragraphs.at(8)));
    const QString styles = QString::fromUtf8(zipEntry(path("report.odt"), "styles.xml"));
    QVERIFY(styles.contains(QStringLiteral("db.dat, вариант 1, место расположения «Полигон 1»")));
}

void TestDocumentCommands::aboutNamesProgramVersionPurposeAndQt() {
    writeCatalogue(folder());
    Session& s = startWithoutDatabase();
    QVERIFY(s.window.N31->isEnabled());
    s.window.N31->trigger();
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Information);
    const QString text = s.prompts.messages[0].text;
    QStringList missing;
    for (const QString& part : {QStringLiteral("Sorvel2"), QStringLiteral(SORVEL_VERSION),
                                QStringLiteral("допустимого объема размещения отходов"),
                                QStringLiteral("Qt ") + QString::fromLatin1(qVersion())}) {
        if (!text.contains(part)) missing << part;
    }
    QCOMPARE(missing, QStringList());
}

QTEST_CLASS(TestDocumentCommands);
#include "document_commands_test.moc"
