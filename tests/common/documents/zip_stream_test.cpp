// The zip stream read back by Python's zipfile (each entry's checksum tested) and Info-ZIP's
// unzip, which both read the archive through its directory as spreadsheets do.
#include "common/documents/zip_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace documents::xlsx {
using documents::ZipStream;
namespace {

using sorvel2::testing::readBytes;
using sorvel2::testing::runProgram;
using sorvel2::testing::TempFolder;
using sorvel2::testing::writeBytes;

// Bytes that deflate hardly shrinks, so that the packed data is large too.
std::string noise(std::size_t size) {
    // The state wraps at 32 bits and starts from a fixed seed, so each call gives the same bytes
    // and a shorter noise is the start of a longer one.
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after a few steps
        // (the lowest just alternates), which deflate could pack.
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// The markup repeats from row to row and the number alone changes, so this text packs well: 60,000
// rows are 3,048,890 bytes before packing.
std::string rows(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += "<row><c><v>" + std::to_string(i) + "</v></c><c t=\"s\"><v>3</v></c></row>";
    }
    return text;
}

struct Entry {
    std::string name;
    std::string bytes;
    // Must be above zero, even for an entry without bytes, since the write loop advances by it.
    std::size_t piece;  // written in pieces of this size
};

// "ok NAME" for each entry whose bytes equal the file of the same number in `folder`, in the
// archive's order, after every entry's checksum is tested.
constexpr const char* CompareEntries = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None, "bad checksum"
    for i, info in enumerate(z.infolist()):
        assert info.compress_type == zipfile.ZIP_DEFLATED, info.filename
        same = z.read(info) == open("%s/%d" % (sys.argv[2], i), "rb").read()
        print("ok" if same else "differs", info.filename)
)";

TEST(ZipStream, EntriesOfEverySizeReadBackWholeInTheirOrder) {
    TempFolder dir;
    const std::vector<Entry> entries = {
        {"[Content_Types].xml", "", 1},
        {"one.txt", "x", 1},
        {"xl/worksheets/sheet1.xml", rows(60'000), 4096},  // pieces of many kinds
        {"noise.bin", noise(3'000'000), 300'000},          // more packed bytes than one buffer
        {"small/pieces.xml", rows(500), 7},
    };
    const std::string archive = dir.file("a.zip");
    {
        // The stream lives in a block of its own, so it is destroyed before the archive is read.
        ZipStream zip(archive);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& entry = entries[i];
            // The file is named by the entry's index, which is how the Python script finds the
            // bytes to compare.
            writeBytes(dir.file(std::to_string(i)), entry.bytes);
            zip.beginEntry(entry.name);
            // The last piece may be short: rows(500) has 24,390 bytes, so pieces of 7 end with one
            // of 2. An empty entry is begun and gets no write.
            for (std::size_t at = 0; at < entry.bytes.size(); at += entry.piece) {
                std::string piece = entry.bytes.substr(at, entry.piece);
                // Both overloads are exercised: even entries hand over a string that is emptied,
                // odd ones pass a view.
                if (i % 2 == 0) {
                    zip.write(piece);
                    EXPECT_TRUE(piece.empty()) << "a written buffer comes back empty";
                } else {
                    zip.write(std::string_view(piece));
                }
            }
        }
        const Status finished = zip.finish();
        ASSERT_TRUE(finished) << finished.error().message;
    }
    const sorvel2::testing::ProgramRun python =
        runProgram("/usr/bin/python3", {"-c", CompareEntries, archive, dir.path().string()});
    // A failed assert in the script ends Python with a nonzero status, and its message is in err.
    ASSERT_EQ(python.status, 0) << python.err;
    std::string expected;
    for (const Entry& entry : entries) expected += "ok " + entry.name + "\n";
    EXPECT_EQ(python.out, expected);

    const sorvel2::testing::ProgramRun unzip = runProgram("/usr/bin/unzip", {"-tq", archive});
    EXPECT_EQ(unzip.status, 0) << unzip.out << unzip.err;
    // The noise alone takes about 3,000,000 bytes, which leaves some 300,000 for rows that are ten
    // times as long unpacked.
    EXPECT_LT(readBytes(archive).size(), 3'300'000u) << "the rows are compressed";
}

TEST(ZipStream, AFileThatCannotBeWrittenIsNamedWithTheReason) {
    TempFolder dir;
    struct Case {
        std::string path;
        std::string reason;
    };
    // The first path cannot be opened at all; the second is a Linux device that opens but refuses
    // written bytes for want of space. Both failures are read from finish, after an entry was
    // begun and written as usual.
    for (const Case& c : {Case{dir.file("нет папки/a.zip"), "папка не существует"},
                          Case{"/dev/full", "нет места на диске"}}) {
        SCOPED_TRACE(c.path);
        ZipStream zip(c.path);
        zip.beginEntry("a.xml");
        std::string bytes = noise(1'000'000);
        zip.write(bytes);
        const Status finished = zip.finish();
        ASSERT_FALSE(finished);
        EXPECT_EQ(finished.error().message, c.reason);
        EXPECT_TRUE(zip.failed());
    }
}

TEST(ZipStream, AnArchiveGivenUpEndsItsThreadWithoutADirectory) {
    TempFolder dir;
    const std::string archive = dir.file("given-up.zip");
    {
        // Leaving this block without finish must return, or the test would hang here.
        ZipStream zip(archive);
        zip.beginEntry("a.xml");
        for (int i = 0; i < 20; ++i) {
            std::string bytes = rows(1000);
            zip.write(bytes);
        }
    }
    const std::string bytes = readBytes(archive);
    // These four bytes open the ZIP record that ends the directory, which readers look for first.
    EXPECT_EQ(bytes.find(std::string("PK\x05\x06", 4)), std::string::npos)
        << "an archive given up must not look whole";
}

}  // namespace
}  // namespace documents::xlsx
