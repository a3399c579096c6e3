/*
 * Checks the passage of text between UTF-8 and QString and the making of fonts sized in pixels or
 * in points. Text has to be taken by its length, never up to a null. Each font function sets one
 * unit of size, and the tests look at what happens to the weight and the family beside it.
 */
#include "common/window_text/window_text.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <string>

using namespace window_text;

namespace {

TEST(WindowText, TextCrossesBetweenUtf8AndQStringUnchanged) {
    struct Case {
        const char* name;
        std::string utf8;
        QString expected;
    };
    // The null case gives its length, 3, on both sides, as a plain literal would end after "a".
    // The last case is one character made of four bytes in UTF-8 and two units in a QString.
    const Case cases[] = {
        {"empty", "", QString()},
        {"Cyrillic", "Место расположения № 1", QStringLiteral("Место расположения № 1")},
        {"a null inside", std::string("a\0b", 3), QString::fromUtf16(u"a\0b", 3)},
        {"outside the Basic Plane", "\xF0\x9F\x9C\x81", QString::fromUtf16(u"\U0001F701")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toQString(c.utf8), c.expected) << c.name;
        EXPECT_EQ(toUtf8(c.expected), c.utf8) << c.name;
    }
}

TEST(WindowText, ReadsOnlyTheViewNotUpToANull) {
    const std::string whole = "Почва; Атмосферный воздух";
    // The view ends before the semicolon and no null follows it there, so a conversion that looked
    // for one would return the whole string.
    const std::string_view first = std::string_view(whole).substr(0, whole.find(';'));
    EXPECT_EQ(toQString(first), QStringLiteral("Почва"));
}

TEST(WindowText, PixelFontReplacesAPointSizeAndSetsTheWeightBothWays) {
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(14.5);
    base.setItalic(true);
    for (const bool bold : {true, false}) {
        QFont from = base;
        // The base starts with the opposite weight, so pixelFont has to both set and clear bold to
        // pass.
        from.setBold(!bold);
        const QFont font = pixelFont(from, 13, bold);
        EXPECT_EQ(font.pixelSize(), 13) << bold;
        // QFont reports a point size of -1 once its size is given in pixels.
        EXPECT_EQ(font.pointSizeF(), -1) << "a point size left behind would win on some screens";
        EXPECT_EQ(font.bold(), bold);
        EXPECT_EQ(font.family(), base.family());
        EXPECT_TRUE(font.italic()) << "the rest of the base font is kept";
    }
}

TEST(WindowText, FigureFontRoundsToWholePixelsAndNeverVanishes) {
    struct Case {
        double pixels;
        int expected;
    };
    // Halves go up, so 10.5 gives 11 and 10.49 gives 10. Whatever would round to zero or below is
    // raised to 1, because QFont takes only sizes above zero.
    for (const Case c : {Case{12.0, 12}, Case{10.5, 11}, Case{10.49, 10}, Case{0.3, 1},
                         Case{0.0, 1}, Case{-4.0, 1}}) {
        const QFont font = figureFont(c.pixels, true);
        EXPECT_EQ(font.pixelSize(), c.expected) << c.pixels;
        EXPECT_TRUE(font.bold()) << c.pixels;
        EXPECT_EQ(font.family(), SansFamily) << c.pixels;
    }
    EXPECT_FALSE(figureFont(12).bold());
}

TEST(WindowText, PointFontKeepsFractionsOfAPoint) {
    const QFont font = pointFont(MonoFamily, 7.25);
    EXPECT_EQ(font.pointSizeF(), 7.25);
    EXPECT_EQ(font.family(), MonoFamily);
    EXPECT_FALSE(font.bold());
    // Unset, so that a painter's or a document's own weight shows through.
    EXPECT_FALSE(font.resolveMask() & QFont::WeightResolved);
    EXPECT_TRUE(pointFont(SansFamily, 13, true).bold());
}

TEST(WindowText, TheDocumentFacesAreInstalled) {
    for (const QString& family : {SansFamily, MonoFamily}) {
        // QFontInfo tells which font was really matched, while QFont would merely repeat the
        // family asked for.
        EXPECT_EQ(QFontInfo(pointFont(family, 10)).family(), family)
            << "documents would be drawn in a substitute face";
    }
    EXPECT_TRUE(QFontInfo(pointFont(MonoFamily, 10)).fixedPitch());
}

}  // namespace
