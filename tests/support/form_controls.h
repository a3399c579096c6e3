#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QObject>
#include <QString>
#include <cstdio>
#include <stdexcept>
#include <string>

// Window tests reach a form's controls as a user's tools would: by their object names, which
// are the names the forms give them ("SGCij1", "N21", "OKBtn"), not through public members.
namespace sorvel2::testing {

// The one child of `form` of type T named `name`. A missing or doubled name fails the test
// with both names and stops it: the exception ends the test body (GoogleTest reports it), and
// the line on standard error tells it even when it is thrown inside an event handler.
template <class T>
T& control(const QObject& form, const char* name) {
    const QList<T*> found = form.findChildren<T*>(QString::fromUtf8(name));
    if (found.size() == 1) return *found.front();
    const std::string formName = form.metaObject()->className();
    const std::string problem = found.isEmpty()
                                    ? formName + " has no control named \"" + name + "\" of type " +
                                          T::staticMetaObject.className()
                                    : formName + " has " + std::to_string(found.size()) +
                                          " controls named \"" + name + "\"";
    std::fprintf(stderr, "%s\n", problem.c_str());
    ADD_FAILURE() << problem;
    throw std::logic_error(problem);
}

// Whether `form` has a control of type T named `name` (for a control made on demand).
template <class T>
bool hasControl(const QObject& form, const char* name) {
    return form.findChild<T*>(QString::fromUtf8(name)) != nullptr;
}

}  // namespace sorvel2::testing
