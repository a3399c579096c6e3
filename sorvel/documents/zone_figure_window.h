#pragma once

#include <QWidget>

#include "zone_figure.h"

class QAction;
class QMenuBar;

namespace sorvel {

class UserPrompts;

// Paints the figure to fit the widget, whatever its size.
class ZoneFigureCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit ZoneFigureCanvas(QWidget* parent = nullptr);
    const ZoneFigure& figure() const { return figure_; }
    void setFigure(const ZoneFigure& figure);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ZoneFigure figure_;
};

// The window "Санитарно-защитная зона": the zone figure drawn to scale, with its export and
// printing.
class ZoneFigureWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ZoneFigureWindow(UserPrompts& prompts, QWidget* parent = nullptr);

    void setFigure(const ZoneFigure& figure);
    const ZoneFigure& figure() const { return canvas_->figure(); }

    // "Экспорт рисунка...": PNG, SVG or PDF by the chosen file's suffix; the dialogs stand
    // over `parent`, this window by default.
    void exportFigure(QWidget* parent = nullptr);
    // "Печать...": a print preview with its print button.
    void printFigure();

    QMenuBar* menuBar;
    QAction *exportAction, *printAction, *closeAction;

  private:
    UserPrompts& prompts_;
    ZoneFigureCanvas* canvas_;
};

// Shows `figure` in a print preview whose print button sends it to a printer.
void previewFigure(QWidget* parent, UserPrompts& prompts, const ZoneFigure& figure);

}  // namespace sorvel
