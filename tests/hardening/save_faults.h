#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "sorvel2/assessment/report_file.h"
#include "sorvel2/data/database_file.h"
#include "tests/support/temp_folder.h"

namespace sorvel2::testing {

// A database of some kilobytes, so that a disk can fill up in the middle of it; with many
// variants, large enough to be written in several pieces.
inline DbArrays sampleDatabase(double scale, int variants = 20) {
    DbArrays ar;
    ar.NCh = 12;
    ar.NVar = variants;
    ar.NMR = 4;
    SetLengthAr(ar);
    for (int j = 0; j < ar.NCh; ++j) {
        ar.ChNum[j] = j + 20;
        for (int m = 0; m < MediaCount; ++m) {
            ar.KlOp[m][j] = 1 + (j + m) % 4;
            ar.PDK[m][j] = 0.5 + j + m;
            for (int v = 0; v < ar.NVar; ++v) ar.Cij[m][v][j] = scale * (v + 1) * (j + 1) / 7.0;
        }
    }
    for (int k = 0; k < ar.NMR; ++k) {
        for (int j = 0; j < ar.NCh; ++j) ar.ChMR[k][j] = (j + k) % 2;
        ar.MObr[k] = 1000 * scale + k;
        ar.MIsp[k] = 10.0 * k;
        ar.MNak[k] = 15000;
        ar.TK[k] = 2000;
        ar.TN[k] = 1990 - k;
        ar.MestoR[k] = "Полигон " + std::to_string(k + 1);
    }
    return ar;
}

inline std::vector<std::string> sampleReportLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back(" Уровень загрязнения по элементу " + std::to_string(i));
    return lines;
}

inline std::string sampleReport() { return *formatReportFile(sampleReportLines()); }

// A folder per test, and the real system calls back after every test that swapped them.
class SaveFaults : public ::testing::Test {
  protected:
    void TearDown() override { common::fileSystemCalls() = common::realFileSystemCalls(); }
    TempFolder folder_;
};

}  // namespace sorvel2::testing
