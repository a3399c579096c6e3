#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sorvel2 {

// The three components of the environment, in the order every table and report uses.
enum class Medium { Groundwater = 1, Soil = 2, Air = 3 };

inline constexpr int MediaCount = 3;
inline constexpr std::array<Medium, MediaCount> AllMedia{Medium::Groundwater, Medium::Soil,
                                                         Medium::Air};

// Per-medium arrays are held 0-based: index 0 is groundwater, 1 soil, 2 air.
constexpr int mediumIndex(Medium m) { return static_cast<int>(m) - 1; }

// Russian name of a medium as the user sees it ("Подземные воды", "Почва", "Атмосферный воздух").
const char* mediumName(Medium m);

inline constexpr int MaxElements = 109;         // the catalogue's size, and the columns of ChMR
inline constexpr int MaxLocations = 100;        // the location arrays always have this many slots
inline constexpr int MaxStoredNameLength = 25;  // characters of a location name kept in memory
// A name of 25 characters that does not start with a blank runs into the year before it in the
// database file, so names are entered and written with at most 24.
inline constexpr int MaxWritableNameLength = 24;

using PresenceTable = std::array<std::array<std::int32_t, MaxElements>, MaxElements>;

// One whole database in memory. Arrays sized by a count have exactly that many entries after
// SetLengthAr; the location arrays always have MaxLocations slots; ChMR is a fixed table whose
// rows past NMR and columns past NCh keep whatever earlier databases left there.
struct DbArrays {
    std::int32_t NCh = 0;   // elements, 0..109
    std::int32_t NVar = 0;  // concentration variants, 0 or more
    std::int32_t NMR = 0;   // placement locations, 0..100

    std::vector<std::int32_t> ChNum;  // catalogue number of element j

    // Cij[m][v][j]: concentration of element j in medium m (0-based) under variant v.
    std::array<std::vector<std::vector<double>>, MediaCount> Cij;
    std::array<std::vector<std::int32_t>, MediaCount> KlOp;  // hazard class of element j
    std::array<std::vector<double>, MediaCount> PDK;         // permissible concentration

    std::vector<double> MObr;         // waste formed, t/year
    std::vector<double> MIsp;         // waste used, t/year
    std::vector<double> MNak;         // waste accumulated, t
    std::vector<std::int32_t> TK;     // year the accumulation ends
    std::vector<std::int32_t> TN;     // year it began
    std::vector<std::string> MestoR;  // location name, UTF-8, at most 25 characters

    PresenceTable ChMR{};  // ChMR[k][j] == 1: element j is present at location k

    bool operator==(const DbArrays&) const = default;
};

// Gives every array of `ar` the size its counts call for, all zero and empty; the six location
// arrays get MaxLocations slots. NMR and ChMR are left as they are.
void SetLengthAr(DbArrays& ar);

// Gives the six location arrays of `ar` their MaxLocations slots, all zero and empty.
void clearLocationSlots(DbArrays& ar);

// Copies the masses, years and names of the first `count` locations of `from` into the slots of
// `to` (which must have them), names cut to 25 characters. ChMR is left to the caller.
void copyLocations(const DbArrays& from, DbArrays& to, int count);

// Makes `ar` an exact copy of the meaningful part of `ar2` (counts, sized arrays, the first NMR
// locations with names cut to 25 characters, ChMR rows below NMR and columns below NCh). The
// rest of ar.ChMR keeps its earlier contents.
void Ar2ToAr(const DbArrays& ar2, DbArrays& ar);

// True when the meaningful parts of two databases are equal: what a reader of either sees.
bool sameMeaningfulContent(const DbArrays& a, const DbArrays& b);

}  // namespace sorvel2
