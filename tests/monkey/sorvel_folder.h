#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "sorvel/prompts/sorvel_prompts.h"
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
class SorvelPrompts : public sorvel::UserPrompts {
  public:
    SorvelPrompts(const SorvelFolder& folder, std::uint64_t seed)
        : folder_(folder), random_(seed) {}

    void message(QWidget* parent, const QString& text) override;
    QString openFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& folder) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& suffix, const QString& folder) override;
    void information(QWidget* parent, const QString& title, const QString& text) override;
    bool yesNo(QWidget* parent, const QString& text) override;
    sorvel::Answer yesNoCancel(QWidget* parent, const QString& text) override;
    QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& suggestedPath,
                           const QString& filters) override;
    void printPreview(QWidget* parent, const QString& title, QPrinter& printer,
                      const std::function<void(QPrinter*)>& paint,
                      const std::vector<sorvel::PreviewCommand>& extra) override;

    int messages = 0;
    // The file the last open dialog answered, empty when it was cancelled.
    QString opened;
    std::function<void(const QString& path)> savingCalculation;
    std::function<void(const QString& path, DocumentKind kind)> savingDocument;
    // What was wrong with the last printout, or an empty text.
    QString printProblem;

  private:
    const SorvelFolder& folder_;
    Random random_;
    QTemporaryDir elsewhere_;
};

}  // namespace monkey
