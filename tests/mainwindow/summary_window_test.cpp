// Sorvel2: "Сводка по всем вариантам..." driven through the main window with keys and clicks.
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>
#include <filesystem>
#include <map>

#include "common/number_text.h"
#include "sorvel2/assessment/assessment.h"
#include "sorvel2/assessment/report_text.h"
#include "sorvel2/assessment/wrap_lines.h"
#include "sorvel2/summary/background_work.h"
#include "sorvel2/summary/summary_chart.h"
#include "sorvel2/summary/summary_model.h"
#include "sorvel2/summary/summary_window.h"
#include "tests/common/desktop/menu_testing.h"
#include "tests/documents/xlsx_reader.h"
#include "tests/mainwindow/test_data.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/qtest_main/qtest_classes.h"
#include "tests/support/example_databases.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

QString pdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QStringList csvLines(const QString& path) {
    QString text = QString::fromUtf8(readBytes(path));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

class TestSummaryWindow : public WindowFixture {
    Q_OBJECT

  private slots:
    void sortFilterAndEnterShowTheCase();
    void doubleClickShowsTheCase();
    void failedCasesShowTheirReasonInTheirRows();
    void commandFollowsCalculate();
    void loadingAnotherDatabaseClosesTheSummary();
    void csvAsksBeforeReplacing_data();
    void csvAsksBeforeReplacing();
    void exportToMissingFolderNamesTheFile();
    void pdfAndPrintoutHoldTheShownRows();
    void chartFiles();
    void exportsThroughLinksWriteTheirFile_data();
    void exportsThroughLinksWriteTheirFile();
    void workbookHoldsTheShownRowsAsNumbers();
    void chartOfAnOutlierReadsInTheUsersNumbersAndTellsItsBars();
    void printoutOfThousandsOfRowsIsConfirmed();
    void backgroundWorkStopsOnCancel();
    void exportNamedAsAnotherFormatIsAskedAgain();
    void cancelledExportsLeaveNoFile_data();
    void cancelledExportsLeaveNoFile();
    void f10OpensTheFileMenu();
    void exportsOpenWhereTheMainWindowsExportsGo();

  private:
    SummaryWindow* openSummary();
    void clickRow(SummaryWindow* summary, int row, bool twice = false);
    // The report "Расчет" shows for the case, wrapped as the memo wraps it.
    QStringList expectedReport(int variant, int location) const;
};

SummaryWindow* TestSummaryWindow::openSummary() {
    press(Qt::Key_F6);
    SummaryWindow* summary = s_->window.summary;
    if (!summary || !QTest::qWaitForWindowExposed(summary)) return nullptr;
    // Every sort, filter and reset the window makes from here on is checked as it happens.
    if (!summary->model->findChild<QAbstractItemModelTester*>()) {
        new QAbstractItemModelTester(
            summary->model, QAbstractItemModelTester::FailureReportingMode::Fatal, summary->model);
    }
    return summary;
}

void TestSummaryWindow::clickRow(SummaryWindow* summary, int row, bool twice) {
    const QPoint at = summary->table->visualRect(summary->model->index(row, 1)).center();
    QTest::mouseClick(summary->table->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(summary->table->viewport(), Qt::LeftButton, {}, at);
}

QStringList TestSummaryWindow::expectedReport(int variant, int location) const {
    const DbArrays& ar = s_->session.Ar();
    Result<AssessmentResults> results = Calculate(ar, variant, location, s_->session.ChCatalogue());
    Result<Report> report = buildReport(ar, s_->session.ChCatalogue(), variant, location, *results);
    QStringList lines;
    for (const std::string& line : wrapLines(report->lines, s_->window.memoColumns())) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

void TestSummaryWindow::sortFilterAndEnterShowTheCase() {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    QCOMPARE(summary->model->rowCount(), 16);

    // Sort by the reserve with a click on its column head.
    QHeaderView* header = summary->table->horizontalHeader();
    const int reserve = static_cast<int>(SummaryColumn::Reserve);
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(reserve) + header->sectionSize(reserve) / 2,
               header->height() / 2));
    QCOMPARE(header->sortIndicatorSection(), reserve);

    // The verdict filter: "все", then the three verdicts; the third is "above the limit".
    summary->verdictFilter->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(summary->verdictFilter, Qt::Key_Down);
    QCOMPARE(summary->verdictFilter->currentText(),
             QString::fromUtf8(verdictText(Verdict::Above).data()));
    const int shown = summary->model->rowCount();
    QVERIFY(shown >= 2);
    double previous = -1e300;
    for (int r = 0; r < shown; ++r) {
        QCOMPARE(summary->model->rowAt(r).verdict, Verdict::Above);
        const double value = reserveOf(summary->model->rowAt(r));
        QVERIFY(value >= previous);
        previous = value;
    }

    clickRow(summary, 1);
    const SummaryRow chosen = summary->model->rowAt(1);
    QCOMPARE(summary->chart->variant(), chosen.variant);
    QTest::keyClick(summary->table, Qt::Key_Return);

    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QCOMPARE(s.session.SVar(), chosen.variant);
    QCOMPARE(s.session.SMR(), static_cast<int>(chosen.location));
    QCOMPARE(s.window.CName1->text(),
             QString::fromStdString(
                 reportCaption(chosen.variant, s.session.Ar().MestoR[chosen.location - 1u])));
    QCOMPARE(memoLines(), expectedReport(chosen.variant, chosen.location));
    QVERIFY(memoLines().join(QLatin1Char(' ')).contains(QStringLiteral("производства превышает")));
    QCOMPARE(menu(), (MenuState{true, true, true}));
}

void TestSummaryWindow::doubleClickShowsTheCase() {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    clickRow(summary, 5, true);  // variant 2, location 2
    QCOMPARE(s.session.SVar(), 2);
    QCOMPARE(s.session.SMR(), 2);
    QCOMPARE(memoLines(), expectedReport(2, 2));
    QVERIFY(s.window.N12->isEnabled());
}

void TestSummaryWindow::failedCasesShowTheirReasonInTheirRows() {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    QVERIFY(runCase(true));
    const QStringList before = memoLines();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    QCOMPARE(s.prompts.messageTexts(), QStringList());  // no box per failed case
    const int verdict = static_cast<int>(SummaryColumn::Verdict);
    const QString equalYears = summary->model->index(2, verdict).data().toString();
    QVERIFY2(equalYears.startsWith(QStringLiteral("расчет не выполнен: ")) &&
                 equalYears.contains(QStringLiteral("совпадают")),
             qPrintable(equalYears));
    QVERIFY(summary->model->index(8, verdict).data().toString().contains(QStringLiteral("равен")));

    // Opening a failed case ends as "Расчет" would: one error, the report as it was.
    clickRow(summary, 2);
    QTest::keyClick(summary->table, Qt::Key_Enter);
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    QVERIFY(s.prompts.messages[0].text.contains(QStringLiteral("совпадают")));
    QCOMPARE(memoLines(), before);
}

void TestSummaryWindow::commandFollowsCalculate() {
    writeCatalogue(folder());
    writeDatabaseFile(path("db.dat"), summaryDatabase());
    Session& s = start();
    QCOMPARE(desktop::testing::shownCaption(s.window.N15),
             QStringLiteral("Сводка по всем вариантам..."));
    QCOMPARE(s.window.N1->actions().indexOf(s.window.N15),
             s.window.N1->actions().indexOf(s.window.N11) + 1);
    QVERIFY(!s.window.N11->isEnabled());
    QVERIFY(!s.window.N15->isEnabled());
    press(Qt::Key_F6);
    QVERIFY(!s.window.summary);
    s.prompts.openAnswers << path("db.dat");
    s.window.N23Click();
    QVERIFY(s.window.N15->isEnabled());
    QVERIFY(openSummary());
}

void TestSummaryWindow::loadingAnotherDatabaseClosesTheSummary() {
    prepareDefaultDatabase(summaryDatabase());
    writeDatabaseFile(path("other.dat"), otherDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    s.prompts.openAnswers << path("other.dat");
    s.window.N23Click();
    QVERIFY(!summary->isVisible());
    // Its cases are gone with it: the next opening shows the new database's.
    summary = openSummary();
    QVERIFY(summary);
    QCOMPARE(summary->model->rowCount(), otherDatabase().NVar * otherDatabase().NMR);
}

void TestSummaryWindow::csvAsksBeforeReplacing_data() {
    addFlagRows("excel", {{"plain", false}, {"Russian spreadsheet", true}});
}

void TestSummaryWindow::csvAsksBeforeReplacing() {
    QFETCH(bool, excel);
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    summary->locationFilter->setCurrentIndex(2);  // location 2 only
    writeBytes(path("t.csv"), "old");
    s.prompts.saveAnswers << path("t.csv") << path("t.csv");
    s.prompts.yesNoAnswers << false << true;
    (excel ? summary->actionCsvExcel : summary->actionCsv)->trigger();
    QCOMPARE(s.prompts.questions.size(), 2);
    QVERIFY(s.prompts.questions[0].contains(path("t.csv")));
    QCOMPARE(s.prompts.unexpected, QStringList());
    const QStringList lines = csvLines(path("t.csv"));
    QCOMPARE(lines.size(), 1 + 4);
    QCOMPARE(readBytes(path("t.csv")).startsWith("\xEF\xBB\xBF"), excel);
    const QString sep = excel ? QStringLiteral(";") : QStringLiteral(",");
    QVERIFY(lines[0].startsWith(QStringLiteral("Вариант") + sep));
    QStringList wrongRows;
    for (int r = 1; r < lines.size(); ++r) {
        if (!lines[r].startsWith(QString::number(r) + sep + QStringLiteral("2") + sep +
                                 QStringLiteral("\"Карьер \"\"Север\"\", уч. 2\""))) {
            wrongRows << lines[r];
        }
    }
    QCOMPARE(wrongRows, QStringList());
    QVERIFY(lines[1].contains(excel ? QStringLiteral("0,000000") : QStringLiteral("0.000000")));
    QCOMPARE(QDir(folder()).entryList({QStringLiteral("*.csv*")}, QDir::Files).size(), 1);
}

void TestSummaryWindow::exportToMissingFolderNamesTheFile() {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    const QString target = path("missing/t.csv");
    s.prompts.saveAnswers << target;
    summary->actionCsv->trigger();
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    QVERIFY2(s.prompts.messages[0].text.contains(target), qPrintable(s.prompts.messages[0].text));
    QVERIFY(!QFileInfo::exists(target));
}

void TestSummaryWindow::pdfAndPrintoutHoldTheShownRows() {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    summary->verdictFilter->setCurrentIndex(1);  // below the limit
    const int shown = summary->model->rowCount();
    QVERIFY(shown >= 2);
    s.prompts.saveAnswers << path("t.pdf");
    summary->actionPdf->trigger();
    s.prompts.printAnswers << path("printed.pdf");
    summary->actionPrint->trigger();
    QCOMPARE(s.prompts.unexpected, QStringList());
    // The print preview, as the report's, opens on the pages the table is painted on.
    QCOMPARE(s.prompts.prints.size(), 0);
    QCOMPARE(s.prompts.previews.size(), 1);
    QCOMPARE(s.prompts.previews[0].layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(s.prompts.previews[0].title, summary->windowTitle());
    QCOMPARE(s.prompts.messageTexts(), QStringList());

    const QString exported = pdfText(path("t.pdf"));
    const QString title =
        QStringLiteral(
            "Сводка: оценка «не превышает допустимый объем размещения»; показано %1 из "
            "16 случаев")
            .arg(shown);
    QVERIFY2(exported.simplified().contains(title), qPrintable(exported));
    QVERIFY(exported.contains(QStringLiteral("db.dat, Сводка: оценка")));
    QVERIFY(exported.contains(QStringLiteral("Запас,")) &&
            exported.contains(QStringLiteral("т/год")));
    QVERIFY(exported.contains(QStringLiteral("Страница 1 из 1")));
    int from = 0;
    for (int r = 0; r < shown; ++r) {
        const QString mObsh = summary->model->text(r, SummaryColumn::MRazm);
        const int at = exported.indexOf(mObsh, from);
        QVERIFY2(at > from,
                 qPrintable(
                     QStringLiteral("row %1 (%2) missing or out of order").arg(r + 1).arg(mObsh)));
        from = at;
    }
    // The printout is the same pages.
    QCOMPARE(pdfText(path("printed.pdf")), exported);
}

void TestSummaryWindow::exportsThroughLinksWriteTheirFile_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("symbolic");
    for (const char* suffix : {"csv", "xlsx", "pdf", "png", "svg"}) {
        QTest::addRow("%s, symbolic link", suffix) << QString::fromLatin1(suffix) << true;
        QTest::addRow("%s, hard link", suffix) << QString::fromLatin1(suffix) << false;
    }
}

// Replacing an export that is a link writes the file it leads to, and the link stays.
void TestSummaryWindow::exportsThroughLinksWriteTheirFile() {
    QFETCH(QString, suffix);
    QFETCH(bool, symbolic);
    prepareDefaultDatabase(summaryDatabase());
    QDir(folder()).mkdir(QStringLiteral("kept"));
    const QString file = path("kept/summary." + suffix);
    const QString link = path("summary." + suffix);
    writeBytes(file, "keep me");
    if (symbolic) {
        std::filesystem::create_symlink(file.toStdString(), link.toStdString());
    } else {
        std::filesystem::create_hard_link(file.toStdString(), link.toStdString());
    }
    Session& s = start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    clickRow(summary, 4);  // a variant for the chart
    s.prompts.saveAnswers << link;
    s.prompts.yesNoAnswers << true;
    const std::map<QString, QAction*> actions = {{"csv", summary->actionCsv},
                                                 {"xlsx", summary->actionXlsx},
                                                 {"pdf", summary->actionPdf},
                                                 {"png", summary->actionPng},
                                                 {"svg", summary->actionSvg}};
    actions.at(suffix)->trigger();
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QCOMPARE(s.prompts.unexpected, QStringList());
    QVERIFY(readBytes(file).size() > 100);
    QCOMPARE(readBytes(link), readBytes(file));
    QCOMPARE(std::filesystem::is_symlink(link.toStdString()), symbolic);
    QCOMPARE(QDir(path("kept")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"summary." + suffix});
}

void TestSummaryWindow::chartFiles() {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    clickRow(summary, 4);  // variant 2
    QCOMPARE(summary->chart->variant(), 2);
    s.prompts.saveAnswers << path("c.png") << path("c.svg");
    summary->actionPng->trigger();
    summary->actionSvg->trigger();
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    const QImage png(path("c.png"));
    QCOMPARE(png.size(), QSize(1200, 600));
    QFile svgFile(path("c.svg"));
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&svgFile);
    QStringList texts;
    bool root = false;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement) continue;
        if (!root) root = svg.name() == QLatin1String("svg");
        if (svg.name() == QLatin1String("text"))
            texts << svg.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QVERIFY(root);
    QVERIFY2(texts.join(' ').contains(QStringLiteral("Вариант 2")), qPrintable(texts.join('|')));
}

void TestSummaryWindow::workbookHoldsTheShownRowsAsNumbers() {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    summary->locationFilter->setCurrentIndex(1);  // the first location in every variant
    summary->table->sortByColumn(static_cast<int>(SummaryColumn::MObsh), Qt::DescendingOrder);
    const int shown = summary->model->rowCount();
    QCOMPARE(shown, 4);
    s.prompts.saveAnswers << path("t.xlsx");
    summary->actionXlsx->trigger();
    QCOMPARE(s.prompts.unexpected, QStringList());
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QCOMPARE(s.prompts.saveRequests.last().filter, QStringLiteral("Книга Excel (*.xlsx)"));

    const XlsxBook book = readXlsx(path("t.xlsx").toStdString());
    QCOMPARE(QString::fromStdString(book.error), QString());
    QCOMPARE(book.sheets.size(), std::size_t(2));
    const XlsxSheet& cases = book.sheets[0];
    QCOMPARE(cases.freeze, std::string("A2"));
    QCOMPARE(cases.filter, std::string("A1:I5"));
    for (int r = 0; r < shown; ++r) {
        const SummaryRow& row = summary->model->rowAt(r);
        const XlsxCell* variant = cases.at(r + 2, 1);
        const XlsxCell* verdict = cases.at(r + 2, 8);
        QVERIFY(variant && verdict && variant->number);
        QCOMPARE(static_cast<int>(variant->value), row.variant);
        QCOMPARE(verdict->text, std::string(verdictText(row.verdict)));
        if (row.verdict == Verdict::Failed) continue;
        const XlsxCell* mObsh = cases.at(r + 2, 4);
        QVERIFY(mObsh && mObsh->number);
        QCOMPARE(common::formatFixedSix(mObsh->value), common::formatFixedSix(row.MObsh));
    }
    QCOMPARE(QDir(folder()).entryList({QStringLiteral(".t.xlsx*")}, QDir::Hidden | QDir::Files),
             QStringList());
}

void TestSummaryWindow::chartOfAnOutlierReadsInTheUsersNumbersAndTellsItsBars() {
    DbArrays ar = summaryDatabase();
    ar.MObr[1] = 2'000'020;  // location 2: МОбщ 2,000,000 t, ten thousand times the others'
    prepareDefaultDatabase(ar);
    Session& s = start();
    QLocale::setDefault(QLocale(QLocale::Russian));
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    QVERIFY(!summary->chart->logarithmic());
    summary->logScale->setFocus();
    QTest::keyClick(summary->logScale, Qt::Key_Space);
    QVERIFY(summary->chart->logarithmic());

    s.prompts.saveAnswers << path("c.svg");
    summary->actionSvg->trigger();
    QFile svgFile(path("c.svg"));
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(svgFile.readAll());
    QVERIFY2(svg.contains(QStringLiteral("логарифмическая шкала")), "the title names the scale");
    QVERIFY2(svg.contains(QStringLiteral("1\u00a0000\u00a0000")), "a grouped axis label");
    QVERIFY2(!svg.contains(QStringLiteral("e+0")), "an axis label in exponent form");
    // The axis starts a decade below the smallest value, so that its bar is no stub.
    double smallest = 0;
    for (int r = 0; r < summary->model->rowCount(); ++r) {
        const SummaryRow& row = summary->model->rowAt(r);
        if (row.variant != 1 || row.verdict == Verdict::Failed) continue;
        for (const double value : {row.MObsh, row.MRazm}) {
            if (value > 0 && (smallest == 0 || value < smallest)) smallest = value;
        }
    }
    QVERIFY(smallest > 0);
    const int bottom = static_cast<int>(std::floor(std::log10(smallest))) - 1;
    const QString bottomLabel =
        QLocale().toString(std::pow(10.0, bottom), 'f', std::max(0, -bottom));
    QVERIFY2(
        svg.contains(QStringLiteral(">%1</text>").arg(bottomLabel)),
        qPrintable(QStringLiteral("no axis label %1 below %2").arg(bottomLabel).arg(smallest)));

    // Each bar tells its location and values.
    const QRectF area(summary->chart->rect());
    QString tip;
    for (qreal x = area.left(); x < area.right() && !tip.contains(QStringLiteral("2. ")); x += 2) {
        tip = summary->chart->toolTipAt(QPointF(x, area.bottom() - 40));
    }
    QLocale::setDefault(QLocale::c());
    QVERIFY2(tip.contains(QStringLiteral("Мобщ: 2\u00a0000")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("Мразм: ")), qPrintable(tip));
}

void TestSummaryWindow::printoutOfThousandsOfRowsIsConfirmed() {
    DbArrays ar = summaryDatabase();
    ar.NVar = 1300;  // 5,200 cases; the new variants' zero ПДК fails them all alike
    SetLengthAr(ar);
    ar.ChNum = {16, 82};
    prepareDefaultDatabase(ar);
    Session& s = start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    QCOMPARE(summary->model->rowCount(), 5200);
    s.prompts.yesNoAnswers << false;
    summary->actionPdf->trigger();
    QCOMPARE(s.prompts.questions.size(), 1);
    QVERIFY2(s.prompts.questions[0].contains(QStringLiteral("5200 строк")),
             qPrintable(s.prompts.questions[0]));
    QVERIFY(s.prompts.saveRequests.isEmpty());
    s.prompts.yesNoAnswers << true;
    s.prompts.saveAnswers << path("t.pdf");
    summary->actionPdf->trigger();
    QCOMPARE(s.prompts.unexpected, QStringList());
    const QString text = pdfText(path("t.pdf"));
    const qsizetype pages = text.count(QLatin1Char('\f'));  // pdftotext ends each page so
    QVERIFY(pages > 100);
    QVERIFY(text.contains(QStringLiteral("Страница %1 из %1").arg(pages)));
}

void TestSummaryWindow::backgroundWorkStopsOnCancel() {
    QWidget parent;
    ModalAnswer answer([](QDialog* dialog) {
        auto* progress = qobject_cast<QProgressDialog*>(dialog);
        QVERIFY(progress);
        QPushButton* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    // Work that would run for a minute unless told to stop.
    const bool stopped = runInBackground<bool>(&parent, QStringLiteral("Работа..."),
                                               [](const WorkProgress& progress) {
                                                   QElapsedTimer clock;
                                                   clock.start();
                                                   while (clock.elapsed() < 60000) {
                                                       if (!progress(1, 2)) return true;
                                                       QThread::msleep(2);
                                                   }
                                                   return false;
                                               });
    QVERIFY(answer.answered());
    QVERIFY(stopped);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// A name whose extension says another format is refused, never written as something else.
void TestSummaryWindow::exportNamedAsAnotherFormatIsAskedAgain() {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    s.prompts.saveAnswers << path("sum.pdf") << path("sum") << path("sum.xlsx");
    summary->actionXlsx->trigger();
    QCOMPARE(s.prompts.unexpected, QStringList());
    QCOMPARE(s.prompts.messageTexts(),
             (QStringList{"Файл «sum.pdf»: этот документ не записывается как PDF; укажите .xlsx.",
                          "Файл «sum»: нет расширения; укажите .xlsx."}));
    QCOMPARE(QDir(folder()).entryList({QStringLiteral("sum*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("sum.xlsx")});
    QCOMPARE(QString::fromStdString(readXlsx(path("sum.xlsx").toStdString()).error), QString());

    s.prompts.messages.clear();
    s.prompts.saveAnswers << path("sum.xlsx") << QString();
    summary->actionCsv->trigger();
    QCOMPARE(s.prompts.messageTexts().size(), 1);
    QVERIFY2(s.prompts.messageTexts()[0].startsWith(QStringLiteral(
                 "Файл «sum.xlsx»: этот документ не записывается как Excel (.xlsx)")),
             qPrintable(s.prompts.messageTexts()[0]));
}

void TestSummaryWindow::cancelledExportsLeaveNoFile_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("PDF of 5,200 rows") << QStringLiteral("t.pdf");
    QTest::newRow("workbook of 240,000 rows") << QStringLiteral("t.xlsx");
}

// Long work shows its progress with «Отмена»; cancelled, it leaves neither the file nor a
// temporary one, and says nothing more.
void TestSummaryWindow::cancelledExportsLeaveNoFile() {
    QFETCH(QString, file);
    const bool pdf = file.endsWith(QStringLiteral(".pdf"));
    DbArrays ar = summaryDatabase();
    ar.NVar = pdf ? 1300 : 60000;  // 5,200 or 240,000 cases, failing alike on zero ПДК
    SetLengthAr(ar);
    ar.ChNum = {16, 82};
    prepareDefaultDatabase(ar);
    Session& s = start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    s.prompts.yesNoAnswers << true;  // the large printout's question
    s.prompts.saveAnswers << path(file.toUtf8().constData());
    QString label;
    ModalAnswer answer(
        [&label](QDialog* dialog) {
            auto* progress = qobject_cast<QProgressDialog*>(dialog);
            QVERIFY(progress);
            label = progress->labelText();
            QPushButton* cancel = progress->findChild<QPushButton*>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        },
        30000);
    (pdf ? summary->actionPdf : summary->actionXlsx)->trigger();
    QVERIFY(answer.answered());
    QVERIFY2(!label.isEmpty(), "no progress was shown");
    QCOMPARE(s.prompts.unexpected, QStringList());
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QCOMPARE(QDir(folder()).entryList({QStringLiteral("*t.*")}, QDir::Files | QDir::Hidden),
             QStringList());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestSummaryWindow::f10OpensTheFileMenu() {
    prepareDefaultDatabase(summaryDatabase());
    start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    QVERIFY(QTest::qWaitForWindowActive(summary));
    QMenu* file = summary->menuBar->actions().constFirst()->menu();
    QCOMPARE(file->menuAction()->text(), QStringLiteral("&Файл"));
    QTest::keyClick(summary, Qt::Key_F10);
    QTRY_COMPARE(QApplication::activePopupWidget(), file);
    file->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // Every item has a letter of its own.
    QSet<QChar> letters;
    for (const QAction* item : file->actions()) {
        if (item->isSeparator()) continue;
        const qsizetype at = item->text().indexOf(u'&');
        QVERIFY2(at >= 0, qPrintable(item->text()));
        letters.insert(item->text().at(at + 1).toLower());
    }
    QCOMPARE(letters.size(), file->actions().size() - 2);  // two separators
}

// Beside the database at first, then in the folder the last export went to, which the main
// window's exports share.
void TestSummaryWindow::exportsOpenWhereTheMainWindowsExportsGo() {
    prepareDefaultDatabase(summaryDatabase());
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("выгрузки")));
    Session& s = start();
    SummaryWindow* summary = openSummary();
    QVERIFY(summary);
    s.prompts.saveAnswers = {path("выгрузки/сводка.csv")};
    summary->actionCsv->trigger();
    QCOMPARE(s.prompts.saveRequests.last().folder, folder());
    QVERIFY(QFileInfo::exists(path("выгрузки/сводка.csv")));
    s.prompts.saveAnswers = {QString()};
    summary->actionXlsx->trigger();
    QCOMPARE(s.prompts.saveRequests.last().folder, path("выгрузки"));
    summary->close();
    QVERIFY(runCase(true));
    s.prompts.saveAnswers = {QString()};
    s.window.NExport->trigger();
    QCOMPARE(s.prompts.saveRequests.last().folder, path("выгрузки"));
}

QTEST_CLASS(TestSummaryWindow);
#include "summary_window_test.moc"
