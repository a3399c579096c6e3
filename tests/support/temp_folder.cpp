/*
 * Gives each test a private folder that lives as long as its TempFolder object, and helpers that
 * read and write whole files as bytes. Paths travel as UTF-8 strings and are turned into file
 * system paths at each call.
 */
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "common/platform.h"

namespace sorvel2::testing {

namespace fs = std::filesystem;

// mkdtemp on every platform: a new folder of a random name, made by the first who asks.
TempFolder::TempFolder(std::string_view prefix) {
    // One generator serves the whole process, so folders made in turn get successive random
    // numbers.
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() /
            common::pathFromUtf8(std::string(prefix) + "_" + std::to_string(random() % 1000000000));
        std::error_code error;
        // An existing folder gives false here, so a name already taken leads to another try and is
        // never shared.
        if (fs::create_directory(candidate, error)) {
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
            path_ = candidate;
            return;
        }
    }
    // After 100 failed tries the process ends, since a constructed object must own a folder.
    std::perror("cannot make a temporary folder");
    std::abort();
}

TempFolder::~TempFolder() {
    // A test may have taken the write permission away to make a save fail.
    std::error_code ignored;
    // Errors are ignored, because a destructor must not throw.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string TempFolder::file(const std::string& name) const {
    return common::utf8FromPath(path_ / common::pathFromUtf8(name));
}

std::vector<std::string> TempFolder::listing() const {
    std::vector<std::string> names;
    // The iterator gives no fixed order and does not enter subfolders.
    for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
        names.push_back(common::utf8FromPath(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(common::pathFromUtf8(path), std::ios::binary);
    std::ostringstream bytes;
    // A file that did not open yields no characters, which leaves the text empty.
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(common::pathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then is still seen by the check
    // below.
    out.close();
    if (!out) throw std::runtime_error("cannot write the test file " + path);
}

}  // namespace sorvel2::testing
