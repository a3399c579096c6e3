#include "summary.h"

#include "assessment.h"
#include "csv_text.h"
#include "number_text.h"

namespace sorvel2 {

namespace {

const char* verdictWord(const LocationMasses& masses) {
    if (masses.MObsh < masses.MRazm) return "below";
    if (masses.MObsh > masses.MRazm) return "above";
    return "equal";
}

}  // namespace

void writeSummary(const DbArrays& ar, const Catalogue& catalogue, std::ostream& out) {
    constexpr std::size_t FlushSize = 1 << 16;
    std::string buffer = "variant,location,name,MObsh,MRazm,verdict,error\r\n";
    std::vector<std::string> names;
    for (int k = 0; k < ar.NMR && static_cast<std::size_t>(k) < ar.MestoR.size(); ++k) {
        names.push_back(csvField(ar.MestoR[static_cast<std::size_t>(k)]));
    }
    for (int v = 1; v <= ar.NVar; ++v) {
        // The levels depend on the variant only: computed once, used for every location.
        const Result<VariantLevels> levels = calculateLevels(ar, v, catalogue);
        const std::string variant = std::to_string(v);
        for (int k = 1; k <= ar.NMR; ++k) {
            buffer += variant;
            buffer += ',';
            buffer += std::to_string(k);
            buffer += ',';
            if (static_cast<std::size_t>(k) <= names.size()) buffer += names[k - 1];
            Result<LocationMasses> masses =
                levels ? calculateMasses(ar, v, k, levels->KPon) : levels.error();
            if (masses) {
                buffer += ',';
                buffer += formatFixedSix(masses->MObsh);
                buffer += ',';
                buffer += formatFixedSix(masses->MRazm);
                buffer += ',';
                buffer += verdictWord(*masses);
                buffer += ",\r\n";
            } else {
                buffer += ",,,error,";
                buffer += csvField(masses.error().message);
                buffer += "\r\n";
            }
            if (buffer.size() >= FlushSize) {
                out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                buffer.clear();
            }
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

}  // namespace sorvel2
