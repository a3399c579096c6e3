/*
 * Connects the menus and Form2's drawing to the zone figure and the report, and keeps an open
 * figure in step with the inputs. Each document starts from a record taken from the session at the
 * moment of use. Changes in the session or the drawing go through boxEdited, which puts off the
 * work to refreshFigure.
 */
#include "sorvel/windows/document_menu_commands.h"

#include <QAction>
#include <QTimer>

#include "common/prompts/user_prompts.h"
#include "sorvel/document_windows/report_preview.h"
#include "sorvel/windows/sorvel_windows.h"
#include "sorvel/windows/zone_view.h"

namespace sorvel {

// figureWindow is declared before the references and so is initialised before them; it takes
// dialogPlaces from `windows` because places_ is not bound yet.
DocumentCommands::DocumentCommands(SorvelWindows& windows, prompts::UserPrompts& prompts)
    : figureWindow(prompts, windows.dialogPlaces),
      session_(windows.session),
      form1_(windows.form1),
      form2_(windows.form2),
      prompts_(prompts),
      places_(windows.dialogPlaces) {
    connect(form1_.menu.report, &QAction::triggered, this, &DocumentCommands::showReport);
    connect(form2_.menu.report, &QAction::triggered, this, &DocumentCommands::showReport);
    connect(form1_.menu.exportReport, &QAction::triggered, this, &DocumentCommands::exportReport);
    connect(form2_.menu.exportReport, &QAction::triggered, this, &DocumentCommands::exportReport);
    connect(form2_.menu.exportFigure, &QAction::triggered, this, &DocumentCommands::exportFigure);
    connect(form2_.menu.zoneFigure, &QAction::triggered, this, &DocumentCommands::openFigure);
    connect(&form2_, &Form2::drawingDoubleClicked, this, &DocumentCommands::openFigure);
    // Form2 sets its drawing before it records the calculation, so the figure follows later.
    connect(&form2_, &Form2::drawingChanged, this, &DocumentCommands::boxEdited);
    connect(&session_, &SorvelSession::inputsChanged, this, &DocumentCommands::boxEdited);
    connect(&session_, &SorvelSession::resultsChanged, this, &DocumentCommands::boxEdited);
    connect(&windows, &SorvelWindows::programEnded, &figureWindow, &QWidget::close);
    // Form2's menu must have been made with the figure commands, as their actions are used here
    // without a null check.
    for (QAction* action :
         {form1_.menu.report, form2_.menu.report, form1_.menu.exportReport,
          form2_.menu.exportReport, form2_.menu.exportFigure, form2_.menu.zoneFigure})
        action->setEnabled(true);
}

CalculationRecord DocumentCommands::currentRecord() const { return session_.record(); }

void DocumentCommands::openFigure() {
    figureWindow.setState(figureState(currentRecord()));
    figureWindow.show();
    figureWindow.raise();
    figureWindow.activateWindow();
}

void DocumentCommands::exportFigure() {
    // The state is set even if the window is hidden, because refreshFigure passes over a hidden
    // window and its figure may be out of date.
    figureWindow.setState(figureState(currentRecord()));
    figureWindow.exportFigure();
}

void DocumentCommands::showReport() { sorvel::showReport(prompts_, places_, currentRecord()); }

void DocumentCommands::exportReport() {
    sorvel::saveReport(prompts_, places_, reportFor(currentRecord(), QDateTime::currentDateTime()));
}

// The zero timer runs once control is back in the event loop. If twenty signals arrive in one go,
// the first starts the timer and the other nineteen return at once, so the figure is built once,
// from the final values.
void DocumentCommands::boxEdited() {
    if (refreshPending_) return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, &DocumentCommands::refreshFigure);
}

void DocumentCommands::refreshFigure() {
    // Cleared before the work, so that a change signalled during the refresh starts a new one
    // instead of being lost.
    refreshPending_ = false;
    if (figureWindow.isVisible()) figureWindow.setState(figureState(currentRecord()));
}

}  // namespace sorvel
