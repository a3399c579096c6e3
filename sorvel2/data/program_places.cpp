/*
 * Works out the folders of the program and its data, and searches folders for a file while noting
 * each path tried. The notes let a caller name those paths through describeTried when nothing is
 * found.
 */
#include "sorvel2/data/program_places.h"

#include <system_error>

#include "common/platform.h"
#include "sorvel2/data/ch_item.h"

namespace sorvel2 {

namespace fs = std::filesystem;

fs::path installedDataFolder(const fs::path& programFolder) {
    // The ".." is resolved in the text alone, without reading the disk: /opt/x/bin gives
    // /opt/x/share/sorvel.
    return (programFolder / ".." / "share" / "sorvel").lexically_normal();
}

fs::path runningProgramFolder(const char* argv0) {
    std::error_code ec;
    fs::path exe = common::runningProgramFile().value_or(fs::path());
    // With ec a failure gives an empty path instead of an exception, and the returned folder is
    // then empty too.
    if (exe.empty() && argv0) exe = fs::absolute(common::pathFromUtf8(argv0), ec);
    return exe.parent_path();
}

FileSearch findFileIn(const std::vector<fs::path>& folders, const std::string& name) {
    FileSearch search;
    for (const fs::path& folder : folders) {
        fs::path candidate = (folder / name).lexically_normal();
        // Noted before the test, so a found file is also the last entry of tried.
        search.tried.push_back(candidate);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
            search.found = std::move(candidate);
            break;
        }
    }
    return search;
}

FileSearch findCatalogueFor(const fs::path& programFolder) {
    return findFileIn({programFolder, installedDataFolder(programFolder)}, CatalogueFileName);
}

std::string describeTried(const std::string& heading, const std::vector<fs::path>& tried) {
    std::string text = heading;
    for (const fs::path& path : tried) text += "\n  " + common::utf8FromPath(path);
    return text;
}

}  // namespace sorvel2
