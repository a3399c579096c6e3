/*
 * Ties the report, export and figure actions of the two windows to one figure window and to the
 * report preview. Each command reads the forms at the moment it runs, so it shows their latest
 * results. The figure window is handed a new figure before it is shown or exported and, while it
 * is visible, after a change of Form2's drawing.
 */
#include "document_commands.h"

#include <QAction>

#include "figure_export.h"
#include "report_preview.h"
#include "sorvel_windows.h"
#include "user_prompts.h"
#include "zone_view.h"

namespace sorvel {

// figureWindow is declared before prompts_, so it is built first and takes the parameter; the
// member is not bound yet at that point.
DocumentCommands::DocumentCommands(SorvelWindows& windows, UserPrompts& prompts)
    : figureWindow(prompts), form1_(windows.form1), form2_(windows.form2), prompts_(prompts) {
    connect(form1_.menu.report, &QAction::triggered, this, [this] { showReport(&form1_); });
    connect(form2_.menu.report, &QAction::triggered, this, [this] { showReport(&form2_); });
    connect(form2_.menu.exportFigure, &QAction::triggered, this, &DocumentCommands::exportFigure);
    connect(form2_.menu.zoneFigure, &QAction::triggered, this, &DocumentCommands::openFigure);
    connect(form2_.Drawing, &ZoneView::doubleClicked, this, &DocumentCommands::openFigure);
    // Queued: Form2 sets its drawing before the numbers of the same "расчёт".
    connect(form2_.Drawing, &ZoneView::drawingChanged, this, &DocumentCommands::refreshFigure,
            Qt::QueuedConnection);
    connect(&windows, &SorvelWindows::programEnded, &figureWindow, &QWidget::close);
    // Enabled last, when each of the four has its handler.
    for (QAction* action :
         {form1_.menu.report, form2_.menu.report, form2_.menu.exportFigure, form2_.menu.zoneFigure})
        action->setEnabled(true);
}

ZoneFigure DocumentCommands::currentFigure() const {
    // Filled by position: size, frequencies, whether the outline is drawn, corrected distances, as
    // ZoneResults declares them.
    return zoneFigure(
        {form2_.lo(), form2_.pw(), form2_.Drawing->drawing().outlineVisible, form2_.lw()});
}

std::optional<CalculationState> DocumentCommands::currentState(QWidget* parent) const {
    const auto calculation = form2_.calculation();
    if (!calculation.ok()) {
        prompts_.message(parent, QString::fromStdString(calculation.error().message));
        return std::nullopt;
    }
    return calculationState(calculation.value(), form2_.lo(), form2_.pw());
}

void DocumentCommands::openFigure() {
    figureWindow.setFigure(currentFigure());
    figureWindow.show();
    figureWindow.raise();
    figureWindow.activateWindow();
}

void DocumentCommands::exportFigure() {
    figureWindow.setFigure(currentFigure());
    // The window receives only a parent, so its figure has to be set first; it need not be open.
    figureWindow.exportFigure(&form2_);
}

void DocumentCommands::showReport(QWidget* parent) {
    if (const auto state = currentState(parent)) sorvel::showReport(parent, prompts_, *state);
}

void DocumentCommands::refreshFigure() {
    // A hidden window is skipped, since openFigure sets a new figure before showing it.
    if (figureWindow.isVisible()) figureWindow.setFigure(currentFigure());
}

}  // namespace sorvel
