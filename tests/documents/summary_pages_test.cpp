// The summary's printed pages, read back with pdftotext: what was shown, said in the title,
// every head and name whole.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>

#include "sorvel2/documents/summary_pages.h"
#include "tests/documents/document_readers.h"
#include "tests/documents/report_checks.h"
#include "tests/support/example_databases.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

// summaryDatabase() with names as long as a location may have.
SummaryTable summaryTable() {
    DbArrays ar = summaryDatabase();
    const char* names[] = {"Шламонакопитель-отстойник", "Полигон твердых отходов 2",
                           "Отвал вскрышных пород №17", "Хвостохранилище Северное"};
    for (int k = 0; k < ar.NMR; ++k) ar.MestoR[static_cast<std::size_t>(k)] = names[k];
    return *summaryRows(ar, testCatalogue());
}

// The table's rows `copies` times over: a summary of many pages.
std::vector<std::uint32_t> repeatedRows(const SummaryTable& table, int copies,
                                        const SummaryFilter& filter = {}) {
    std::vector<std::uint32_t> rows;
    for (int copy = 0; copy < copies; ++copy) {
        for (std::uint32_t r = 0; r < table.rows.size(); ++r) {
            if (filter.accepts(table.rows[r])) rows.push_back(r);
        }
    }
    return rows;
}

bool writePdf(const QString& file, const SummaryDocument& summary, const QLocale& locale) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QPdfWriter writer(&out);
    return paintSummaryPages(writer, summary, locale);
}

// A PDF writer that, like a printer out of paper, refuses every page after the first.
class RefusingPages : public QPdfWriter {
  public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override { return false; }
};

const ReportDetails Signed{
    .organization = "ООО «Полигон»",
    .author = {.position = "Инженер-эколог", .name = "Иванова А. П."},
    .checker = {.position = "Главный эколог", .name = "Петров П. П."},
    .approver = {.position = "Директор ООО «Полигон»", .name = "С. С. Сидоров"}};

// The pages' lines, each with its spaces made single and the empty ones left out.
QList<QStringList> pageLines(const QString& pdf) {
    QList<QStringList> pages;
    for (const QStringList& page : pdfPages(pdf)) {
        QStringList lines;
        for (const QString& line : page) {
            if (!line.trimmed().isEmpty()) lines << line.simplified();
        }
        pages << lines;
    }
    return pages;
}

// Whether one of `lines` holds `text`.
bool holds(const QStringList& lines, const QString& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const QString& line) { return line.contains(text); });
}

// Where the author signs among `lines` (the title block names the author too, without a line
// to sign on); -1 when nowhere.
qsizetype authorSigns(const QStringList& lines) {
    for (qsizetype l = 0; l < lines.size(); ++l) {
        if (lines[l].startsWith(QStringLiteral("Исполнитель:")) &&
            lines[l].contains(QStringLiteral("____________________")))
            return l;
    }
    return -1;
}

}  // namespace

// The summary is signed as the report is: «УТВЕРЖДАЮ» with the approver on its first page, the
// signatures of the author and the checker after its last row, on a page of their own when
// the last has no room left; what is not filled in leaves its lines out. However many rows,
// the signatures come once, last, and every page counts them in.
TEST(SummaryPages, CarriesTheApprovalOnItsFirstPageAndTheSignaturesAfterItsLastRow) {
    QTemporaryDir dir;
    const SummaryTable table = summaryTable();
    struct Case {
        ReportDetails details;
        bool approved;
        bool checked;
    };
    const Case cases[] = {{Signed, true, true},
                          {{.author = {.name = "Иванова А. П."}}, false, false},
                          {{}, false, false}};
    for (const Case& c : cases) {
        for (int copies = 1; copies <= 12; ++copies) {
            SCOPED_TRACE(::testing::Message()
                         << c.details.author.name << ", " << copies << " copies");
            const std::vector<std::uint32_t> shown = repeatedRows(table, copies);
            const SummaryDocument summary = summaryDocument(
                table, shown, {}, {"/data/отвалы.dat", "16.12.2026 09:30"}, c.details);
            const QString file = dir.filePath(QStringLiteral("s%1.pdf").arg(copies));
            ASSERT_TRUE(writePdf(file, summary, QLocale::c()));
            const QList<QStringList> pages = pageLines(file);
            ASSERT_FALSE(pages.isEmpty());
            for (int p = 0; p < pages.size(); ++p) {
                EXPECT_EQ(pages[p].last(),
                          QStringLiteral("Страница %1 из %2").arg(p + 1).arg(pages.size()));
                // «УТВЕРЖДАЮ» on the first page only; the signatures on the last only.
                EXPECT_EQ(holds(pages[p], QStringLiteral("УТВЕРЖДАЮ")), c.approved && p == 0);
                EXPECT_EQ(authorSigns(pages[p]) >= 0, p + 1 == pages.size());
            }
            const QStringList& first = pages.first();
            EXPECT_EQ(holds(first, QStringLiteral("Директор ООО «Полигон»")), c.approved);
            EXPECT_EQ(holds(first, QStringLiteral("____________________ С. С. Сидоров")),
                      c.approved);
            const QStringList& last = pages.last();
            const qsizetype author = authorSigns(last);
            ASSERT_GE(author, 0);
            // Below the table: no row of it after the signatures.
            for (qsizetype l = author; l < last.size(); ++l)
                EXPECT_FALSE(last[l].contains(QStringLiteral("Хвостохранилище"))) << text(last[l]);
            EXPECT_TRUE(holds(last, QStringLiteral("(подпись)")));
            EXPECT_TRUE(holds(last, QStringLiteral("«___» ___________ 20___ г.")));
            EXPECT_EQ(holds(last, QStringLiteral("Проверил:")), c.checked);
            EXPECT_EQ(holds(last, QStringLiteral("Петров П. П.")), c.checked);
        }
    }
}

TEST(SummaryPages, FilteredPdfSaysWhatItShowsWithHeadsAndNamesWhole) {
    QTemporaryDir dir;
    const SummaryTable table = summaryTable();
    const SummaryFilter filter{Verdict::Failed, 3};
    const std::vector<std::uint32_t> shown = repeatedRows(table, 20, filter);
    const SummaryDocument summary = summaryDocument(
        table, shown, filter, {"/data/отвалы.dat", "16.12.2026 09:30"}, {"ООО «Полигон»", "", ""});
    const QString file = dir.filePath("summary.pdf");
    ASSERT_TRUE(writePdf(file, summary, QLocale::c()));

    const QList<QStringList> pages = pdfPages(file);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pdfPageSize(file).startsWith(QStringLiteral("842 x 595")))
        << text(pdfPageSize(file));
    QString all;
    for (int p = 0; p < pages.size(); ++p) {
        QStringList lines;
        for (const QString& line : pages[p]) {
            if (!line.trimmed().isEmpty()) lines << line.simplified();
        }
        ASSERT_GE(lines.size(), 3);
        EXPECT_TRUE(lines.first().startsWith(QStringLiteral("отвалы.dat, Сводка: место")))
            << text(lines.first());
        EXPECT_EQ(lines.last(), QStringLiteral("Страница %1 из %2").arg(p + 1).arg(pages.size()));
        all += lines.join(QLatin1Char(' ')) + QLatin1Char(' ');
    }
    EXPECT_TRUE(all.contains(
        QStringLiteral("Сводка: место расположения «3. Отвал вскрышных пород №17», оценка "
                       "«расчет не выполнен»; показано %1 из 16 случаев")
            .arg(shown.size())))
        << text(all.left(600));
    EXPECT_TRUE(all.contains(QStringLiteral("Организация: ООО «Полигон»")));
    // Heads and names may wrap, but every word of them is there whole.
    for (const QString& word :
         {QStringLiteral("Вариант"), QStringLiteral("Мобщ,"), QStringLiteral("т/год"),
          QStringLiteral("Мразм,"), QStringLiteral("Запас,"), QStringLiteral("Мразм"),
          QStringLiteral("Оценка"), QStringLiteral("вскрышных"), QStringLiteral("№17")}) {
        EXPECT_TRUE(all.contains(QLatin1Char(' ') + word + QLatin1Char(' '))) << text(word);
    }
}

TEST(SummaryPages, NumbersFollowTheLocale) {
    const SummaryTable table = summaryTable();
    const SummaryCase one = table.caseAt(0);  // the worked example: МОбщ 150
    EXPECT_EQ(summaryCellText(one, SummaryColumn::MObsh, QLocale::c()),
              QStringLiteral("150.000000"));
    const QString russian = summaryCellText(one, SummaryColumn::MRazm, QLocale(QLocale::Russian));
    EXPECT_EQ(russian, QStringLiteral("155,082731"));
    SummaryCase large = one;
    large.MObsh = 2'000'000.5;
    EXPECT_EQ(summaryCellText(large, SummaryColumn::MObsh, QLocale(QLocale::Russian)),
              QStringLiteral("2\u00a0000\u00a0000,500000"));
}

TEST(SummaryPages, APrinterThatRefusesAPageFailsThePrintout) {
    const SummaryTable table = summaryTable();
    const std::vector<std::uint32_t> shown = repeatedRows(table, 40);
    const SummaryDocument summary = summaryDocument(table, shown, {}, {"x.dat", ""}, {});
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    QPdfWriter writer(&whole);
    std::size_t pages = 0;
    EXPECT_TRUE(
        paintSummaryPages(writer, summary, QLocale::c(), [&pages](std::size_t, std::size_t all) {
            pages = all;
            return true;
        }));
    EXPECT_GT(pages, 1u);

    QBuffer refused;
    refused.open(QIODevice::WriteOnly);
    RefusingPages refusing(&refused);
    EXPECT_FALSE(paintSummaryPages(refusing, summary, QLocale::c()))
        << "a lost page was reported as printed";
}
