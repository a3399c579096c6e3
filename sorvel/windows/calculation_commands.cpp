/*
 * Carries out the menu commands that both windows share and reports their failures as warnings.
 * The constructor ties the same actions of both menu bars to one set of methods, which work on the
 * session and ask the user through prompts_. Opening first settles unsaved inputs; saving checks
 * the boxes, asks for a name and then writes. places_ learns of the file in use only after the
 * session has read or written it. Edited report details reach the settings only if
 * rememberDetailsIn was called before.
 */
#include "sorvel/windows/calculation_commands.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <array>

#include "common/prompts/user_prompts.h"
#include "common/report_details/details_settings.h"
#include "sorvel/core/calculation_file.h"
#include "sorvel/core/dialog_places.h"
#include "sorvel/session/sorvel_session.h"
#include "sorvel/windows/Form1.h"
#include "sorvel/windows/Form2.h"
#include "sorvel/windows/zone_report_details_dialog.h"
#include "sorvel_version.h"

namespace sorvel {

namespace {

const QString FileFilter = QStringLiteral("Расчёт sorvel (*.json);;Все файлы (*)");

std::string fileSystemName(const QString& path) { return path.toStdString(); }

// Where the report's details are kept between starts of the program.
// Where earlier versions kept the details, before both programs shared one section.
constexpr std::array<std::pair<const char*, std::string ReportDetails::*>, 3> OldDetailKeys = {{
    {"report/organization", &ReportDetails::organization},
    {"report/object", &ReportDetails::object},
    {"report/address", &ReportDetails::address},
}};

}  // namespace

CalculationCommands::CalculationCommands(SorvelSession& session, Form1& form1, Form2& form2,
                                         prompts::UserPrompts& prompts, DialogPlaces& places)
    : session_(session), form1_(form1), form2_(form2), prompts_(prompts), places_(places) {
    for (const FormMenu* menu : {&form1.menu, &form2.menu}) {
        // Looked up once, here, so each menu bar must already sit in its form; the details dialog
        // then gets the window whose menu was used as its parent.
        QWidget* window = menu->bar->window();
        connect(menu->openCalculation, &QAction::triggered, this,
                &CalculationCommands::openCalculation);
        connect(menu->saveCalculation, &QAction::triggered, this, [this] { saveCalculation(); });
        connect(menu->reportDetails, &QAction::triggered, this,
                [this, window] { editReportDetails(window); });
        connect(menu->about, &QAction::triggered, this, &CalculationCommands::about);
    }
}

QString CalculationCommands::folderFor(common::FileKind kind) const {
    return QString::fromStdString(places_.folderFor(kind));
}

// Each early return leaves the session as it was: unsaved inputs not settled, the file dialog
// cancelled, or a file that does not open.
void CalculationCommands::openCalculation() {
    if (!settleUnsavedInputs()) return;
    const QString path = prompts_.openFile({QStringLiteral("Открыть расчёт"),
                                            FileFilter,
                                            {},
                                            folderFor(common::CalculationFiles),
                                            {},
                                            true});
    if (path.isEmpty()) return;
    // Called before the file is read, so a choice that then fails to open is passed on as well.
    places_.chosen(common::CalculationFiles, fileSystemName(path));
    const auto opened = session_.open(fileSystemName(path));
    if (!opened.ok()) {
        prompts_.message(QString::fromStdString(opened.error().message),
                         prompts::MessageKind::Warning);
        return;
    }
    // Reached only after a successful read; a failed one leaves the earlier file in use.
    places_.setCalculationFile(session_.file());
    if (form2_.isVisible()) {
        form2_.hide();
        form1_.show();
    }
}

bool CalculationCommands::saveCalculation() {
    // Read before the dialog, so a box that is not a number is named before a name is asked.
    const auto calculation = session_.calculation();
    // Only the check matters here: the value is not passed on, and writeCalculation has the
    // session save its own state.
    if (!calculation.ok()) {
        prompts_.message(QString::fromStdString(calculation.error().message),
                         prompts::MessageKind::Warning);
        return false;
    }
    const QString path = prompts_.saveFile({QStringLiteral("Сохранить расчёт"),
                                            FileFilter,
                                            QStringLiteral("json"),
                                            folderFor(common::CalculationFiles),
                                            {},
                                            true});
    // A cancelled dialog counts as not saved, so settleUnsavedInputs also returns false and the
    // opening of another file stops.
    if (path.isEmpty()) return false;
    places_.chosen(common::CalculationFiles, fileSystemName(path));
    return writeCalculation(path);
}

// The common last step of a save under a new name and of the save without a dialog in
// settleUnsavedInputs. It returns false after a warning when the write fails, so the inputs are
// not left behind unsaved.
bool CalculationCommands::writeCalculation(const QString& path) {
    const auto written = session_.save(fileSystemName(path));
    if (!written.ok()) {
        prompts_.message(QString::fromStdString(written.error().message),
                         prompts::MessageKind::Warning);
        return false;
    }
    places_.setCalculationFile(session_.file());
    return true;
}

bool CalculationCommands::settleUnsavedInputs() {
    if (!session_.changed()) return true;
    switch (prompts_.yesNoCancel(QStringLiteral("Сохранить изменения в расчёте?"))) {
        case prompts::Answer::No:
            return true;
        case prompts::Answer::Cancel:
            return false;
        case prompts::Answer::Yes:
            break;
    }
    const std::string& inUse = session_.file();
    // Two cases go the long way: no file is in use yet, or the boxes do not make a calculation. In
    // the second, saveCalculation names the bad box and returns false, which keeps the user with
    // the inputs.
    if (inUse.empty() || !session_.calculation().ok()) return saveCalculation();
    return writeCalculation(QString::fromStdString(inUse));
}

void CalculationCommands::editReportDetails(QWidget* parent) {
    const SessionInputs& inputs = session_.inputs();
    std::vector<SubstanceNamesModel::Row> rows;
    // Substances count from 1 in the session and on the forms, but from 0 in the dialog's rows.
    // With three rows shown, names[1] to names[3] become rows[0] to rows[2], and the loop after
    // the dialog adds the 1 back.
    for (int row = 1; row <= shownRows(inputs.Nv); ++row)
        rows.push_back({QString::fromStdString(inputs.names[static_cast<std::size_t>(row)]),
                        form1_.mpcText(row), form1_.massText(row)});
    ReportDetailsDialog dialog(inputs.details, rows, parent);
    // Leaving the dialog in any other way changes neither the session nor the settings.
    if (prompts_.runDialog(dialog) != QDialog::Accepted) return;
    session_.setReportDetails(dialog.details());
    const auto names = dialog.names();
    for (std::size_t row = 0; row < names.size(); ++row)
        session_.setSubstanceName(static_cast<int>(row) + 1, names[row].toStdString());
    // settings_ is null until rememberDetailsIn is called; until then the details go to the
    // session alone. They are read back from the session, so what is stored is what it holds.
    if (settings_) report_details::writeReportDetails(*settings_, session_.inputs().details);
}

// Belongs to the start of the program, before the user edits: it ends by marking the whole session
// unchanged, so earlier edits would no longer bring up the question in settleUnsavedInputs. The
// address of `settings` is kept, so the object must live as long as details can be edited.
void CalculationCommands::rememberDetailsIn(QSettings& settings) {
    settings_ = &settings;
    ReportDetails details = report_details::readReportDetails(settings);
    // The old keys are read only when the present section gives nothing, so old and new values are
    // not mixed. They are not rewritten here; the details go to the present section at the next
    // accepted edit.
    if (details.empty()) {
        for (const auto& [key, field] : OldDetailKeys)
            details.*field = reportLine(settings.value(QLatin1String(key)).toString(),
                                        static_cast<int>(MaxDetailCharacters))
                                 .toStdString();
        // The author's name lies inside a nested member, which the table's pointers to string
        // members of ReportDetails cannot reach, so it is read by itself.
        details.author.name = reportLine(settings.value(QStringLiteral("report/author")).toString(),
                                         static_cast<int>(MaxDetailCharacters))
                                  .toStdString();
    }
    // With nothing kept in either place, the session's own details stay as they are.
    if (!details.empty()) session_.setReportDetails(details);
    // The kept details are no edit of the user's.
    session_.markUnchanged();
}

void CalculationCommands::about() {
    prompts_.message(
        QStringLiteral("sorvel, версия %1\n\n"
                       "Категория опасности предприятия по массам выбросов и ПДК до шести "
                       "загрязняющих веществ, размер санитарно-защитной зоны по этой категории "
                       "и его уточнение по среднегодовой повторяемости ветров восьми "
                       "направлений.")
            .arg(QStringLiteral(SORVEL_VERSION)),
        prompts::MessageKind::About);
}

}  // namespace sorvel
