// sorvel-cli: the hazard category and sanitary protection zone of sorvel for scripts, computed
// from a saved calculation file by the same core functions as the windows.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "calculation.h"
#include "calculation_file.h"
#include "common/cli_support.h"
#include "common/interrupted_writes.h"
#if SORVEL_CLI_DOCUMENTS
#include "document_commands.h"
#endif
#include "regional_number.h"
#include "sorvel_version.h"

namespace {

using namespace sorvel;

constexpr const char* ProgramName = "sorvel-cli";
constexpr const char* CalculationArgument = "ФАЙЛ";
constexpr const char* CalculationHelp = "Файл расчёта (.json), сохранённый sorvel";

// Numbers as the windows show them, with the decimal point of a script.
std::string shown(double value) { return formatRegional(value, "."); }

std::string resultText(const SorvelResults& results) {
    std::string text = "КОП: " + shown(results.hazard.kop) + "\n";
    text += "Категория опасности: " + results.hazard.category + "\n";
    text += "Размер СЗЗ, м: " + shown(results.hazard.zoneSize) + "\n";
    if (!results.wind) {
        text += "Суммарная повторяемость ветров " + shown(results.frequencyTotal) +
                " %, а не 100 %: расстояния по направлениям не рассчитаны.\n";
        return text;
    }
    for (int k = 1; k <= Directions; ++k)
        text += std::string(directionName(k)) +
                ", м: " + shown(results.wind->distances[static_cast<std::size_t>(k)]) + "\n";
    return text;
}

std::string resultJson(const SorvelResults& results) {
    nlohmann::ordered_json root;
    root["kop"] = results.hazard.kop;
    root["category"] = results.hazard.category;
    root["zone"] = results.hazard.zoneSize;
    root["frequencyTotal"] = results.frequencyTotal;
    root["directions"] = nullptr;
    if (results.wind) {
        auto directions = nlohmann::ordered_json::array();
        for (int k = 1; k <= Directions; ++k) {
            const auto at = static_cast<std::size_t>(k);
            directions.push_back({{"direction", std::string(directionName(k))},
                                  {"frequency", results.wind->frequencies[at]},
                                  {"distance", results.wind->distances[at]}});
        }
        root["directions"] = std::move(directions);
    }
    return root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

int fail(const std::string& message) { return common::reportFailure(ProgramName, message); }

int runCalc(const std::string& path, bool json) {
    const auto calculation = readCalculationFile(path);
    if (!calculation.ok()) return fail(calculation.error().message);
    const auto results = calculate(calculation.value());
    if (!results.ok()) return fail("Файл «" + path + "»: " + results.error().message);
    const std::string text = json ? resultJson(results.value()) : resultText(results.value());
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return fail("Не удалось вывести результат в стандартный вывод.");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Ctrl+C during a long write leaves no temporary file behind.
    common::removeTemporaryFilesOnInterruption();
    CLI::App app{
        "Категория опасности предприятия и его санитарно-защитная зона с поправкой на розу "
        "ветров (sorvel) по файлу расчёта, сохранённому программой sorvel. Параметры каждой "
        "команды: sorvel-cli КОМАНДА --help."};
    common::setUpCommandLine(app, ProgramName, SORVEL_VERSION);

    std::string path;
    bool json = false;
    CLI::App* calc = app.add_subcommand(
        "calc",
        "Вывести индекс опасности (КОП), категорию опасности, размер СЗЗ и, если повторяемости "
        "ветров в сумме дают 100 %, расстояния с поправкой по каждому направлению.");
    calc->add_option(CalculationArgument, path, CalculationHelp)->required();
    calc->add_flag("--json", json, "Вывести результаты в формате JSON");

#if SORVEL_CLI_DOCUMENTS
    std::string output;
    bool force = false;
    CLI::App* report = app.add_subcommand(
        "report",
        "Отчёт о расчёте в PDF или ODT (по расширению файла --output), такой же, как в окнах "
        "sorvel. Файл без результатов расчёта или с результатами, рассчитанными для других "
        "значений, не принимается.");
    CLI::App* figure = app.add_subcommand(
        "figure",
        "Рисунок санитарно-защитной зоны в PNG, SVG или PDF (по расширению файла --output), "
        "такой же, как в окне «Санитарно-защитная зона». Файл без расчёта зоны или с расчётом "
        "для других значений не принимается.");
    for (CLI::App* command : {report, figure}) {
        command->add_option(CalculationArgument, path, CalculationHelp)->required();
        command->add_option("--output,-o", output, "Файл, в который записать документ")
            ->type_name("ФАЙЛ")
            ->required();
        command->add_flag("--force", force, "Заменить существующий файл --output");
    }
#endif

    if (const auto stop = common::parseCommandLine(app, argc, argv, ProgramName)) return *stop;
    return common::runCommand(ProgramName, [&] {
#if SORVEL_CLI_DOCUMENTS
        if (*report) return cli::writeReportFile(path, output, force);
        if (*figure) return cli::writeFigureFile(path, output, force);
#endif
        return runCalc(path, json);
    });
}
