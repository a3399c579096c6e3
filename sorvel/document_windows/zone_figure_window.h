#pragma once

#include <QWidget>

#include "sorvel/documents/report_data.h"
#include "sorvel/documents/zone_figure.h"

class QAction;
class QLabel;
class QMenuBar;

namespace prompts {
class UserPrompts;
}

namespace sorvel {

class DialogPlaces;

// Paints the figure to fit the widget, whatever its size; before any calculation, says so.
class ZoneFigureCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit ZoneFigureCanvas(QWidget* parent = nullptr);
    const FigureState& state() const { return state_; }
    void setState(const FigureState& state);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    FigureState state_;
};

// The window "Санитарно-защитная зона": the zone figure drawn to scale, with its export and
// printing.
class ZoneFigureWindow : public QWidget {
    Q_OBJECT
  public:
    // Its export dialog opens in the exports' folder of `places`.
    ZoneFigureWindow(prompts::UserPrompts& prompts, DialogPlaces& places,
                     QWidget* parent = nullptr);

    // The zone window's calculation and whether the boxes still match it: while they do not,
    // a banner says so over the figure, and the figure is neither exported nor printed.
    void setState(const FigureState& state);
    const FigureState& state() const { return canvas_->state(); }
    // A current calculation's figure.
    void setFigure(const ZoneFigure& figure);
    const ZoneFigure& figure() const { return canvas_->state().figure; }

    // "Экспорт рисунка...": PNG, SVG or PDF by the chosen file's suffix.
    void exportFigure();
    // "Печать...": a print preview with its print button.
    void printFigure();

    QMenuBar* menuBar;
    QAction *exportAction, *printAction, *closeAction;
    // "Справка → Руководство", F1: the program entry hands it to the guide.
    QAction* guideAction;
    // "Исходные данные изменены после расчёта — нажмите «расчёт»", shown while it is so.
    QLabel* banner;

  private:
    // Says why the figure cannot leave the window, or nothing when it can.
    bool refused();

    prompts::UserPrompts& prompts_;
    DialogPlaces& places_;
    ZoneFigureCanvas* canvas_;
};

// Shows `figure` in a print preview whose print button sends it to a printer.
void previewFigure(prompts::UserPrompts& prompts, const ZoneFigure& figure);

}  // namespace sorvel
