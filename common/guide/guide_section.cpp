/*
 * Keeps a section's name in a dynamic property of the widget itself, and finds the section for a
 * widget by climbing its parents to the first that names a non-empty one.
 */
#include "common/guide/guide_section.h"

#include <QVariant>
#include <QWidget>

namespace guide {

namespace {

constexpr char SectionProperty[] = "guideSection";

}  // namespace

void setSection(QWidget* widget, const QString& section) {
    widget->setProperty(SectionProperty, section);
}

QString ownSection(const QWidget* widget) { return widget->property(SectionProperty).toString(); }

QString sectionFor(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString section = ownSection(w);
        if (!section.isEmpty()) return section;
    }
    return {};
}

}  // namespace guide
