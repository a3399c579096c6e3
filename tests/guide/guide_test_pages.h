#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The guide's pages as they stand in the repository, for the tests that read them.
namespace guide::testing {

struct PageFile {
    std::string name;  // "method-placement.md"
    std::string text;
};

// Every page of the repository's guide/, by name.
std::vector<PageFile> repositoryPages();

// Where a marker stands, for a failure message: "method-placement.md:120".
std::string placeOf(const PageFile& page, int line);

}  // namespace guide::testing
