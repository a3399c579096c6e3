// What the database file keeps of a value, as the wizard must show it before it is written.
#include <gtest/gtest.h>

#include <string>

#include "sorvel2/data/database_file.h"

using namespace sorvel2;

namespace {

// The value of `ar`'s only concentration after a trip through the file.
double afterTheFile(double value) {
    // The counts are set before SetLengthAr, and the values only after it. The concentration is
    // indexed by medium, variant and element, so [2][0][0] is the third medium of the only variant
    // and element.
    DbArrays ar;
    ar.NCh = 1;
    ar.NVar = 1;
    SetLengthAr(ar);
    ar.ChNum = {26};
    ar.Cij[2][0][0] = value;
    auto bytes = formatDatabase(ar);
    EXPECT_TRUE(bytes.ok());
    auto back = parseDatabase(bytes.value());
    EXPECT_TRUE(back.ok());
    return back.value().Cij[2][0][0];
}

}  // namespace

TEST(StoredValues, AStoredRealIsWhatReadingTheFileGivesBack) {
    for (const double value : {0.0, 0.5, 0.0000035, 0.0000004, 0.123456789, 1250.0000004,
                               999999.999999, 1.23456789e40, 3e-300}) {
        SCOPED_TRACE(value);
        // The comparison is exact: storedReal must give the very double that formatting and
        // parsing give, for tiny, ordinary and exponent-form values alike.
        EXPECT_EQ(storedReal(value), afterTheFile(value));
    }
    // Six decimals remain of a small value, and six significant digits of a very large one.
    EXPECT_EQ(storedReal(0.0000035), 0.000003);
    EXPECT_EQ(storedReal(1.23456789e40), 1.23457e40);
}

TEST(StoredValues, AValueKeepsItsBlankOnlyWhereTheFieldHasRoomForIt) {
    struct Case {
        double value;
        bool keeps;
    };
    // With six decimals 999999.999999 takes 13 characters, while 999999.9999996 rounds to
    // 1000000.000000 and takes 14. A minus sign costs one digit, hence the limit at -100000. From
    // 1e36 on the blank is expected again.
    for (const Case c : {Case{0, true},
                         {999999.999999, true},
                         {999999.9999996, false},
                         {1000000, false},
                         {2.5e20, false},
                         {9.99999e35, false},
                         {1e36, true},
                         {1.5e300, true},
                         {-99999.999999, true},
                         {-100000, false}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(realKeepsItsBlank(c.value), c.keeps);
    }
    // Five characters still leave the blank, the minus sign included; six do not.
    EXPECT_TRUE(yearKeepsItsBlank(99999));
    EXPECT_TRUE(yearKeepsItsBlank(-9999));
    EXPECT_FALSE(yearKeepsItsBlank(100000));
    EXPECT_FALSE(yearKeepsItsBlank(-10000));
}
