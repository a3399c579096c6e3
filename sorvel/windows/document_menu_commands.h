#pragma once

#include <QObject>

#include "sorvel/core/calculation_record.h"
#include "sorvel/document_windows/zone_figure_window.h"
#include "sorvel/documents/report_data.h"

class QWidget;

namespace prompts {
class UserPrompts;
}

namespace sorvel {

class DialogPlaces;
class Form1;
class Form2;
class SorvelSession;
class SorvelWindows;

// The documents of the two windows: the zone figure window, the figure's export and the
// report, on the windows' menus and on a double click on Form2's drawing. Each is made from the
// calculations the windows last ran and says when the boxes no longer match them.
class DocumentCommands : public QObject {
    Q_OBJECT
  public:
    DocumentCommands(SorvelWindows& windows, prompts::UserPrompts& prompts);

    // "Санитарно-защитная зона...": shows the figure window with the zone window's calculation.
    void openFigure();
    // "Экспорт рисунка..." of Form2.
    void exportFigure();
    // "Отчёт..." of either window.
    void showReport();
    // "Сохранить отчёт в PDF или ODT...": the report saved without the preview first.
    void exportReport();

    // The windows' calculations and boxes as they are now.
    CalculationRecord currentRecord() const;

    ZoneFigureWindow figureWindow;

  private:
    void refreshFigure();
    // An edit of any box the calculations read, or a calculation, coalesced into one refresh.
    void boxEdited();

    SorvelSession& session_;
    Form1& form1_;
    Form2& form2_;
    prompts::UserPrompts& prompts_;
    DialogPlaces& places_;
    bool refreshPending_ = false;
};

}  // namespace sorvel
