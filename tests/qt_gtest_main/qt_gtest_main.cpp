// GoogleTest with a QApplication: windows and documents need fonts, paint devices and an event
// loop. Listing the tests needs no display, so no application is made for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>
#include <memory>

#include "common/window_text/window_text.h"

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    std::unique_ptr<QApplication> app;
    if (!listing) {
        app = std::make_unique<QApplication>(argc, argv);
        window_text::useBundledFaceWhereNoOtherIs();
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
