#include "summary.h"

#include "summary_rows.h"

namespace sorvel2 {

SummaryCount writeSummary(const DbArrays& ar, const Catalogue& catalogue, std::ostream& out,
                          CsvStyle style) {
    SummaryCount count;
    constexpr std::size_t FlushSize = 1 << 16;
    const char sep = csvSeparator(style);
    std::string buffer = csvStart(style);
    for (const char* title : {"variant", "location", "name", "MObsh", "MRazm", "verdict"}) {
        buffer += title;
        buffer += sep;
    }
    buffer += "error";
    buffer += CsvLineEnd;
    std::vector<std::string> names;
    for (int k = 0; k < ar.NMR && static_cast<std::size_t>(k) < ar.MestoR.size(); ++k) {
        names.push_back(csvField(ar.MestoR[static_cast<std::size_t>(k)], style));
    }
    std::string variant;
    (void)visitSummaryCases(ar, catalogue, [&](const SummaryCase& one) {
        if (one.location == 1) variant = std::to_string(one.variant);
        buffer += variant;
        buffer += sep;
        buffer += std::to_string(one.location);
        buffer += sep;
        if (static_cast<std::size_t>(one.location) <= names.size())
            buffer += names[one.location - 1];
        ++count.cases;
        buffer += sep;
        if (one.verdict != Verdict::Failed) {
            buffer += csvNumber(one.MObsh, style);
            buffer += sep;
            buffer += csvNumber(one.MRazm, style);
            buffer += sep;
            buffer += verdictToken(one.verdict);
            buffer += sep;
        } else {
            ++count.failed;
            buffer += sep;
            buffer += sep;
            buffer += verdictToken(one.verdict);
            buffer += sep;
            buffer += csvField(one.error, style);
        }
        buffer += CsvLineEnd;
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
