#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include "sorvel/windows/Form1.h"
#include "sorvel/windows/Form2.h"
#include "sorvel/windows/Form3.h"
#include "sorvel/windows/zone_view.h"
#include "tests/support/form_controls.h"

// The controls of sorvel's windows as a test finds them: by their given names.
namespace sorvel::test {

using sorvel2::testing::control;

inline QLabel* label(const QWidget& form, const QString& name) {
    return &control<QLabel>(form, name);
}
inline QLineEdit* box(const QWidget& form, const QString& name) {
    return &control<QLineEdit>(form, name);
}
inline QPushButton* button(const QWidget& form, const QString& name) {
    return &control<QPushButton>(form, name);
}

// Row i = 1..6 of Form1's substance boxes, in the order of the rows on screen.
inline QLineEdit* mpcBox(const Form1& form, int row) {
    static const char* const Names[] = {"", "Text3", "Text2", "Text4", "Text9", "Text11", "Text12"};
    return box(form, QLatin1String(Names[row]));
}
inline QLineEdit* massBox(const Form1& form, int row) {
    static const char* const Names[] = {"", "Text5", "Text6", "Text7", "Text8", "Text10", "Text13"};
    return box(form, QLatin1String(Names[row]));
}

// Direction k = 1..8 of Form2: its frequency box (Text2 ..) and its result label (Label16 ..).
inline QLineEdit* frequencyBox(const Form2& form, int k) {
    return box(form, QStringLiteral("Text%1").arg(k + 1));
}
inline QLabel* resultLabel(const Form2& form, int k) {
    return label(form, QStringLiteral("Label%1").arg(k + 15));
}

// Shape1, Shape2 and Line1 .. Line22 of Form2.
inline ZoneView* zoneView(const Form2& form) {
    return &control<ZoneView>(form, QStringLiteral("Drawing"));
}
// What the frequencies mean: "куда" or "откуда" дует ветер.
inline QComboBox* conventionBox(const Form2& form) {
    return &control<QComboBox>(form, QStringLiteral("conventionBox"));
}
// The total of the frequencies as typed, beside Label15.
inline QLabel* frequencyTotalLabel(const Form2& form) {
    return label(form, QStringLiteral("frequencyTotalLabel"));
}
// The line under Form1 or Form2 that says when the results shown belong to other values.
inline QLabel* staleNotice(const QWidget& form) {
    return label(form, QStringLiteral("staleNotice"));
}
// The menu bar of Form1 or Form2, and its commands by name: "openCalculation",
// "saveCalculation", "reportDetails", "report", "exportReport", "exportFigure" and
// "zoneFigure" (Form2's), "exit", "guide", "about".
inline QMenuBar* menuBar(const QWidget& form) {
    return &control<QMenuBar>(form, QStringLiteral("menuBar"));
}
inline QAction* menuAction(const QWidget& form, const QString& name) {
    return &control<QAction>(form, name);
}
// Whether the window's menus have the command at all.
inline bool hasMenuAction(const QWidget& form, const QString& name) {
    return form.findChild<QAction*>(name) != nullptr;
}

inline QTimer* timer1(const Form3& form) {
    return &control<QTimer>(form, QStringLiteral("Timer1"));
}

}  // namespace sorvel::test
