/*
 * Moves the values of a database between its arrays and the wizard's grids, in both directions. In
 * the grids, row 0 and column 0 are kept for headings and numbers, so array index i is shown at i
 * + 1. The pages build on each other: the selected elements are copied from the catalogue grid,
 * and the element columns take their headings from the selected grid, so they must be filled in
 * that order. The grids are the only state; the arrays are passed in on each call.
 */
#include "sorvel2/wizard_model/database_grids.h"

#include <QString>
#include <algorithm>

#include "common/number_text.h"
#include "sorvel2/data/cp1251.h"
#include "sorvel2/wizard_model/cell_numbers.h"

namespace sorvel2 {

using common::formatGeneral;

// Models holds references and pointers, so copying it copies no grid; the grids must outlive this
// object.
DatabaseGrids::DatabaseGrids(const Models& models) : models_(models) {}

void DatabaseGrids::headElementColumns(StringGridModel& grid, int elements) const {
    grid.setCols(elements + 1);
    // Row e of the selected grid describes element e, and its column 1 holds the symbol.
    for (int e = 1; e <= elements; ++e) grid.setText(e, 0, models_.selected.text(1, e));
}

int DatabaseGrids::elementCount(const DbArrays& ar) { return std::clamp(ar.NCh, 0, MaxElements); }

int DatabaseGrids::variantCount(const DbArrays& ar) { return std::max(ar.NVar, 0); }

void DatabaseGrids::showCatalogue(const Catalogue& catalogue) {
    StringGridModel& grid = models_.catalogue;
    grid.resetWith([&] {
        grid.clearAll();
        const int entries = std::min<int>(CatalogueSize, static_cast<int>(catalogue.size()));
        // Entry r - 1 goes to row r without gaps; showSelected relies on this to find an element's
        // row from its place in the catalogue.
        for (int r = 1; r <= entries; ++r) {
            const ChItem& entry = catalogue[r - 1];
            grid.setText(0, r, QString::number(entry.Num));
            grid.setText(1, r, QString::fromStdString(entry.Sym));
            grid.setText(2, r, QString::fromStdString(entry.Name));
            grid.setNumber(3, r, entry.AtWeight);
        }
    });
}

void DatabaseGrids::showSelected(std::span<const std::int32_t> numbers,
                                 const Catalogue& catalogue) {
    StringGridModel& selected = models_.selected;
    selected.resetWith([&] {
        // One row for the headings and at least one below it, even when no element is selected.
        selected.setRows(std::max(static_cast<int>(numbers.size()) + 1, 2));
        for (int e = 0; e < static_cast<int>(numbers.size()); ++e) {
            const ChItem* entry = catalogueEntryFor(catalogue, numbers[e]);
            // The row of an unknown number is skipped, not given to the next element, so that the
            // later elements keep their positions and their columns on the other pages.
            if (entry == nullptr) continue;
            // The distance from the start of the catalogue is the index, so the entry at index 5
            // is in row 6. This holds only while the catalogue grid shows this same catalogue.
            const int catalogueRow = static_cast<int>(entry - catalogue.data()) + 1;
            for (int c = 0; c < 4; ++c) {
                selected.setCell(c, e + 1, models_.catalogue.cell(c, catalogueRow));
            }
        }
    });
}

void DatabaseGrids::showElementColumns(int elements) {
    for (int m = 0; m < MediaCount; ++m) {
        StringGridModel& dop = *models_.additional[m];
        dop.resetWith([&] {
            dop.setText(0, 1, QStringLiteral("Класс опасности"));
            dop.setText(0, 2, QStringLiteral("ПДК элемента"));
            headElementColumns(dop, elements);
        });
        StringGridModel& cij = *models_.concentrations[m];
        cij.resetWith([&] { headElementColumns(cij, elements); });
    }
}

void DatabaseGrids::removeElement(int element) {
    // Column 0 holds the variant numbers and the row captions, so it must not be removed or
    // shifted.
    if (element < 1) return;
    for (int m = 0; m < MediaCount; ++m) {
        // Both kinds of grid lose the same column; otherwise hazard classes and ПДК would stand
        // under another element than their concentrations.
        models_.concentrations[m]->removeColumnCells(element);
        models_.additional[m]->removeColumnCells(element);
    }
}

void DatabaseGrids::clearElement(int element) {
    if (element < 1) return;
    for (int m = 0; m < MediaCount; ++m) {
        models_.concentrations[m]->clearColumn(element);
        models_.additional[m]->clearColumn(element);
    }
}

void DatabaseGrids::removeElementPresence(PresenceTable& table, int element) {
    if (element < 0 || element >= MaxElements) return;
    for (auto& location : table) {
        // The flags after the element move one place left and the last one becomes 0: removing
        // index 1 from 1 0 1 1 gives 1 1 1 0. For the last element the copied range is empty and
        // only the zeroing takes effect.
        std::copy(location.begin() + element + 1, location.end(), location.begin() + element);
        location.back() = 0;
    }
}

void DatabaseGrids::clearElementPresence(PresenceTable& table, int element) {
    if (element < 0 || element >= MaxElements) return;
    for (auto& location : table) location[element] = 0;
}

void DatabaseGrids::numberVariants(int medium, int variants) {
    // `medium` counts from 1, unlike the array it selects from.
    models_.concentrations[medium - 1]->numberRows(variants);
}

// Only rows are sized here; the element columns come from showElementColumns. The arrays are
// indexed without a check, so they must hold at least the NVar rows and NCh values counted here.
void DatabaseGrids::showEnvironment(const DbArrays& ar) {
    const int nch = elementCount(ar);
    const int nvar = variantCount(ar);
    for (int m = 0; m < MediaCount; ++m) {
        StringGridModel& cij = *models_.concentrations[m];
        StringGridModel& dop = *models_.additional[m];
        cij.resetWith([&] {
            cij.setRows(std::max(nvar, 1) + 1);
            for (int v = 0; v < nvar; ++v) {
                cij.setNumber(0, v + 1, v + 1);
                const std::vector<double>& row = ar.Cij[m][v];
                for (int e = 0; e < nch; ++e) {
                    // A zero writes nothing, here and in the additional grid below, rather than
                    // clearing its cell.
                    if (row[e] != 0.0) cij.setNumber(e + 1, v + 1, row[e]);
                }
            }
        });
        dop.resetWith([&] {
            for (int e = 0; e < nch; ++e) {
                if (ar.KlOp[m][e] != 0) dop.setNumber(e + 1, 1, ar.KlOp[m][e]);
                if (ar.PDK[m][e] != 0.0) dop.setNumber(e + 1, 2, ar.PDK[m][e]);
            }
        });
    }
}

// With no elements there is nothing to find, and the variant counts as empty.
bool DatabaseGrids::variantEmpty(int elements, int variant) const {
    for (const StringGridModel* cij : models_.concentrations) {
        for (int e = 1; e <= elements; ++e) {
            if (!cij->isEmpty(e, variant)) return false;
        }
    }
    return true;
}

// NCh and NVar are used as they stand, without the limits of elementCount and variantCount, so
// they must be set and not negative before the call. The old arrays are replaced by zeros first; a
// ConversionError midway therefore leaves `ar` partly filled.
void DatabaseGrids::readEnvironment(DbArrays& ar) const {
    const int nch = ar.NCh;
    const int nvar = ar.NVar;
    for (int m = 0; m < MediaCount; ++m) {
        ar.Cij[m].assign(nvar, std::vector<double>(nch, 0.0));
        ar.KlOp[m].assign(nch, 0);
        ar.PDK[m].assign(nch, 0.0);
    }
    // The hazard classes and ПДК are read with the first variant, and also when no variant is
    // left, so that what was typed for them is never dropped.
    const int passes = std::max(nvar, 1);
    for (int v = 1; v <= passes; ++v) {
        // Variant, then element, then component is also the order in which an unreadable cell is
        // met, so it decides which one is reported first.
        for (int e = 1; e <= nch; ++e) {
            // With NVar 0 the single pass has v = 1, and the test against nvar keeps it away from
            // Cij, which then has no rows.
            for (int m = 1; m <= MediaCount && v <= nvar; ++m) {
                const StringGridModel& cells = *models_.concentrations[m - 1];
                if (!cells.isEmpty(e, v)) ar.Cij[m - 1][v - 1][e - 1] = readReal(cells.cell(e, v));
            }
            // Hazard classes and ПДК belong to an element and not to a variant, so one pass reads
            // them.
            if (v != 1) continue;
            for (int m = 1; m <= MediaCount; ++m) {
                const StringGridModel& cells = *models_.additional[m - 1];
                if (!cells.isEmpty(e, 1)) ar.KlOp[m - 1][e - 1] = readInteger(cells.cell(e, 1));
                if (!cells.isEmpty(e, 2)) ar.PDK[m - 1][e - 1] = readReal(cells.cell(e, 2));
            }
        }
    }
}

void DatabaseGrids::showLocation(const DbArrays& ar, int slot, bool zerosShown) {
    const std::array<QString, 5> values{QString::fromStdString(formatGeneral(ar.MObr[slot])),
                                        QString::fromStdString(formatGeneral(ar.MIsp[slot])),
                                        QString::fromStdString(formatGeneral(ar.MNak[slot])),
                                        QString::number(ar.TK[slot]), QString::number(ar.TN[slot])};
    for (int r = 1; r <= 5; ++r) {
        const QString& text = values[r - 1];
        // The zero test is made on the text, so it serves masses and years alike. The name is
        // written separately below and a name "0" is always shown.
        models_.location.setText(1, r,
                                 !zerosShown && text == QLatin1String("0") ? QString() : text);
    }
    models_.location.setText(1, NameRow, QString::fromStdString(ar.MestoR[slot]));
}

void DatabaseGrids::clearLocation() {
    for (int r = 1; r <= LocationRows; ++r) models_.location.setText(1, r, QString());
}

bool DatabaseGrids::locationFilled() const { return firstEmptyLocationRow() == 0; }

int DatabaseGrids::firstEmptyLocationRow() const {
    for (int r = 1; r <= LocationRows; ++r) {
        // Rows are tried from the top, so the result is the uppermost gap; 0 can mean "none"
        // because row 0 is never tried.
        if (models_.location.isEmpty(1, r)) return r;
    }
    return 0;
}

// Empty cells are not skipped as in readEnvironment but go to the readers like the rest;
// locationFilled tells beforehand whether there are any.
void DatabaseGrids::readLocation(DbArrays& ar, int slot) const {
    const StringGridModel& cells = models_.location;
    ar.MObr[slot] = readReal(cells.cell(1, 1));
    ar.MIsp[slot] = readReal(cells.cell(1, 2));
    ar.MNak[slot] = readReal(cells.cell(1, 3));
    ar.TK[slot] = readInteger(cells.cell(1, 4));
    ar.TN[slot] = readInteger(cells.cell(1, 5));
    ar.MestoR[slot] = firstCharacters(cells.text(1, NameRow).toStdString(), MaxStoredNameLength);
}

}  // namespace sorvel2
