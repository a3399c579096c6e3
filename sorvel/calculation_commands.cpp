/*
 * Connects the menus of both windows to one set of commands. Opening goes from the dialog through
 * the file reader into both forms; saving goes from the forms through the dialog to the file
 * writer. Errors come back as results and are shown over the window whose menu was used. The forms
 * and prompts are held by reference, so they must outlive this object.
 */
#include "calculation_commands.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>

#include "Form1.h"
#include "Form2.h"
#include "calculation_file.h"
#include "sorvel_version.h"
#include "user_prompts.h"

namespace sorvel {

namespace {

const QString FileFilter = QStringLiteral("Расчёт sorvel (*.json);;Все файлы (*)");

// The file functions take bytes, so the name is converted to the encoding the system uses for file
// names.
std::string fileSystemName(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

CalculationCommands::CalculationCommands(Form1& form1, Form2& form2, UserPrompts& prompts)
    : form1_(form1), form2_(form2), prompts_(prompts) {
    for (const FormMenu* menu : {&form1.menu, &form2.menu}) {
        // Captured by value in the handlers below, because the loop variable is gone by the time
        // an action fires.
        QWidget* window = menu->bar->window();
        connect(menu->openCalculation, &QAction::triggered, this,
                [this, window] { openCalculation(window); });
        connect(menu->saveCalculation, &QAction::triggered, this,
                [this, window] { saveCalculation(window); });
        connect(menu->about, &QAction::triggered, this, [this, window] { about(window); });
    }
}

void CalculationCommands::openCalculation(QWidget* parent) {
    const QString path = prompts_.openFile(parent, QStringLiteral("Открыть расчёт"), FileFilter);
    // An empty path ends the command silently; nothing has been read or changed yet.
    if (path.isEmpty()) return;
    const auto calculation = readCalculationFile(fileSystemName(path));
    if (!calculation.ok()) {
        prompts_.message(parent, QString::fromStdString(calculation.error().message));
        return;
    }
    // The file has been read and checked as a whole by now, so a fault in it cannot leave one
    // window with new values and the other with old ones.
    form1_.applyCalculation(calculation.value());
    form2_.applyCalculation(calculation.value());
    if (form2_.isVisible()) {
        form2_.hide();
        form1_.show();
    }
}

void CalculationCommands::saveCalculation(QWidget* parent) {
    // Read before the dialog, so a box that is not a number is named before a name is asked.
    const auto calculation = form1_.calculation();
    if (!calculation.ok()) {
        prompts_.message(parent, QString::fromStdString(calculation.error().message));
        return;
    }
    const QString path = prompts_.saveFile(parent, QStringLiteral("Сохранить расчёт"), FileFilter,
                                           QStringLiteral("json"));
    if (path.isEmpty()) return;
    const auto written = writeCalculationFile(fileSystemName(path), calculation.value());
    if (!written.ok()) prompts_.message(parent, QString::fromStdString(written.error().message));
}

void CalculationCommands::about(QWidget* parent) {
    prompts_.information(
        parent, QStringLiteral("О программе"),
        QStringLiteral("sorvel, версия %1\n\n"
                       "Категория опасности предприятия по массам выбросов и ПДК до шести "
                       "загрязняющих веществ, размер санитарно-защитной зоны по этой категории "
                       "и его уточнение по среднегодовой повторяемости ветров восьми "
                       "направлений.")
            .arg(QStringLiteral(SORVEL_VERSION)));
}

}  // namespace sorvel
