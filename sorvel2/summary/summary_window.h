#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "common/documents/document_format.h"
#include "common/prompts/user_prompts.h"
#include "sorvel2/assessment/csv_text.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"
#include "sorvel2/documents/document_parts.h"
#include "sorvel2/documents/summary_cases.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenuBar;
class QPagedPaintDevice;
class QSplitter;
class QTableView;

namespace sorvel2 {

class SummaryChart;
class SummaryModel;

// "Сводка по всем вариантам": one row per variant × location with its masses and verdict, to
// sort, filter, chart, export and print; Enter or a double-click shows a case's report.
class SummaryWindow : public QWidget {
    Q_OBJECT

  public:
    SummaryWindow(prompts::UserPrompts& prompts, QWidget* parent = nullptr);
    ~SummaryWindow() override;

    // Assesses every case of `ar`; a large database is assessed off the GUI thread behind a
    // progress dialog. False, and the window as it was, when the user cancelled.
    bool load(const DbArrays& ar, const Catalogue& catalogue, const QString& databaseName);

    // Called with the variant and location (from 1) of a row the user opens.
    void setCaseHandler(std::function<void(int variant, int location)> handler);

    // Opens the case of the current row, as Enter does.
    void openCurrentCase();

    // What the documents' title blocks say of the organisation, object and author, asked for
    // each document.
    void setDetailsSource(std::function<ReportDetails()> details);

    // Where the export dialogs open, given their title, filter and suffix, and what is told of
    // the file chosen in one: the main window's folders for exports. Without them the dialogs
    // open where the platform's dialog chooses.
    using ExportDialog = std::function<prompts::FileDialogRequest(
        const QString& title, const QString& filter, const QString& suffix)>;
    void setExportFolders(ExportDialog dialog, std::function<void(const QString&)> chosen);

    void exportCsv(CsvStyle style);
    void exportWorkbook();
    void exportPdf();
    void printTable();
    void exportChartPng();
    void exportChartSvg();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Controls; nameControls() gives each its name as its object name too, by which tests
    // find them.
    QMenuBar* menuBar;
    QAction* actionCsv;
    QAction* actionCsvExcel;
    QAction* actionXlsx;
    QAction* actionPdf;
    QAction* actionPrint;
    QAction* actionPng;
    QAction* actionSvg;
    QAction* actionClose;
    QComboBox* verdictFilter;
    QComboBox* locationFilter;
    QLabel* countLabel;
    QTableView* table;
    SummaryChart* chart;
    QCheckBox* logScale;
    SummaryModel* model;
    void nameControls();

    void buildMenu();
    void buildFilters(QWidget* bar);
    void buildTable();
    QWidget* buildChartPanel();
    void fillLocationFilter();
    // Gives the number columns room for their widest number in the user's locale.
    void widenNumberColumns();
    void applyFilters();
    void followCurrentRow();
    void showCount();
    // A new or confirmed file name for an export; empty when the user gave none.
    // A file name for an export in `format`: one whose extension names another format, or
    // none, is refused with a message and asked for again.
    QString askExportPath(const QString& title, const QString& filter, const QString& suffix,
                          documents::DocumentFormat format);
    void reportFailure(const QString& what, const QString& path, const QString& reason);
    // Writes a chart's file through the program's own save, telling a failure.
    void saveChartFile(const QString& path, const QByteArray& bytes);
    // The rows the table shows, in its order, as the summary's documents show them.
    SummaryDocument shownDocument() const;
    // Asks before a printout of thousands of pages; true to go on.
    bool confirmLargePrintout();
    // The pages on `device`, behind the progress dialog once their rows, each counted
    // `rowCost` times, are many.
    bool paintPages(QPagedPaintDevice& device, std::size_t rowCost = 1);

    prompts::UserPrompts& prompts_;
    QSplitter* splitter_ = nullptr;
    QString databaseName_;
    QString calculatedAt_;
    std::function<ReportDetails()> details_;
    std::function<void(int, int)> caseHandler_;
    ExportDialog exportDialog_;
    std::function<void(const QString&)> exportChosen_;
};

}  // namespace sorvel2
