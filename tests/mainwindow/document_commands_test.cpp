// Sorvel2: "Печать...", "Экспорт отчета...", "Сведения для отчета..." and "Справка" > "О
// программе", driven through the main window; the documents are read back with pdftotext,
// unzip and openpyxl.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include "tests/support/case_names.h"
#include "tests/support/form_controls.h"
#include "tests/support/program_run.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

// The build's files, named whole while the working folder is still the one the tests start in:
// each test then works in a folder of its own, and on Windows a path from the root would name
// that folder's drive.
const QString BuildCatalogue = QFileInfo(QStringLiteral(SORVEL2_CATALOGUE_FILE)).absoluteFilePath();
const QString BuildExample = QFileInfo(QStringLiteral(SORVEL2_EXAMPLE_DB)).absoluteFilePath();
const std::string BuildCli =
    QFileInfo(QStringLiteral(SORVEL2_CLI)).absoluteFilePath().toStdString();

// Types `text` as a keyboard would, letter by letter; QTest's own keyClicks knows Latin only.
void typeText(QWidget* widget, const QString& text) {
    // The key code stays unknown and the character travels as the event's text, which is what a
    // line edit inserts. That way Cyrillic letters, "«" and "№" can be typed like any others.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace

// prepareBundledExample() comes before the start, as it writes the settings that name the
// database. The other two helpers work on the window in s_ and need it running.
class DocumentCommandsTest : public WindowFixture {
  protected:
    // The working folder as ./run prepares it, with the real catalogue and the bundled example.
    void prepareBundledExample();
    // The document of the report the window shows, with the details it would print.
    Document shownDocument() const;
    // Chooses "Файл" > "Сведения для отчета..." with the mouse and lets `fill` answer the
    // dialog; false when no dialog came up.
    bool clickDetails(const std::function<void(ReportDetailsDialog*)>& fill);
};

void DocumentCommandsTest::prepareBundledExample() {
    // QFile::copy does not overwrite, so the folder must not hold these files yet. The assertions
    // need a function that returns void; a failed one leaves this helper and marks the test as
    // failed.
    ASSERT_TRUE(QFile::copy(BuildCatalogue, path("ChItems.itm")));
    ASSERT_TRUE(QFile::copy(BuildExample, path("example.dat")));
    writeSettings(folder(), path("example.dat"));
}

Document DocumentCommandsTest::shownDocument() const {
    // Built from the window's state at the moment of the call, so it has to be asked for before
    // the details or the report change again.
    return reportDocument(s_->window.reportContent(), s_->window.reportDetails());
}

// Three things are set up in order: the answer to the dialog, a timer that will click the menu
// item, and last the click that opens the menu. The timer and the dialog then run while the final
// wait processes events.
bool DocumentCommandsTest::clickDetails(const std::function<void(ReportDetailsDialog*)>& fill) {
    TMForm1& window = s_->window;
    // Armed before any click, because the dialog is modal and the code that opens it does not go
    // on until it is closed.
    ModalAnswer answer([fill](QDialog* dialog) {
        auto* details = qobject_cast<ReportDetailsDialog*>(dialog);
        ASSERT_TRUE(details);
        // Tab moves the focus only in the active window, which a loaded machine shows late.
        ASSERT_TRUE(QTest::qWaitForWindowActive(details));
        fill(details);
    });
    // The menu opens after the click, and its item is clicked once it shows.
    QTimer::singleShot(0, [&window] {
        QMenu* file = &control<QMenu>(window, "N1");
        // If the menu does not show, nothing is clicked, no dialog comes, and clickDetails()
        // returns false after its wait.
        if (!QTest::qWaitForWindowExposed(file)) return;
        QTest::mouseClick(file, Qt::LeftButton, {},
                          file->actionGeometry(&control<QAction>(window, "NDetails")).center());
    });
    // The menu bar is one widget, so the click is aimed at the middle of the area that the "Файл"
    // title takes up in it.
    QTest::mouseClick(&control<QMenuBar>(window, "MainMenu1"), Qt::LeftButton, {},
                      control<QMenuBar>(window, "MainMenu1")
                          .actionGeometry(control<QMenu>(window, "N1").menuAction())
                          .center());
    // Up to five seconds, during which the menu opens, its item is clicked and `fill` runs.
    return QTest::qWaitFor([&answer] { return answer.answered(); }, 5000);
}

// The window is built but not shown: the menus and their texts have to be complete from
// construction.
TEST_F(DocumentCommandsTest, MenuItems) {
    Sorvel2Session session;
    prompts::testing::ScriptedPrompts prompts;
    TMForm1 window(session, prompts);
    // Compared as pointers and in order, so an item added, removed or moved in the menu fails
    // here.
    ASSERT_EQ(control<QMenu>(window, "N1").actions(),
              (QList<QAction*>{
                  &control<QAction>(window, "N11"), &control<QAction>(window, "N15"),
                  &control<QAction>(window, "N12"), &control<QAction>(window, "NPrint"),
                  &control<QAction>(window, "NExport"), &control<QAction>(window, "NDetails"),
                  &control<QAction>(window, "N13"), &control<QAction>(window, "N14")}));
    ASSERT_EQ(control<QAction>(window, "NPrint").text(), QStringLiteral("Печать..."));
    ASSERT_EQ(control<QAction>(window, "NPrint").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    ASSERT_EQ(control<QAction>(window, "NExport").text(), QStringLiteral("Экспорт отчета..."));
    ASSERT_EQ(control<QAction>(window, "NDetails").text(),
              QStringLiteral("Сведения для отчета..."));
    ASSERT_TRUE(!control<QAction>(window, "NPrint").statusTip().isEmpty() &&
                !control<QAction>(window, "NExport").statusTip().isEmpty() &&
                !control<QAction>(window, "NDetails").statusTip().isEmpty());
    // The details are asked for before any report, at any time.
    ASSERT_TRUE(control<QAction>(window, "NDetails").isEnabled());

    // The help menu has to stand directly to the right of the database menu, wherever the two are
    // in the bar.
    const QList<QAction*> menus = control<QMenuBar>(window, "MainMenu1").actions();
    ASSERT_EQ(menus.indexOf(control<QMenu>(window, "N3").menuAction()),
              menus.indexOf(control<QMenu>(window, "N2").menuAction()) + 1);
    ASSERT_EQ(control<QMenu>(window, "N3").title(), QStringLiteral("Справка"));
    ASSERT_EQ(
        control<QMenu>(window, "N3").actions(),
        (QList<QAction*>{&control<QAction>(window, "NGuide"), &control<QAction>(window, "N31")}));
    ASSERT_EQ(control<QAction>(window, "NGuide").text(), QStringLiteral("Руководство"));
    ASSERT_EQ(control<QAction>(window, "NGuide").shortcut(), QKeySequence(Qt::Key_F1));
    ASSERT_EQ(control<QAction>(window, "N31").text(), QStringLiteral("О программе"));
}

struct DocumentCommandsDocumentCommandsFollowSaveReportCase {
    const char* label;
    QString database;
    bool calculate;
    // The expected state of saving, printing and exporting alike, and with it whether Ctrl+P opens
    // a preview.
    bool enabled;
};

// The last case shows that a calculation alone is not enough: with zero.dat it is run but gives no
// report, so the commands stay disabled.
const DocumentCommandsDocumentCommandsFollowSaveReportCase
    documentCommandsDocumentCommandsFollowSaveReportCases[] = {
        {"no database", QString(), false, false},
        {"database loaded", "db.dat", false, false},
        {"after a report", "db.dat", true, true},
        {"failed first calculation", "zero.dat", true, false},
};

class DocumentCommandsDocumentCommandsFollowSaveReportTest
    : public DocumentCommandsTest,
      public ::testing::WithParamInterface<DocumentCommandsDocumentCommandsFollowSaveReportCase> {};

INSTANTIATE_TEST_SUITE_P(Each, DocumentCommandsDocumentCommandsFollowSaveReportTest,
                         ::testing::ValuesIn(documentCommandsDocumentCommandsFollowSaveReportCases),
                         CaseNamed());

TEST_P(DocumentCommandsDocumentCommandsFollowSaveReportTest, DocumentCommandsFollowSaveReport) {
    const QString& database = GetParam().database;
    const bool calculate = GetParam().calculate;
    const bool enabled = GetParam().enabled;
    writeCatalogue(folder());
    writeDatabaseFile(path("db.dat"), workedExample());
    // Both databases are written in every case; the settings decide which one, if any, the start
    // loads.
    writeDatabaseFile(path("zero.dat"), zeroPdkDatabase());
    if (!database.isEmpty()) writeSettings(folder(), path(database));
    Session& s = start();
    if (calculate) {
        // Holds for zero.dat as well, so a true result means that the case was gone through, not
        // that a report came of it.
        ASSERT_TRUE(runCase(true));
    }
    ASSERT_EQ(control<QAction>(s.window, "N12").isEnabled(), enabled);
    ASSERT_EQ(control<QAction>(s.window, "NPrint").isEnabled(), enabled);
    ASSERT_EQ(control<QAction>(s.window, "NExport").isEnabled(), enabled);
    // Where the command is enabled, the preview is closed without printing.
    if (enabled) s.prompts.printAnswers = {QString()};
    // Pressed in the disabled cases too: the shortcut of a disabled action must do nothing, so no
    // preview is recorded.
    press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(s.prompts.previews.size(), enabled ? 1 : 0);

    // Whatever enables "Сохранить расчет..." enables the document's commands with it.
    control<QAction>(s.window, "N12").setEnabled(true);
    // The two commands follow the save action's enabled state itself. Switching it on by hand
    // therefore has to reach them even where no report exists.
    ASSERT_TRUE(control<QAction>(s.window, "NPrint").isEnabled() &&
                control<QAction>(s.window, "NExport").isEnabled());
    ASSERT_TRUE(control<QAction>(s.window, "N31").isEnabled());
}

TEST_F(DocumentCommandsTest, PrintPreviewOfBundledExample) {
    prepareBundledExample();
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    const ExampleReport expected = bundledExampleReport(s.session.SVar(), s.session.SMR());
    // Checked first, so that a failure to work out the expected report is not mistaken for a wrong
    // report in the window.
    ASSERT_EQ(expected.error, std::string());
    ASSERT_EQ(s.window.reportLines(), expected.lines);

    // The answer to the preview is a file to print into, which lets the printed pages be read back
    // and compared with the document.
    s.prompts.printAnswers = {path("printed.pdf")};
    press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(s.prompts.previews.size(), 1);
    const QPageLayout layout = s.prompts.previews[0].layout;
    ASSERT_EQ(s.prompts.previews[0].title, QStringLiteral("Печать отчета"));
    ASSERT_EQ(layout.pageSize().id(), QPageSize::A4);
    ASSERT_EQ(layout.orientation(), QPageLayout::Portrait);
    ASSERT_EQ(pdfProblem(path("printed.pdf"), shownDocument()), QString());
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
}

namespace {

// A document's words and numbers, with the moments it was made at (which differ by the
// seconds between the two runs) left out.
QStringList withoutMoments(QStringList lines) {
    // Matches a day, month and four-digit year, a space, then hours and minutes. The marker put in
    // its place keeps the line, so a moment missing from one document still shows as a difference.
    static const QRegularExpression moment(
        QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d"));
    // simplified() also evens out the spacing that text extraction leaves, and the lines left
    // empty are dropped afterwards.
    for (QString& line : lines) line = line.replace(moment, QStringLiteral("<время>")).simplified();
    lines.removeAll(QString());
    return lines;
}

QStringList workbookCells(const QString& path) {
    const XlsxBook book = readXlsx(path.toStdString());
    QStringList cells;
    // A workbook that cannot be read gives a single line with the reason, too few for the size
    // check in the test to pass.
    if (!book.error.empty()) return {QString::fromStdString(book.error)};
    // A cell becomes its place and its value: the number 0.5 in row 3, column 2 reads "3:2 0.5".
    // Seventeen significant digits tell any two different doubles apart, so the numbers are
    // compared exactly and not as displayed.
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
TEST_F(DocumentCommandsTest, CommandLineDocumentsSayWhatTheWindowsSay) {
    prepareBundledExample();
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    // Taken in order, one for each trigger below; the file's extension chooses the format.
    s.prompts.saveAnswers = {path("window.pdf"), path("window.odt"), path("window.xlsx")};
    for (int i = 0; i < 3; ++i) control<QAction>(s.window, "NExport").trigger();
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    for (const char* suffix : {"pdf", "odt", "xlsx"}) {
        // The variant and the location are taken from the session, so the command line calculates
        // the very case that the window has just reported.
        const ProgramRun cli =
            runProgram(BuildCli, {"report", path("example.dat").toStdString(), "--variant",
                                  std::to_string(s.session.SVar()), "--location",
                                  std::to_string(s.session.SMR()), "--catalogue",
                                  path("ChItems.itm").toStdString(), "-o",
                                  path("cli.").toStdString() + suffix});
        ASSERT_TRUE(cli.status == 0) << cli.err.c_str();
    }
    const QStringList windowPdf = withoutMoments(pdfTextLines(path("window.pdf")));
    // Two empty results would compare equal, so the window's document must first prove to have
    // been read. The ODT and the workbook are guarded in the same way.
    ASSERT_TRUE(windowPdf.size() > 20);
    ASSERT_EQ(withoutMoments(pdfTextLines(path("cli.pdf"))), windowPdf);
    const QStringList windowOdt =
        withoutMoments(odfParagraphs(zipEntry(path("window.odt"), "content.xml")));
    ASSERT_TRUE(windowOdt.size() > 20);
    ASSERT_EQ(withoutMoments(odfParagraphs(zipEntry(path("cli.odt"), "content.xml"))), windowOdt);
    const QStringList windowCells = withoutMoments(workbookCells(path("window.xlsx")));
    ASSERT_TRUE(windowCells.size() > 20);
    ASSERT_EQ(withoutMoments(workbookCells(path("cli.xlsx"))), windowCells);
}

TEST_F(DocumentCommandsTest, ExportsInEveryFormatHoldTheReportUnwrapped) {
    prepareBundledExample();
    Session& s = start();
    // Narrow enough that the memo has to wrap some of the report's lines; the check after the
    // calculation confirms that it did.
    s.window.resize(420, 400);
    ASSERT_TRUE(runCase(true));
    // The memo wraps the report at its width; the documents never do.
    ASSERT_TRUE(s.window.displayedReportLines().size() > s.window.reportLines().size());

    s.prompts.saveAnswers = {path("report.pdf"), path("report.odt"), path("report.xlsx"),
                             path("report.txt")};
    for (int i = 0; i < 4; ++i) control<QAction>(s.window, "NExport").trigger();
    ASSERT_EQ(s.prompts.saveRequests.size(), 4);
    // PDF comes first in the filter, and it is also the suffix given to a name typed without one.
    const prompts::FileDialogRequest& asked = s.prompts.saveRequests[0];
    ASSERT_EQ(asked.title, QStringLiteral("Экспорт отчета"));
    ASSERT_EQ(asked.filter, QStringLiteral("Документ PDF (*.pdf);;Документ ODF (*.odt);;Книга "
                                           "Excel (*.xlsx);;Текст UTF-8 (*.txt)"));
    ASSERT_EQ(asked.defaultSuffix, QStringLiteral("pdf"));
    ASSERT_EQ(asked.folder, folder());
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    ASSERT_EQ(pdfProblem(path("report.pdf"), shownDocument()), QString());
    ASSERT_EQ(odtProblem(path("report.odt"), shownDocument()), QString());

    // The workbook: every number of the report a number.
    const XlsxBook book = readXlsx(path("report.xlsx").toStdString());
    ASSERT_EQ(QString::fromStdString(book.error), QString());
    QStringList numbers;
    // The input data before the results are the database's, which the memo does not show.
    int resultsRow = 0;
    // Finds the row where the results begin. It stays 0 if the heading is missing, which the
    // assertion below catches before the numbers are gathered.
    for (const XlsxCell& cell : book.sheets.at(0).cells) {
        if (cell.text == document_words::ResultsIntro) resultsRow = cell.row;
    }
    ASSERT_TRUE(resultsRow > 0);
    for (const XlsxCell& cell : book.sheets.at(0).cells) {
        // Only the cells below that heading shown with six decimals are taken, since those are the
        // ones the memo prints in the same form.
        if (cell.number && cell.format == "0.000000" && cell.row > resultsRow) {
            numbers << QString::fromStdString(common::formatFixedSix(cell.value));
        }
    }
    // Without this, a workbook that held its numbers as text would give an empty list and the loop
    // below would check nothing.
    ASSERT_TRUE(numbers.size() > 20);
    // Joined with line breaks, so that the digits at the end of one line and the start of the next
    // cannot pass for one number.
    const QString memo = QString::fromStdString([&] {
        std::string all;
        for (const std::string& line : s.window.reportLines()) all += line + "\n";
        return all;
    }());
    for (const QString& number : numbers) ASSERT_TRUE(memo.contains(number)) << qPrintable(number);

    // The text: the caption, then the report's own lines whole in the documents' spelling, in
    // UTF-8 with LF.
    QString expected = QString::fromStdString(s.window.reportCaption()) + QLatin1Char('\n');
    // The window's lines spell one word "превашает" and the documents "превышает"; the two checks
    // below make sure the expected text has the documents' form.
    for (const std::string& line : documentSpelling(s.window.reportLines())) {
        expected += QString::fromStdString(line) + QLatin1Char('\n');
    }
    ASSERT_TRUE(expected.contains(QStringLiteral("не превышает")));
    ASSERT_FALSE(expected.contains(QStringLiteral("превашает")));
    // Compared as bytes, so a byte order mark, a CR before the LF or a missing last line break
    // would each fail.
    ASSERT_EQ(readBytes(path("report.txt")), expected.toUtf8());
    ASSERT_TRUE(expected.startsWith(QStringLiteral(" Вариант - 1;  Место расположения - ")));
    // Hidden files are listed too, so a temporary file left by any of the four exports would show.
    // The names come sorted without regard to case, which puts "Sorvely.ini" last.
    ASSERT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"ChItems.itm", "example.dat", "report.odt", "report.pdf", "report.txt",
                           "report.xlsx", "Sorvely.ini"}));
}

TEST_F(DocumentCommandsTest, DetailsTypedIntoTheDialogReachTheDocuments) {
    prepareBundledExample();
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    ASSERT_TRUE(clickDetails([](ReportDetailsDialog* dialog) {
        ASSERT_EQ(dialog->windowTitle(), QStringLiteral("Сведения для отчета"));
        ASSERT_TRUE(dialog->organizationEdit->text().isEmpty());
        dialog->organizationEdit->setFocus();
        // The spaces at both ends are typed on purpose: the details and the settings below must
        // hold the name without them.
        typeText(dialog->organizationEdit, QStringLiteral("  ООО «Полигон»  "));
        // From here on Tab moves through the fields in their order, and each one is checked for
        // the focus before it is typed into or passed. The address and the author's position are
        // passed over empty.
        QTest::keyClick(dialog->organizationEdit, Qt::Key_Tab);
        ASSERT_TRUE(dialog->objectEdit->hasFocus());
        typeText(dialog->objectEdit, QStringLiteral("Отвал № 3"));
        QTest::keyClick(dialog->objectEdit, Qt::Key_Tab);
        ASSERT_TRUE(dialog->addressEdit->hasFocus());
        QTest::keyClick(dialog->addressEdit, Qt::Key_Tab);
        ASSERT_TRUE(dialog->authorPositionEdit->hasFocus());
        QTest::keyClick(dialog->authorPositionEdit, Qt::Key_Tab);
        ASSERT_TRUE(dialog->authorEdit->hasFocus());
        typeText(dialog->authorEdit, QStringLiteral("Иванов И. И."));
        // Return in the last field has to accept the dialog, as no button is pressed here.
        QTest::keyClick(dialog->authorEdit, Qt::Key_Return);
    }));
    // The fields not named here are empty, so the comparison also fails if text strayed into the
    // address or the position.
    ASSERT_EQ(s.window.reportDetails(), (ReportDetails{.organization = "ООО «Полигон»",
                                                       .object = "Отвал № 3",
                                                       .author = {.name = "Иванов И. И."}}));
    // Kept in the settings file in a section of its own, beside the default database.
    const QSettings settings(path("Sorvely.ini"), QSettings::IniFormat);
    ASSERT_EQ(settings.value("ReportDetails/Organization").toString(),
              QStringLiteral("ООО «Полигон»"));
    ASSERT_EQ(settings.value("ReportDetails/Author").toString(), QStringLiteral("Иванов И. И."));
    // Writing the details must not disturb what the file already held.
    ASSERT_EQ(settings.value("Location/DataBase").toString(), path("example.dat"));

    s.prompts.saveAnswers = {path("report.pdf")};
    control<QAction>(s.window, "NExport").trigger();
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    QStringList lines;
    // The text read from a PDF can carry extra spaces from the layout, so they are evened out
    // before whole lines are looked for.
    for (const QString& line : pdfTextLines(path("report.pdf"))) lines << line.simplified();
    ASSERT_TRUE(lines.contains(QStringLiteral("Организация: ООО «Полигон»")))
        << qPrintable(lines.join('\n'));
    ASSERT_TRUE(lines.contains(QStringLiteral("Объект: Отвал № 3")));
    ASSERT_TRUE(lines.contains(QStringLiteral("Исполнитель: Иванов И. И.")));
    ASSERT_EQ(pdfProblem(path("report.pdf"), shownDocument()), QString());

    // The next start of the program names them again.
    Session& again = start();
    // The details can have come only from the settings file, as nothing was typed in this run.
    ASSERT_EQ(again.window.reportDetails().organization, std::string("ООО «Полигон»"));
}

TEST_F(DocumentCommandsTest, DetailsDialogCancelledChangesNothing) {
    writeCatalogue(folder());
    Session& s = startWithoutDatabase();
    // Without a settings file the details still reach the documents, and make one.
    ASSERT_TRUE(clickDetails([](ReportDetailsDialog* dialog) {
        // Quotes, a comma and a semicolon have a meaning of their own in an INI file, so this name
        // also tries how the text is carried.
        dialog->objectEdit->setText(QStringLiteral("Карьер \"Север\", уч. 2; [1]"));
        dialog->buttons->button(QDialogButtonBox::Ok)->click();
    }));
    ASSERT_EQ(s.window.reportDetails().object, std::string("Карьер \"Север\", уч. 2; [1]"));
    ASSERT_TRUE(QFileInfo::exists(path("Sorvely.ini")));
    // Taken after the accepted dialog, as the state that the cancelled one has to leave untouched.
    const QByteArray stored = readBytes(path("Sorvely.ini"));
    ASSERT_TRUE(clickDetails([](ReportDetailsDialog* dialog) {
        // The dialog opens filled with the current details, not empty.
        ASSERT_EQ(dialog->objectEdit->text(), QStringLiteral("Карьер \"Север\", уч. 2; [1]"));
        dialog->objectEdit->setText(QStringLiteral("другое"));
        // Escape after a change: the new text must reach neither the window nor the file.
        QTest::keyClick(dialog, Qt::Key_Escape);
    }));
    ASSERT_EQ(s.window.reportDetails().object, std::string("Карьер \"Север\", уч. 2; [1]"));
    ASSERT_EQ(readBytes(path("Sorvely.ini")), stored);
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
}

TEST_F(DocumentCommandsTest, ExportAsksBeforeReplacing) {
    prepareDefaultDatabase(workedExample());
    // Not a PDF, so the contents tell whether the file was replaced.
    writeBytes(path("old.pdf"), "keep me");
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    const QString question = QStringLiteral("Файл\n") + path("old.pdf") +
                             QStringLiteral("\nуже существует. Заменить его?");

    // No: the dialog comes again; cancelling it leaves the file as it was.
    s.prompts.saveAnswers = {path("old.pdf"), QString()};
    // "No" sends the export back to the file dialog, which takes the second answer, an empty name,
    // and so ends it. That makes two save requests but one question.
    s.prompts.yesNoAnswers = {false};
    control<QAction>(s.window, "NExport").trigger();
    ASSERT_EQ(s.prompts.questions, QStringList{question});
    ASSERT_EQ(s.prompts.saveRequests.size(), 2);
    ASSERT_EQ(readBytes(path("old.pdf")), QByteArray("keep me"));

    s.prompts.saveAnswers = {path("old.pdf")};
    s.prompts.yesNoAnswers = {true};
    control<QAction>(s.window, "NExport").trigger();
    // The count includes the question from the first round, as the records are not cleared in
    // between.
    ASSERT_EQ(s.prompts.questions.size(), 2);
    ASSERT_TRUE(readBytes(path("old.pdf")).startsWith("%PDF-"));
    ASSERT_EQ(pdfProblem(path("old.pdf"), shownDocument()), QString());
    ASSERT_EQ(s.prompts.unexpected, QStringList());
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
}

struct DocumentCommandsExportsThroughLinksWriteTheirFileCase {
    const char* label;
    QString suffix;
    bool symbolic;
};

// Four formats, each through both kinds of link, since one format may be written in a different
// way from another.
const DocumentCommandsExportsThroughLinksWriteTheirFileCase
    documentCommandsExportsThroughLinksWriteTheirFileCases[] = {
        {"pdf, symbolic link", "pdf", true},   {"pdf, hard link", "pdf", false},
        {"odt, symbolic link", "odt", true},   {"odt, hard link", "odt", false},
        {"xlsx, symbolic link", "xlsx", true}, {"xlsx, hard link", "xlsx", false},
        {"txt, symbolic link", "txt", true},   {"txt, hard link", "txt", false},
};

class DocumentCommandsExportsThroughLinksWriteTheirFileTest
    : public DocumentCommandsTest,
      public ::testing::WithParamInterface<DocumentCommandsExportsThroughLinksWriteTheirFileCase> {
};

INSTANTIATE_TEST_SUITE_P(
    Each, DocumentCommandsExportsThroughLinksWriteTheirFileTest,
    ::testing::ValuesIn(documentCommandsExportsThroughLinksWriteTheirFileCases), CaseNamed());

// Replacing an export that is a link writes the file it leads to, and the link stays.
TEST_P(DocumentCommandsExportsThroughLinksWriteTheirFileTest, ExportsThroughLinksWriteTheirFile) {
    const QString& suffix = GetParam().suffix;
    const bool symbolic = GetParam().symbolic;
    prepareDefaultDatabase(workedExample());
    QDir(folder()).mkdir(QStringLiteral("kept"));
    // The file lies in a folder of its own and the link outside it, so anything left behind while
    // writing can be told apart by its folder.
    const QString file = path("kept/report." + suffix);
    const QString link = path("report." + suffix);
    writeBytes(file, "keep me");
    if (symbolic) {
        std::filesystem::create_symlink(file.toStdString(), link.toStdString());
    } else {
        std::filesystem::create_hard_link(file.toStdString(), link.toStdString());
    }
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    s.prompts.saveAnswers = {link};
    s.prompts.yesNoAnswers = {true};
    control<QAction>(s.window, "NExport").trigger();
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    ASSERT_EQ(s.prompts.questions.size(), 1);
    // A writer that put a new file in the link's place would leave "keep me" here. The size check
    // below also rules out a file merely emptied or cut short.
    ASSERT_TRUE(readBytes(file) != QByteArray("keep me"));
    ASSERT_TRUE(readBytes(file).size() > 100);
    // For a hard link this shows that both names still lead to the same contents, which a file
    // swapped in under one of the names would break.
    ASSERT_EQ(readBytes(link), readBytes(file));
    // The symbolic link must still be one, and the hard link must not have turned into one.
    ASSERT_EQ(std::filesystem::is_symlink(link.toStdString()), symbolic);
    // Nothing but the report may remain beside the target, hidden files included.
    ASSERT_EQ(QDir(path("kept")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"report." + suffix});
}

TEST_F(DocumentCommandsTest, ExportRefusesUnknownExtension) {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    // Two names are refused, one for its extension and one for having none. Each refusal brings
    // the dialog back, and the empty third answer ends it, which gives three requests and two
    // messages.
    s.prompts.saveAnswers = {path("report.csv"), path("report"), QString()};
    control<QAction>(s.window, "NExport").trigger();
    ASSERT_EQ(s.prompts.saveRequests.size(), 3);
    ASSERT_EQ(s.prompts.messages.size(), 2);
    QStringList wrong;
    for (const QString& name : {QStringLiteral("report.csv"), QStringLiteral("report")}) {
        // The messages come in the order of the answers: "report.csv" is the first and "report"
        // the second.
        const QString text = s.prompts.messages[name == "report" ? 1 : 0].text;
        for (const char* suffix : {".pdf", ".odt", ".xlsx", ".txt"}) {
            // The line break after the path matters: without it "report" would also be found in
            // the message about "report.csv". Each message has to list all four extensions as
            // well.
            if (!text.contains(path(name) + QLatin1Char('\n')) || !text.contains(suffix)) {
                wrong << text;
            }
        }
    }
    ASSERT_EQ(wrong, QStringList());
    ASSERT_TRUE(!QFileInfo::exists(path("report.csv")) && !QFileInfo::exists(path("report")));
}

TEST_F(DocumentCommandsTest, FailedExportNamesFileAndReason) {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    for (const QString& name :
         {QStringLiteral("отчет.odt"), QStringLiteral("отчет.xlsx"), QStringLiteral("отчет.txt")}) {
        const QString target = path("нет такой папки/") + name;
        // Cleared in each round, so that the count below covers this export alone.
        s.prompts.messages.clear();
        s.prompts.saveAnswers = {target};
        control<QAction>(s.window, "NExport").trigger();
        ASSERT_EQ(s.prompts.messages.size(), 1);
        ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
        const QString text = s.prompts.messages[0].text;
        // The message has to say what failed, for which file and why; here the reason is that the
        // folder does not exist.
        ASSERT_TRUE(text.startsWith(QStringLiteral("ОШИБКА !\nОтчет не экспортирован.")) &&
                    text.contains(target) && text.contains(QStringLiteral("папка не существует")))
            << qPrintable(text);
    }
    // Folders are listed too: a failed export must neither create the missing one nor leave a
    // partial file.
    ASSERT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"ChItems.itm", "db.dat", "Sorvely.ini"}));
}

TEST_F(DocumentCommandsTest, FailedPrintNamesTheFile) {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    s.prompts.printAnswers = {path("нет такой папки/печать.pdf")};
    press(Qt::Key_P, Qt::ControlModifier);
    // The preview comes up as usual; the failure shows only when the pages are written, and it is
    // reported once.
    ASSERT_EQ(s.prompts.previews.size(), 1);
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    const QString text = s.prompts.messages[0].text;
    ASSERT_TRUE(text.startsWith(QStringLiteral("ОШИБКА !\nОтчет не напечатан")) &&
                text.contains(path("нет такой папки/печать.pdf")))
        << qPrintable(text);
}

TEST_F(DocumentCommandsTest, DocumentNamesTheReportedCase) {
    prepareDefaultDatabase(workedExample());
    writeDatabaseFile(path("other.dat"), otherDatabase());
    // The document gives its moment to the minute, so the time read back can be up to 59 seconds
    // earlier than the real one. A minute's margin keeps a report made at 12:30:45 and read as
    // 12:30:00 inside the range.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    const QDateTime after = QDateTime::currentDateTime().addSecs(60);
    // Copied before the other database is loaded, for the comparison after the export.
    const std::vector<std::string> reported = s.window.reportLines();

    // Loading another database leaves the report, and its documents, as they were.
    s.prompts.openAnswers = {path("other.dat")};
    press(Qt::Key_F3);
    // Makes sure the other database really was loaded, or the checks below would prove nothing.
    ASSERT_EQ(QString::fromStdString(s.session.DbFileName()), path("other.dat"));
    s.prompts.saveAnswers = {path("report.odt")};
    control<QAction>(s.window, "NExport").trigger();
    ASSERT_EQ(s.prompts.saveRequests.last().folder, folder());
    ASSERT_EQ(s.window.reportLines(), reported);
    const QStringList paragraphs = odfParagraphs(zipEntry(path("report.odt"), "content.xml"));
    // After the first paragraph, labels and values take turns: 1 to 6 name the database, the
    // variant and the location, and 8 holds the moment. They still name db.dat, though other.dat
    // is now open.
    ASSERT_EQ(paragraphs.mid(1, 6), (QStringList{"База данных:", "db.dat", "Вариант:", "1",
                                                 "Место расположения:", "Полигон 1"}));
    const QDateTime when = QDateTime::fromString(paragraphs.at(8), "dd.MM.yyyy HH:mm");
    ASSERT_TRUE(when >= before && when <= after) << qPrintable(paragraphs.at(8));
    // In an ODT file the page headers and footers are kept in styles.xml and not in content.xml,
    // so the case named on the pages is looked for there.
    const QString styles = QString::fromUtf8(zipEntry(path("report.odt"), "styles.xml"));
    ASSERT_TRUE(
        styles.contains(QStringLiteral("db.dat, вариант 1, место расположения «Полигон 1»")));
}

TEST_F(DocumentCommandsTest, AboutNamesProgramVersionPurposeAndQt) {
    writeCatalogue(folder());
    Session& s = startWithoutDatabase();
    // The window has no database and no report at this point; the item must work all the same.
    ASSERT_TRUE(control<QAction>(s.window, "N31").isEnabled());
    control<QAction>(s.window, "N31").trigger();
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Information);
    const QString text = s.prompts.messages[0].text;
    // The missing parts are gathered rather than asserted one by one, so that a failure lists them
    // together.
    QStringList missing;
    // qVersion() gives the version of Qt the program is running with, which can differ from the
    // one it was built against.
    for (const QString& part : {QStringLiteral("Sorvel2"), QStringLiteral(SORVEL_VERSION),
                                QStringLiteral("допустимого объема размещения отходов"),
                                QStringLiteral("Qt ") + QString::fromLatin1(qVersion())}) {
        if (!text.contains(part)) missing << part;
    }
    ASSERT_EQ(missing, QStringList());
}
