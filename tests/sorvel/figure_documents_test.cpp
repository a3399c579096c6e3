// The figure and the report read back by real readers: the SVG by an XML parser, the PDFs by
// pdftotext, the PNG by an image reader.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <cmath>

#include "figure_export.h"
#include "regional_number.h"
#include "report_preview.h"
#include "zone_figure_painter.h"
#include "zone_report_document.h"

namespace sorvel {
namespace {

// Index 0 is a filler: directions count from 1 to 8, north first. The eight frequencies total 100.
const DirectionValues DefaultFrequencies = {0, 2.48, 1.52, 24, 9, 15, 20, 13, 15};

// Builds a zone whose distances come from the real wind correction, so they always agree with the
// base size and frequencies beside them. The value is taken unchecked, so use it only with sizes
// the correction accepts.
ZoneResults corrected(double lo) {
    return {lo, DefaultFrequencies, true, correctByWind(lo, DefaultFrequencies).value().lw};
}

// The writer and the expected texts both get this separator, so the tests hold under a comma
// locale and a point locale alike.
QString decimalPoint() { return QLocale::system().decimalPoint(); }

QString regional(double value) {
    return QString::fromStdString(formatRegional(value, decimalPoint().toStdString()));
}

// Returns the PDF's text with its columns kept apart by spaces. When the tool is missing, hangs or
// exits with an error, it records a test failure with the tool's own message and returns an empty
// text, so the caller carries on and its text checks fail as well.
QString pdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": "
                      << pdftotext.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

using PointList = QList<QPointF>;

// Every run of points in the SVG's paths ("M x,y L x,y ...") and polylines ("x,y x,y ...").
QList<PointList> svgPointLists(QFile& file, QString& error) {
    // Matches one "x,y" pair, with an optional sign and exponent on either number. The command
    // letters fall between matches and are dropped: "M 1,2 L 3,4" yields (1,2) and (3,4).
    static const QRegularExpression pair(
        QStringLiteral(R"((-?[\d.]+(?:e-?\d+)?),(-?[\d.]+(?:e-?\d+)?))"));
    QList<PointList> lists;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto attributes = xml.attributes();
        const QString text =
            xml.name() == u"path"       ? attributes.value(QStringLiteral("d")).toString()
            : xml.name() == u"polyline" ? attributes.value(QStringLiteral("points")).toString()
            : xml.name() == u"polygon"  ? attributes.value(QStringLiteral("points")).toString()
                                        : QString();
        // Other elements yield an empty text and add no list, so each list belongs to one drawn
        // shape.
        if (text.isEmpty()) continue;
        PointList points;
        for (auto it = pair.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            points << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
        }
        lists << points;
    }
    // A syntax error makes atEnd() true and ends the loop like a normal end of file, so the two
    // are told apart only here. The lists read up to that point are still returned.
    if (xml.hasError()) error = xml.errorString();
    return lists;
}

// Compares only the first points, each by its straight distance from the expected one. Points
// after them are allowed, such as a closing point that returns to the start.
bool startsWith(const PointList& points, const PointList& expected, double tolerance) {
    if (points.size() < expected.size()) return false;
    for (qsizetype i = 0; i < expected.size(); ++i)
        if (std::hypot(points[i].x() - expected[i].x(), points[i].y() - expected[i].y()) >
            tolerance)
            return false;
    return true;
}

// The fixture is created anew for each test, so each one writes into its own temporary folder,
// which is removed together with it. That is why the tests can reuse file names.
class FigureDocumentsTest : public ::testing::Test {
  protected:
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QTemporaryDir folder;
};

// The outline's eight vertices are in the SVG where the layout puts the metres, for every
// category, so the exported figure is to scale.
TEST_F(FigureDocumentsTest, SvgHoldsTheOutlineAtItsScaledPlaces) {
    for (const double lo : {1500.0, 300.0, 100.0, 50.0}) {
        const auto figure = zoneFigure(corrected(lo));
        const QString svg = path("figure.svg");
        // The writer returns a fault text, and an empty string means success.
        ASSERT_EQ(writeFigure(figure, svg, FigureFormat::Svg, decimalPoint()), QString());

        // The layout is computed for a rectangle of the SVG's own size, so its target coordinates
        // can be compared directly with the numbers in the file.
        const auto layout = figureLayout(figure, QRectF(0, 0, FigureSvgWidth, FigureSvgHeight));
        PointList expected;
        // The vertices are stored by direction number. The ring gives the order in which the
        // outline visits them, starting at the west, and the expected points must follow that
        // order to match the drawn line.
        for (int k : OutlineRing)
            expected << layout.toTarget(figure.vertices[static_cast<std::size_t>(k)]);
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString error;
        const auto lists = svgPointLists(file, error);
        EXPECT_EQ(error, QString()) << "the SVG of lo " << lo << " is not well-formed XML";
        const bool found = std::any_of(lists.begin(), lists.end(), [&](const PointList& points) {
            // The tolerance leaves room for coordinates rounded when they are written as text.
            return startsWith(points, expected, 0.01);
        });
        EXPECT_TRUE(found) << "lo " << lo << ": no line through the eight vertices, W first at ("
                           << expected[0].x() << ", " << expected[0].y() << ")";
        // A sanity check of the scale itself: the east vertex lies 480 + lw(3) metres right
        // of the site's middle.
        const QPointF middle = layout.toTarget({});
        // East stands opposite west in a ring of eight, hence index 4. For the 100 m size its
        // distance is 384, so the vertex must lie 480 + 384 = 864 metres from the middle, times
        // the scale.
        EXPECT_NEAR(expected[4].x() - middle.x(),
                    (480 + figure.distances[3]) * layout.pixelsPerMetre, 1e-9);
    }
}

// The hatching is drawn as lines, not as a pattern fill: SVG Tiny readers, QtSvg among them,
// have no patterns and would leave the zone and the wind rose unfilled.
TEST_F(FigureDocumentsTest, SvgNeedsNoPatternFills) {
    const QString svg = path("figure.svg");
    ASSERT_EQ(writeFigure(zoneFigure(corrected(300)), svg, FigureFormat::Svg, decimalPoint()),
              QString());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList patterns;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"pattern") patterns << xml.name().toString();
        // A fill can also refer to a definition through url(#...), so the attribute values are
        // searched as well as the element names. Everything found is collected, and a failure then
        // prints the offending names.
        for (const QXmlStreamAttribute& attribute : xml.attributes())
            if (attribute.value().contains(u"url(#")) patterns << attribute.value().toString();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(patterns, QStringList());
}

TEST_F(FigureDocumentsTest, PngAndPdfAreReadable) {
    const auto figure = zoneFigure(corrected(100));
    ASSERT_EQ(writeFigure(figure, path("figure.png"), FigureFormat::Png, decimalPoint()),
              QString());
    const QImage image(path("figure.png"));
    // An image that could not be decoded has the size 0 x 0, so this comparison also proves that
    // the file was readable.
    EXPECT_EQ(image.size(), QSize(FigurePngWidth, FigurePngHeight));

    ASSERT_EQ(writeFigure(figure, path("figure.pdf"), FigureFormat::Pdf, decimalPoint()),
              QString());
    const QString text = pdfText(path("figure.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Санитарно-защитная зона"))) << text.toStdString();
    // These are the longest and the shorter of two distances with and without decimals: east 384
    // and north 39.68. Finding them shows that the labels are stored as text in the PDF, not as
    // shapes.
    EXPECT_TRUE(text.contains(regional(384) + QStringLiteral(" м"))) << text.toStdString();
    EXPECT_TRUE(text.contains(regional(39.68) + QStringLiteral(" м"))) << text.toStdString();
}

TEST_F(FigureDocumentsTest, FailedWriteNamesTheFileAndLeavesNothing) {
    // The folder does not exist, so the file cannot be created. The fault has to come back as text
    // that includes the path.
    const QString target = path("missing-folder/figure.svg");
    const QString fault =
        writeFigure(zoneFigure(corrected(100)), target, FigureFormat::Svg, decimalPoint());
    EXPECT_TRUE(fault.contains(target)) << fault.toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

// A complete state in which all parts agree: three substances, their index of about 1674.85,
// category III and the 100 m zone that belongs to it. The tests below rely on this agreement and
// spoil one part at a time.
CalculationState defaultState() {
    CalculationState state;
    state.categoryCalculated = true;
    // The first name holds angle brackets to see that the report does not treat it as markup. The
    // rows must stay the same as those in the next line, or the index would no longer fit the
    // table.
    state.substances = {{"Свинец <Pb>", 0.01, 3}, {"", 0.8, 8}, {"", 0.9, 7}};
    state.kop = hazardIndex(std::vector<Substance>{{0.01, 3}, {0.8, 8}, {0.9, 7}}).value();
    state.zoneCalculated = true;
    state.zone = corrected(100);
    return state;
}

TEST_F(FigureDocumentsTest, PdfReportHoldsIndexCategoryAndDistances) {
    // A fixed moment is passed in so that the printed time can be checked.
    const auto report = reportFor(defaultState(), QDateTime(QDate(2026, 3, 1), QTime(9, 5)));
    ASSERT_EQ(writeReportPdf(*report, path("report.pdf")), QString());
    const QString text = pdfText(path("report.pdf"));
    const std::string shown = text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("КОП"))) << shown;
    EXPECT_TRUE(text.contains(regional(1674.85031876909))) << shown;
    // The \s+ accepts the padding that -layout puts between columns, and \b keeps a longer word
    // from passing as III.
    EXPECT_TRUE(text.contains(
        QRegularExpression(QStringLiteral("Категория опасности предприятия:\\s+III\\b"))))
        << shown;
    EXPECT_TRUE(text.contains(QStringLiteral("01.03.2026 09:05"))) << shown;
    // A narrow name column may wrap the name.
    EXPECT_TRUE(text.contains(QStringLiteral("Свинец")) && text.contains(QStringLiteral("<Pb>")))
        << "a name is text, not markup";
    for (const char* name : {"Север", "Юг", "Восток", "Запад", "Северо-запад", "Северо-восток",
                             "Юго-запад", "Юго-восток"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
    // Seven values stand for eight directions because 240 belongs to two of them. Whitespace is
    // required on both sides so that 384 is not found inside a longer number, and the value is
    // escaped because a point as separator would match any character.
    for (double distance : {39.68, 24.32, 384.0, 144.0, 240.0, 320.0, 208.0})
        EXPECT_TRUE(text.contains(QRegularExpression(
            QStringLiteral("\\s%1\\s").arg(QRegularExpression::escape(regional(distance))))))
            << "distance " << distance;
}

// Where the distances are out of date the report says why and prints none of them.
TEST_F(FigureDocumentsTest, ReportSaysWhyInsteadOfOldDistances) {
    struct Case {
        const char* what;
        void (*change)(CalculationState&);
        const char* says;
    };
    // Each case breaks the default state in one way. Raising the east frequency from 24 to 30
    // makes the total 106. An index of 20000 falls in category II with 300 m, while the zone was
    // calculated from 100 m.
    const Case cases[] = {
        {"wind not run", [](CalculationState& s) { s.zone.windCorrected = false; },
         "не выполнен после последнего"},
        {"total not 100", [](CalculationState& s) { s.zone.pw[3] = 30; }, "а не 100 %"},
        {"category changed", [](CalculationState& s) { s.kop = 20000; }, "а категория даёт 300 м"},
        {"zone not calculated", [](CalculationState& s) { s.zoneCalculated = false; },
         "Зона не рассчитана"},
    };
    for (const auto& c : cases) {
        // A fresh state for each case keeps one change from leaking into the next.
        auto state = defaultState();
        c.change(state);
        const QString text = reportFor(state, QDateTime::currentDateTime())->toPlainText();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << c.what << ":\n"
                                                              << text.toStdString();
        // The reason alone is not enough: both the column heading and the east distance of 384,
        // which the default state still carries, must be gone.
        EXPECT_FALSE(text.contains(QStringLiteral("Расстояние с учётом ветра"))) << c.what;
        EXPECT_FALSE(text.contains(regional(384))) << c.what;
    }
}

}  // namespace
}  // namespace sorvel
