#pragma once

class QAction;
class QMenuBar;
class QWidget;

namespace sorvel {

// The menu bar of Form1 and Form2. It stands above the window's client area, which keeps the
// layout and size it has without it.
struct FormMenu {
    QMenuBar* bar = nullptr;
    QAction* openCalculation = nullptr;  // "Открыть расчёт..."
    QAction* saveCalculation = nullptr;  // "Сохранить расчёт..."
    QAction* reportDetails = nullptr;    // "Сведения для отчёта..."
    QAction* report = nullptr;           // "Отчёт..."
    QAction* exportReport = nullptr;     // "Сохранить отчёт в PDF или ODT..."
    QAction* exportFigure = nullptr;     // "Экспорт рисунка...", Form2 only
    QAction* zoneFigure = nullptr;  // "Санитарно-защитная зона...", Form2 only
    QAction* exit = nullptr;        // "Выход"
    QAction* guide = nullptr;  // "Руководство", F1: the program entry hands it to the guide
    QAction* about = nullptr;  // "О программе"
};

enum class FigureCommands { Without, With };

// Builds the menu bar, puts it and `client` into `form` one above the other, and makes the
// form as much taller as the bar is high.
FormMenu addFormMenu(QWidget& form, QWidget& client, FigureCommands figure);

}  // namespace sorvel
