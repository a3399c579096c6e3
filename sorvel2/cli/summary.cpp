#include "summary.h"

#include "assessment.h"

namespace sorvel2 {

namespace {

const char* verdictWord(const LocationMasses& masses) {
    if (masses.MObsh < masses.MRazm) return "below";
    if (masses.MObsh > masses.MRazm) return "above";
    return "equal";
}

}  // namespace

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
    for (int v = 1; v <= ar.NVar; ++v) {
        // The levels depend on the variant only: computed once, used for every location.
        const Result<VariantLevels> levels = calculateLevels(ar, v, catalogue);
        const std::string variant = std::to_string(v);
        for (int k = 1; k <= ar.NMR; ++k) {
            buffer += variant;
            buffer += sep;
            buffer += std::to_string(k);
            buffer += sep;
            if (static_cast<std::size_t>(k) <= names.size()) buffer += names[k - 1];
            Result<LocationMasses> masses =
                levels ? calculateMasses(ar, v, k, levels->KPon) : levels.error();
            ++count.cases;
            buffer += sep;
            if (masses) {
                buffer += csvNumber(masses->MObsh, style);
                buffer += sep;
                buffer += csvNumber(masses->MRazm, style);
                buffer += sep;
                buffer += verdictWord(*masses);
                buffer += sep;
            } else {
                ++count.failed;
                buffer += sep;
                buffer += sep;
                buffer += "error";
                buffer += sep;
                buffer += csvField(masses.error().message, style);
            }
            buffer += CsvLineEnd;
            if (buffer.size() >= FlushSize) {
                out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                buffer.clear();
            }
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    return count;
}

}  // namespace sorvel2
