/*
 * Turns the assessed cases of a database into CSV text on a stream. writeSummary gives
 * visitSummaryCases a callback that counts a case, appends its line to a buffer and passes the
 * buffer on in large pieces. The form's tokens flag picks the helpers defined here or the shared
 * ones, for header and rows alike, so both choices must agree.
 */
#include "sorvel2/cli/summary.h"

#include "sorvel2/assessment/summary_csv.h"
#include "sorvel2/assessment/summary_rows.h"

namespace sorvel2 {

namespace {

void appendTokenHead(std::string& buffer, char sep) {
    // The order has to match the fields that appendTokenRow appends; "error" stands outside the
    // loop so that no separator follows the last column.
    for (const char* title : {"variant", "location", "name", "MObsh", "MRazm", "verdict"}) {
        buffer += title;
        buffer += sep;
    }
    buffer += "error";
    buffer += CsvLineEnd;
}

void appendTokenRow(std::string& buffer, const SummaryCase& one, CsvStyle style) {
    const char sep = csvSeparator(style);
    appendSummaryCaseColumns(buffer, one, style);
    buffer += verdictToken(one.verdict);
    buffer += sep;
    buffer += csvField(one.error, style);
    buffer += CsvLineEnd;
}

}  // namespace

std::string summaryCsvHead(const SummaryCsvForm& form, bool fileColumn) {
    std::string head;
    if (!form.tokens) {
        appendSummaryCsvHead(head, form.style, fileColumn);
        return head;
    }
    const char sep = csvSeparator(form.style);
    if (fileColumn) {
        head += "file";
        head += sep;
    }
    appendTokenHead(head, sep);
    return head;
}

SummaryCount writeSummary(const DbArrays& ar, const Catalogue& catalogue, std::ostream& out,
                          const SummaryCsvForm& form, std::string_view file, bool head) {
    SummaryCount count;
    constexpr std::size_t FlushSize = 1 << 16;
    std::string buffer;
    if (head) buffer = csvStart(form.style) + summaryCsvHead(form, !file.empty());
    // Built once and carrying its own separator, so an empty `file` adds neither a field nor a
    // stray separator.
    const std::string fileField =
        file.empty() ? std::string() : csvField(file, form.style) + csvSeparator(form.style);
    (void)visitSummaryCases(ar, catalogue, [&](const SummaryCase& one) {
        ++count.cases;
        if (one.verdict == Verdict::Failed) ++count.failed;
        buffer += fileField;
        if (form.tokens) {
            appendTokenRow(buffer, one, form.style);
        } else {
            appendSummaryCsvRow(buffer, one, form.style);
        }
        // Tested after a whole line, so the buffer may pass 65536 bytes; the write after the visit
        // sends the remainder.
        if (buffer.size() >= FlushSize) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
        return true;
    });
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    return count;
}

}  // namespace sorvel2
