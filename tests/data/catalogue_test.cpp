/*
 * Checks the catalogue of chemical elements, a binary file of 109 records of 40 bytes each. The
 * element table, parsed from its own source by elementTable(), is the yardstick for the generated
 * file and the raw material for altered ones. The tests then cover bytes that are too short, too
 * long or hold wrong lengths, names at the limit of their field, and the lookup by number.
 */
#include <gtest/gtest.h>

#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/cp1251.h"
#include "sorvel2/data/element_table.h"
#include "tests/support/temp_folder.h"

using namespace sorvel2;

namespace {

// A function that returns a value cannot use ASSERT, so a failed parse is recorded as a test
// failure and an empty catalogue is returned.
Catalogue elementTable() {
    auto table = parseElementTable(sorvel2::testing::readBytes(SORVEL2_ELEMENT_TABLE));
    EXPECT_TRUE(table.ok());
    return table.ok() ? *table : Catalogue{};
}

}  // namespace

TEST(Catalogue, GeneratedFileHoldsTheElementTableInOrder) {
    const std::string bytes = sorvel2::testing::readBytes(SORVEL2_CATALOGUE_FILE);
    EXPECT_EQ(bytes.size(), 4360u);
    const CatalogueReading reading = readCatalogue(SORVEL2_CATALOGUE_FILE);
    // Stops the test here on failure, since the loop below indexes all 109 records.
    ASSERT_TRUE(reading.complete()) << reading.error;
    EXPECT_EQ(reading.items, elementTable());
    for (int i = 0; i < CatalogueSize; ++i) {
        const ChItem& item = reading.items[i];
        EXPECT_EQ(item.Num, i + 1) << "records keep the order of their numbers";
        EXPECT_GE(item.Sym.size(), 1u);
        EXPECT_GT(item.AtWeight, 0.0);
    }
    // An element's index is its number less one: iron, number 26, stands at 25.
    EXPECT_EQ(reading.items[25].Sym, "Fe");
    EXPECT_EQ(reading.items[25].Name, "Железо");
    EXPECT_EQ(reading.items[81].Sym, "Pb");
    EXPECT_DOUBLE_EQ(reading.items[81].AtWeight, 207.2);
    EXPECT_EQ(reading.items[108].Name, "Мейтнерий");
}

TEST(Catalogue, ShortAndLongFiles) {
    const std::string bytes = sorvel2::testing::readBytes(SORVEL2_CATALOGUE_FILE);
    const CatalogueReading whole = parseCatalogue(bytes + "trailing bytes are ignored");
    EXPECT_TRUE(whole.complete());
    EXPECT_EQ(whole.items.size(), 109u);

    // One byte is missing from the last record, so 108 records are whole and the message names the
    // 109th, counted from one.
    const CatalogueReading oneShort = parseCatalogue(bytes.substr(0, 4359));
    EXPECT_FALSE(oneShort.complete());
    EXPECT_EQ(oneShort.items.size(), 108u) << "the records before the failure are kept";
    EXPECT_NE(oneShort.error.find("запись 109"), std::string::npos) << oneShort.error;

    const CatalogueReading empty = parseCatalogue("");
    EXPECT_FALSE(empty.complete());
    EXPECT_TRUE(empty.items.empty());
}

TEST(Catalogue, LengthBytesAreClampedToTheirFields) {
    Catalogue items = elementTable();
    std::string bytes = *formatCatalogue(items);
    // Helium is the second record and begins at byte 40. Within a record the symbol's length is at
    // 4, its two bytes at 5 and 6, the name's length at 7 and the name at 8 to 31.
    bytes[40 + 4] = 100;                     // symbol length of He beyond its 2 bytes
    bytes[40 + 7] = static_cast<char>(200);  // name length of He beyond its 24 bytes
    // Letters after "Гелий" (5 of the 24 bytes), so that the whole field is a name.
    for (int i = 5; i < 24; ++i) bytes[40 + 8 + i] = '\xE0';  // "а" in Windows-1251
    const CatalogueReading reading = parseCatalogue(bytes);
    ASSERT_TRUE(reading.complete()) << reading.error;
    EXPECT_EQ(reading.items[1].Sym, "He");
    EXPECT_EQ(characterCount(reading.items[1].Name), 24u) << "the field's 24 bytes, never past it";
    EXPECT_EQ(reading.items[1].AtWeight, items[1].AtWeight);
}

TEST(Catalogue, OneLetterAndLongestNamesFit) {
    const Catalogue items = elementTable();
    std::size_t longest = 0;
    // Cyrillic letters take two bytes each in UTF-8, so half the size is the number of letters.
    for (const ChItem& item : items) longest = std::max(longest, item.Name.size() / 2);
    EXPECT_LE(longest, 24u);
    Catalogue custom{{1, "H", std::string(24 * 2 / 2, 'x'), 1.0}};
    custom[0].Name = "Абвгдежзийклмнопрстуфхцч";  // 24 characters, the whole field
    const auto bytes = formatCatalogue(custom);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[7]), 24);
    // The one record of 40 bytes is filled up with 4320 zeros to the 4360 bytes of a full
    // catalogue.
    EXPECT_EQ(parseCatalogue(*bytes + std::string(4320, '\0')).items[0].Name, custom[0].Name);
    // A 25th character makes the writer refuse the catalogue instead of cutting the name.
    custom[0].Name += "ш";
    EXPECT_FALSE(formatCatalogue(custom).ok());
}

TEST(Catalogue, EntryIsFoundByNumber) {
    const Catalogue items = elementTable();
    ASSERT_NE(catalogueEntryFor(items, 29), nullptr);
    EXPECT_EQ(catalogueEntryFor(items, 29)->Sym, "Cu");
    EXPECT_EQ(catalogueEntryFor(items, 0), nullptr);
    EXPECT_EQ(catalogueEntryFor(items, 110), nullptr);
}
