#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sorvel2 {

// The data folder of an installed program (catalogue, example database), found from the folder
// of its executable: <prefix>/bin gives <prefix>/share/sorvel. A tree unpacked anywhere works.
std::filesystem::path installedDataFolder(const std::filesystem::path& programFolder);

// The folder of the running executable as the system records it; `argv0` only when that record
// cannot be read.
std::filesystem::path runningProgramFolder(const char* argv0);

// The first of `folders` that holds a file `name` (not a folder), and every path looked at.
struct FileSearch {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> tried;
};
FileSearch findFileIn(const std::vector<std::filesystem::path>& folders, const std::string& name);

// Where the command-line tools look for the element catalogue: beside themselves (a portable
// folder, or the build), then in the installed data folder.
FileSearch findCatalogueFor(const std::filesystem::path& programFolder);

// The paths tried, one per line after `heading`, for a message that must name them.
std::string describeTried(const std::string& heading,
                          const std::vector<std::filesystem::path>& tried);

}  // namespace sorvel2
