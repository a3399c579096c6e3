// The summary's printed pages, read back with pdftotext: what was shown, said in the title,
// every head and name whole.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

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

}  // namespace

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
