// The program of a folder's QtTest classes: `PROGRAM CLASS [QtTest options]` runs the class
// CLASS as QTEST_MAIN would run it alone.
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/window_text/window_text.h"
#include "tests/qtest_main/qtest_classes.h"

namespace qtest_classes {

namespace {

std::map<std::string, MakeTest>& classes() {
    static std::map<std::string, MakeTest> registered;
    return registered;
}

}  // namespace

bool add(const char* name, MakeTest make) {
    classes().emplace(name, std::move(make));
    return true;
}

// The class `name`, run with QtTest's `arguments` (the program's name first).
int run(const std::string& name, std::vector<char*> arguments) {
    const auto found = classes().find(name);
    if (found == classes().end()) {
        std::fprintf(stderr, "usage: %s CLASS [QtTest options]; the classes:\n", arguments[0]);
        for (const auto& [known, make] : classes()) std::fprintf(stderr, "  %s\n", known.c_str());
        return 2;
    }
    int count = static_cast<int>(arguments.size());
    QApplication application(count, arguments.data());
    application.setAttribute(Qt::AA_Use96Dpi, true);
    window_text::useBundledFaceWhereNoOtherIs();
    const std::unique_ptr<QObject> test = found->second();
    return QTest::qExec(test.get(), count, arguments.data());
}

}  // namespace qtest_classes

int main(int argc, char** argv) {
    // QtTest reads its own options after the class's name, as if the program were the class's.
    std::vector<char*> arguments{argv[0]};
    for (int k = 2; k < argc; ++k) arguments.push_back(argv[k]);
    return qtest_classes::run(argc > 1 ? argv[1] : "", arguments);
}
