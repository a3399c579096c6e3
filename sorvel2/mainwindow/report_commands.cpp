// The report as a document ("Печать...", "Экспорт отчета...", "Сведения для отчета...") and
// the menu "Справка".
#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QSettings>
#include <QtGlobal>

#include "common/documents/document_files.h"
#include "common/documents/text_document.h"
#include "common/guide/guide_section.h"
#include "common/report_details/details_settings.h"
#include "common/window_text/window_text.h"
#include "sorvel2/mainwindow/app_paths.h"
#include "sorvel2/mainwindow/report_details_dialog.h"
#include "sorvel2/mainwindow/tmform1.h"
#include "sorvel_version.h"

namespace sorvel2 {

using documents::exportTextLines;
using documents::PagedDocument;
using window_text::toQString;
using window_text::toUtf8;

namespace {

// Filters are parted by ";;" as Qt's file dialogs expect; PDF comes first, in step with the
// default suffix "pdf" that exportReport passes.
const QString ExportFilter = QStringLiteral(
    "Документ PDF (*.pdf);;Документ ODF (*.odt);;Книга Excel (*.xlsx);;Текст UTF-8 (*.txt)");

// SORVEL_VERSION has to be a string literal, since it is joined to its neighbours at compile time;
// qVersion() is asked at run time and so names the Qt library the program is running on.
QString aboutText() {
    return QStringLiteral(
               "Sorvel2, версия " SORVEL_VERSION
               "\n\nРасчет допустимого объема размещения отходов производства. По "
               "концентрациям химических элементов в подземных водах, почве и атмосферном "
               "воздухе и их ПДК программа вычисляет для выбранного варианта и места "
               "расположения уровни загрязнения, их превышение над ПДК, суммарные уровни "
               "загрязнения, понижающие коэффициенты, годовые массы отходов и допустимый "
               "годовой объем их размещения, сравнивает его с общим объемом годовых отходов "
               "и оценивает экологическое состояние окружающей среды.\n\nQt ") +
           QString::fromLatin1(qVersion());
}

}  // namespace

// Needs buildMenu to have run: it inserts into N1 before the separator N13 and copies the state of
// N12. The menu "Файл" then reads calculate, summary, save, print, export, details, separator,
// exit.
void TMForm1::addDocumentCommands() {
    auto item = [this](const QString& caption, const QString& hint, void (TMForm1::*handler)()) {
        auto* action = new QAction(caption, this);
        action->setStatusTip(hint);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, handler] { runGuarded(handler); });
        return action;
    };
    NPrint = item(QStringLiteral("Печать..."),
                  QStringLiteral("Показывает отчет перед печатью и печатает его"),
                  &TMForm1::printReport);
    NPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    NExport = item(QStringLiteral("Экспорт отчета..."),
                   QStringLiteral("Сохраняет отчет в документ PDF, ODF (.odt), книгу Excel "
                                  "(.xlsx) или текст UTF-8"),
                   &TMForm1::exportReport);
    NDetails = item(QStringLiteral("Сведения для отчета..."),
                    QStringLiteral("Организация, объект и исполнитель в заголовке документов"),
                    &TMForm1::editReportDetails);
    N1->insertActions(N13, {NPrint, NExport, NDetails});
    // Whatever shows a report enables "Сохранить расчет..."; the document's commands follow it.
    for (QAction* action : {NPrint, NExport}) {
        // enabledChanged reports later changes alone, so the present state is copied first.
        // NDetails is not in this list and can be used before any report exists.
        action->setEnabled(N12->isEnabled());
        connect(N12, &QAction::enabledChanged, action, &QAction::setEnabled);
    }

    N3 = MainMenu1->addMenu(QStringLiteral("Справка"));
    N3->menuAction()->setStatusTip(QStringLiteral("Сведения о программе"));
    NGuide = new QAction(QStringLiteral("Руководство"), this);
    NGuide->setStatusTip(
        QStringLiteral("Руководство пользователя: окна программы, методика расчета, примеры"));
    NGuide->setShortcut(QKeySequence(Qt::Key_F1));
    NGuide->setShortcutContext(Qt::WindowShortcut);
    N3->addAction(NGuide);
    N31 = item(QStringLiteral("О программе"),
               QStringLiteral("Название, версия и назначение программы"), &TMForm1::showAbout);
    N3->addAction(N31);
    guide::setSection(this, QStringLiteral("sorvel2-main"));
}

// Passes the current minute along with the number form. Reports calls this once per report and
// keeps the result, so a document printed or exported later carries the time the report was built.
Result<ReportContent> TMForm1::currentReportContent() const {
    return session_.reportContent(
        toUtf8(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))),
        window_text::readerNumberForm());
}

// IniFile is null until settings are opened, and until then the details live in sessionDetails_
// alone.
common::ReportDetails TMForm1::allReportDetails() const {
    return IniFile ? report_details::readReportDetails(*IniFile) : sessionDetails_;
}

ReportDetails TMForm1::reportDetails() const { return allReportDetails(); }

void TMForm1::editReportDetails() {
    ReportDetailsDialog dialog(this);
    dialog.setDetails(allReportDetails());
    if (dialog.exec() != QDialog::Accepted) return;
    sessionDetails_ = dialog.details();
    // From here IniFile is set, so allReportDetails reads the details from it. QSettings holds
    // written values in memory even when sync cannot store them, which is why the message can
    // promise them until the program ends.
    QSettings& settings = settingsToWrite();
    report_details::writeReportDetails(settings, sessionDetails_);
    settings.sync();
    // sync returns nothing; a failed write shows in status alone.
    if (settings.status() == QSettings::NoError) return;
    showError(QStringLiteral("ОШИБКА !\nФайл настроек «") + settings.fileName() +
              QStringLiteral("» не записан; сведения для отчета действуют до выхода из "
                             "программы."));
}

void TMForm1::printReport() {
    if (reportLines_.empty()) return;
    // The details are read at each printing, so an edit made after the calculation reaches the
    // document without a new calculation.
    const PagedDocument document = pagedDocument(reportDocument(reportContent_, reportDetails()));
    // A printer or a file chosen in the print dialog that cannot be written stops the pages.
    QString notPrinted;
    // The callback holds both locals by reference and notPrinted is read right after, so
    // printPreview must be done with the callback when it returns.
    prompts_.printPreview({QStringLiteral("Печать отчета"), document.pageLayout,
                           [&document, &notPrinted](QPrinter& printer) {
                               if (paintPages(document, printer)) return;
                               notPrinted = printer.outputFileName().isEmpty()
                                                ? printer.printerName()
                                                : printer.outputFileName();
                           }});
    // Still null unless paintPages failed; the name assigned then is the output file's, or the
    // printer's when no file is set.
    if (notPrinted.isNull()) return;
    showError(QStringLiteral("ОШИБКА !\nОтчет не напечатан: не удалось начать печать на «") +
              notPrinted + QStringLiteral("» (принтер недоступен или файл не записывается)."));
}

void TMForm1::exportReport() {
    if (reportLines_.empty()) return;
    const prompts::FileDialogRequest dialog = fileDialog(
        common::ExportFiles, QStringLiteral("Экспорт отчета"), ExportFilter, QStringLiteral("pdf"));
    // An unusable answer, a name of no accepted format or a refused overwrite, returns to the
    // dialog; cancelling or one attempt at writing ends the loop.
    for (;;) {
        QString path = prompts_.saveFile(dialog);
        if (path.isEmpty()) return;
        path = QFileInfo(path).absoluteFilePath();
        const common::Result<DocumentFormat> format = documents::formatForSaving(
            toUtf8(path),
            {DocumentFormat::Pdf, DocumentFormat::Odt, DocumentFormat::Xlsx, DocumentFormat::Text});
        // The accepted formats are the four of ExportFilter; a path that yields none of them lands
        // here.
        if (!format) {
            prompts_.message(QStringLiteral("Файл\n") + path +
                                 QStringLiteral("\nне экспортирован: укажите имя с расширением "
                                                ".pdf (документ PDF), .odt (документ ODF), "
                                                ".xlsx (книга Excel) или .txt (текст UTF-8)."),
                             prompts::MessageKind::Information);
            continue;
        }
        const QFileInfo target(path);
        if (target.exists() && !target.isDir() &&
            !prompts_.yesNo(
                QStringLiteral("Файл\n") + path + QStringLiteral("\nуже существует. Заменить его?"),
                prompts::Answer::Yes)) {
            continue;
        }
        // Remembered before the write, so the folder is kept even when the write fails.
        rememberFolder(common::ExportFiles, path);
        const Status written = writeReportDocument(path, *format);
        if (!written) {
            showError(QStringLiteral("ОШИБКА !\nОтчет не экспортирован.\n") +
                      toQString(written.error().message));
        }
        return;
    }
}

Status TMForm1::writeReportDocument(const QString& path, DocumentFormat format) const {
    if (format == DocumentFormat::Text) {
        // The report's own lines, whole, under its caption: what the window shows, unwrapped,
        // spelled as the documents are.
        std::vector<std::string> lines{reportCaption_};
        const std::vector<std::string> spelled = documentSpelling(reportLines_);
        lines.insert(lines.end(), spelled.begin(), spelled.end());
        return exportTextLines(lines, path);
    }
    // The details go into the PDF, ODF and Excel forms through the same reportDocument and
    // pagedDocument steps as printing; the text form above is the caption and lines without them.
    const Document document = reportDocument(reportContent_, reportDetails());
    return exportDocument(pagedDocument(document), path, format);
}

void TMForm1::showAbout() { prompts_.message(aboutText(), prompts::MessageKind::Information); }

}  // namespace sorvel2
