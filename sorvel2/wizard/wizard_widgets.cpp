/*
 * Builds caption and frame widgets already placed in a parent, which owns and deletes them.
 */
#include "sorvel2/wizard/wizard_widgets.h"

#include <QFrame>
#include <QLabel>

namespace sorvel2 {

QLabel* boldLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->move(x, y);
    // Sizing comes after the bold font is set, because bold text needs more width.
    label->adjustSize();
    return label;
}

QFrame* bevelBox(QWidget* parent, int x, int y, int width, int height) {
    auto* box = new QFrame(parent);
    box->setFrameStyle(QFrame::Box | QFrame::Sunken);
    box->setGeometry(x, y, width, height);
    return box;
}

}  // namespace sorvel2
