/*
 * Checks the sizing of DbArrays and the copying of one into another. SetLengthAr goes by the NCh
 * and NVar set before the call and fills its vectors with zeros or empty names. Ar2ToAr copies
 * just the part that the source's counts cover, so flags of an earlier database stay in ChMR
 * beyond it.
 */
#include <gtest/gtest.h>

#include "sorvel2/data/db_arrays.h"
#include "tests/support/example_databases.h"

using namespace sorvel2;

TEST(DbArrays, SetLengthArSizesEverythingEmpty) {
    DbArrays ar = sorvel2::testing::fileFormatExample();
    ar.NCh = 3;
    ar.NVar = 0;
    SetLengthAr(ar);
    EXPECT_EQ(ar.ChNum, std::vector<std::int32_t>(3, 0));
    for (int m = 0; m < MediaCount; ++m) {
        EXPECT_TRUE(ar.Cij[m].empty()) << "no variants, no rows";
        EXPECT_EQ(ar.KlOp[m], std::vector<std::int32_t>(3, 0));
        EXPECT_EQ(ar.PDK[m], std::vector<double>(3, 0.0));
    }
    // The vectors kept per location have 100 places whatever NMR says.
    EXPECT_EQ(ar.MObr, std::vector<double>(100, 0.0));
    EXPECT_EQ(ar.MestoR, std::vector<std::string>(100));
    EXPECT_EQ(ar.NMR, 1) << "NMR is not touched";
    EXPECT_EQ(ar.ChMR[0][0], 1) << "nor is ChMR";

    ar.NCh = 0;
    ar.NVar = 2;
    SetLengthAr(ar);
    EXPECT_EQ(ar.Cij[1].size(), 2u);
    EXPECT_TRUE(ar.Cij[1][1].empty());
    EXPECT_EQ(ar.TK.size(), 100u);
}

TEST(DbArrays, Ar2ToArCopiesTheMeaningfulPartAndKeepsStalePresenceFlags) {
    DbArrays ar;
    for (auto& row : ar.ChMR) row.fill(1);  // an earlier, bigger database
    DbArrays ar2 = sorvel2::testing::fileFormatExample();
    ar2.MestoR[0] = "Площадка с очень длинным именем";
    ar2.MObr[5] = 99;  // beyond NMR: not copied
    Ar2ToAr(ar2, ar);
    // The cut counts characters and not bytes, as each Cyrillic letter here takes two bytes in
    // UTF-8.
    EXPECT_EQ(ar.MestoR[0], "Площадка с очень длинным ") << "cut to 25 characters";
    EXPECT_EQ(ar.MObr[5], 0.0);
    EXPECT_EQ(ar.ChMR[0][1], 0) << "copied";
    EXPECT_EQ(ar.ChMR[0][2], 1) << "beyond NCh: kept";
    EXPECT_EQ(ar.ChMR[1][0], 1) << "beyond NMR: kept";
    // The copying left the source's long name alone, so it is made equal by hand before the
    // comparison. The differing MObr[5] and old flags lie beyond the counts and do not matter to
    // it.
    ar2.MestoR[0] = ar.MestoR[0];
    EXPECT_TRUE(sameMeaningfulContent(ar, ar2));
    EXPECT_EQ(ar2.MestoR[0], "Площадка с очень длинным ");
}
