#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"
#include "sorvel2/wizard_model/string_grid_model.h"

namespace sorvel2 {

// The cells of the wizard's grids as the parts of a database they show: which cell holds which
// value, which zero shows as an empty cell, and how the cells are read back into a database (a
// cell that is no number stops the reading with a ConversionError). Plain models, no widgets:
// the wizard keeps the column widths, fonts, current cells and the check list of elements.
class DatabaseGrids {
  public:
    // The rows of the location grid: three masses, two years and the name.
    static constexpr int LocationRows = 6;
    static constexpr int NameRow = 6;

    // The grids of the three pages, as the wizard's SGrid1, SGrid2, SGCij1..3, SGdop1..3 and
    // SGridT hold them.
    struct Models {
        StringGridModel& catalogue;
        StringGridModel& selected;
        std::array<StringGridModel*, MediaCount> concentrations;
        std::array<StringGridModel*, MediaCount> additional;
        StringGridModel& location;
    };

    explicit DatabaseGrids(const Models& models);

    // The counts of `ar` the wizard takes over: at most MaxElements elements, none below zero.
    static int elementCount(const DbArrays& ar);
    static int variantCount(const DbArrays& ar);

    // Page 1: the catalogue, a row per entry (number, symbol, name, atomic weight), and the
    // database's elements as copies of their catalogue rows, a row at least; a number the
    // catalogue lacks leaves its row empty.
    void showCatalogue(const Catalogue& catalogue);
    void showSelected(std::span<const std::int32_t> numbers, const Catalogue& catalogue);

    // Page 2: a column per selected element headed by its symbol, in every component, and the
    // captions of the hazard class and ПДК rows.
    void showElementColumns(int elements);
    // Element `element` (1-based, its column) leaves the list: its concentrations in every
    // variant, its hazard classes and ПДК go with it in every component, and the elements after
    // it keep theirs, one column to the left.
    void removeElement(int element);
    // Element `element` (1-based) starts with empty cells in every component.
    void clearElement(int element);
    // The same for the presence flags of every location: a column of `table` leaves it, or is
    // emptied (0-based element indices).
    static void removeElementPresence(PresenceTable& table, int element);
    static void clearElementPresence(PresenceTable& table, int element);
    // The variant numbers 1, 2, ... down the first column of a concentration grid.
    void numberVariants(int medium, int variants);
    // The concentrations, hazard classes and ПДК of `ar`; a zero shows as an empty cell, and a
    // database without variants still gets one row to type into.
    void showEnvironment(const DbArrays& ar);
    // Whether every concentration of `variant` (1-based) is empty in every component.
    bool variantEmpty(int elements, int variant) const;
    // Cij, KlOp and PDK of `ar`, sized by its NVar and NCh; an empty cell reads as zero.
    void readEnvironment(DbArrays& ar) const;

    // Page 3: location `slot` of `ar`, zeros shown or left empty.
    void showLocation(const DbArrays& ar, int slot, bool zerosShown);
    void clearLocation();
    bool locationFilled() const;        // no row left empty
    int firstEmptyLocationRow() const;  // 1..6, or 0 when every row is filled
    // The masses, years and name into location `slot` of `ar`, field by field in row order, so
    // a cell that cannot be read leaves the fields before it stored and those after it as they
    // were. The name is cut to 25 characters.
    void readLocation(DbArrays& ar, int slot) const;

  private:
    void headElementColumns(StringGridModel& grid, int elements) const;

    Models models_;
};

}  // namespace sorvel2
