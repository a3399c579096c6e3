/*
 * Checks how a file name decides a document's format, with tables of paths and expected results.
 * The first test asks for the format an extension names, or nothing. The second gives
 * `formatForSaving` a list of permitted formats as well, and expects either one of them or an
 * error whose whole message is compared.
 */
#include "common/documents/document_format.h"

#include <gtest/gtest.h>

namespace documents {
namespace {

TEST(FormatOfExtension, TheExtensionAloneNamesTheFormat) {
    struct Case {
        const char* path;
        std::optional<DocumentFormat> format;
    };
    // Only what follows the last dot of the last path component counts, in any letter case:
    // "r.pdf.txt" is text, while "/a.pdf/r" has no format because its dot belongs to a folder.
    // ".pdf" is a name without an extension, and "r." has an empty one.
    const Case cases[] = {
        {"/a/отчет.pdf", DocumentFormat::Pdf},
        {"ОТЧЕТ.PDF", DocumentFormat::Pdf},
        {"r.odt", DocumentFormat::Odt},
        {"r.Xlsx", DocumentFormat::Xlsx},
        {"r.txt", DocumentFormat::Text},
        {"сводка.csv", DocumentFormat::Csv},
        {"zone.svg", DocumentFormat::Svg},
        {"C:\\Отчеты\\zone.PNG", DocumentFormat::Png},
        {"r.pdf.txt", DocumentFormat::Text},
        {"r.pdf.csv", DocumentFormat::Csv},
        {"r.xls", std::nullopt},
        {"pdf", std::nullopt},
        {"/a.pdf/r", std::nullopt},
        {"r.doc", std::nullopt},
        {"notes.text", DocumentFormat::Text},
        {"отчет", std::nullopt},
        {"папка.pdf/отчет", std::nullopt},
        {".pdf", std::nullopt},
        {"r.", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(common::formatOfExtension(c.path), c.format) << c.path;
}

TEST(FormatForSaving, RefusesANameThatSaysAnotherOrNoFormat) {
    // The refusal messages list the permitted extensions in this order, so reordering the vector
    // changes the expected texts.
    const std::vector<DocumentFormat> summary = {DocumentFormat::Pdf, DocumentFormat::Xlsx,
                                                 DocumentFormat::Csv};
    struct Case {
        const char* path;
        std::optional<DocumentFormat> format;
        const char* message;
    };
    const Case cases[] = {
        {"/tmp/sum.xlsx", DocumentFormat::Xlsx, ""},
        {"/tmp/SUM.CSV", DocumentFormat::Csv, ""},
        {"/tmp/sum.odt", std::nullopt,
         "Файл «sum.odt»: этот документ не записывается как ODT; укажите .pdf, .xlsx или .csv."},
        {"/tmp/sum.doc", std::nullopt,
         "Файл «sum.doc»: расширение «.doc» не известно; укажите .pdf, .xlsx или .csv."},
        {"/tmp/sum", std::nullopt, "Файл «sum»: нет расширения; укажите .pdf, .xlsx или .csv."},
    };
    for (const Case& c : cases) {
        const auto found = formatForSaving(c.path, summary);
        if (c.format) {
            // The ASSERT ends the test before an empty result could be dereferenced on the next
            // line.
            ASSERT_TRUE(found) << c.path;
            EXPECT_EQ(*found, *c.format) << c.path;
        } else {
            ASSERT_FALSE(found) << c.path;
            EXPECT_EQ(found.error().message, c.message);
        }
    }
}

}  // namespace
}  // namespace documents
