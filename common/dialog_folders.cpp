/*
 * Chooses the folder a file dialog opens in and keeps the last folder chosen for each kind of
 * file. Folders enter the map through remember and restore, and folderFor checks them when a
 * dialog needs one. The two folder tests can be replaced, which lets the choice be made without
 * the file system.
 */
#include "common/dialog_folders.h"

#include <filesystem>
#include <system_error>

#include "common/platform.h"

namespace common {

namespace {

// The error code overload does not throw for a failed query; it gives false.
bool folderExists(const std::string& folder) {
    std::error_code error;
    return std::filesystem::is_directory(pathFromUtf8(folder), error);
}

bool folderWritable(const std::string& folder) {
    return folderExists(folder) && folderIsWritable(folder);
}

std::string folderOf(const std::string& file) {
    return utf8FromPath(pathFromUtf8(file).parent_path());
}

}  // namespace

DialogFolders::DialogFolders(std::string fallback, FolderTest isWritableFolder, FolderTest isFolder)
    : fallback_(std::move(fallback)),
      isWritableFolder_(isWritableFolder ? std::move(isWritableFolder) : folderWritable),
      isFolder_(isFolder ? std::move(isFolder) : folderExists) {}

std::string DialogFolders::folderFor(FileKind kind, const std::string& currentFile) const {
    // A remembered folder that is gone stays in the map and is used again if it comes back. It is
    // tested for existence, not for writing.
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
    // A bare name such as "a.dat" has no parent folder, so nothing is remembered.
    const std::string folder = folderOf(chosenFile);
    if (!folder.empty()) remembered_[kind.key] = folder;
}

void DialogFolders::restore(const std::map<std::string, std::string>& folders) {
    for (const auto& [key, folder] : folders) {
        // Existence is not tested here, because folderFor does it at each use.
        if (!key.empty() && pathFromUtf8(folder).is_absolute()) remembered_[key] = folder;
    }
}

}  // namespace common
