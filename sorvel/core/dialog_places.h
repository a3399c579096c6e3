#pragma once

#include <string>

#include "common/dialog_folders.h"

namespace sorvel {

// Where sorvel's file dialogs open, shared by both windows and the figure window. A kind of file
// opens in the folder last chosen for it; before that beside the calculation file in use, when
// new files may be written there, else in the user's documents folder.
class DialogPlaces {
  public:
    // `isWritableFolder` defaults to asking the file system.
    explicit DialogPlaces(common::DialogFolders::FolderTest isWritableFolder = {});

    void setDocumentsFolder(std::string folder) { folders_.setFallback(std::move(folder)); }
    std::string folderFor(common::FileKind kind) const;
    // `path` was chosen in a dialog of `kind`; its folder is the kind's from now on.
    void chosen(common::FileKind kind, const std::string& path);
    // The calculation file just opened or saved, which is in use from now on.
    void setCalculationFile(std::string path) { calculationFile_ = std::move(path); }
    // Empty until a calculation file is opened or saved.
    const std::string& calculationFile() const { return calculationFile_; }

    // The folders remembered per kind, as the settings file keeps them.
    common::DialogFolders& folders() { return folders_; }

  private:
    common::DialogFolders folders_;
    std::string calculationFile_;
};

}  // namespace sorvel
