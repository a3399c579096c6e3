#pragma once

#include <string>

#include "sorvel2/data/assessment_results.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"

namespace sorvel2 {

// Everything the windows of Sorvel2 share for the whole run. The program entry owns one
// instance and hands it by reference to the main window, the wizard and the case dialog.
struct SharedState {
    DbArrays Ar;                // the current database
    DbArrays Ar2;               // the wizard's working copy
    Catalogue ChCatalogue;      // the element catalogue read at start
    std::string DbFileName;     // path of the current database file (UTF-8)
    std::string NewDbFileName;  // path written by the last "Создать Базу Данных..."
    bool DbLoaded = false;      // the wizard opens on Ar (true) or empty (false)
    int SVar = 0;               // chosen variant, from 1
    int SMR = 0;                // chosen location, from 1
    AssessmentResults Results;  // of the last successful calculation
};

}  // namespace sorvel2
