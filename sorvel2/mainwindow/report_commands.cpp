// The report as a document ("Печать...", "Экспорт отчета...") and the menu "Справка".
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QtGlobal>

#include "document_files.h"
#include "sorvel_version.h"
#include "tmform1.h"
#include "window_text.h"

namespace sorvel2 {

using window_text::toQString;

namespace {

const QString ExportFilter = QStringLiteral("Документ PDF (*.pdf);;Документ ODF (*.odt)");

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
                   QStringLiteral("Сохраняет отчет в документ PDF или ODF (.odt)"),
                   &TMForm1::exportReport);
    N1->insertActions(N13, {NPrint, NExport});
    // Whatever shows a report enables "Сохранить расчет..."; the document's commands follow it.
    for (QAction* action : {NPrint, NExport}) {
        action->setEnabled(N12->isEnabled());
        connect(N12, &QAction::enabledChanged, action, &QAction::setEnabled);
    }

    N3 = MainMenu1->addMenu(QStringLiteral("Справка"));
    N3->menuAction()->setStatusTip(QStringLiteral("Сведения о программе"));
    N31 = item(QStringLiteral("О программе"),
               QStringLiteral("Название, версия и назначение программы"), &TMForm1::showAbout);
    N3->addAction(N31);
}

void TMForm1::printReport() {
    if (reportLines_.empty()) return;
    const PagedDocument document = reportDocument(reportHeading_, reportLines_);
    // A printer or a file chosen in the print dialog that cannot be written stops the pages.
    QString notPrinted;
    prompts_.printPreview(QStringLiteral("Печать отчета"), document.pageLayout,
                          [&document, &notPrinted](QPrinter& printer) {
                              if (paintPages(document, printer)) return;
                              notPrinted = printer.outputFileName().isEmpty()
                                               ? printer.printerName()
                                               : printer.outputFileName();
                          });
    if (notPrinted.isNull()) return;
    showError(QStringLiteral("ОШИБКА !\nОтчет не напечатан: не удалось начать печать на «") +
              notPrinted + QStringLiteral("» (принтер недоступен или файл не записывается)."));
}

void TMForm1::exportReport() {
    if (reportLines_.empty()) return;
    const FileDialogRequest dialog = fileDialog(
        common::ExportFiles, QStringLiteral("Экспорт отчета"), ExportFilter, QStringLiteral("pdf"));
    for (;;) {
        QString path = prompts_.saveFile(dialog);
        if (path.isEmpty()) return;
        path = QFileInfo(path).absoluteFilePath();
        const std::optional<DocumentFormat> format = documentFormatFor(path);
        if (!format) {
            prompts_.message(QStringLiteral("Файл\n") + path +
                                 QStringLiteral("\nне экспортирован: укажите имя с расширением "
                                                ".pdf (документ PDF) или .odt (документ ODF)."),
                             MessageKind::Information);
            continue;
        }
        const QFileInfo target(path);
        if (target.exists() && !target.isDir() &&
            !prompts_.yesNo(QStringLiteral("Файл\n") + path +
                            QStringLiteral("\nуже существует. Заменить его?"))) {
            continue;
        }
        rememberFolder(common::ExportFiles, path);
        const Status written =
            exportDocument(reportDocument(reportHeading_, reportLines_), path, *format);
        if (!written) {
            showError(QStringLiteral("ОШИБКА !\nОтчет не экспортирован.\n") +
                      toQString(written.error().message));
        }
        return;
    }
}

void TMForm1::showAbout() { prompts_.message(aboutText(), MessageKind::Information); }

}  // namespace sorvel2
