/*
 * Builds the menu bar of a working window and makes room for it above the window's contents.
 * addFormMenu creates the actions, names them through nameCommands, then puts the bar and the
 * client widget into a layout and makes the form taller. The actions are returned unconnected, for
 * other classes to attach their commands to.
 */
#include "sorvel/windows/form_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace sorvel {

namespace {

// Each command is found by the name of its field, as the tests find it.
void nameCommands(const FormMenu& menu) {
    menu.bar->setObjectName(QStringLiteral("menuBar"));
    const std::pair<QAction*, const char*> commands[] = {
        {menu.openCalculation, "openCalculation"},
        {menu.saveCalculation, "saveCalculation"},
        {menu.reportDetails, "reportDetails"},
        {menu.report, "report"},
        {menu.exportReport, "exportReport"},
        {menu.exportFigure, "exportFigure"},
        {menu.zoneFigure, "zoneFigure"},
        {menu.exit, "exit"},
        {menu.guide, "guide"},
        {menu.about, "about"},
    };
    // A menu made without the figure commands has no actions for them, so null entries are passed
    // over.
    for (const auto& [command, name] : commands)
        if (command) command->setObjectName(QLatin1String(name));
}

}  // namespace

// The form must already have the size meant for its contents, and no layout of its own, since Qt
// does not replace an existing one.
FormMenu addFormMenu(QWidget& form, QWidget& client, FigureCommands figure) {
    FormMenu menu;
    menu.bar = new QMenuBar(&form);
    QMenu* file = menu.bar->addMenu(QStringLiteral("Файл"));
    menu.openCalculation = file->addAction(QStringLiteral("Открыть расчёт..."));
    menu.openCalculation->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menu.saveCalculation = file->addAction(QStringLiteral("Сохранить расчёт..."));
    menu.saveCalculation->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    menu.reportDetails = file->addAction(QStringLiteral("Сведения для отчёта..."));
    menu.report = file->addAction(QStringLiteral("Отчёт..."));
    menu.report->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Its own letter: the first free one of its words would take «Выход»'s В.
    menu.exportReport = file->addAction(QStringLiteral("Сохранить отчёт в PDF &или ODT..."));
    if (figure == FigureCommands::With) {
        menu.zoneFigure = file->addAction(QStringLiteral("Санитарно-защитная зона..."));
        menu.exportFigure = file->addAction(QStringLiteral("Экспорт рисунка..."));
    }
    file->addSeparator();
    menu.exit = file->addAction(QStringLiteral("Выход"));
    QMenu* help = menu.bar->addMenu(QStringLiteral("Справка"));
    menu.guide = help->addAction(QStringLiteral("Руководство"));
    menu.guide->setShortcut(QKeySequence(Qt::Key_F1));
    menu.about = help->addAction(QStringLiteral("О программе"));
    nameCommands(menu);

    // Taken before the bar is added, as this is the size the client must keep.
    const QSize clientSize = form.size();
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar is set apart from the layout's items, so the client is the only widget that shares
    // out the space below it.
    layout->setMenuBar(menu.bar);
    layout->addWidget(&client);
    // Measured after both menus are filled, because the hint depends on the bar's entries.
    const int barHeight = menu.bar->sizeHint().height();
    // Placed now as well: a hidden window's layout runs only when it is first shown.
    menu.bar->setGeometry(0, 0, clientSize.width(), barHeight);
    client.setGeometry(0, barHeight, clientSize.width(), clientSize.height());
    // The form grows by the bar's height, so the client loses nothing: with a bar of 22 pixels, a
    // form of 500 by 300 becomes 500 by 322, and the client keeps 500 by 300, starting at 22.
    form.resize(clientSize.width(), clientSize.height() + barHeight);
    return menu;
}

}  // namespace sorvel
