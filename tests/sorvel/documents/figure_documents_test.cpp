// The figure and the report read back by real readers: the SVG by an XML parser, the PDFs by
// pdftotext, the PNG by an image reader.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <cmath>

#include "sorvel/core/calculation_file.h"
#include "sorvel/core/regional_number.h"
#include "sorvel/document_windows/report_preview.h"
#include "sorvel/documents/figure_export.h"
#include "sorvel/documents/report_data.h"
#include "sorvel/documents/report_files.h"
#include "sorvel/documents/zone_figure_painter.h"
#include "tests/common/documents/office_reading.h"

namespace sorvel {
namespace {

// Percentages by direction number, 1 to 8, with element 0 as a filler. They add up to 100; the
// case "total not 100" below shows what a report says when the sum is off.
const DirectionValues DefaultFrequencies = {0, 2.48, 1.52, 24, 9, 15, 20, 13, 15};

ZoneResults corrected(double lo) {
    return {lo, DefaultFrequencies, true, correctByWind(lo, DefaultFrequencies).value().lw};
}

// The tests hand the writers the same separator they build their expected texts with, so they hold
// under a system locale with a comma as well as one with a point.
QString decimalPoint() { return QLocale::system().decimalPoint(); }

// For numbers expected unrounded, such as 39.68 or 100.52, with the system's decimal separator put
// in.
QString regional(double value) {
    return QString::fromStdString(formatRegional(value, decimalPoint().toStdString()));
}

// A calculated value as the report rounds it, its digits grouped by `group`.
QString rounded(double value, const char* group = " ") {
    // Six significant digits turn 1674.85031876909 into 1674.85 before the separators go in. The
    // default group is a plain space because the PDF texts are compared after simplified(), which
    // turns no-break spaces into plain ones; the ODT test reads the raw XML text and passes U+00A0
    // instead.
    return QString::fromStdString(
        common::formatSignificantFor(value, 6, {decimalPoint().toStdString(), group}));
}

// Runs pdftotext with its output sent to stdout ("-"), so no text file is left behind. "-layout"
// keeps words where they stand on the page, and a form feed ends each page, which the test of
// tables and pages relies on.
QString pdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The exit code is read only once the process has finished in time; a program that cannot be
    // started fails here too.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": "
                      << pdftotext.readAllStandardError().toStdString();
        // A function that returns a value cannot use ASSERT, so the failure is recorded above and
        // an empty text goes back. Checks that a phrase is absent would pass on it, but the test
        // has already failed.
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

using PointList = QList<QPointF>;

// Every run of points in the SVG's paths ("M x,y L x,y ...") and polylines ("x,y x,y ...").
QList<PointList> svgPointLists(QFile& file, QString& error) {
    // Matches two numbers joined by a comma and passes over command letters and spaces: "M12.5,-3
    // L4e-05,7" gives (12.5, -3) and (4e-05, 7). The control points of a curve are taken as points
    // like any other.
    static const QRegularExpression pair(
        QStringLiteral(R"((-?[\d.]+(?:e-?\d+)?),(-?[\d.]+(?:e-?\d+)?))"));
    QList<PointList> lists;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto attributes = xml.attributes();
        // Any other element gives an empty text and is skipped. The coordinates are taken as
        // written, with no transform of an enclosing group applied.
        const QString text =
            xml.name() == u"path"       ? attributes.value(QStringLiteral("d")).toString()
            : xml.name() == u"polyline" ? attributes.value(QStringLiteral("points")).toString()
            : xml.name() == u"polygon"  ? attributes.value(QStringLiteral("points")).toString()
                                        : QString();
        if (text.isEmpty()) continue;
        PointList points;
        for (auto it = pair.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            points << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
        }
        // One list for each element, so points of different shapes never run together in a
        // comparison.
        lists << points;
    }
    // A parse error also ends the loop above, so it is handed out separately; the lists read
    // before it are still returned.
    if (xml.hasError()) error = xml.errorString();
    return lists;
}

// Compares only the leading points, so a path that goes on after them still matches. Order counts:
// a side drawn from its end to its start does not match. The tolerance is the straight distance
// between two points, in the SVG's own units.
bool startsWith(const PointList& points, const PointList& expected, double tolerance) {
    // Keeps the index below within a path that is shorter than what is expected.
    if (points.size() < expected.size()) return false;
    for (qsizetype i = 0; i < expected.size(); ++i)
        if (std::hypot(points[i].x() - expected[i].x(), points[i].y() - expected[i].y()) >
            tolerance)
            return false;
    return true;
}

// Googletest builds a new fixture for each test, so every test writes into a temporary folder of
// its own, and QTemporaryDir removes it afterwards. Within a test the same names are reused, and
// each round of a loop overwrites the files of the one before.
class FigureDocumentsTest : public ::testing::Test {
  protected:
    // An empty name gives the folder itself, which the LibreOffice test passes on.
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QTemporaryDir folder;
};

// The outline's eight vertices are in the SVG where the layout puts the metres, for every
// category, so the exported figure is to scale.
TEST_F(FigureDocumentsTest, SvgHoldsTheOutlineAtItsScaledPlaces) {
    for (const double lo : {1500.0, 300.0, 100.0, 50.0}) {
        const auto figure = zoneFigure(corrected(lo));
        const QString svg = path("figure.svg");
        ASSERT_EQ(writeFigure(figure, svg, FigureFormat::Svg, decimalPoint()), QString());

        // The layout is worked out over the SVG's full size, so that its target coordinates can be
        // compared directly with the numbers in the file.
        const auto layout = figureLayout(figure, QRectF(0, 0, FigureSvgWidth, FigureSvgHeight));
        PointList expected;
        // OutlineRing lists the vertices in the order they are joined, so neighbours in `expected`
        // are the two ends of one side.
        for (int k : OutlineRing)
            expected << layout.toTarget(figure.vertices[static_cast<std::size_t>(k)]);
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString error;
        const auto lists = svgPointLists(file, error);
        EXPECT_EQ(error, QString()) << "the SVG of lo " << lo << " is not well-formed XML";
        // Each side of the outline is a line of its own, cut to the map's frame.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // The modulo joins the last vertex back to the first, the side that closes the ring.
            const PointList side = {expected[i], expected[(i + 1) % expected.size()]};
            // The side may be in any element of the file, and its place among the others is not
            // checked. The tolerance of 0.01 allows for the rounding of coordinates written as
            // text.
            const bool found = std::any_of(
                lists.begin(), lists.end(),
                [&](const PointList& points) { return startsWith(points, side, 0.01); });
            EXPECT_TRUE(found) << "lo " << lo << ": no side from (" << side[0].x() << ", "
                               << side[0].y() << ") to (" << side[1].x() << ", " << side[1].y()
                               << ")";
        }
        // A sanity check of the scale itself: the east vertex lies 480 + lw(3) metres right
        // of the site's middle.
        const QPointF middle = layout.toTarget({});
        // The east vertex is fifth in the ring, index 4, but its distance is stored under
        // direction number 3. At lo 100 the sum is 480 + 384 = 864 metres. This compares the
        // layout with the metres alone and does not read the file.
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
        // A pattern can show in two ways: as an element of its own, or as a reference "url(#...)"
        // in an attribute of a shape. The second check also catches references to anything else,
        // such as a gradient or a clip path.
        if (xml.name() == u"pattern") patterns << xml.name().toString();
        for (const QXmlStreamAttribute& attribute : xml.attributes())
            if (attribute.value().contains(u"url(#")) patterns << attribute.value().toString();
    }
    // The reader stops at the first error, so without this check a broken file would give an empty
    // list and pass.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(patterns, QStringList());
}

TEST_F(FigureDocumentsTest, PngAndPdfAreReadable) {
    const auto figure = zoneFigure(corrected(100));
    ASSERT_EQ(writeFigure(figure, path("figure.png"), FigureFormat::Png, decimalPoint()),
              QString());
    // An image that cannot be read is null and has no size, so the comparison covers both reading
    // and dimensions.
    const QImage image(path("figure.png"));
    EXPECT_EQ(image.size(), QSize(FigurePngWidth, FigurePngHeight));

    ASSERT_EQ(writeFigure(figure, path("figure.pdf"), FigureFormat::Pdf, decimalPoint()),
              QString());
    const QString text = pdfText(path("figure.pdf"));
    // Finding these words by pdftotext also shows that the labels are stored as text and not as
    // outlines. The two distances are those of the east and the north at lo 100.
    EXPECT_TRUE(text.contains(QStringLiteral("Санитарно-защитная зона"))) << text.toStdString();
    EXPECT_TRUE(text.contains(regional(384) + QStringLiteral(" м"))) << text.toStdString();
    EXPECT_TRUE(text.contains(regional(39.68) + QStringLiteral(" м"))) << text.toStdString();
}

TEST_F(FigureDocumentsTest, FailedWriteNamesTheFileAndLeavesNothing) {
    // The folder is never created, so the file cannot be opened for writing.
    const QString target = path("missing-folder/figure.svg");
    const QString fault =
        writeFigure(zoneFigure(corrected(100)), target, FigureFormat::Svg, decimalPoint());
    // writeFigure reports through its return value: an empty string means success, anything else
    // is the message for the user. The message has to hold the full path.
    EXPECT_TRUE(fault.contains(target)) << fault.toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

// Saving over a figure that is a link writes the file the link leads to; the link stays.
TEST_F(FigureDocumentsTest, SavingThroughALinkWritesItsFile) {
    QDir(folder.path()).mkdir(QStringLiteral("kept"));
    // The two kinds fail differently. Replacing the name "figure.png" with a new file would turn a
    // symbolic link into a plain file, and would part a hard link from "kept/figure.png", which
    // would keep its old contents.
    for (const bool symbolic : {true, false}) {
        SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
        const std::filesystem::path file = path("kept/figure.png").toStdString();
        const std::filesystem::path link = path("figure.png").toStdString();
        // Clears the link left by the round before, since creating a link over an existing name is
        // an error. On a symbolic link this removes the link and not the file it leads to; in the
        // first round there is nothing to remove, which is no error.
        std::filesystem::remove(link);
        { std::ofstream(file) << "keep me"; }
        if (symbolic) {
            std::filesystem::create_symlink(file, link);
        } else {
            std::filesystem::create_hard_link(file, link);
        }
        ASSERT_EQ(writeFigure(zoneFigure(corrected(100)), path("figure.png"), FigureFormat::Png,
                              decimalPoint()),
                  QString());
        // The file began as the seven bytes "keep me", which no image reader accepts, so it loads
        // only if the save went through to it.
        EXPECT_FALSE(QImage(path("kept/figure.png")).isNull());
        // After the symbolic round the name must still be a link; after the hard round it must not
        // have become a symbolic one.
        EXPECT_EQ(std::filesystem::is_symlink(link), symbolic);
        // file_size follows a symbolic link, so in both rounds this compares what the two names
        // lead to.
        EXPECT_EQ(std::filesystem::file_size(file), std::filesystem::file_size(link));
        // Hidden files are listed too, so a temporary file left beside the target by the save
        // would show up here.
        EXPECT_EQ(QDir(path("kept")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"figure.png"});
    }
}

// The SVG rendered by a real renderer and the PNG painted by Qt, at one size: outside the map's
// frame, the rose's panel, the legend and the titles there must be no ink in either. A line that
// ran past the map's frame (the SVG keeps no clip) crosses the gaps between them.
TEST_F(FigureDocumentsTest, SvgKeepsTheMapInsideItsFrameAsThePngDoes) {
    const QSize size(FigureSvgWidth, FigureSvgHeight);
    for (const double lo : {1500.0, 100.0}) {
        const auto figure = zoneFigure(corrected(lo));
        const QString svg = path("figure.svg");
        QFile svgFile(svg);
        ASSERT_TRUE(svgFile.open(QIODevice::WriteOnly));
        // figureBytes gives the figure in memory at a size of the caller's choice; the same call
        // with Png below makes the picture to compare with.
        svgFile.write(figureBytes(figure, FigureFormat::Svg, decimalPoint(), size));
        // Closing flushes the buffered bytes, without which the separate process below could read
        // a file cut short.
        svgFile.close();
        QProcess rsvg;
        // The white ground matters: an SVG's empty places are transparent, and once the alpha
        // channel is dropped they could count as dark. The width and height are passed so that
        // both pictures have the same pixel grid.
        rsvg.start(
            QStringLiteral("rsvg-convert"),
            {QStringLiteral("--width"), QString::number(size.width()), QStringLiteral("--height"),
             QString::number(size.height()), QStringLiteral("--background-color"),
             QStringLiteral("white"), svg, QStringLiteral("-o"), path("rendered.png")});
        ASSERT_TRUE(rsvg.waitForFinished(60000) && rsvg.exitCode() == 0)
            << rsvg.readAllStandardError().toStdString();
        const QImage rendered = QImage(path("rendered.png")).convertToFormat(QImage::Format_RGB32);
        const QImage painted =
            QImage::fromData(figureBytes(figure, FigureFormat::Png, decimalPoint(), size))
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(rendered.size(), size);
        ASSERT_EQ(painted.size(), size);

        const auto layout = figureLayout(figure, QRectF(QPointF(), QSizeF(size)));
        // The map is widened by two pixels on each side, so that the stroke of its frame and the
        // soft edge of that stroke do not count as ink outside.
        const QRectF panels[] = {layout.title, layout.subtitle, layout.map.adjusted(-2, -2, 2, 2),
                                 layout.rose, layout.legend};
        // Grey runs from 0 for black to 255 for white. Anything from 200 up counts as paper, which
        // leaves out faint antialiased edges and very light tints.
        const auto inked = [](const QImage& image, int x, int y) {
            return qGray(image.pixel(x, y)) < 200;
        };
        int svgInk = 0, pngInk = 0, svgInMap = 0, pngInMap = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                // A pixel is judged by its centre, so pixel 0 stands at 0.5.
                const QPointF at(x + 0.5, y + 0.5);
                // The map's own ink is counted before the panels are skipped, because the map is
                // one of them and the loop would otherwise move on first.
                if (layout.map.contains(at)) {
                    svgInMap += inked(rendered, x, y);
                    pngInMap += inked(painted, x, y);
                }
                if (std::any_of(std::begin(panels), std::end(panels),
                                [&](const QRectF& panel) { return panel.contains(at); }))
                    continue;
                svgInk += inked(rendered, x, y);
                pngInk += inked(painted, x, y);
            }
        EXPECT_EQ(pngInk, 0) << "lo " << lo << ": the PNG draws outside its panels";
        EXPECT_EQ(svgInk, 0) << "lo " << lo << ": the SVG draws outside its panels";
        // Two renderers smooth lines differently, so the counts may differ by a fifth: with 10000
        // dark pixels in the PNG, the SVG may have 8000 to 12000. It also catches an SVG whose map
        // came out empty, which would pass the check for ink outside.
        EXPECT_NEAR(svgInMap, pngInMap, 0.2 * pngInMap)
            << "lo " << lo << ": the SVG's map is not the PNG's";
    }
}

// The north arrow stands in the map's top left corner under the name «Северо-запад»: neither
// may cover the other, nor any other name, whatever face the names come out in (a system
// without the figure's own face measures another one) and at every size the figure is drawn.
TEST_F(FigureDocumentsTest, NorthArrowKeepsClearOfTheDirectionNames) {
    // A typeface to measure the names in, with the factor by which its glyphs are made larger than
    // the layout asked for.
    struct Face {
        const char* label;
        QString family;
        double heightPerFontPixel;  // the face's pixel size over the figure's font size
    };
    const Face faces[] = {
        {"the figure's own", QStringLiteral("DejaVu Sans"), 1.0},
        {"a serif face", QStringLiteral("DejaVu Serif"), 1.0},
        {"a fixed-pitch face", QStringLiteral("DejaVu Sans Mono"), 1.0},
        {"a face that comes out larger", QStringLiteral("DejaVu Sans"), 1.6},
    };
    const auto figure = zoneFigure(corrected(1500));
    // A small, a wide, a tall and a very large target, since the font size and the room in the
    // corner both come from the layout.
    for (const QSizeF target :
         {QSizeF(420, 320), QSizeF(900, 700), QSizeF(700, 900), QSizeF(3300, 2300)}) {
        const auto layout = figureLayout(figure, QRectF(QPointF(), target));
        for (const Face& face : faces) {
            QFont font(face.family);
            // setPixelSize takes whole pixels, hence the rounding: a layout font of 10 pixels with
            // the factor 1.6 is measured at 16.
            font.setPixelSize(
                static_cast<int>(std::lround(layout.fontPixels * face.heightPerFontPixel)));
            font.setBold(true);
            const QFontMetricsF names(font);
            // Both boxes are worked out from the same metrics, so the arrow has to make way for
            // the names as they are really measured and not for an assumed width.
            const QRectF arrow = northArrowBox(layout, names);
            const std::string where = std::string(face.label) + " at " +
                                      std::to_string(target.width()) + "x" +
                                      std::to_string(target.height());
            EXPECT_TRUE(layout.map.contains(arrow)) << where;
            // Directions are numbered from 1, and all of them are tried, not only the one in the
            // arrow's corner.
            for (int k = 1; k <= Directions; ++k) {
                const QRectF box = directionNameBox(layout, k, names);
                EXPECT_FALSE(box.intersects(arrow))
                    << where << ": the arrow covers the name of direction " << k;
            }
        }
    }
}

// A calculation file in each of its states, read back from disk, made into the report and the
// figure as the windows and sorvel-cli make them; what each says, read by pdftotext.
TEST_F(FigureDocumentsTest, DocumentsSayWhatEachStateOfTheFileAllows) {
    // One state of a calculation file and what the documents must make of it. `change` is applied
    // to a calculation that already has its results, so an edit there is an edit after the
    // calculation unless the case calculates again.
    struct Case {
        const char* what;
        void (*change)(SorvelCalculation&);
        std::vector<QString> reportSays;
        std::vector<QString> reportNeverSays;
        QString figureSays;  // in the exported figure, or in the refusal to export it
    };
    // The report's way of writing 2026-03-01T09:05:00, the moment handed to withResults in the
    // cases and in the loop below.
    const QString time = QStringLiteral("01.03.2026 09:05");
    const Case cases[] = {
        {"never calculated",
         [](SorvelCalculation& c) {
             // Dropping both results leaves a file with inputs only.
             c.hazard.reset();
             c.zone.reset();
         },
         {QStringLiteral("Категория опасности не рассчитана"), QStringLiteral("Страница 1 из 1")},
         {QStringLiteral("Рисунок"), QStringLiteral(" 0 м"), QStringLiteral("КОП =")},
         QStringLiteral("Зона ещё не рассчитана")},
        {"current",
         [](SorvelCalculation&) {},
         {QStringLiteral("Расчёт категории опасности: ") + time,
          QStringLiteral("Расчёт санитарно-защитной зоны: ") + time, QStringLiteral("ООО «Завод»"),
          QStringLiteral("Иванов И. И."), QStringLiteral("Взвешенные вещества"),
          rounded(1674.85031876909), QStringLiteral("Категория опасности предприятия: III"),
          regional(39.68),
          QStringLiteral("Рисунок 1 — Санитарно-защитная зона с учётом розы ветров"),
          QStringLiteral("Страница 1 из "), QStringLiteral("(подпись)"),
          QStringLiteral("Повторяемость ветра: направление, куда дует ветер.")},
         {QStringLiteral("изменены"), QStringLiteral("откуда")},
         regional(39.68) + QStringLiteral(" м")},
        {"a station's rose",
         [](SorvelCalculation& c) {
             // The convention is an input, so the results are calculated again; otherwise the case
             // would show a file edited after its calculation and not a station's rose. The
             // expected distance is 2 * 100 * 1.52 / 12.5 = 24.32.
             c.convention = WindConvention::From;
             c = withResults(c, "2026-03-01T09:05:00").value();
         },
         {QStringLiteral(
              "Повторяемость ветра: направление, откуда дует ветер (данные метеостанции)."),
          QStringLiteral("повторяемость ветра направления, противоположного i"),
          regional(2 * 100 * 1.52 / 12.5)},
         {QStringLiteral("направление, куда дует"), QStringLiteral("(куда дует")},
         QStringLiteral("(откуда дует ветер)")},
        {"mass edited after",
         [](SorvelCalculation& c) { c.substances[2].mass = 12000; },
         {QStringLiteral("Исходные данные изменены после расчёта категории опасности (") + time,
          QStringLiteral("«Вещество 2, масса выброса»")},
         {QStringLiteral("Рисунок"), QStringLiteral("Категория опасности предприятия:"),
          rounded(1674.85031876909), regional(39.68)},
         QStringLiteral("Исходные данные изменены после расчёта")},
        {"frequency edited after",
         [](SorvelCalculation& c) { c.frequencies[3] = 25; },
         {QStringLiteral("Категория опасности предприятия: III"),
          QStringLiteral("Исходные данные изменены после расчёта зоны (") + time,
          QStringLiteral("направление «Восток»")},
         {QStringLiteral("Рисунок"), regional(39.68), QStringLiteral("Расстояние с учётом")},
         QStringLiteral("Исходные данные изменены после расчёта")},
        {"total not 100",
         [](SorvelCalculation& c) {
             // Raising 2.48 to 3 makes the sum 100 - 2.48 + 3 = 100.52. The new calculation after
             // it keeps the results up to date, so the report gives the wrong total as the reason
             // and not an edit.
             c.frequencies[1] = 3;
             c = withResults(c, "2026-03-01T09:05:00").value();
         },
         {QStringLiteral("равна ") + regional(100.52) + QStringLiteral(" %, а не 100 %"),
          QStringLiteral("Рисунок 1 — Нормативная санитарно-защитная зона")},
         {QStringLiteral("Расстояние с учётом"), regional(39.68)},
         QStringLiteral("СЗЗ с учётом ветра не рассчитана")},
    };
    for (const auto& c : cases) {
        auto calculation = defaultCalculation();
        calculation.substances[1].name = "Взвешенные вещества";
        calculation.details.organization = "ООО «Завод»";
        calculation.details.object = "Цех № 2";
        calculation.details.author.name = "Иванов И. И.";
        // The order matters: names and details first, then the results, then the case's own
        // change, so that only that change can count as made after the calculation.
        calculation = withResults(calculation, "2026-03-01T09:05:00").value();
        c.change(calculation);
        const std::string file = path("calculation.json").toStdString();
        ASSERT_TRUE(writeCalculationFile(file, calculation).ok()) << c.what;
        // The documents are made from what was read back and not from the object in memory, so a
        // state lost in writing or reading the file would show in them.
        const auto read = readCalculationFile(file);
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.error().message;
        const auto record = recordOf(read.value());

        const QString pdf = path("report.pdf");
        ASSERT_EQ(writeReport(reportFor(record, QDateTime::currentDateTime()), pdf,
                              ReportFormat::Pdf, decimalPoint()),
                  QString())
            << c.what;
        // Runs of spaces and line ends become single spaces, so a phrase that wraps onto a second
        // line of the page can still be found.
        const QString text = pdfText(pdf).simplified();
        for (const QString& says : c.reportSays)
            EXPECT_TRUE(text.contains(says.simplified()))
                << c.what << ": no «" << says.toStdString() << "» in\n"
                << text.toStdString();
        // These phrases are searched for as they stand. The one for zero metres needs its leading
        // space: simplified() would trim it, and the rest would then match the end of "100 м".
        for (const QString& never : c.reportNeverSays)
            EXPECT_FALSE(text.contains(never)) << c.what << ": «" << never.toStdString() << "» in\n"
                                               << text.toStdString();

        const auto figure = figureState(record);
        const QString refusal = QString::fromStdString(figureRefusal(figure));
        // An empty refusal means the figure may be exported, and only then is a file written.
        // `figureSays` is looked for in the figure's text or in the refusal, whichever the state
        // leads to.
        if (refusal.isEmpty()) {
            ASSERT_EQ(
                writeFigure(figure.figure, path("figure.pdf"), FigureFormat::Pdf, decimalPoint()),
                QString());
            const QString figureText = pdfText(path("figure.pdf"));
            EXPECT_TRUE(figureText.contains(c.figureSays)) << c.what << ":\n"
                                                           << figureText.toStdString();
            // An exported figure also carries the time of its calculation, whatever the case
            // expects besides.
            EXPECT_TRUE(figureText.contains(QStringLiteral("Расчёт от ") + time)) << c.what;
        } else {
            EXPECT_TRUE(refusal.contains(c.figureSays)) << c.what << ": " << refusal.toStdString();
        }
    }
}

// The figure in the report's PDF is drawn, not pasted as a picture; the fonts are embedded.
TEST_F(FigureDocumentsTest, ReportPdfDrawsTheFigureAsVectors) {
    // The file is left out here: the record comes straight from a fresh calculation with default
    // inputs.
    const auto record = recordOf(withResults(defaultCalculation(), "2026-03-01T09:05:00").value());
    ASSERT_EQ(writeReport(reportFor(record, QDateTime::currentDateTime()), path("report.pdf"),
                          ReportFormat::Pdf, decimalPoint()),
              QString());
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path("report.pdf")});
    ASSERT_TRUE(images.waitForFinished(30000));
    // pdfimages -list prints two heading lines and then one for each picture, so exactly two lines
    // mean there are none. Empty lines are dropped so that the final line end does not count.
    const QStringList lines =
        QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 2) << "no picture below the heading:\n"
                               << lines.join(u'\n').toStdString();
    const QString text = pdfText(path("report.pdf"));
    // With no picture in the file, this label shows that the figure is there at all and has not
    // simply been left out.
    EXPECT_TRUE(text.contains(regional(384) + QStringLiteral(" м"))) << "the figure's labels";

    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {path("report.pdf")});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    // pdffonts prints two heading lines as well, which mid(2) drops; each line after them is one
    // font.
    for (const QString& line :
         QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2))
        EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << line.toStdString();
}

// Names wrap at their words in a narrow column, never inside a word.
TEST_F(FigureDocumentsTest, LongNamesWrapAtWords) {
    auto calculation = defaultCalculation();
    calculation.substances[1].name =
        "Взвешенные вещества недифференцированные по составу пыли неорганической";
    calculation.substances[2].name = "Азота диоксид (двуокись азота; пероксид азота)";
    const auto record = recordOf(withResults(calculation, "2026-03-01T09:05:00").value());
    ASSERT_EQ(writeReport(reportFor(record, QDateTime::currentDateTime()), path("report.pdf"),
                          ReportFormat::Pdf, decimalPoint()),
              QString());
    // The text is split at white space only, and whole pieces are compared. A word broken across
    // two lines would give two pieces, neither of them equal to it. Brackets stay attached, which
    // is why the list below has "(двуокись" with its bracket.
    const QStringList words =
        pdfText(path("report.pdf")).split(QRegularExpression(QStringLiteral("\\s+")));
    for (const char* word : {"Взвешенные", "недифференцированные", "неорганической", "диоксид",
                             "(двуокись", "пероксид"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(word)))
            << word << " is not whole in the report";
}

// LibreOffice lays the report's tables out with every cell apart from its neighbours.
TEST_F(FigureDocumentsTest, LibreOfficeReadsTheOdtsTablesCellByCell) {
    auto calculation = defaultCalculation();
    calculation.details.organization = "ООО «Завод»";
    const auto record = recordOf(withResults(calculation, "2026-03-01T09:05:00").value());
    // Kept in a variable because it is needed twice: it is written to the file, and the expected
    // rows are taken from it.
    const documents::Document report = reportFor(record, QDateTime::currentDateTime());
    ASSERT_EQ(writeReport(report, path("report.odt"), ReportFormat::Odt, decimalPoint()),
              QString());
    const QString text = documents::testing::libreOfficeText(path("report.odt"), path(""));
    ASSERT_FALSE(text.isEmpty()) << "LibreOffice did not convert the report";
    const QStringList rows = documents::testing::tableRowPatterns(report);
    // Guards the check below, which would find nothing missing if there were no patterns to look
    // for.
    EXPECT_GE(rows.size(), 4);
    EXPECT_EQ(documents::testing::missingPatterns(rows, text), QStringList()) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Страница 1 из ")));
}

// The ODT holds real tables, the figure as SVG and PNG, and page numbers in its footer.
TEST_F(FigureDocumentsTest, OdtIsAPackageWithTablesFigureAndPageNumbers) {
    auto calculation = defaultCalculation();
    // The ampersand and angle brackets must be escaped in the XML. Written as they are, they would
    // make content.xml malformed or change its elements.
    calculation.details.organization = "ООО «Завод» & Co <1>";
    const auto record = recordOf(withResults(calculation, "2026-03-01T09:05:00").value());
    ASSERT_EQ(writeReport(reportFor(record, QDateTime::currentDateTime()), path("report.odt"),
                          ReportFormat::Odt, decimalPoint()),
              QString());
    // Unpacks one part to memory. A part that is not in the package gives empty bytes, which then
    // fail in the comparison or the XML reader that receives them.
    const auto unzip = [&](const char* part) {
        QProcess process;
        process.start(QStringLiteral("unzip"),
                      {QStringLiteral("-p"), path("report.odt"), QString::fromLatin1(part)});
        process.waitForFinished(30000);
        return process.readAllStandardOutput();
    };
    QProcess list;
    // Lists bare names, one to a line, in the order they are stored; the check of the first entry
    // depends on that order.
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path("report.odt")});
    ASSERT_TRUE(list.waitForFinished(30000) && list.exitCode() == 0);
    const QStringList entries =
        QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(entries.isEmpty());
    // An OpenDocument package starts with this entry so that its type can be told from the first
    // bytes of the file.
    EXPECT_EQ(entries.first(), QStringLiteral("mimetype"));
    // An exact comparison, so a line end after the type would fail it.
    EXPECT_EQ(unzip("mimetype"), QByteArray("application/vnd.oasis.opendocument.text"));

    int tables = 0;
    QStringList images;
    QString text;
    QXmlStreamReader content(unzip("content.xml"));
    while (!content.atEnd()) {
        const auto token = content.readNext();
        // The reader has already resolved the escapes, so the organization's name can be compared
        // in its plain form. Pieces are joined with nothing between them, and the text of
        // neighbouring cells runs together.
        if (token == QXmlStreamReader::Characters) text += content.text();
        if (token != QXmlStreamReader::StartElement) continue;
        // The qualified name includes the prefix, so it depends on the document using the
        // customary "table" and "draw" prefixes.
        if (content.qualifiedName() == u"table:table") ++tables;
        if (content.qualifiedName() == u"draw:image")
            images << content.attributes().value(QStringLiteral("xlink:href")).toString();
    }
    ASSERT_FALSE(content.hasError()) << content.errorString().toStdString();
    // The title block, the three tables of the calculation and the signature block.
    EXPECT_EQ(tables, 5);
    // The order counts as well: the vector picture comes first and the bitmap second.
    EXPECT_EQ(images, (QStringList{QStringLiteral("Pictures/figure1.svg"),
                                   QStringLiteral("Pictures/figure1.png")}));
    // value() gives an empty string when there are fewer images, so this fails cleanly instead of
    // reading past the end. It ties the references in content.xml to files really stored in the
    // package.
    EXPECT_TRUE(entries.contains(images.value(0)) && entries.contains(images.value(1)));
    EXPECT_TRUE(text.contains(QStringLiteral("ООО «Завод» & Co <1>")));
    EXPECT_TRUE(text.contains(rounded(1674.85031876909, "\u00A0")));
    EXPECT_TRUE(QImage::fromData(unzip("Pictures/figure1.png")).width() > 0);

    const QByteArray styles = unzip("styles.xml");
    // Read only to see whether the XML is well formed; the fields themselves are looked for in the
    // raw bytes below.
    QXmlStreamReader stylesXml(styles);
    while (!stylesXml.atEnd()) stylesXml.readNext();
    EXPECT_FALSE(stylesXml.hasError()) << stylesXml.errorString().toStdString();
    EXPECT_TRUE(styles.contains("<text:page-number")) << styles.toStdString();
    EXPECT_TRUE(styles.contains("<text:page-count")) << styles.toStdString();
    EXPECT_TRUE(QString::fromUtf8(styles).contains(QStringLiteral("Страница ")));
}

// A report rounds what the calculation gives to six significant digits and writes every number
// in plain decimals: a user's 0,000001 stays 0,000001, never 1E-06.
TEST_F(FigureDocumentsTest, ReportNumbersAreRoundedAndNeverInExponentForm) {
    // Small inputs, because a number below 0.0001 is where common number formats switch to an
    // exponent.
    auto calculation = defaultCalculation();
    calculation.substances[1].pdk = 0.000001;
    calculation.substances[1].mass = 0.00002;
    // Nine significant digits, which must all be printed: the limit of six applies to calculated
    // values and not to what the user entered.
    calculation.substances[2].mass = 0.000123456789;
    calculation = withResults(calculation, "2026-03-01T09:05:00").value();
    const auto record = recordOf(calculation);
    const QString pdf = path("report.pdf");
    ASSERT_EQ(writeReport(reportFor(record, QDateTime::currentDateTime()), pdf, ReportFormat::Pdf,
                          decimalPoint()),
              QString());
    const QString text = pdfText(pdf).simplified();
    const QString point = decimalPoint();
    for (const QString& says :
         {QStringLiteral("0,000001"), QStringLiteral("0,00002"), QStringLiteral("0,000123456789"),
          rounded(calculation.hazard->result.kop)}) {
        // The inputs are spelled with a comma here and get the system's separator before the
        // search.
        QString shown = says;
        shown.replace(u',', point);
        EXPECT_TRUE(text.contains(shown)) << "no «" << shown.toStdString() << "» in\n"
                                          << text.toStdString();
    }
    // A digit, the letter e, an optional sign and another digit, as in 1E-06. It is searched for
    // in the whole report, user inputs included.
    static const QRegularExpression exponent(QStringLiteral(R"(\d[eE][-+]?\d)"));
    EXPECT_FALSE(exponent.match(text).hasMatch()) << text.toStdString();
    // No calculated value shows more than six significant digits.
    static const QRegularExpression longNumber(QStringLiteral(R"(\d{7,}|\d[,.]\d{6,})"));
    // From the totals to the explanation of symbols the text holds calculated values. Inputs with
    // more digits, such as 0.000123456789, come before it and would match the pattern. There
    // 1674.850319 would fail with its six decimals, and 1674.85 passes.
    const QString results = text.mid(text.indexOf(QStringLiteral("Итого")));
    EXPECT_FALSE(longNumber.match(results.left(results.indexOf(QStringLiteral("где")))).hasMatch())
        << results.toStdString();
}

// The details both programs ask for: «УТВЕРЖДАЮ» on the first page, the signatures at the end,
// the method before the calculation; empty ones leave their lines out.
TEST_F(FigureDocumentsTest, ReportPrintsTheApprovalSignaturesAndMethod) {
    auto calculation = defaultCalculation();
    calculation.details.approver = {"Главный инженер", "Сидоров С. С."};
    calculation.details.author = {"Инженер-эколог", "Иванов И. И."};
    // A person may have a name without a position; the line for the checker must still be printed.
    calculation.details.checker = {"", "Петров П. П."};
    calculation.details.method = "Методика предприятия, редакция 2";
    calculation = withResults(calculation, "2026-03-01T09:05:00").value();
    const QString pdf = path("report.pdf");
    ASSERT_EQ(writeReport(reportFor(recordOf(calculation), QDateTime::currentDateTime()), pdf,
                          ReportFormat::Pdf, decimalPoint()),
              QString());
    const QString text = pdfText(pdf).simplified();
    // Listed in the order they must appear on the pages, from the approval block through the
    // method to the signatures.
    const QStringList order{QStringLiteral("УТВЕРЖДАЮ"),
                            QStringLiteral("Главный инженер"),
                            QStringLiteral("Сидоров С. С."),
                            QStringLiteral("Категория опасности предприятия"),
                            QStringLiteral("Методика / нормативная база"),
                            QStringLiteral("Методика предприятия, редакция 2"),
                            QStringLiteral("1. Загрязняющие вещества"),
                            QStringLiteral("Исполнитель:"),
                            QStringLiteral("Инженер-эколог"),
                            QStringLiteral("Проверил:"),
                            QStringLiteral("Петров П. П.")};
    qsizetype at = 0;
    for (const QString& says : order) {
        // Each search starts where the last phrase was found, so a phrase that stands only earlier
        // in the report counts as missing. After a miss the position stays where it was, and the
        // remaining phrases are still checked.
        const qsizetype found = text.indexOf(says, at);
        EXPECT_GE(found, 0) << "no «" << says.toStdString() << "» after the words before it in\n"
                            << text.toStdString();
        if (found >= 0) at = found;
    }
    // Without an approver there is no approval block.
    calculation.details.approver = {};
    // Writes over the same file, so the text read next belongs to the report without an approver.
    ASSERT_EQ(writeReport(reportFor(recordOf(calculation), QDateTime::currentDateTime()), pdf,
                          ReportFormat::Pdf, decimalPoint()),
              QString());
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("УТВЕРЖДАЮ")));
}

// Each table whole on one page wherever the page ends fall (lines of the method push them
// down): no page holds the wind rose's «Сумма» row alone, none the start of a table whose end
// is on the next.
TEST_F(FigureDocumentsTest, ReportKeepsEachTableOnOnePage) {
    auto calculation = defaultCalculation();
    calculation.n = 6;
    calculation.details.author = {"Инженер-эколог", "Иванов И. И."};
    calculation.details.checker = {"Ведущий инженер", "Петров П. П."};
    calculation = withResults(calculation, "2026-03-01T09:05:00").value();
    // Each pair is a text near the start of a block and one near its end; both must be on one
    // page. The space after "Север" keeps it from matching the names "Северо-запад" and
    // "Северо-восток".
    const std::pair<QString, QString> tables[] = {
        {QStringLiteral("КОП ≥"), QStringLiteral("КОП ≤ 1")},
        {QStringLiteral("Север "), QStringLiteral("Сумма")},
        // The heading and its lead-in stay with the table.
        {QStringLiteral("3. Роза ветров"), QStringLiteral("Север ")},
        {QStringLiteral("Инженер-эколог"), QStringLiteral("Ведущий инженер")}};
    // Twenty-one reports, each pushing the tables two lines further down, so that page ends fall
    // at different places in them.
    for (int lines = 0; lines <= 40; lines += 2) {
        SCOPED_TRACE(::testing::Message() << lines << " lines of method");
        calculation.details.method.clear();
        // Builds "1", "1\n2" and so on, with no line end after the last number, so the count of
        // lines is exact. The results are not calculated again, because only a detail of the
        // report changes.
        for (int line = 1; line <= lines; ++line)
            calculation.details.method += (line > 1 ? "\n" : "") + std::to_string(line);
        const QString pdf = path("report.pdf");
        ASSERT_EQ(writeReport(reportFor(recordOf(calculation), QDateTime::currentDateTime()), pdf,
                              ReportFormat::Pdf, decimalPoint()),
                  QString());
        // Each page ends with a form feed, which would leave an empty piece after the last page;
        // it is skipped.
        const QStringList pages = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
        // Gives the first page that holds the text, counted from 0, or -1 when no page does.
        const auto pageOf = [&pages](const QString& text) {
            for (qsizetype p = 0; p < pages.size(); ++p)
                if (pages[p].contains(text)) return p;
            return qsizetype{-1};
        };
        for (const auto& [first, last] : tables) {
            // Needed beside the comparison below: if both texts were missing, -1 would equal -1
            // and the table would seem to be whole.
            EXPECT_GE(pageOf(first), 0) << first.toStdString();
            EXPECT_EQ(pageOf(first), pageOf(last))
                << first.toStdString() << " … " << last.toStdString();
        }
    }
}

}  // namespace
}  // namespace sorvel
