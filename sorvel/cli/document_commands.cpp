/*
 * Makes the report and the zone figure of one calculation file without a display. Each command
 * reads the record, recalculating it first if asked, and refuses missing or outdated results. Only
 * then does it start Qt Gui and paint. Refusals are thrown as CommandFailure, so the functions
 * return 0 or do not return at all.
 */
#include "sorvel/cli/document_commands.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "common/atomic_file.h"
#include "common/cli_support.h"
#include "sorvel/cli/calculation_batch.h"
#include "sorvel/core/calculation_file.h"
#include "sorvel/documents/figure_export.h"
#include "sorvel/documents/report_data.h"
#include "sorvel/documents/report_files.h"
#include "sorvel/documents/zone_report_model.h"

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
    // The handler and the platform variable must be set first, because QGuiApplication picks its
    // platform while it is being constructed.
    OffscreenGui() {
        qInstallMessageHandler(quietQt);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QGuiApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }

  private:
    // QGuiApplication keeps references to argc and argv, so they are members that live as long as
    // it does. Members are destroyed in reverse order, so app_ has to stay declared last.
    int argc_ = 1;
    char name_[11] = "sorvel-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

// With `calculate`, results that are missing or no longer match the inputs are computed anew;
// current ones are kept with the time they were calculated at.
CalculationRecord readRecord(const std::string& path, bool calculate) {
    const SorvelCalculation calculation = readCalculation(path);
    CalculationRecord record = recordOf(calculation);
    if (!calculate) return record;
    const ReportData data = reportData(record);
    // Both parts must be current to keep the record. If only the zone is outdated, the category is
    // calculated again as well and both get the new time.
    if (data.category.state == RunState::Current && data.zone.state == RunState::Current)
        return record;
    return recordOf(calculatedNow(path, calculation));
}

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    throw CommandFailure{"Файл «" + path + "»: " + why};
}

std::string recalculate() {
    return " Укажите --calculate, чтобы рассчитать по исходным данным файла, или откройте файл "
           "в sorvel, нажмите «расчёт» в окне категории опасности и в окне «Расчёт СЗЗ» и "
           "сохраните расчёт снова.";
}

void refuseChanged(const std::string& path, const std::vector<std::string>& changed) {
    refuse(path, "исходные данные изменены после расчёта (" +
                     (changed.empty() ? std::string("поля не названы") : quotedList(changed)) +
                     "), записанные результаты им не соответствуют." + recalculate());
}

// A zone that was never calculated passes, so a report can be made from the category alone. The
// category is checked first, so its problem is the one reported when both are outdated.
void checkReportable(const std::string& path, const ReportData& data) {
    if (data.category.state == RunState::NotCalculated)
        refuse(path, "в нём нет результатов расчёта категории опасности." + recalculate());
    if (data.category.state == RunState::Changed) refuseChanged(path, data.category.changed);
    if (data.zone.state == RunState::Changed) refuseChanged(path, data.zone.changed);
}

void write(const common::OutputChoice& output, const QByteArray& bytes) {
    // Empty bytes mean the painting failed; stopping here keeps an empty file from being written.
    if (bytes.isEmpty()) throw CommandFailure{"Не удалось построить файл «" + output.path + "»."};
    common::writeOutput(
        output, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Builds a stand-alone name from the chosen format, so that the lookup follows the user's choice
// and not the output path, which may be "-".
QString formatText(const common::OutputChoice& output) {
    return QStringLiteral("x") + QString::fromStdString(common::extensionOf(output.format));
}

std::string decimalPoint() { return QLocale::system().decimalPoint().toStdString(); }

}  // namespace

int writeReportFile(const std::string& calculationFile, const common::OutputChoice& output,
                    bool calculate) {
    const auto format = reportFormatFor(formatText(output));
    const ReportData data = reportData(readRecord(calculationFile, calculate));
    checkReportable(calculationFile, data);
    // Created after the checks, so a refused file never starts Qt Gui, and kept to the end of the
    // function because the pages are painted inside the callback below.
    const OffscreenGui gui;
    const auto madeAt = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    const auto document = reportDocument(data, decimalPoint(), madeAt.toStdString());
    const QString point = QString::fromStdString(decimalPoint());
    common::writeOutputThrough(output, [&](const std::string& file) {
        // The dereference relies on the choice having been made from ReportFormats, whose formats
        // reportFormatFor has to know.
        return documents::writeDocumentTo(reportPages(document, point), file, *format);
    });
    return 0;
}

int writeFigureFile(const std::string& calculationFile, const common::OutputChoice& output,
                    bool calculate) {
    const auto format = figureFormatFor(formatText(output));
    const FigureState state = figureState(readRecord(calculationFile, calculate));
    // Stricter than the report: without a calculated zone there is nothing to draw, so the file is
    // refused.
    if (state.state == RunState::NotCalculated)
        refuse(calculationFile, "в нём нет расчёта санитарно-защитной зоны." + recalculate());
    if (state.state == RunState::Changed) refuseChanged(calculationFile, state.changed);
    const OffscreenGui gui;
    write(output, figureBytes(state.figure, *format, QString::fromStdString(decimalPoint())));
    return 0;
}

}  // namespace sorvel::cli
