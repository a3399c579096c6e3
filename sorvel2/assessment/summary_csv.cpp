#include "summary_csv.h"

#include <string>

namespace sorvel2 {

using common::ByteSink;

void writeSummaryCsv(const SummaryTable& table, const std::vector<std::uint32_t>& order,
                     CsvStyle style, ByteSink& sink, const SummaryProgress& progress) {
    constexpr std::size_t FlushSize = 1 << 16;
    const char sep = csvSeparator(style);
    std::string buffer = csvStart(style);
    const char* const heads[] = {
        "Вариант",      "Место расположения",        "Название",         "Мобщ, т/год",
        "Мразм, т/год", "Запас Мразм - Мобщ, т/год", "Мобщ, % от Мразм", "Оценка",
        "Причина"};
    for (const char* head : heads) {
        if (head != heads[0]) buffer += sep;
        buffer += csvField(head, style);
    }
    buffer += CsvLineEnd;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (progress && i % 4096 == 0 && !progress(i, order.size())) return;
        const std::uint32_t index = order[i];
        const SummaryRow& row = table.rows[index];
        buffer += std::to_string(row.variant);
        buffer += sep;
        buffer += std::to_string(row.location);
        buffer += sep;
        buffer += csvField(table.locationNames[row.location - 1u], style);
        buffer += sep;
        if (row.verdict != Verdict::Failed) {
            buffer += csvNumber(row.MObsh, style);
            buffer += sep;
            buffer += csvNumber(row.MRazm, style);
            buffer += sep;
            buffer += csvNumber(reserveOf(row), style);
            buffer += sep;
            if (const std::optional<double> percent = percentOf(row)) {
                buffer += csvNumber(*percent, style);
            }
            buffer += sep;
            buffer += csvField(verdictText(row.verdict), style);
            buffer += sep;
        } else {
            buffer.append(4, sep);
            buffer += csvField(verdictText(row.verdict), style);
            buffer += sep;
            buffer += csvField(table.errorOf(index), style);
        }
        buffer += CsvLineEnd;
        if (buffer.size() >= FlushSize) {
            if (!sink.write(buffer)) return;
            buffer.clear();
        }
    }
    sink.write(buffer);
}

}  // namespace sorvel2
