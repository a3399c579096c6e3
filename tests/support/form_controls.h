#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

// A form's controls are its own: a test finds one by its object name, which is the control's
// given name ("Label5", "SGrid1").
namespace sorvel2::testing {

// The control of `form` named `name`; a test whose form has no such control, or one of another
// kind, fails there, saying which.
template <class Control = QWidget>
Control* control(const QObject& form, const QString& name) {
    if (auto* found = form.findChild<Control*>(name)) return found;
    const std::string message =
        form.objectName().toStdString() + " (" + form.metaObject()->className() + ") has no " +
        Control::staticMetaObject.className() + " named \"" + name.toStdString() + "\"";
    ADD_FAILURE() << message;
    // Thrown on, so that the test stops here rather than on a null pointer.
    throw std::logic_error(message);
}

}  // namespace sorvel2::testing
