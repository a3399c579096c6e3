#pragma once

#include <QObject>
#include <optional>

#include "report_data.h"
#include "zone_figure_window.h"

namespace sorvel {

class Form1;
class Form2;
class SorvelWindows;
class UserPrompts;

// The documents of the two windows: the zone figure window, the figure's export and the
// report, on the windows' menus and on a double click on Form2's drawing.
class DocumentCommands : public QObject {
    Q_OBJECT
  public:
    DocumentCommands(SorvelWindows& windows, UserPrompts& prompts);

    // "Санитарно-защитная зона...": shows the figure window with the zone as Form2 has it.
    void openFigure();
    // "Экспорт рисунка..." of Form2.
    void exportFigure();
    // "Отчёт..." of either window; a box that is not a number is named instead.
    void showReport(QWidget* parent);

    // The zone as Form2 shows it now: its last "расчёт" and, while it is drawn, the outline.
    ZoneFigure currentFigure() const;
    // What the report of the windows says now, or nothing after naming a faulty box.
    std::optional<CalculationState> currentState(QWidget* parent) const;

    ZoneFigureWindow figureWindow;

  private:
    void refreshFigure();

    Form1& form1_;
    Form2& form2_;
    UserPrompts& prompts_;
};

}  // namespace sorvel
