#include "sorvel_form.h"

#include <QAction>
#include <QCloseEvent>

#include "controls.h"

namespace sorvel {

SorvelForm::SorvelForm(UserPrompts& prompts, const QString& title, int widthTwips, int heightTwips,
                       QWidget* parent)
    : QWidget(parent), prompts_(prompts) {
    setWindowTitle(title);
    setFont(interfaceFont());
    const TwipScale scale(*this);
    resize(scale.x(widthTwips), scale.y(heightTwips));
    client_ = new QWidget(this);
}

void SorvelForm::addMenu(FigureCommands figure) {
    menu = addFormMenu(*this, *client_, figure);
    menu.report->setEnabled(false);
    if (menu.zoneFigure) menu.zoneFigure->setEnabled(false);
    if (menu.exportFigure) menu.exportFigure->setEnabled(false);
    connect(menu.exit, &QAction::triggered, this, &SorvelForm::programEndRequested);
}

void SorvelForm::closeEvent(QCloseEvent* event) {
    event->accept();
    emit programEndRequested();
}

}  // namespace sorvel
