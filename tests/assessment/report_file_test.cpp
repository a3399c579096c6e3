/*
 * Checks how report lines become bytes and then a file: Windows-1251 unless UTF-8 is asked for, an
 * error for a character the encoding lacks, and a refusal to replace a file that exists.
 */
#include "sorvel2/assessment/report_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace sorvel2 {
namespace {

using testing::readBytes;
using testing::TempFolder;

TEST(ReportFile, Windows1251WithCrLfAfterEveryLine) {
    const Result<std::string> bytes = formatReportFile({"", "  Pb - Свинец", "x - "});
    ASSERT_TRUE(bytes.ok());
    // The six escaped bytes are the letters of Свинец, one byte each; the empty first line still
    // gets its own CR LF.
    EXPECT_EQ(*bytes, "\r\n  Pb - \xD1\xE2\xE8\xED\xE5\xF6\r\nx - \r\n");
}

TEST(ReportFile, Utf8WhenAsked) {
    const Result<std::string> bytes = formatReportFile({"Свинец"}, ReportEncoding::Utf8);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(*bytes, "Свинец\r\n");
}

TEST(ReportFile, CharacterOutsideWindows1251IsRefused) {
    const Result<std::string> bytes = formatReportFile({"", "Место ✓"});
    ASSERT_FALSE(bytes.ok());
    EXPECT_EQ(bytes.error().message,
              "Строка 2 отчета содержит символ «✓», которого нет в кодировке Windows-1251.");
}

TEST(ReportFile, CreatesNewAndNeverReplaces) {
    TempFolder dir;
    const std::string path = dir.file("отчет.txt");
    ASSERT_TRUE(writeReportFile(path, {"первый"}).ok());
    const Status again = writeReportFile(path, {"второй"});
    EXPECT_FALSE(again.ok());
    // These bytes spell первый, the first call's text, so the refused second call left the file
    // alone.
    EXPECT_EQ(readBytes(path), "\xEF\xE5\xF0\xE2\xFB\xE9\r\n");
}

TEST(ReportFile, UnencodableReportWritesNothing) {
    TempFolder dir;
    const std::string path = dir.file("report.txt");
    EXPECT_FALSE(writeReportFile(path, {"ok", "✓"}).ok());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace sorvel2
