#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "tests/monkey/declining_prompts.h"
#include "tests/monkey/document_check.h"
#include "tests/monkey/monkey.h"

namespace monkey {

// A folder of sorvel's calculation files as a user keeps them: one with its results, one
// without, one whose results are not its inputs', and files cut short, empty or not JSON.
class SorvelFolder {
  public:
    SorvelFolder();
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
};

// Answers sorvel's dialogs by chance with the files of a folder, and counts its messages. A
// print preview prints into a PDF outside the folder and may run the preview's own commands.
class SorvelPrompts : public DecliningPrompts {
  public:
    SorvelPrompts(const SorvelFolder& folder, std::uint64_t seed)
        : folder_(folder), random_(seed) {}

    QString openFile(const prompts::FileDialogRequest& request) override;
    // A calculation's file, or a document's by the suffixes of its filter.
    QString saveFile(const prompts::FileDialogRequest& request) override;
    bool yesNo(const QString& question, prompts::Answer byDefault) override;
    prompts::Answer yesNoCancel(const QString& question) override;
    void printPreview(const prompts::PrintJob& job) override;

    // The file the last open dialog answered, empty when it was cancelled.
    QString opened;
    std::function<void(const QString& path)> savingCalculation;
    std::function<void(const QString& path, DocumentKind kind)> savingDocument;
    // What was wrong with the last printout, or an empty text.
    QString printProblem;

  private:
    QString documentFile(const QString& filters);

    const SorvelFolder& folder_;
    Random random_;
    QTemporaryDir elsewhere_;
};

}  // namespace monkey
