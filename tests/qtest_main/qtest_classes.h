#pragma once

#include <QObject>
#include <functional>
#include <memory>

// Window tests written as QtTest classes share a program per folder: each file registers its
// class with QTEST_CLASS in place of QTEST_MAIN, and the program (qtest_main.cpp) runs the class
// its first argument names. CTest runs each class as a test of its own, as a program of its own
// would be.
namespace qtest_classes {

using MakeTest = std::function<std::unique_ptr<QObject>()>;

// Registers `make` under `name`; the value is only there to be kept in a static.
bool add(const char* name, MakeTest make);

}  // namespace qtest_classes

#define QTEST_CLASS(Class)                                                       \
    [[maybe_unused]] static const bool Class##IsRegistered = qtest_classes::add( \
        #Class, [] { return std::unique_ptr<QObject>(std::make_unique<Class>()); })
