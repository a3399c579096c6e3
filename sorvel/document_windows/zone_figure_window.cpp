/*
 * Shows the zone figure in a window of its own and lets it be exported or printed. The canvas
 * holds the window's state: setState passes it on and sets the banner from it, and state() and
 * figure() read it back. Both commands first ask refused(), so they share one rule, figureRefusal,
 * which also supplies the canvas text before a calculation. Export then goes through askSavePath
 * and writeFigure, printing through previewFigure.
 */
#include "sorvel/document_windows/zone_figure_window.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>

#include "common/desktop/menu_keys.h"
#include "common/guide/guide_section.h"
#include "common/prompts/user_prompts.h"
#include "common/window_text/window_text.h"
#include "sorvel/document_windows/save_path.h"
#include "sorvel/documents/figure_export.h"
#include "sorvel/documents/zone_figure_painter.h"

namespace sorvel {

namespace {

const QString FigureFilters =
    QStringLiteral("Рисунок PNG (*.png);;Рисунок SVG (*.svg);;Документ PDF (*.pdf)");

}  // namespace

ZoneFigureCanvas::ZoneFigureCanvas(QWidget* parent) : QWidget(parent) { setMinimumSize(360, 240); }

void ZoneFigureCanvas::setState(const FigureState& state) {
    state_ = state;
    // Only schedules the repaint; paintEvent runs later and reads the copy kept in state_.
    update();
}

void ZoneFigureCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A figure whose inputs have changed is still painted; the window's banner marks it as out of
    // date.
    if (state_.state != RunState::NotCalculated) {
        paintZoneFigure(painter, rect(), state_.figure, window_text::regionalDecimalPoint());
        return;
    }
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap,
                     window_text::toQString(figureRefusal(state_)));
}

// The widgets and actions made here have this window as parent or ancestor, which deletes them, so
// the raw pointers need no delete. The prompts and places are kept by reference and must outlive
// the window.
ZoneFigureWindow::ZoneFigureWindow(prompts::UserPrompts& prompts, DialogPlaces& places,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts), places_(places) {
    setWindowTitle(QStringLiteral("Санитарно-защитная зона"));
    guide::setSection(this, QStringLiteral("sorvel-zone-figure"));
    canvas_ = new ZoneFigureCanvas(this);
    menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&Файл"));
    exportAction =
        file->addAction(QStringLiteral("&Экспорт рисунка..."), this, [this] { exportFigure(); });
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    printAction =
        file->addAction(QStringLiteral("&Печать..."), this, &ZoneFigureWindow::printFigure);
    printAction->setShortcut(QKeySequence::Print);
    file->addSeparator();
    closeAction = file->addAction(QStringLiteral("&Закрыть"), this, &QWidget::close);
    closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    QMenu* help = menuBar->addMenu(QStringLiteral("&Справка"));
    guideAction = help->addAction(QStringLiteral("&Руководство"));
    guideAction->setShortcut(QKeySequence(Qt::Key_F1));
    desktop::makeMenusKeyboardReachable(*this, *menuBar);

    banner = new QLabel(QStringLiteral("Исходные данные изменены после расчёта — нажмите «расчёт»"),
                        this);
    banner->setWordWrap(true);
    banner->setAlignment(Qt::AlignCenter);
    QFont bannerFont = banner->font();
    bannerFont.setBold(true);
    bannerFont.setPointSizeF(bannerFont.pointSizeF() * 1.2);
    banner->setFont(bannerFont);
    // Told apart by its frame and words as well as by its colour.
    banner->setStyleSheet(
        QStringLiteral("QLabel { background: #ffe7a0; color: #5a3000; border: 2px solid #b36b00; "
                       "padding: 8px; }"));
    // Stays hidden until setState reports changed inputs; a hidden widget takes no room in the
    // layout.
    banner->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar sits above the layout's own items; below it the banner takes the height it needs and
    // the canvas, with stretch 1, gets the rest.
    layout->setMenuBar(menuBar);
    layout->addWidget(banner);
    layout->addWidget(canvas_, 1);
    resize(960, 640);
}

void ZoneFigureWindow::setState(const FigureState& state) {
    canvas_->setState(state);
    // Only Changed brings the banner up; with no calculation yet the canvas itself says so.
    banner->setVisible(state.state == RunState::Changed);
    QStringList changed;
    for (const auto& name : state.changed) changed << window_text::toQString(name);
    banner->setToolTip(changed.isEmpty() ? QString()
                                         : QStringLiteral("Изменены после расчёта: ") +
                                               changed.join(QStringLiteral("; ")));
}

// The Current state and the empty list of changed boxes also clear a banner and tooltip left by an
// earlier setState.
void ZoneFigureWindow::setFigure(const ZoneFigure& figure) {
    setState({RunState::Current, {}, figure});
}

// Has a side effect: when it returns true the user has already been told why, so callers just
// stop.
bool ZoneFigureWindow::refused() {
    const std::string refusal = figureRefusal(state());
    if (refusal.empty()) return false;
    prompts_.message(window_text::toQString(refusal), prompts::MessageKind::Warning);
    return true;
}

void ZoneFigureWindow::exportFigure() {
    // Checked before the dialog opens, so nobody picks a file for a figure that cannot be
    // exported.
    if (refused()) return;
    const QString path = askSavePath(prompts_, QStringLiteral("Экспорт рисунка"), places_,
                                     common::ExportFiles, QStringLiteral("szz.png"), FigureFilters);
    if (path.isEmpty()) return;
    const auto format = figureFormatFor(path);
    if (!format) {
        prompts_.message(QStringLiteral("Файл «%1»: рисунок сохраняется только в форматах "
                                        "PNG, SVG и PDF. Выберите файл с расширением "
                                        ".png, .svg или .pdf.")
                             .arg(QDir::toNativeSeparators(path)),
                         prompts::MessageKind::Warning);
        return;
    }
    const QString fault = writeFigure(figure(), path, *format, window_text::regionalDecimalPoint());
    if (!fault.isEmpty()) prompts_.message(fault, prompts::MessageKind::Warning);
}

void ZoneFigureWindow::printFigure() {
    if (!refused()) previewFigure(prompts_, figure());
}

void previewFigure(prompts::UserPrompts& prompts, const ZoneFigure& figure) {
    // The printer's own paper, turned.
    QPrinter printer(QPrinter::HighResolution);
    // This printer only supplies the page layout for the preview; painting goes to the target
    // given to the lambda.
    printer.setPageOrientation(QPageLayout::Landscape);
    prompts.printPreview({QStringLiteral("Санитарно-защитная зона: печать"), printer.pageLayout(),
                          [&](QPrinter& target) {
                              // The painter's origin is the corner of the printable area, not of
                              // the paper, so only the size of pageRect is used; keeping its
                              // offset would count the margins twice.
                              QPainter painter(&target);
                              paintZoneFigure(
                                  painter,
                                  QRectF(QPointF(), target.pageRect(QPrinter::DevicePixel).size()),
                                  figure, window_text::regionalDecimalPoint());
                          }});
}

}  // namespace sorvel
