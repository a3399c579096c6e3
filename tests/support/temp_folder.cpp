/*
 * Gives a test its own folder on disk and plain byte access to files. The constructor creates the
 * folder and the destructor removes it, so its paths are valid as long as the object lives.
 */
#include "temp_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sorvel2::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view prefix) {
    std::string name = (fs::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    // mkdtemp writes the unique ending over the X's in place, so path_ is taken from `name`
    // afterwards.
    if (::mkdtemp(name.data()) == nullptr) {
        std::perror("cannot make a temporary folder");
        std::abort();
    }
    path_ = name;
}

TempFolder::~TempFolder() {
    // A test may have taken the write permission away to make a save fail.
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // The error_code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ignored);
}

std::string TempFolder::file(const std::string& name) const { return (path_ / name).string(); }

std::vector<std::string> TempFolder::listing() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write error shows in the check below.
    out.close();
    if (!out) throw std::runtime_error("cannot write the test file " + path);
}

}  // namespace sorvel2::testing
