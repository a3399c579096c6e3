// Build step: turns the readable element table into the binary catalogue "ChItems.itm".
#include <fstream>
#include <iostream>
#include <sstream>

#include "common/atomic_file.h"
#include "sorvel2/data/element_table.h"

// Exit status 2 means wrong arguments, 1 a step that failed, with its reason on stderr. Writing
// comes last, so a table refused by an earlier check leaves an existing catalogue at argv[2]
// untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_catalogue elements.tsv ChItems.itm\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto items = sorvel2::parseElementTable(text.str());
    if (!items) {
        std::cerr << argv[1] << ": " << items.error().message << '\n';
        return 1;
    }
    // Parsing succeeds on its own terms, so the count is checked separately before formatting: 108
    // parsed elements stop here.
    if (items->size() != sorvel2::CatalogueSize) {
        std::cerr << argv[1] << ": expected 109 elements, found " << items->size() << '\n';
        return 1;
    }
    const auto bytes = sorvel2::formatCatalogue(*items);
    if (!bytes) {
        std::cerr << argv[1] << ": " << bytes.error().message << '\n';
        return 1;
    }
    if (auto written = common::replaceFileContents(argv[2], *bytes); !written) {
        std::cerr << written.error().message << '\n';
        return 1;
    }
    return 0;
}
