/*
 * Runs the summary window: it computes the cases, lists them in a table that can be sorted and
 * filtered, and charts the variant of the current row. The model holds the results, and the table,
 * chart, count and exports read them from there; when it resets or is sorted, the window brings
 * the chart up to date. Jobs above a size limit run behind a progress dialog. An export first
 * settles its path, then writes through a file-replacing helper and reports a failure, while a
 * cancel passes silently. Closing the window empties the model, so it must be loaded again before
 * the next showing.
 */
#include "sorvel2/summary/summary_window.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "common/desktop/menu_keys.h"
#include "common/guide/guide_section.h"
#include "common/window_text/window_text.h"
#include "sorvel2/assessment/summary_csv.h"
#include "sorvel2/documents/summary_pages.h"
#include "sorvel2/documents/summary_workbook.h"
#include "sorvel2/summary/background_work.h"
#include "sorvel2/summary/summary_chart.h"
#include "sorvel2/summary/summary_model.h"

namespace sorvel2 {

using common::ByteSink;
using common::replaceFileContents;
using common::replaceFileThrough;

using window_text::toQString;
using window_text::toUtf8;

namespace {

// Work on more rows than this may take over a few tenths of a second, and goes to a worker
// thread behind a progress dialog; less is done at once.
constexpr std::size_t BackgroundRows = 200'000;
// A row of a PDF costs about as much as a hundred rows of a file: a summary of more than 2,000
// rows takes over half a second to lay out and write as PDF, and gets the progress dialog too.
constexpr std::size_t PageRowCost = 100;
// Pixels in the PNG and view box units in the SVG, whatever the size of the chart on the screen.
constexpr QSize ChartFileSize(1200, 600);
// A printout longer than this many rows (about a hundred pages) is made only when confirmed.
constexpr std::size_t LargePrintoutRows = 5'000;
constexpr std::size_t RowsPerPage = 40;

// Thrown from inside a file's writing when the user cancels it, so that nothing is written.
struct Cancelled {};

// Runs `work` at once for a small job, else behind the progress dialog.
template <class T>
T runSized(QWidget* parent, std::size_t rows, const QString& label,
           const std::function<T(const WorkProgress&)>& work) {
    // The work gets an empty progress here, so it must test it before calling it, and a small job
    // cannot be cancelled. Exactly 200,000 rows still count as small.
    if (rows <= BackgroundRows) return work({});
    return runInBackground<T>(parent, label, work);
}

}  // namespace

// The order of the steps matters: the model exists before the table that shows it, the table
// before the connections to it, and all controls before they are named.
SummaryWindow::SummaryWindow(prompts::UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts) {
    setWindowTitle(QStringLiteral("Сводка по всем вариантам"));
    guide::setSection(this, QStringLiteral("sorvel2-summary"));
    resize(1100, 640);
    model = new SummaryModel(this);

    auto* layout = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    buildMenu();
    desktop::makeMenusKeyboardReachable(*this, *menuBar);

    auto* bar = new QWidget(this);
    buildFilters(bar);
    layout->addWidget(bar);

    buildTable();
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->addWidget(table);
    splitter_->addWidget(buildChartPanel());
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 2);
    layout->addWidget(splitter_, 1);

    connect(table, &QAbstractItemView::activated, this, [this] { openCurrentCase(); });
    // Setting a model gives the view a new selection model, so this connection has to come after
    // buildTable().
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { followCurrentRow(); });
    // A sort leaves no current cell, so the chart moves to the variant of the first row shown.
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { followCurrentRow(); });
    // Both a new table and a new filter end in a reset, so the count and the chart are refreshed
    // here for either. The old current cell is already invalid by then.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        showCount();
        followCurrentRow();
    });
    nameControls();
}

// Each control gets its member's name, by which findChild() can reach it. The pointers are used at
// once, so all of them must be set before this runs.
void SummaryWindow::nameControls() {
    const std::pair<QObject*, const char*> controls[] = {{menuBar, "menuBar"},
                                                         {actionCsv, "actionCsv"},
                                                         {actionCsvExcel, "actionCsvExcel"},
                                                         {actionXlsx, "actionXlsx"},
                                                         {actionPdf, "actionPdf"},
                                                         {actionPrint, "actionPrint"},
                                                         {actionPng, "actionPng"},
                                                         {actionSvg, "actionSvg"},
                                                         {actionClose, "actionClose"},
                                                         {verdictFilter, "verdictFilter"},
                                                         {locationFilter, "locationFilter"},
                                                         {countLabel, "countLabel"},
                                                         {table, "table"},
                                                         {chart, "chart"},
                                                         {logScale, "logScale"},
                                                         {model, "model"}};
    for (const auto& [control, name] : controls) control->setObjectName(name);
}

void SummaryWindow::buildTable() {
    table = new QTableView(this);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    // A header section per row would cost more than the rows themselves at a million cases.
    table->verticalHeader()->hide();
    // One fixed height for all rows, so that none has to be measured by its contents.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    // Turning sorting on sorts at once by the column of the indicator, so the indicator is set
    // first. The model is still empty here, which makes that first sort cost nothing.
    table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    table->setSortingEnabled(true);
    // Least widths in pixels, in the order of the model's columns. A title can ask for more: one
    // 100 pixels wide needs 100 * 11 / 10 + 30 = 140, which beats a least width of 100.
    const int widths[] = {60, 180, 100, 100, 100, 130};
    const QFontMetrics headerMetrics(table->horizontalHeader()->font());
    for (int c = 0; c < 6; ++c) {
        const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // Room for the whole title in bold, its sort arrow and the margins.
        const int titleWidth = headerMetrics.horizontalAdvance(title) * 11 / 10 + 30;
        table->setColumnWidth(c, std::max(widths[c], titleWidth));
    }
}

QWidget* SummaryWindow::buildChartPanel() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    logScale = new QCheckBox(QStringLiteral("Логарифмическая шкала"), panel);
    logScale->setToolTip(
        QStringLiteral("Показать диаграмму так, чтобы одно большое место расположения не "
                       "сжимало столбцы остальных"));
    column->addWidget(logScale);
    chart = new SummaryChart(panel);
    column->addWidget(chart, 1);
    // The box starts unticked and the chart starts linear, so the two agree without a first call.
    connect(logScale, &QCheckBox::toggled, chart, &SummaryChart::setLogarithmic);
    return panel;
}

SummaryWindow::~SummaryWindow() = default;

void SummaryWindow::closeEvent(QCloseEvent* event) {
    // A million cases hold tens of megabytes; the next opening assesses them afresh anyway.
    model->setTable({});
    // The reset above has already made followCurrentRow() hand the emptied table to the chart;
    // this takes the pointer away too. The filter boxes keep their choice until load() sets them
    // back.
    chart->showVariant(nullptr, 0);
    QWidget::closeEvent(event);
}

void SummaryWindow::buildMenu() {
    QMenu* file = menuBar->addMenu(QStringLiteral("Файл"));
    // The menu owns the action; the returned pointer is kept so that it can be named and reached
    // later. An empty key sequence means no shortcut.
    const auto add = [&](const QString& caption, const QKeySequence& keys, auto handler) {
        QAction* action = file->addAction(caption);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    actionCsv = add(QStringLiteral("Экспорт в CSV..."), QKeySequence(),
                    [this] { exportCsv(CsvStyle::Rfc4180); });
    actionCsvExcel = add(QStringLiteral("Экспорт в CSV для русского Excel..."), QKeySequence(),
                         [this] { exportCsv(CsvStyle::RussianSpreadsheet); });
    actionXlsx = add(QStringLiteral("Экспорт в книгу Excel..."), QKeySequence(),
                     [this] { exportWorkbook(); });
    actionPdf = add(QStringLiteral("Экспорт в PDF..."), QKeySequence(), [this] { exportPdf(); });
    actionPrint = add(QStringLiteral("Печать..."), QKeySequence(Qt::CTRL | Qt::Key_P),
                      [this] { printTable(); });
    file->addSeparator();
    actionPng =
        add(QStringLiteral("Диаграмма в PNG..."), QKeySequence(), [this] { exportChartPng(); });
    actionSvg =
        add(QStringLiteral("Диаграмма в SVG..."), QKeySequence(), [this] { exportChartSvg(); });
    file->addSeparator();
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    actionClose = add(QStringLiteral("Закрыть"), QKeySequence(Qt::Key_Escape), [this] { close(); });
}

void SummaryWindow::buildFilters(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Оценка:"), bar));
    verdictFilter = new QComboBox(bar);
    // The first entry stands for no filter and carries no data; the others carry the verdict's
    // number, which applyFilters() turns back into a verdict.
    verdictFilter->addItem(QStringLiteral("все"));
    for (const Verdict v : {Verdict::Below, Verdict::Equal, Verdict::Above, Verdict::Failed}) {
        verdictFilter->addItem(verdictIcon(v), toQString(verdictText(v)), static_cast<int>(v));
    }
    row->addWidget(verdictFilter);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Место расположения:"), bar));
    // Stays empty until load() knows the locations of the table.
    locationFilter = new QComboBox(bar);
    locationFilter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(locationFilter);
    row->addStretch(1);
    countLabel = new QLabel(bar);
    row->addWidget(countLabel);
    // Connected only after the entries are in: the first entry of an empty box changes its index
    // from -1 to 0, which would run applyFilters() before locationFilter exists.
    connect(verdictFilter, &QComboBox::currentIndexChanged, this, [this] { applyFilters(); });
    connect(locationFilter, &QComboBox::currentIndexChanged, this, [this] { applyFilters(); });
}

// Computes all cases and shows them from the first row, without a filter. When the computation
// gives no table it returns false before changing anything, so the window keeps its earlier table,
// title and time.
bool SummaryWindow::load(const DbArrays& ar, const Catalogue& catalogue,
                         const QString& databaseName) {
    // Negative counts become 0 before the cast, which would otherwise turn -1 into a huge number.
    // NVar 500 and NMR 400 make 200,000 cases, which are still computed at once.
    const std::size_t cases = static_cast<std::size_t>(std::max(ar.NVar, 0)) *
                              static_cast<std::size_t>(std::max(ar.NMR, 0));
    std::optional<SummaryTable> rows = runSized<std::optional<SummaryTable>>(
        this, cases, QStringLiteral("Расчет всех вариантов..."),
        [&](const WorkProgress& progress) { return summaryRows(ar, catalogue, progress); });
    if (!rows) return false;
    databaseName_ = databaseName;
    calculatedAt_ = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    setWindowTitle(QStringLiteral("Сводка по всем вариантам — ") + databaseName);
    model->setTable(std::move(*rows));
    // The rows are back in the table's own order, so the arrow left by an earlier sort has to go
    // back as well.
    table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    // Resetting the boxes would otherwise run applyFilters() on each change and reset the model
    // again, though setTable() has already dropped the filter. The blocks last until the end of
    // the function.
    const QSignalBlocker blockVerdict(verdictFilter);
    const QSignalBlocker blockLocation(locationFilter);
    verdictFilter->setCurrentIndex(0);
    fillLocationFilter();
    widenNumberColumns();
    showCount();
    // The reset left no current cell; the first row gives the keyboard a place to start from.
    if (model->rowCount() > 0) table->setCurrentIndex(model->index(0, 0));
    // Also covers an empty table, where no row becomes current; the chart then gets variant 0.
    followCurrentRow();
    return true;
}

// Columns only grow here, so the room for their titles remains. Sign and size may come from
// different rows: with 2000 and -1500 in a column, `largest` is 2000 and `negative` is true, so
// -2000 is measured, which is at least as wide as either.
void SummaryWindow::widenNumberColumns() {
    // The widest number of a column is the one of the largest magnitude, with its sign if any is
    // negative: measured once, not over a million rows.
    struct Widest {
        SummaryColumn column;
        double largest = 0.0;
        bool negative = false;
        void take(std::optional<double> value) {
            // A case may have no value for a column, and then it has no say in the width.
            if (!value) return;
            largest = std::max(largest, std::abs(*value));
            negative = negative || *value < 0;
        }
    };
    std::array<Widest, 4> widest{{{SummaryColumn::MObsh},
                                  {SummaryColumn::MRazm},
                                  {SummaryColumn::Reserve},
                                  {SummaryColumn::Percent}}};
    for (const SummaryRow& row : model->table().rows) {
        // The figures of a failed case are left out of the measuring.
        if (row.verdict == Verdict::Failed) continue;
        widest[0].take(row.MObsh);
        widest[1].take(row.MRazm);
        widest[2].take(reserveOf(row));
        widest[3].take(percentOf(row));
    }
    const QFontMetrics metrics(table->font());
    for (const Widest& w : widest) {
        const QString text =
            summaryNumberText(w.column, w.negative ? -w.largest : w.largest, QLocale());
        const int c = static_cast<int>(w.column);
        // The 16 pixels are room beside the number, so that it does not touch the cell's edges.
        table->setColumnWidth(
            c, std::max(table->columnWidth(c), metrics.horizontalAdvance(text) + 16));
    }
}

// Entry k carries location k as its data, and entry 0 means all locations. Clearing and filling
// the box changes its index, so the caller must block its signals.
void SummaryWindow::fillLocationFilter() {
    locationFilter->clear();
    locationFilter->addItem(QStringLiteral("все"));
    const SummaryTable& rows = model->table();
    for (std::size_t k = 1; k <= rows.locationCount(); ++k) {
        locationFilter->addItem(locationLabel(rows, static_cast<int>(k)), static_cast<int>(k));
    }
}

// The handler receives the variant and the location of the case that is opened; without one,
// activating a row does nothing.
void SummaryWindow::setCaseHandler(std::function<void(int, int)> handler) {
    caseHandler_ = std::move(handler);
}

// Index 0, or -1 in a box still empty, sets no limit. If no case passes, the model's reset has
// already cleared the chart, and no row is made current.
void SummaryWindow::applyFilters() {
    SummaryFilter filter;
    if (verdictFilter->currentIndex() > 0) {
        filter.verdict = static_cast<Verdict>(verdictFilter->currentData().toInt());
    }
    if (locationFilter->currentIndex() > 0) filter.location = locationFilter->currentData().toInt();
    model->setFilter(filter);
    if (model->rowCount() > 0) table->setCurrentIndex(model->index(0, 0));
}

// The first number counts the cases that pass the filter, the second all cases loaded.
void SummaryWindow::showCount() {
    countLabel->setText(QStringLiteral("Показано случаев: %1 из %2")
                            .arg(model->rowCount())
                            .arg(model->table().rows.size()));
}

// Takes the variant of the current row, else of the first row shown, else 0 for an empty table.
// The address handed to the chart stays good across loads, because the model replaces the contents
// of its table and not the object.
void SummaryWindow::followCurrentRow() {
    const QModelIndex current = table->currentIndex();
    int variant = 0;
    if (current.isValid()) {
        variant = model->rowAt(current.row()).variant;
    } else if (model->rowCount() > 0) {
        variant = model->rowAt(0).variant;
    }
    chart->showVariant(&model->table(), variant);
}

void SummaryWindow::openCurrentCase() {
    const QModelIndex current = table->currentIndex();
    if (!current.isValid() || !caseHandler_) return;
    // The view row goes through the model's order, so the case opened is the one seen, however the
    // table is sorted or filtered.
    const SummaryRow& row = model->rowAt(current.row());
    caseHandler_(row.variant, row.location);
}

// Asks again until a name is acceptable or the dialog is cancelled, which gives an empty path. The
// request is built once, so each repeat opens with the same proposal.
QString SummaryWindow::askExportPath(const QString& title, const QString& filter,
                                     const QString& suffix, documents::DocumentFormat format) {
    const prompts::FileDialogRequest request =
        exportDialog_ ? exportDialog_(title, filter, suffix)
                      : prompts::FileDialogRequest{title, filter, suffix, {}};
    for (;;) {
        QString path = prompts_.saveFile(request);
        if (path.isEmpty()) return {};
        // Made absolute first, so that the checks, the messages and the writing all mean the same
        // file whatever the current folder.
        path = QFileInfo(path).absoluteFilePath();
        if (QFileInfo(path).isDir()) {
            prompts_.message(
                QStringLiteral("«") + path + QStringLiteral("» — это папка. Укажите имя файла."),
                prompts::MessageKind::Information);
            continue;
        }
        // Never written as something its name does not say: sum.pdf is no workbook.
        if (const auto named = documents::formatForSaving(toUtf8(path), {format}); !named) {
            prompts_.message(toQString(named.error().message), prompts::MessageKind::Information);
            continue;
        }
        // A new file needs no question. Refusing to replace an old one leads back to the dialog,
        // and exportChosen_ hears only of the path finally accepted.
        if (!QFileInfo::exists(path) ||
            prompts_.yesNo(
                QStringLiteral("Файл «") + path + QStringLiteral("» уже существует. Заменить его?"),
                prompts::Answer::Yes)) {
            if (exportChosen_) exportChosen_(path);
            return path;
        }
    }
}

void SummaryWindow::reportFailure(const QString& what, const QString& path, const QString& reason) {
    prompts_.message(QStringLiteral("ОШИБКА !\n") + what +
                         QStringLiteral(" не сохранен(а) в файл «") + path +
                         QStringLiteral("».\n") + reason,
                     prompts::MessageKind::Error);
}

void SummaryWindow::exportCsv(CsvStyle style) {
    const QString path =
        askExportPath(QStringLiteral("Экспорт сводки в CSV"), QStringLiteral("Файлы CSV (*.csv)"),
                      QStringLiteral("csv"), documents::DocumentFormat::Csv);
    if (path.isEmpty()) return;
    // The row numbers are copied, so the file has the order and filter of this moment; the table
    // itself is only referred to.
    const std::vector<std::uint32_t> rows = model->shown();
    const SummaryTable& data = model->table();
    // Three outcomes: no value means cancelled, a failed status is reported, and a good one needs
    // no message.
    const std::optional<Status> written = runSized<std::optional<Status>>(
        this, rows.size(), QStringLiteral("Запись CSV..."),
        [&](const WorkProgress& progress) -> std::optional<Status> {
            try {
                return replaceFileContents(path.toStdString(), [&](ByteSink& sink) {
                    writeSummaryCsv(data, rows, style, sink,
                                    [&](std::size_t done, std::size_t all) {
                                        // The exception leaves both the CSV writer and
                                        // replaceFileContents, and is caught inside the work
                                        // itself, so it does not reach runSized.
                                        if (progress && !progress(done, all)) throw Cancelled{};
                                        return true;
                                    });
                });
            } catch (const Cancelled&) {
                return std::nullopt;
            }
        });
    if (written && !*written) {
        reportFailure(QStringLiteral("Таблица"), path, toQString(written->error().message));
    }
}

// Called each time a document is made, not once here, so a report gets the details as they are at
// its export.
void SummaryWindow::setDetailsSource(std::function<ReportDetails()> details) {
    details_ = std::move(details);
}

// `dialog` makes the request for the file dialog and `chosen` is told the accepted path; either
// may be empty.
void SummaryWindow::setExportFolders(ExportDialog dialog,
                                     std::function<void(const QString&)> chosen) {
    exportDialog_ = std::move(dialog);
    exportChosen_ = std::move(chosen);
}

// Made afresh for each PDF, printout or workbook from the rows shown, their order and the filter.
// Without a details source the details are default ones.
SummaryDocument SummaryWindow::shownDocument() const {
    const SummarySource source{toUtf8(databaseName_), toUtf8(calculatedAt_)};
    return summaryDocument(model->table(), model->shown(), model->filter(), source,
                           details_ ? details_() : ReportDetails{});
}

// `rowCost` weighs a row against the limit of runSized: at 100, a PDF of 2,000 rows counts as
// 200,000 and is made at once, while 2,001 rows go behind the dialog. False does not say why the
// pages are unfinished; the callers ask the file or the printer.
bool SummaryWindow::paintPages(QPagedPaintDevice& device, std::size_t rowCost) {
    const SummaryDocument document = shownDocument();
    return runSized<bool>(this, document.shown * rowCost, QStringLiteral("Подготовка страниц..."),
                          [&](const WorkProgress& progress) {
                              return paintSummaryPages(device, document, QLocale(), progress);
                          });
}

// The number of pages is an estimate, rounded up: 5,001 rows give (5001 + 39) / 40 = 126. Up to
// 5,000 rows nothing is asked.
bool SummaryWindow::confirmLargePrintout() {
    const std::size_t rows = model->shown().size();
    if (rows <= LargePrintoutRows) return true;
    return prompts_.yesNo(QStringLiteral("В таблице %1 строк, это около %2 страниц. Продолжить?\n"
                                         "Отбор по оценке и месту расположения сокращает таблицу.")
                              .arg(rows)
                              .arg((rows + RowsPerPage - 1) / RowsPerPage),
                          prompts::Answer::Yes);
}

void SummaryWindow::exportPdf() {
    if (!confirmLargePrintout()) return;
    const QString path = askExportPath(QStringLiteral("Экспорт сводки в PDF"),
                                       QStringLiteral("Документы PDF (*.pdf)"),
                                       QStringLiteral("pdf"), documents::DocumentFormat::Pdf);
    if (path.isEmpty()) return;
    // Through the program's own save, which writes through links and keeps hard links.
    bool stopped = false;
    const Status written = replaceFileThrough(toUtf8(path), [&](const std::string& temporary) {
        QFile file(toQString(temporary));
        if (!file.open(QIODevice::WriteOnly)) return Status{Error{toUtf8(file.errorString())}};
        bool painted = false;
        {
            // The writer lives in a block of its own, so that it has finished with the file before
            // the file is flushed and checked.
            QPdfWriter writer(&file);
            writer.setTitle(windowTitle());
            writer.setCreator(QStringLiteral("Sorvel2"));
            painted = paintPages(writer, PageRowCost);
        }
        // Checked before `painted`, so that a full disk is reported as an error and not taken for
        // the user's cancel.
        if (!file.flush() || file.error() != QFileDevice::NoError) {
            return Status{Error{file.error() == QFileDevice::ResourceError
                                    ? std::string("нет места на диске")
                                    : toUtf8(file.errorString())}};
        }
        // With the file in order, unfinished pages count as a stop by the user. The error returned
        // keeps the old file from being replaced; its text is not shown, because `stopped`
        // silences the message below.
        stopped = !painted;
        return painted ? success() : Status{Error{"страницы не построены"}};
    });
    // Stopped by the user: nothing was written and nothing needs saying.
    if (!written && !stopped) {
        reportFailure(QStringLiteral("Таблица"), path, toQString(written.error().message));
    }
}

void SummaryWindow::printTable() {
    if (!confirmLargePrintout()) return;
    QString notPrinted;
    prompts_.printPreview(
        {windowTitle(), summaryPageLayout(), [this, &notPrinted](QPrinter& printer) {
             // A cancel also gives false but leaves the printer out of its error state, so only a
             // real failure is noted. The message waits until the preview has returned.
             if (paintPages(printer) || printer.printerState() != QPrinter::Error) return;
             notPrinted = printer.outputFileName().isEmpty() ? printer.printerName()
                                                             : printer.outputFileName();
         }});
    // The string stays null unless the callback noted a failure.
    if (notPrinted.isNull()) return;
    prompts_.message(QStringLiteral("ОШИБКА !\nТаблица не напечатана на «") + notPrinted +
                         QStringLiteral("»: принтер недоступен или файл не записывается."),
                     prompts::MessageKind::Error);
}

void SummaryWindow::exportWorkbook() {
    const QString path = askExportPath(QStringLiteral("Экспорт сводки в книгу Excel"),
                                       QStringLiteral("Книга Excel (*.xlsx)"),
                                       QStringLiteral("xlsx"), documents::DocumentFormat::Xlsx);
    if (path.isEmpty()) return;
    SummaryDocument document = shownDocument();
    bool cancelled = false;
    const std::optional<Status> written = runSized<std::optional<Status>>(
        this, document.shown, QStringLiteral("Запись книги Excel..."),
        [&](const WorkProgress& progress) -> std::optional<Status> {
            // Told every so many cases, so that a cancel ends the writing soon.
            const SummaryCases cases = std::move(document.cases);
            std::size_t done = 0;
            document.cases = [&](const SummaryCaseVisitor& visit) {
                return cases([&](const SummaryCase& one) {
                    // With 200,001 cases progress is told at 4096, 8192 and so on, 48 times in
                    // all. Returning false ends the walk through the cases, and `cancelled` keeps
                    // the failure that follows from being reported.
                    if (progress && ++done % 4096 == 0 && !progress(done, document.shown)) {
                        cancelled = true;
                        return false;
                    }
                    return visit(one);
                });
            };
            return replaceFileThrough(toUtf8(path), [&](const std::string& file) {
                return writeSummaryWorkbook(document, file);
            });
        });
    if (written && !*written && !cancelled) {
        reportFailure(QStringLiteral("Таблица"), path, toQString(written->error().message));
    }
}

void SummaryWindow::exportChartPng() {
    // Variant 0 means the chart shows nothing, so there is nothing to save.
    if (chart->variant() == 0) return;
    const QString path = askExportPath(QStringLiteral("Экспорт диаграммы в PNG"),
                                       QStringLiteral("Рисунки PNG (*.png)"), QStringLiteral("png"),
                                       documents::DocumentFormat::Png);
    if (path.isEmpty()) return;
    QImage image(ChartFileSize, QImage::Format_RGB32);
    {
        // The painter ends with this block, before the image is read for saving.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintSummaryChart(painter, QRectF(image.rect()), model->table(), chart->variant(),
                          chart->logarithmic());
    }
    // Encoded in memory first, so that the file is written in one go by the same replacing save as
    // the SVG.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    saveChartFile(path, bytes);
}

void SummaryWindow::saveChartFile(const QString& path, const QByteArray& bytes) {
    // The length is passed along because PNG data contains zero bytes, at which a plain C string
    // would end.
    const Status written =
        replaceFileContents(toUtf8(path), std::string_view(bytes.constData(), bytes.size()));
    if (!written) {
        reportFailure(QStringLiteral("Диаграмма"), path, toQString(written.error().message));
    }
}

void SummaryWindow::exportChartSvg() {
    if (chart->variant() == 0) return;
    const QString path = askExportPath(QStringLiteral("Экспорт диаграммы в SVG"),
                                       QStringLiteral("Рисунки SVG (*.svg)"), QStringLiteral("svg"),
                                       documents::DocumentFormat::Svg);
    if (path.isEmpty()) return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // QSvgGenerator completes its document when painting ends, so `bytes` is whole only after
        // this block. The painter is declared after the generator and is therefore destroyed
        // before it.
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(ChartFileSize);
        // A view box equal to the size makes one drawing unit one pixel, so the chart is laid out
        // in the same 1200 by 600 area as in the PNG.
        svg.setViewBox(QRect(QPoint(0, 0), ChartFileSize));
        svg.setTitle(QStringLiteral("Вариант %1").arg(chart->variant()));
        QPainter painter(&svg);
        paintSummaryChart(painter, QRectF(QPoint(0, 0), ChartFileSize), model->table(),
                          chart->variant(), chart->logarithmic());
    }
    saveChartFile(path, bytes);
}

}  // namespace sorvel2
