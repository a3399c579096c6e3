/*
 * Fills a temporary folder with calculation files, sound and damaged, and plays the user who
 * answers sorvel's dialogs over it. The SorvelFolder constructor writes the files once;
 * SorvelPrompts then draws each answer from its seeded random source, so the answers depend on the
 * seed and on the order of the calls. File names are reported through opened and the saving
 * callbacks before the caller acts on them, which lets a scenario record what to expect. Printouts
 * go to a second temporary folder, so they never count as changes in the first.
 */
#include "tests/monkey/sorvel_folder.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

#include "sorvel/core/calculation.h"
#include "sorvel/core/calculation_file.h"

namespace monkey {

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

QByteArray json(const sorvel::SorvelCalculation& calculation) {
    return QByteArray::fromStdString(sorvel::calculationToJson(calculation));
}

// Inputs whose frequencies total 100, with the results the windows give them.
sorvel::SorvelCalculation calculated() {
    // Slot 0 of the frequencies stays 0 because directions count from 1; the other eight give
    // 10+15+20+5+10+15+20+5 = 100. If withResults refuses the inputs, they are returned without
    // results.
    sorvel::SorvelCalculation c = sorvel::defaultCalculation();
    c.n = 4;
    c.substances[4] = {0.05, 12.5, "Диоксид серы"};
    c.frequencies = {0, 10, 15, 20, 5, 10, 15, 20, 5};
    if (const auto done = sorvel::withResults(c, "2026-03-01T09:05:00"); done.ok())
        return done.value();
    return c;
}

}  // namespace

SorvelFolder::SorvelFolder() {
    const QByteArray good = json(calculated());
    writeFile(filePath(QStringLiteral("good.json")), good);
    writeFile(filePath(QStringLiteral("plain.json")), json(sorvel::defaultCalculation()));
    // Only the stored hazard result is replaced; the inputs stay those of good.json, so the file
    // is well-formed JSON whose result disagrees with its inputs.
    sorvel::SorvelCalculation lying = calculated();
    lying.hazard->result = sorvel::hazardResult(12345);
    writeFile(filePath(QStringLiteral("lying.json")), json(lying));
    // Half of the text lacks the closing brace of the JSON object, so it cannot parse.
    writeFile(filePath(QStringLiteral("cut.json")), good.left(good.size() / 2));
    writeFile(filePath(QStringLiteral("empty.json")), {});
    writeFile(filePath(QStringLiteral("garbage.json")), QByteArray("{\"format\": [1, 2,"));
    writeFile(filePath(QStringLiteral("old.txt")), QByteArray("Старые заметки\n"));
    QDir(path()).mkdir(QStringLiteral("sub"));
}

QString SorvelPrompts::openFile(const prompts::FileDialogRequest&) {
    const QDir dir(folder_.path());
    switch (random_.below(6)) {
        case 0:
            opened.clear();
            break;
        case 1:
            opened = dir.filePath(QStringLiteral("missing.json"));
            break;
        case 2:
            opened = random_.chance(0.5) ? folder_.path() : dir.filePath(QStringLiteral("sub"));
            break;
        default: {
            // Cases 3 to 5 land here, half of the draws. The folder is listed anew each time, so
            // calculations saved earlier in the walk can be opened too.
            const QStringList names = dir.entryList(QDir::Files);
            opened = dir.filePath(names.value(random_.below(static_cast<int>(names.size()))));
        }
    }
    return opened;
}

// The real dialog of a calculation adds the suffix and asks before it replaces a file, so a name
// it gives is one the user chose to write.
QString SorvelPrompts::saveFile(const prompts::FileDialogRequest& request) {
    if (!request.dialogChecksTheFile) return documentFile(request.filter);
    const QDir dir(folder_.path());
    // Just eight numbers, so that a long walk soon saves over its own files.
    const QString n = QString::number(random_.below(8));
    QString path;
    switch (random_.below(7)) {
        case 0:
            return {};
        case 1:
            path = folder_.path();
            break;
        case 2:
            path = dir.filePath(QStringLiteral("missing/calc") + n + QStringLiteral(".json"));
            break;
        case 3:
            path = dir.filePath(QStringLiteral("sub/calc") + n + QStringLiteral(".json"));
            break;
        default:
            path = dir.filePath(QStringLiteral("calc") + n + QStringLiteral(".json"));
    }
    // Called before the caller has written anything, while the windows still hold what is about to
    // be saved. A cancelled dialog has returned by now and reports nothing.
    if (savingCalculation) savingCalculation(path);
    return path;
}

bool SorvelPrompts::yesNo(const QString&, prompts::Answer) { return random_.chance(0.5); }

prompts::Answer SorvelPrompts::yesNoCancel(const QString&) {
    const prompts::Answer answers[] = {prompts::Answer::Yes, prompts::Answer::No,
                                       prompts::Answer::Cancel};
    return answers[random_.below(3)];
}

QString SorvelPrompts::documentFile(const QString& filters) {
    const QStringList suffixes = documentSuffixes(filters);
    if (suffixes.isEmpty()) return {};
    const QString path = documentAnswer(random_, folder_.path(), suffixes);
    // The kind is announced ahead of the write, so whoever watches the folder already expects the
    // document when it appears.
    if (!path.isEmpty() && savingDocument) savingDocument(path, documentKindFor(path, suffixes));
    return path;
}

void SorvelPrompts::printPreview(const prompts::PrintJob& job) {
    const QString printed = elsewhere_.filePath(QStringLiteral("printed.pdf"));
    // Without this, a job that writes nothing would be judged by the previous printout.
    QFile::remove(printed);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setPageLayout(job.layout);
    job.paint(printer);
    // The printer still exists here, so the PDF is complete only if job.paint has ended its
    // painter. A file that does not open is judged as empty bytes.
    QFile file(printed);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QString fault = documentProblem(bytes, DocumentKind::Pdf);
    // A good printout does not clear an earlier fault; it stays until the scenario's check takes
    // it.
    if (!fault.isEmpty()) printProblem = QStringLiteral("the printout is ") + fault;
    for (const prompts::PreviewCommand& command : job.previewCommands) {
        if (random_.chance(0.5)) command.run(nullptr);
    }
}

}  // namespace monkey
