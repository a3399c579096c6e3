#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "monkey.h"
#include "user_prompts.h"

namespace monkey {

// A temporary working directory as Sorvel2 finds it at start: the catalogue, a settings file
// naming "db.dat", good databases, broken ones, an old report and a sub-folder.
class WorkingFolder {
  public:
    WorkingFolder();
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // Every file in the folder now, as full paths.
    QStringList files() const;

  private:
    QTemporaryDir dir_;
    QString previous_;
};

// Answers the main window's dialogs by chance: a file of the folder, a missing one, the folder
// itself, or cancel; Yes or No. Tells the scenario what it answered.
class MonkeyPrompts : public sorvel2::UserPrompts {
  public:
    MonkeyPrompts(const WorkingFolder& folder, std::uint64_t seed)
        : folder_(folder), random_(seed) {}

    std::function<void(const QString& path)> opened;
    std::function<void()> answeredYes;
    int messages = 0;

    QString openFile(const sorvel2::FileDialogRequest& request) override;
    QString saveFile(const sorvel2::FileDialogRequest& request) override;
    void message(const QString& text, sorvel2::MessageKind kind) override;
    bool yesNo(const QString& question) override;
    // The pages are painted, as a preview or a printer would, into a PDF outside the working
    // folder.
    void print(const QString& title, const QPageLayout& layout,
               const sorvel2::PagePainter& paint) override;
    void printPreview(const QString& title, const QPageLayout& layout,
                      const sorvel2::PagePainter& paint) override;

  private:
    const WorkingFolder& folder_;
    Random random_;
};

}  // namespace monkey
