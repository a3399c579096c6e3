/*
 * Shows one zone figure on screen, exports it and prints it. The canvas keeps the figure that the
 * window sets and reads back, so screen, exported file and printed page start from the same data.
 * Painting and printing call paintZoneFigure directly, while export hands the figure to
 * writeFigure; each use asks the system for the decimal separator anew. Dialogs go through
 * UserPrompts, held by reference, which must outlive the window.
 */
#include "zone_figure_window.h"

#include <QAction>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>

#include "figure_export.h"
#include "guide_section.h"
#include "save_path.h"
#include "user_prompts.h"
#include "zone_figure_painter.h"

namespace sorvel {

namespace {

const QString FigureFilters =
    QStringLiteral("Рисунок PNG (*.png);;Рисунок SVG (*.svg);;Документ PDF (*.pdf)");

QString regionalPoint() { return QLocale::system().decimalPoint(); }

}  // namespace

ZoneFigureCanvas::ZoneFigureCanvas(QWidget* parent) : QWidget(parent) { setMinimumSize(360, 240); }

void ZoneFigureCanvas::setFigure(const ZoneFigure& figure) {
    figure_ = figure;
    update();
}

void ZoneFigureCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintZoneFigure(painter, rect(), figure_, regionalPoint());
}

ZoneFigureWindow::ZoneFigureWindow(UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts) {
    setWindowTitle(QStringLiteral("Санитарно-защитная зона"));
    guide::setSection(this, QStringLiteral("sorvel-zone-figure"));
    canvas_ = new ZoneFigureCanvas(this);
    menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&Файл"));
    // exportFigure takes an optional QWidget*, which the action's triggered(bool) signal cannot
    // fill, so a lambda calls it with the default parent; printFigure has no parameters and
    // connects directly.
    exportAction =
        file->addAction(QStringLiteral("&Экспорт рисунка..."), this, [this] { exportFigure(); });
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    printAction =
        file->addAction(QStringLiteral("&Печать..."), this, &ZoneFigureWindow::printFigure);
    printAction->setShortcut(QKeySequence::Print);
    file->addSeparator();
    closeAction = file->addAction(QStringLiteral("&Закрыть"), this, &QWidget::close);
    closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addWidget(canvas_);
    resize(960, 640);
}

void ZoneFigureWindow::setFigure(const ZoneFigure& figure) { canvas_->setFigure(figure); }

void ZoneFigureWindow::exportFigure(QWidget* parent) {
    if (!parent) parent = this;
    const QString path =
        askSavePath(parent, prompts_, QStringLiteral("Экспорт рисунка"),
                    QDir::home().filePath(QStringLiteral("szz.png")), FigureFilters);
    if (path.isEmpty()) return;
    // The format follows the suffix of the returned path, not the filter picked in the dialog; an
    // unrecognised suffix ends in a message and nothing is written.
    const auto format = figureFormatFor(path);
    if (!format) {
        prompts_.message(parent, QStringLiteral("Файл «%1»: рисунок сохраняется только в форматах "
                                                "PNG, SVG и PDF. Выберите файл с расширением "
                                                ".png, .svg или .pdf.")
                                     .arg(QDir::toNativeSeparators(path)));
        return;
    }
    const QString fault = writeFigure(figure(), path, *format, regionalPoint());
    if (!fault.isEmpty()) prompts_.message(parent, fault);
}

void ZoneFigureWindow::printFigure() { previewFigure(this, prompts_, figure()); }

// The printer is local and the callback captures by reference, so printPreview must not keep
// either beyond this call.
void previewFigure(QWidget* parent, UserPrompts& prompts, const ZoneFigure& figure) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    prompts.printPreview(
        parent, QStringLiteral("Санитарно-защитная зона: печать"), printer, [&](QPrinter* target) {
            // pageRect is offset by the page margins, but the painter's origin already lies at the
            // printable corner, so just the size is taken; keeping the offset would apply the
            // margins twice.
            QPainter painter(target);
            paintZoneFigure(painter,
                            QRectF(QPointF(), target->pageRect(QPrinter::DevicePixel).size()),
                            figure, regionalPoint());
        });
}

}  // namespace sorvel
