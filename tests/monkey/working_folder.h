#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "tests/monkey/declining_prompts.h"
#include "tests/monkey/document_check.h"
#include "tests/monkey/monkey.h"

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
// itself, or cancel; Yes or No. Tells the scenario what it answered. A document's save dialog
// offers names with the suffixes of its filter, and a printer prints into a PDF elsewhere.
class MonkeyPrompts : public DecliningPrompts {
  public:
    MonkeyPrompts(const WorkingFolder& folder, std::uint64_t seed)
        : folder_(folder), random_(seed) {}

    std::function<void(const QString& path)> opened;
    std::function<void()> answeredYes;
    // A save dialog for a document of `kind` answered `path`.
    std::function<void(const QString& path, DocumentKind kind)> savingDocument;

    QString openFile(const prompts::FileDialogRequest& request) override;
    QString saveFile(const prompts::FileDialogRequest& request) override;
    bool yesNo(const QString& question, prompts::Answer byDefault) override;
    // The pages are painted, as a printer or a preview would, into a PDF outside the working
    // folder; the print dialog is cancelled now and then.
    void print(const prompts::PrintJob& job) override;
    void printPreview(const prompts::PrintJob& job) override;

    // What is wrong with the pages printed since the last call, or an empty text.
    QString takePrintProblem();

  private:
    void paintPdf(const QString& name, const prompts::PrintJob& job);

    const WorkingFolder& folder_;
    Random random_;
    QTemporaryDir elsewhere_;
};

}  // namespace monkey
