#include "document_commands.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "calculation_file.h"
#include "common/atomic_file.h"
#include "common/cli_support.h"
#include "figure_export.h"
#include "report_data.h"
#include "report_files.h"
#include "zone_report_model.h"

namespace sorvel::cli {

namespace {

using common::CommandFailure;

// Qt's own remarks (a missing runtime folder and the like) are not the tool's messages; its
// errors are, said to come from Qt since Qt words them in English.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "sorvel-cli: ошибка Qt: %s\n", qPrintable(message));
}

// Qt Gui paints the documents; the offscreen platform needs no display.
class OffscreenGui {
  public:
    OffscreenGui() {
        qInstallMessageHandler(quietQt);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QGuiApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }

  private:
    int argc_ = 1;
    char name_[11] = "sorvel-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

CalculationRecord readRecord(const std::string& path) {
    const auto calculation = readCalculationFile(path);
    if (!calculation.ok()) throw CommandFailure{calculation.error().message};
    return recordOf(calculation.value());
}

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    throw CommandFailure{"Файл «" + path + "»: " + why};
}

std::string recalculate() {
    return " Откройте файл в sorvel, нажмите «расчёт» в окне категории опасности и в окне "
           "«Расчёт СЗЗ» и сохраните расчёт снова.";
}

void refuseChanged(const std::string& path, const std::vector<std::string>& changed) {
    refuse(path, "исходные данные изменены после расчёта (" +
                     (changed.empty() ? std::string("поля не названы") : quotedList(changed)) +
                     "), записанные результаты им не соответствуют." + recalculate());
}

void checkReportable(const std::string& path, const ReportData& data) {
    if (data.category.state == RunState::NotCalculated)
        refuse(path, "в нём нет результатов расчёта категории опасности." + recalculate());
    if (data.category.state == RunState::Changed) refuseChanged(path, data.category.changed);
    if (data.zone.state == RunState::Changed) refuseChanged(path, data.zone.changed);
}

// createNewFile names the file already; the hint tells how to replace it.
std::string newFileHint(const std::string& message) {
    return message.find("существует") == std::string::npos
               ? std::string()
               : " Укажите --force, чтобы заменить его.";
}

void write(const std::string& output, const QByteArray& bytes, bool force) {
    if (bytes.isEmpty()) throw CommandFailure{"Не удалось построить файл «" + output + "»."};
    const std::string_view content(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const auto written = force ? common::replaceFileContents(output, content)
                               : common::createNewFile(output, content);
    if (!written.ok()) {
        const std::string& message = written.error().message;
        throw CommandFailure{message + (force ? std::string() : newFileHint(message))};
    }
}

std::string decimalPoint() { return QLocale::system().decimalPoint().toStdString(); }

}  // namespace

int writeReportFile(const std::string& calculationFile, const std::string& output, bool force) {
    const auto format = reportFormatFor(QString::fromStdString(output));
    if (!format)
        throw CommandFailure{"Файл «" + output +
                             "»: отчёт записывается только в форматах PDF и ODT — укажите файл "
                             "с расширением .pdf или .odt."};
    const ReportData data = reportData(readRecord(calculationFile));
    checkReportable(calculationFile, data);
    const OffscreenGui gui;
    const auto madeAt = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    const auto document = reportDocument(data, decimalPoint(), madeAt.toStdString());
    const QString point = QString::fromStdString(decimalPoint());
    if (force) {
        const QString fault = writeReport(document, QString::fromStdString(output), *format, point);
        if (!fault.isEmpty()) throw CommandFailure{fault.toStdString()};
    } else if (const auto written = writeNewReport(document, output, *format, point); !written) {
        throw CommandFailure{written.error().message + newFileHint(written.error().message)};
    }
    return 0;
}

int writeFigureFile(const std::string& calculationFile, const std::string& output, bool force) {
    const auto format = figureFormatFor(QString::fromStdString(output));
    if (!format)
        throw CommandFailure{"Файл «" + output +
                             "»: рисунок записывается только в форматах PNG, SVG и PDF — укажите "
                             "файл с расширением .png, .svg или .pdf."};
    const FigureState state = figureState(readRecord(calculationFile));
    if (state.state == RunState::NotCalculated)
        refuse(calculationFile, "в нём нет расчёта санитарно-защитной зоны." + recalculate());
    if (state.state == RunState::Changed) refuseChanged(calculationFile, state.changed);
    const OffscreenGui gui;
    write(output, figureBytes(state.figure, *format, QString::fromStdString(decimalPoint())),
          force);
    return 0;
}

}  // namespace sorvel::cli
