#include "common/dialog_folders.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace common {

namespace {

bool folderExists(const std::string& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

bool folderWritable(const std::string& folder) {
    return folderExists(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string folderOf(const std::string& file) {
    return std::filesystem::path(file).parent_path().string();
}

}  // namespace

DialogFolders::DialogFolders(std::string fallback, FolderTest isWritableFolder, FolderTest isFolder)
    : fallback_(std::move(fallback)),
      isWritableFolder_(isWritableFolder ? std::move(isWritableFolder) : folderWritable),
      isFolder_(isFolder ? std::move(isFolder) : folderExists) {}

std::string DialogFolders::folderFor(FileKind kind, const std::string& currentFile) const {
    if (const auto last = remembered_.find(kind.key);
        last != remembered_.end() && isFolder_(last->second)) {
        return last->second;
    }
    if (!currentFile.empty()) {
        const std::string folder = folderOf(currentFile);
        if (!folder.empty() && isWritableFolder_(folder)) return folder;
    }
    return fallback_;
}

void DialogFolders::remember(FileKind kind, const std::string& chosenFile) {
    const std::string folder = folderOf(chosenFile);
    if (!folder.empty()) remembered_[kind.key] = folder;
}

void DialogFolders::restore(const std::map<std::string, std::string>& folders) {
    for (const auto& [key, folder] : folders) {
        if (!key.empty() && std::filesystem::path(folder).is_absolute()) remembered_[key] = folder;
    }
}

}  // namespace common
