#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <cstdio>
#include <stdexcept>
#include <string>

// Window tests reach a form's controls as a user's tools would: by their object names, which
// are the names the forms give them ("SGCij1", "N21", "OKBtn"), not through public members.
namespace sorvel2::testing {

// The one child of `form` of type T named `name`. A missing or doubled name stops the test with
// both names: GoogleTest reports the exception as the test's failure, and the line on standard
// error tells it even where the exception ends the program (thrown inside an event handler, or
// in a program for screenshots or benchmarks).
template <class T>
T& control(const QObject& form, const QString& name) {
    const QList<T*> found = form.findChildren<T*>(name);
    if (found.size() == 1) return *found.front();
    const std::string formName = form.metaObject()->className();
    const std::string problem = found.isEmpty()
                                    ? formName + " has no control named \"" + name.toStdString() +
                                          "\" of type " + T::staticMetaObject.className()
                                    : formName + " has " + std::to_string(found.size()) +
                                          " controls named \"" + name.toStdString() + "\"";
    std::fprintf(stderr, "%s\n", problem.c_str());
    throw std::logic_error(problem);
}

}  // namespace sorvel2::testing
