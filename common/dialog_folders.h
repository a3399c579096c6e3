#pragma once

#include <functional>
#include <map>
#include <string>

namespace common {

// The files a program's dialogs deal in. Dialogs of one kind share the folder they remember;
// a new kind is one more line here.
struct FileKind {
    const char* key;  // also its name in the settings file
};
inline constexpr FileKind DatabaseFiles{"database"};
inline constexpr FileKind ReportFiles{"report"};
inline constexpr FileKind ExportFiles{"export"};
inline constexpr FileKind CalculationFiles{"calculation"};

// Where a file dialog opens. A dialog of a kind already used opens in the folder last chosen
// for that kind, while that folder is still there. Before that it opens in the folder of the
// file in use (the current database), when the user may write there, so that a new file lands
// beside it; a read-only folder such as the installed example's would only fail a save, so
// such dialogs open in the fallback folder (the user's documents) instead.
class DialogFolders {
  public:
    using FolderTest = std::function<bool(const std::string& folder)>;

    // `isWritableFolder` and `isFolder` default to asking the file system.
    explicit DialogFolders(std::string fallback, FolderTest isWritableFolder = {},
                           FolderTest isFolder = {});

    std::string folderFor(FileKind kind, const std::string& currentFile) const;
    // Remembers the folder of `chosenFile` for the kind; an empty path changes nothing.
    void remember(FileKind kind, const std::string& chosenFile);

    void setFallback(std::string fallback) { fallback_ = std::move(fallback); }
    // The folder per kind key, as a settings file keeps them; restore() takes them back and
    // ignores what is not a folder path.
    const std::map<std::string, std::string>& remembered() const { return remembered_; }
    void restore(const std::map<std::string, std::string>& folders);

  private:
    std::string fallback_;
    FolderTest isWritableFolder_;
    FolderTest isFolder_;
    std::map<std::string, std::string> remembered_;
};

}  // namespace common
