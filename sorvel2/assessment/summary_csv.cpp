/*
 * Turns assessed cases into CSV text, built up in one string and handed to a sink in pieces. The
 * header and the row functions only append to the caller's buffer, and writeSummaryCsv drives them
 * and decides when to flush. A row starts with the columns from appendSummaryCaseColumns, which
 * leaves a separator at its end, so what follows must begin with a value or another separator.
 * Header and rows have to keep the same column order and count.
 */
#include "sorvel2/assessment/summary_csv.h"

#include <string>

namespace sorvel2 {

using common::ByteSink;

void appendSummaryCsvHead(std::string& buffer, CsvStyle style, bool fileColumn) {
    const char sep = csvSeparator(style);
    const char* const heads[] = {
        "Вариант",      "Место расположения",        "Название",         "Мобщ, т/год",
        "Мразм, т/год", "Запас Мразм - Мобщ, т/год", "Мобщ, % от Мразм", "Оценка",
        "Причина"};
    if (fileColumn) {
        buffer += "Файл";
        buffer += sep;
    }
    for (const char* head : heads) {
        // A separator goes before each head but the first, so the line doesn't end in one.
        if (head != heads[0]) buffer += sep;
        buffer += csvField(head, style);
    }
    buffer += CsvLineEnd;
}

void appendSummaryCaseColumns(std::string& buffer, const SummaryCase& one, CsvStyle style) {
    const char sep = csvSeparator(style);
    buffer += std::to_string(one.variant);
    buffer += sep;
    buffer += std::to_string(one.location);
    buffer += sep;
    buffer += csvField(one.name, style);
    buffer += sep;
    // A failed case leaves both masses empty but still gets both separators, which keeps later
    // columns in place.
    if (one.verdict != Verdict::Failed) {
        buffer += csvNumber(one.MObsh, style);
        buffer += sep;
        buffer += csvNumber(one.MRazm, style);
    } else {
        buffer += sep;
    }
    buffer += sep;
}

void appendSummaryCsvRow(std::string& buffer, const SummaryCase& one, CsvStyle style) {
    const char sep = csvSeparator(style);
    appendSummaryCaseColumns(buffer, one, style);
    if (one.verdict != Verdict::Failed) {
        buffer += csvNumber(reserveOf(one), style);
        buffer += sep;
        // With a zero МРазм there is no percentage; the field stays empty and its separator still
        // follows.
        if (const std::optional<double> percent = percentOf(one)) {
            buffer += csvNumber(*percent, style);
        }
        buffer += sep;
        buffer += csvField(verdictText(one.verdict), style);
        buffer += sep;
    } else {
        // Two separators stand for the empty reserve and percentage. Both branches add three in
        // all, which with the five before them makes nine columns.
        buffer.append(2, sep);
        buffer += csvField(verdictText(one.verdict), style);
        buffer += sep;
        buffer += csvField(one.error, style);
    }
    buffer += CsvLineEnd;
}

void writeSummaryCsv(const SummaryTable& table, const std::vector<std::uint32_t>& order,
                     CsvStyle style, ByteSink& sink, const SummaryProgress& progress) {
    // The buffer is tested after a whole row, so a piece can exceed 65536 bytes by part of a row.
    constexpr std::size_t FlushSize = 1 << 16;
    std::string buffer = csvStart(style);
    appendSummaryCsvHead(buffer, style);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Asked at rows 0, 4096, 8192 and so on. Cancelling drops the buffered text, while pieces
        // already written stay in the sink.
        if (progress && i % 4096 == 0 && !progress(i, order.size())) return;
        appendSummaryCsvRow(buffer, table.caseAt(order[i]), style);
        if (buffer.size() >= FlushSize) {
            if (!sink.write(buffer)) return;
            buffer.clear();
        }
    }
    // Sends the remainder; for an empty order this is the header alone.
    sink.write(buffer);
}

}  // namespace sorvel2
