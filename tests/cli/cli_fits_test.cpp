// sorvel2-cli for its users: location names in any case, a summary a Russian-locale spreadsheet
// opens, and a warning for a database file that ends early.

#include <gtest/gtest.h>

#include <algorithm>

#include "sorvel2/cli/location_choice.h"
#include "sorvel2/data/database_file.h"
#include "tests/cli/cli_fixtures.h"
#include "tests/cli/cli_run.h"

namespace sorvel2 {
namespace {

using namespace testing;

// Exercises the choice of a location from what the user typed, first by calling chooseLocation on
// databases built in memory, then by running the built program on the small fixture database. The
// later tests compare the program's summary with whole expected texts in four styles, and check
// what it does with database files cut at chosen byte counts. Those cut files are written into a
// temporary folder from the bytes of the fixture, so the fixture itself stays as it is. Each
// table-driven test puts its case into SCOPED_TRACE, since one loop body serves all its cases and
// a failure would not otherwise say which one broke.
DbArrays named(const std::vector<std::string>& names) {
    DbArrays ar;
    ar.NMR = static_cast<int>(names.size());
    SetLengthAr(ar);
    for (std::size_t k = 0; k < names.size(); ++k) ar.MestoR[k] = names[k];
    return ar;
}

TEST(LocationChoice, NamesMatchInAnyCaseWhenOnlyOneLocationDoes) {
    struct Case {
        std::vector<std::string> names;
        std::string given;
        int location;         // 0: refused
        const char* refusal;  // part of the message when refused
    };
    // The second name holds quotes and a comma on purpose: it must match as typed here, and it is
    // the same name that forces quoting in the CSV tests below.
    const std::vector<std::string> small{"Полигон 1", "Карьер \"Южный\", уч. 2", "Пустырь"};
    // Besides letter case, the table fixes three rules: trailing spaces are ignored, a bare number
    // such as "2" picks by position counted from 1, and a part of a name such as "пустыр" does not
    // match. The Ё, І and Ґ rows cover letters that lie outside the contiguous А-Я range, which a
    // plain offset between capitals and small letters would miss.
    const Case cases[] = {
        {small, "Пустырь", 3, ""},
        {small, "пустырь", 3, ""},
        {small, "ПУСТЫРЬ", 3, ""},
        {small, "пУсТыРь  ", 3, ""},
        {small, "полигон 1", 1, ""},
        {small, "КАРЬЕР \"ЮЖНЫЙ\", УЧ. 2", 2, ""},
        {small, "2", 2, ""},
        {small, "свалка", 0, "нет в базе данных"},
        {small, "пустыр", 0, "нет в базе данных"},
        {{"Ёлкино", "Іванівка", "Ґрунт", "Dump A"}, "ёЛКИНО", 1, ""},
        {{"Ёлкино", "Іванівка", "Ґрунт", "Dump A"}, "іванівка", 2, ""},
        {{"Ёлкино", "Іванівка", "Ґрунт", "Dump A"}, "ґрунт", 3, ""},
        {{"Ёлкино", "Іванівка", "Ґрунт", "Dump A"}, "dump a", 4, ""},
        // An exact spelling wins over names that differ in case only.
        {{"Отвал", "ОТВАЛ"}, "ОТВАЛ", 2, ""},
        {{"Отвал", "ОТВАЛ"}, "Отвал", 1, ""},
        {{"Отвал", "ОТВАЛ"}, "отвал", 0, "несколько мест расположения (1, 2"},
        {{"Отвал", "Отвал"}, "Отвал", 0, "несколько мест расположения (1, 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("given «" + c.given + "»");
        const Result<int> chosen = chooseLocation(named(c.names), c.given);
        if (c.location > 0) {
            // The streamed message is evaluated only when the expectation fails, so error() is
            // read only from a result that holds an error.
            EXPECT_TRUE(chosen.ok()) << chosen.error().message;
            // EXPECT_TRUE does not end the test, so the value is dereferenced only after asking
            // again.
            if (chosen.ok()) {
                EXPECT_EQ(*chosen, c.location);
            }
        } else if (chosen.ok()) {
            ADD_FAILURE() << "location " << *chosen << " chosen where a refusal was due";
        } else {
            // Only a part of the message is compared. For the ambiguous names that part includes
            // "(1, 2", so the refusal has to list the numbers the user can give instead.
            EXPECT_NE(chosen.error().message.find(c.refusal), std::string::npos)
                << chosen.error().message;
        }
    }
}

TEST(LocationChoice, TheProgramTakesANameInAnyCase) {
    const ProgramRun byNumber = runCli({"report", SmallDb, "--variant", "2", "--location", "3"});
    const ProgramRun byName =
        runCli({"report", SmallDb, "--variant", "2", "--location", "пУСТЫРЬ"});
    EXPECT_EQ(byName.status, 0) << byName.err;
    // The report by number serves as the reference: "пУСТЫРЬ" must lead to location 3 and leave no
    // trace of its odd spelling in the output.
    EXPECT_EQ(byName.out, byNumber.out);
    EXPECT_EQ(byName.err, "");
}

TEST(CliSummaryStyles, RussianAsTheWorkbookAndTokensForProgramsEachInBothStyles) {
    // The text is already in its CSV form: each quote inside the message is doubled, while the
    // enclosing quotes are added where a row is put together.
    const std::string error =
        "Годы Т к. и Т н. места расположения 2 «Карьер \"\"Южный\"\", уч. 2» совпадают (2015): "
        "годовую массу накопленного отхода Мхр вычислить нельзя (деление на ноль).";
    // Quoted in the semicolon styles too, where the comma alone would not require it, because the
    // name itself contains quotes.
    const std::string name2 = "\"Карьер \"\"Южный\"\", уч. 2\"";
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const std::string reasonCsv = "\"" + error + "\"";
    // Location 1 of variant 1 shows how the derived columns follow: 155.082731 - 150 = 5.082731 to
    // spare, and 150 / 155.082731 = 96.722568 %. Location 3 has 0 against 0, so its percentage
    // stays empty. With --excel the separator becomes a semicolon and the decimal point a comma,
    // so headings such as "Мобщ, т/год" lose their quotes, and the text starts with a UTF-8 byte
    // order mark.
    const Case cases[] = {
        {{"summary", SmallDb},
         "Вариант,Место расположения,Название,\"Мобщ, т/год\",\"Мразм, т/год\",\"Запас Мразм - "
         "Мобщ, т/год\",\"Мобщ, % от Мразм\",Оценка,Причина\r\n"
         "1,1,Полигон 1,150.000000,155.082731,5.082731,96.722568,не превышает допустимый объем "
         "размещения,\r\n"
         "1,2," +
             name2 + ",,,,,расчет не выполнен," + reasonCsv +
             "\r\n"
             "1,3,Пустырь,0.000000,0.000000,0.000000,,на грани превышения допустимого объема "
             "размещения,\r\n"
             "2,1,Полигон 1,150.000000,328.921159,178.921159,45.603634,не превышает допустимый "
             "объем размещения,\r\n"
             "2,2," +
             name2 + ",,,,,расчет не выполнен," + reasonCsv +
             "\r\n"
             "2,3,Пустырь,0.000000,0.000000,0.000000,,на грани превышения допустимого объема "
             "размещения,\r\n"},
        {{"summary", SmallDb, "--excel"},
         "\xEF\xBB\xBF"
         "Вариант;Место расположения;Название;Мобщ, т/год;Мразм, т/год;Запас Мразм - Мобщ, "
         "т/год;Мобщ, % от Мразм;Оценка;Причина\r\n"
         "1;1;Полигон 1;150,000000;155,082731;5,082731;96,722568;не превышает допустимый объем "
         "размещения;\r\n"
         "1;2;" +
             name2 + ";;;;;расчет не выполнен;" + reasonCsv +
             "\r\n"
             "1;3;Пустырь;0,000000;0,000000;0,000000;;на грани превышения допустимого объема "
             "размещения;\r\n"
             "2;1;Полигон 1;150,000000;328,921159;178,921159;45,603634;не превышает допустимый "
             "объем размещения;\r\n"
             "2;2;" +
             name2 + ";;;;;расчет не выполнен;" + reasonCsv +
             "\r\n"
             "2;3;Пустырь;0,000000;0,000000;0,000000;;на грани превышения допустимого объема "
             "размещения;\r\n"},
        {{"summary", SmallDb, "--csv-tokens"},
         "variant,location,name,MObsh,MRazm,verdict,error\r\n"
         "1,1,Полигон 1,150.000000,155.082731,below,\r\n"
         "1,2," +
             name2 + ",,,error,\"" + error +
             "\"\r\n"
             "1,3,Пустырь,0.000000,0.000000,equal,\r\n"
             "2,1,Полигон 1,150.000000,328.921159,below,\r\n"
             "2,2," +
             name2 + ",,,error,\"" + error +
             "\"\r\n"
             "2,3,Пустырь,0.000000,0.000000,equal,\r\n"},
        {{"summary", SmallDb, "--excel", "--csv-tokens"},
         "\xEF\xBB\xBF"
         "variant;location;name;MObsh;MRazm;verdict;error\r\n"
         "1;1;Полигон 1;150,000000;155,082731;below;\r\n"
         "1;2;" +
             name2 + ";;;error;\"" + error +
             "\"\r\n"
             "1;3;Пустырь;0,000000;0,000000;equal;\r\n"
             "2;1;Полигон 1;150,000000;328,921159;below;\r\n"
             "2;2;" +
             name2 + ";;;error;\"" + error +
             "\"\r\n"
             "2;3;Пустырь;0,000000;0,000000;equal;\r\n"},
    };
    for (const Case& c : cases) {
        // The default case has only two arguments, so args[2] may be read only after the size
        // check.
        SCOPED_TRACE(c.args.size() > 2 ? c.args[2] + " " + c.args.back() : "default");
        const ProgramRun run = runCli(c.args);
        // Location 2 fails in both variants, yet the status is 0, because other cases were
        // calculated.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.expected);
    }
}

// A file cut short is no success for a script: every command that reads a database refuses it
// with status 1, unless --accept-truncated asks for it to be used as the window program uses it.
TEST(CliEarlyEnd, AFileThatEndsEarlyIsRefusedUnlessAccepted) {
    TempFolder dir;
    const std::string whole = readBytes(SmallDb);
    const std::string empty = dir.file("empty.dat");
    writeBytes(empty, "");
    const std::string cut = dir.file("cut.dat");
    // One byte less is enough: the last field, the name of location 3, is then incomplete and
    // counts as missing.
    writeBytes(cut, whole.substr(0, whole.size() - 1));
    const std::vector<std::vector<std::string>> commands = {
        {"summary", empty},
        {"export", empty},
        {"report", empty, "--variant", "1", "--location", "1"},
        {"report", cut, "--variant", "1", "--location", "1"},
    };
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const ProgramRun run = runCli(args);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.out, "");
        // The byte named in the message equals the length of the file: 0 for the empty one, one
        // less than the fixture for the other.
        const std::size_t kept = args[1] == empty ? 0 : whole.size() - 1;
        EXPECT_EQ(run.err, "sorvel2-cli: Файл «" + args[1] +
                               "» кончается раньше времени, в байте " + std::to_string(kept) +
                               (args[1] == empty ? ": в нём нет поля «число элементов»"
                                                 : ": в нём нет поля «название, место "
                                                   "расположения 3»") +
                               " и следующих. Чтобы прочитать недостающие числа как 0, а "
                               "названия пустыми, укажите --accept-truncated.\n");
    }
}

TEST(CliEarlyEnd, AFileThatEndsEarlyIsWarnedAboutOnOneLineAndUsedWhenAccepted) {
    TempFolder dir;
    const std::string whole = readBytes(SmallDb);
    // `kept` is how many leading bytes of the fixture the file gets, `field` the first field the
    // warning must name, and `failedCases` all that may follow the warning on stderr.
    struct Case {
        std::string name;
        std::size_t kept;
        const char* field;
        std::string failedCases;
    };
    // With 0 or 3 bytes the number of variants is read as 0, so there are no cases that could
    // fail. Without the last 25 bytes only the name of location 3 is lost: all six cases remain,
    // and location 2 fails in both variants, hence 2 of 6.
    const Case cases[] = {
        {"empty.dat", 0, "число элементов", ""},
        {"cut.dat", 3, "число вариантов", ""},
        {"nameless.dat", whole.size() - 25, "название, место расположения 3",
         "sorvel2-cli: не рассчитано случаев: 2 из 6; причины — в сводке.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        writeBytes(path, whole.substr(0, c.kept));
        const ProgramRun run = runCli({"summary", path, "--accept-truncated"});
        EXPECT_EQ(run.status, 0) << run.err;
        // The warning, then the count of the failed cases when some failed.
        const std::string warning = run.err.substr(0, run.err.find('\n') + 1);
        // If stderr has no line break, find gives npos and npos + 1 wraps to 0. The warning is
        // then empty and the prefix check below fails, instead of substr throwing.
        EXPECT_EQ(run.err.substr(warning.size()), c.failedCases) << run.err;
        // rfind with position 0 can match only at the start, so this asks whether the line begins
        // with the prefix.
        EXPECT_EQ(warning.rfind("sorvel2-cli: предупреждение: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("в байте " + std::to_string(c.kept)), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(std::string("«") + c.field + "»"), std::string::npos) << run.err;
        EXPECT_EQ(run.out.rfind("Вариант,Место расположения,Название,", 0), 0u)
            << "the command goes on";
    }
    const ProgramRun whole_ = runCli({"summary", SmallDb});
    // Stderr is not expected to be empty here, since the fixture's two failed cases are reported
    // there; only the word of the warning must be absent.
    EXPECT_EQ(whole_.err.find("предупреждение"), std::string::npos)
        << "a whole file is not warned about: " << whole_.err;
}

}  // namespace
}  // namespace sorvel2
