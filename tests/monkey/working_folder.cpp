/*
 * Sets up a temporary working directory with a catalogue, settings and databases, sound and
 * damaged, and answers the program's dialogs with paths in it. WorkingFolder makes the folder
 * current for the whole process while it lives, so two of them must not overlap. MonkeyPrompts
 * picks each answer at random and tells its optional callbacks about it before the caller goes on.
 * Print jobs are painted into PDFs elsewhere and are judged only when takePrintProblem is called.
 */
#include "tests/monkey/working_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include "tests/mainwindow/test_data.h"

namespace monkey {

namespace {

using namespace sorvel2::testing;

QByteArray garbage() {
    QByteArray bytes;
    // The same bytes on every run: 11, 48, 85, 122 and so on. As 37 is odd, all 256 values occur
    // before the sequence repeats, zero and control bytes among them.
    for (int i = 0; i < 700; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
    return bytes;
}

}  // namespace

// The old directory is remembered before setCurrent replaces it.
WorkingFolder::WorkingFolder() : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
    writeCatalogue(path());
    writeDatabaseFile(filePath("db.dat"), workedExample());
    writeDatabaseFile(filePath("other.dat"), otherDatabase());
    writeDatabaseFile(filePath("zero.dat"), zeroPdkDatabase());
    // Needs db.dat to be written already: its first 60 bytes become a database that breaks off
    // early.
    writeBytes(filePath("broken.dat"), readBytes(filePath("db.dat")).left(60));
    writeBytes(filePath("garbage.dat"), garbage());
    writeBytes(filePath("empty.dat"), QByteArray());
    writeBytes(filePath("old.txt"), cp1251Lines({QStringLiteral("Старый отчет")}));
    QDir(path()).mkdir(QStringLiteral("sub"));
    writeSettings(path(), filePath("db.dat"));
}

// Runs before the members are destroyed, so the process has left the temporary folder by the time
// it is deleted.
WorkingFolder::~WorkingFolder() { QDir::setCurrent(previous_); }

QStringList WorkingFolder::files() const {
    QStringList paths;
    // Lists the top level only, hidden files included; whatever was saved into "sub" is not
    // offered again.
    for (const QFileInfo& info : QDir(path()).entryInfoList(QDir::Files | QDir::Hidden))
        paths << info.absoluteFilePath();
    return paths;
}

QString MonkeyPrompts::openFile(const prompts::FileDialogRequest&) {
    QString answer;
    switch (random_.below(8)) {
        case 0:
            break;  // cancelled
        case 1:
            answer = folder_.filePath(QStringLiteral("missing.dat"));
            break;
        case 2:
            answer = random_.chance(0.5) ? folder_.path() : folder_.filePath("sub");
            break;
        case 3:
            // Resolves only because the constructor made the folder current.
            answer = QStringLiteral("db.dat");  // relative to the working directory
            break;
        default: {
            const QStringList files = folder_.files();
            answer = files.value(random_.below(static_cast<int>(files.size())));
        }
    }
    // The callback gets an absolute path even where the answer is relative, so "db.dat" is
    // reported under its full path while the program still receives the short one.
    if (!answer.isEmpty() && opened) opened(QFileInfo(answer).absoluteFilePath());
    return answer;
}

QString MonkeyPrompts::saveFile(const prompts::FileDialogRequest& request) {
    // The filter decides: one that yields document suffixes is answered as an export, and any
    // other falls through to the database names below.
    if (const QStringList suffixes = documentSuffixes(request.filter); !suffixes.isEmpty()) {
        const QString path = documentAnswer(random_, folder_.path(), suffixes);
        if (!path.isEmpty() && savingDocument)
            savingDocument(path, documentKindFor(path, suffixes));
        return path;
    }
    const QString n = QString::number(random_.below(8));
    switch (random_.below(9)) {
        case 0:
            return {};
        case 1:
            return folder_.filePath(QStringLiteral("missing/new.dat"));
        case 2:
            return folder_.path();
        case 3: {
            // An existing file, so the save goes over one of the prepared databases, the settings
            // or an earlier result.
            const QStringList files = folder_.files();
            return files.value(random_.below(static_cast<int>(files.size())));
        }
        case 4:
            return folder_.filePath(QStringLiteral("sub/new") + n + QStringLiteral(".dat"));
        case 5:
            return folder_.filePath(QStringLiteral("report") + n + QStringLiteral(".txt"));
        default:
            return folder_.filePath(QStringLiteral("new") + n + QStringLiteral(".dat"));
    }
}

bool MonkeyPrompts::yesNo(const QString&, prompts::Answer) {
    const bool yes = random_.chance(0.5);
    // Told before the answer is returned, thus before the program does what was agreed to.
    if (yes && answeredYes) answeredYes();
    return yes;
}

void MonkeyPrompts::print(const prompts::PrintJob& job) {
    // The user cancels the print dialog now and then.
    if (random_.chance(0.7)) paintPdf(QStringLiteral("printed.pdf"), job);
}

void MonkeyPrompts::printPreview(const prompts::PrintJob& job) {
    // A name of its own keeps a preview from overwriting a printout that has not been judged yet.
    paintPdf(QStringLiteral("preview.pdf"), job);
}

void MonkeyPrompts::paintPdf(const QString& name, const prompts::PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(elsewhere_.filePath(name));
    printer.setPageLayout(job.layout);
    printer.setDocName(job.title);
    job.paint(printer);
}

QString MonkeyPrompts::takePrintProblem() {
    QString problem;
    for (const QString& name : {QStringLiteral("preview.pdf"), QStringLiteral("printed.pdf")}) {
        QFile file(elsewhere_.filePath(name));
        // A file that does not open is passed over, as when nothing has been printed since the
        // last call.
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString fault = documentProblem(file.readAll(), DocumentKind::Pdf);
        // The first fault found is kept, the preview's before the printout's, but the loop goes on
        // so that both files are removed.
        if (problem.isEmpty() && !fault.isEmpty())
            problem = QStringLiteral("the printout is ") + fault;
        // Removed once judged, so the next call does not report the same printout again.
        file.remove();
    }
    return problem;
}

}  // namespace monkey
