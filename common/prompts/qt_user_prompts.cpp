/*
 * Asks the user through modal Qt dialogs: file choices, messages, questions, printing and its
 * preview. Each prompt builds its dialog on the stack under the window that owner() picks at that
 * moment, and runs it until it is closed. Message and question texts pass through displayedMessage
 * and showAsPlainText, while the titles and guide sections come from the BoxLook given at
 * construction. Both ways of printing set up a printer from the job and leave drawing the pages to
 * the job's own paint function.
 */
#include "common/prompts/qt_user_prompts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>

#include "common/guide/guide_section.h"
#include "common/window_text/window_text.h"

namespace prompts {

namespace {

// With several filters, a name typed without an extension gets the one of the filter chosen.
void followChosenFilter(QFileDialog& dialog) {
    // A filter without a suffix leaves the one set before in force.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        const QString suffix = window_text::firstSuffixOfFilter(f);
        if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    });
}

// A system's own dialog may hand back a typed name as it is: it gets the extension of the
// filter chosen, as Qt's dialog gives it.
QString withChosenSuffix(const QString& path, const QString& chosenFilter) {
    const QString suffix = window_text::firstSuffixOfFilter(chosenFilter);
    // An empty path means the user cancelled and must stay empty. With the suffix "pdf", "report"
    // becomes "report.pdf", but "report.v2" stays, because "v2" already counts as its extension.
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + u'.' + suffix;
}

// The folder "/data" and the name "a.txt" give "/data/a.txt", which opens the dialog there with
// the name filled in; without a name it only opens the folder.
QString startingPlace(const FileDialogRequest& request) {
    return request.fileName.isEmpty() ? request.folder
                                      : QDir(request.folder).filePath(request.fileName);
}

QString askForFile(QWidget* parent, const FileDialogRequest& request,
                   QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, startingPlace(request), request.filter);
    dialog.setAcceptMode(mode);
    const bool opening = mode == QFileDialog::AcceptOpen;
    // Without dialogChecksTheFile an opening dialog may return a name that does not exist, and a
    // saving one does not ask before overwriting, so both checks are then the caller's.
    dialog.setFileMode(opening && request.dialogChecksTheFile ? QFileDialog::ExistingFile
                                                              : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.dialogChecksTheFile);
    // The request's suffix holds until the user picks another filter; followChosenFilter then
    // replaces it.
    dialog.setDefaultSuffix(request.defaultSuffix);
    followChosenFilter(dialog);
    // An empty string tells the caller that nothing was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().constFirst();
    return opening ? path : withChosenSuffix(path, dialog.selectedNameFilter());
}

QString titleOrProgramName(const QString& title) {
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

QString titleFor(const BoxLook& look, MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return titleOrProgramName(look.informationTitle);
        case MessageKind::Warning:
            return titleOrProgramName(look.warningTitle);
        case MessageKind::Error:
            return titleOrProgramName(look.errorTitle);
        case MessageKind::About:
            break;
    }
    // About leaves the switch and gets its title here, so the function returns a title whatever
    // the kind.
    return titleOrProgramName(look.aboutTitle);
}

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Information:
        case MessageKind::About:
            break;
    }
    return QMessageBox::Information;
}

// The programs' texts carry file names and system messages, which a box must show as they are,
// never read as markup.
void showAsPlainText(QMessageBox& box, const BoxLook& look) {
    // By default Qt guesses from the text whether it is markup, and a name with "<b>" in it could
    // lose those characters.
    box.setTextFormat(Qt::PlainText);
    if (!look.boxGuideSection.isEmpty()) guide::setSection(&box, look.boxGuideSection);
}

// The box must already have its Yes and No buttons, since they are used unchecked. Cancel is
// looked for because yesNo has none.
void nameAnswers(QMessageBox& box) {
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
        cancel->setText(QStringLiteral("Отмена"));
}

void setUpPrinter(QPrinter& printer, const PrintJob& job) {
    printer.setPageLayout(job.layout);
    printer.setDocName(job.title);
}

// Our commands come first: at the dialog's first width Qt's own buttons already fill the bar,
// and whatever stands after them is hidden behind its overflow button.
void addPreviewCommands(QPrintPreviewDialog& preview, const std::vector<PreviewCommand>& commands) {
    // The preview gives no direct access to its bar, so it is looked up among the children;
    // without one the commands are left out.
    auto* toolBar = preview.findChild<QToolBar*>();
    if (!toolBar || commands.empty()) return;
    // Null when the bar is empty; insertAction then appends.
    QAction* first = toolBar->actions().value(0);
    // Each command goes before the same `first`, which keeps their order: A and then B stand as A,
    // B, `first`.
    for (const PreviewCommand& command : commands) {
        auto* action = new QAction(command.caption, toolBar);
        action->setToolTip(command.caption);
        // The handler holds references to the command and the preview, so the vector must stay
        // alive and unchanged while the preview is open. printPreview ensures this by returning
        // only after exec().
        QObject::connect(action, &QAction::triggered,
                         [&command, &preview] { command.run(&preview); });
        toolBar->insertAction(first, action);
    }
    if (first) toolBar->insertSeparator(first);
}

}  // namespace

// Brings line ends to a single "\n". The pairs go before the lone "\r": in the other order
// "a\r\nb" would become "a\n\nb" and show an empty line.
QString displayedMessage(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QtUserPrompts::QtUserPrompts(BoxLook look, QWidget* parent)
    : look_(std::move(look)), parent_(parent) {}

void QtUserPrompts::setParent(QWidget* parent) { parent_ = parent; }

// An open modal window comes first, so that a new dialog stands above it and not behind it.
// activeWindow() is null when no window of the program has the focus, and the parent set earlier
// then serves.
QWidget* QtUserPrompts::owner() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return parent_;
}

QString QtUserPrompts::openFile(const FileDialogRequest& request) {
    return askForFile(owner(), request, QFileDialog::AcceptOpen);
}

QString QtUserPrompts::saveFile(const FileDialogRequest& request) {
    return askForFile(owner(), request, QFileDialog::AcceptSave);
}

void QtUserPrompts::message(const QString& text, MessageKind kind) {
    QMessageBox box(iconFor(kind), titleFor(look_, kind), displayedMessage(text), QMessageBox::Ok,
                    owner());
    showAsPlainText(box, look_);
    box.exec();
}

// Closing the box or pressing Esc counts as No, whatever the default button is; only Yes returns
// true.
bool QtUserPrompts::yesNo(const QString& question, Answer byDefault) {
    QMessageBox box(QMessageBox::Question, titleOrProgramName(look_.questionTitle),
                    displayedMessage(question), QMessageBox::Yes | QMessageBox::No, owner());
    showAsPlainText(box, look_);
    nameAnswers(box);
    box.setDefaultButton(byDefault == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Enter answers Yes at first, while Esc or closing the box gives Cancel, so a dismissed question
// is never taken for a No.
Answer QtUserPrompts::yesNoCancel(const QString& question) {
    QMessageBox box(QMessageBox::Question, titleOrProgramName(look_.questionTitle),
                    displayedMessage(question),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner());
    showAsPlainText(box, look_);
    nameAnswers(box);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

int QtUserPrompts::runDialog(QDialog& dialog) { return dialog.exec(); }

void QtUserPrompts::print(const PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, job);
    // The dialog works on this same printer, so the user's choices are already in it when the job
    // paints. Cancelling paints nothing.
    QPrintDialog dialog(&printer, owner());
    if (dialog.exec() == QDialog::Accepted) job.paint(printer);
}

void QtUserPrompts::printPreview(const PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, job);
    QPrintPreviewDialog preview(&printer, owner());
    preview.setWindowTitle(job.title);
    if (!look_.previewGuideSection.isEmpty())
        guide::setSection(&preview, look_.previewGuideSection);
    // The signal comes when the preview is first shown and again when its pages have to be made
    // anew, for instance after a change of orientation. The job's paint must therefore bear
    // repeated calls. The connection has to be made before exec(), or the first request would be
    // missed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&job](QPrinter* pages) { job.paint(*pages); });
    addPreviewCommands(preview, job.previewCommands);
    preview.exec();
}

// The values fill BoxLook by position, so a change in the order of its fields has to be followed
// in all three functions here. An empty title shows the application's display name, and an empty
// section sets no guide section.
BoxLook sorvel2Boxes() {
    return {QStringLiteral("Sorvel2"),          QStringLiteral("Предупреждение"),
            QStringLiteral("Ошибка"),           QStringLiteral("Sorvel2"),
            QStringLiteral("Подтверждение"),    {},
            QStringLiteral("sorvel2-documents")};
}

// F1 over any of the wizard's messages, the question before closing included, opens the part of
// the guide that explains them and says what to do.
BoxLook sorvel2WizardBoxes() { return {{}, {}, {}, {}, {}, QStringLiteral("wizard-messages"), {}}; }

// sorvel's messages tell what is wrong with what was typed or chosen.
BoxLook sorvelBoxes() {
    return {{},
            QStringLiteral("Ошибка ввода"),
            QStringLiteral("Ошибка ввода"),
            QStringLiteral("О программе"),
            QStringLiteral("Вопрос"),
            {},
            QStringLiteral("sorvel-documents")};
}

}  // namespace prompts
