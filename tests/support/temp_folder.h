#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sorvel2::testing {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    explicit TempFolder(std::string_view prefix = "sorvel_test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of `name` inside the folder; the file need not exist.
    std::string file(const std::string& name) const;
    // The names in the folder, sorted: a leftover temporary file shows up here.
    std::vector<std::string> listing() const;
    std::size_t entries() const { return listing().size(); }

  private:
    std::filesystem::path path_;
};

// The whole file as bytes; empty when it cannot be read.
std::string readBytes(const std::string& path);
// Creates or replaces the file with exactly these bytes; throws std::runtime_error when it
// cannot, so that no test goes on without the file it meant to write.
void writeBytes(const std::string& path, std::string_view bytes);

}  // namespace sorvel2::testing
