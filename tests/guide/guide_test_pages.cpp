/*
 * Reads the .md files directly inside SORVEL_GUIDE_DIR byte for byte and sorts them by file name,
 * since directory_iterator promises no order and tests need a stable one. placeOf joins a page's
 * name and a line number for failure messages.
 */
#include "tests/guide/guide_test_pages.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace guide::testing {

std::vector<PageFile> repositoryPages() {
    std::vector<PageFile> pages;
    for (const auto& entry : std::filesystem::directory_iterator(SORVEL_GUIDE_DIR)) {
        if (entry.path().extension() != ".md") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        pages.push_back({entry.path().filename().string(), text.str()});
    }
    std::sort(pages.begin(), pages.end(),
              [](const PageFile& a, const PageFile& b) { return a.name < b.name; });
    return pages;
}

std::string placeOf(const PageFile& page, int line) {
    return page.name + ":" + std::to_string(line);
}

}  // namespace guide::testing
