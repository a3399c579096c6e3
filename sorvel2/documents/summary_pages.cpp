/*
 * Lays out a summary as landscape A4 pages and paints them on a paged device. The cases are walked
 * three times: to find the widest values, to find which row starts each page, and to paint. The
 * walks must therefore yield the same cases in the same order, or the page starts no longer fit
 * the rows. Measuring and painting share wrapWords and summaryCellText, so that a cell gets the
 * height its text takes when drawn. The column titles, cell texts and verdict colours stand at the
 * end as functions of their own.
 */
#include "sorvel2/documents/summary_pages.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "common/window_text/window_text.h"

namespace sorvel2 {

using window_text::toQString;

namespace {

constexpr qreal SummaryPoints = 9;
constexpr std::size_t Columns = SummaryColumnCount;
// The order must be that of the enumerators' values: widths_ is filled by position in this array
// but also read at the value of SummaryColumn::Location and SummaryColumn::Verdict.
constexpr std::array<SummaryColumn, Columns> AllColumns{
    SummaryColumn::Variant, SummaryColumn::Location, SummaryColumn::MObsh,  SummaryColumn::MRazm,
    SummaryColumn::Reserve, SummaryColumn::Percent,  SummaryColumn::Verdict};
// The verdict column takes no more than this share of the width, whatever its words.
constexpr qreal MostVerdictShare = 0.36;
// The «УТВЕРЖДАЮ» block's share of the width, at the right of the first page.
constexpr qreal ApprovalShare = 0.4;
// The signature block's columns: the role, the position, the line to sign on, the name and the
// date, in shares of the width, as the report's documents set them.
constexpr std::array<qreal, 4> SignatureShares{0.20, 0.26, 0.24, 0.30};

// Decides both the alignment, numbers to the right so that their decimals line up, and whether a
// column's width is measured from its largest value.
bool isNumberColumn(SummaryColumn column) {
    return column != SummaryColumn::Location && column != SummaryColumn::Verdict;
}

// The variant is known even for a failed case, so it is answered before the verdict is looked at.
// The other numbers of a failed case are empty, which leaves their cells blank and keeps them out
// of the column widths.
std::optional<double> numberIn(const SummaryCase& one, SummaryColumn column) {
    if (column == SummaryColumn::Variant) return one.variant;
    if (one.verdict == Verdict::Failed) return std::nullopt;
    switch (column) {
        case SummaryColumn::MObsh:
            return one.MObsh;
        case SummaryColumn::MRazm:
            return one.MRazm;
        case SummaryColumn::Reserve:
            return reserveOf(one);
        case SummaryColumn::Percent:
            return percentOf(one);
        default:
            return std::nullopt;
    }
}

// The widest value of each number column and the verdicts that occur, which set the widths.
struct Extremes {
    // Absolute values; whether a minus sign is needed is kept apart in `negative`.
    std::array<double, Columns> largest{};
    std::array<bool, Columns> negative{};
    // Indexed by the value of Verdict, so a new verdict needs a larger array here.
    std::array<bool, 4> verdicts{};
};

// Needs a full walk over the cases but keeps only these few values, so a summary whose cases are
// computed on the way is never stored.
Extremes extremesOf(const SummaryDocument& summary) {
    Extremes e;
    summary.cases([&e](const SummaryCase& one) {
        e.verdicts[static_cast<std::size_t>(one.verdict)] = true;
        for (std::size_t c = 0; c < Columns; ++c) {
            const std::optional<double> value = numberIn(one, AllColumns[c]);
            if (!value) continue;
            e.largest[c] = std::max(e.largest[c], std::abs(*value));
            e.negative[c] = e.negative[c] || *value < 0;
        }
        return true;
    });
    return e;
}

QString printedHead(SummaryColumn column) { return summaryColumnTitle(column); }

// `text` broken into lines no wider than `width` at its spaces and line separators only, so
// that every word, "т/год" included, stays whole; only a word wider than the line is broken.
QStringList wrapWords(const QString& text, const QFontMetricsF& metrics, qreal width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QChar(QChar::LineSeparator))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // An empty line takes its first word whatever its width; otherwise a wide word would
            // leave an empty line above it.
            if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
                line = longer;
                continue;
            }
            lines << line;
            line = word;
        }
        while (metrics.horizontalAdvance(line) > width && line.size() > 1) {
            // At least one character is taken on each pass, so the loop ends even when a single
            // character is wider than the line.
            qsizetype fits = line.size() - 1;
            while (fits > 1 && metrics.horizontalAdvance(line.left(fits)) > width) --fits;
            lines << line.left(fits);
            line = line.mid(fits);
        }
        // An empty paragraph still gives one empty line. Empty text therefore measures one line
        // high, not 0, and callers that want 0 must test for it themselves.
        lines << line;
    }
    return lines;
}

// Gives the least width at which a column's head can wrap without breaking a word; empty text
// gives an empty string and so a width of 0.
QString longestWord(const QString& text, const QFontMetricsF& metrics) {
    QString longest;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (metrics.horizontalAdvance(word) > metrics.horizontalAdvance(longest)) longest = word;
    }
    return longest;
}

// The summary's pages: the widths of the columns, the height of each row and where each page
// begins, found before anything is painted, so that every page can say how many there are.
class SummaryPages {
  public:
    // The metrics are made for the device, so that text is measured at its resolution and not the
    // screen's. The page layout must be set before this runs, because the areas below are taken
    // from the device's width and height.
    SummaryPages(QPagedPaintDevice& device, const SummaryDocument& summary, const QLocale& locale)
        : device_(device),
          summary_(summary),
          locale_(locale),
          body_(window_text::pointFont(window_text::SansFamily, SummaryPoints)),
          bold_(window_text::pointFont(window_text::SansFamily, SummaryPoints, true)),
          titleFont_(window_text::pointFont(window_text::SansFamily, 11, true)),
          captionFont_(window_text::pointFont(window_text::SansFamily, 7)),
          metrics_(body_, &device),
          boldMetrics_(bold_, &device),
          titleMetrics_(titleFont_, &device),
          captionMetrics_(captionFont_, &device),
          pad_(metrics_.averageCharWidth() * 0.6) {
        // The heading and the footer each take a band two text lines high, and the table has all
        // that lies between them.
        const qreal band = 2 * metrics_.height();
        area_ = QRectF(0, 0, device.width(), device.height());
        heading_ = QRectF(area_.left(), area_.top(), area_.width(), band);
        footer_ = QRectF(area_.left(), area_.bottom() - band, area_.width(), band);
        table_ = QRectF(area_.left(), heading_.bottom(), area_.width(),
                        footer_.top() - heading_.bottom());
    }

    bool paint(const PagesProgress& progress) {
        // The order of these steps matters: every height depends on where text wraps, which for
        // the table depends on the column widths; titleBlockHeight adds approvalHeight_; and
        // findPageStarts uses all the heights. Nothing is painted until the number of pages is
        // known.
        setWidths(extremesOf(summary_));
        headHeight_ = headRowHeight();
        approvalHeight_ = approvalBlockHeight();
        titleHeight_ = titleBlockHeight();
        signaturesHeight_ = signatureBlockHeight();
        findPageStarts();
        QPainter painter;
        if (!painter.begin(&device_)) return false;
        std::size_t index = 0;
        std::size_t page = 0;
        qreal y = 0;
        bool failed = false;
        summary_.cases([&](const SummaryCase& one) {
            // `index` counts the rows and `page` the pages begun so far, so pageStarts_[page] is
            // the row at which the next page is due.
            if (page < pageStarts_.size() && index == pageStarts_[page]) {
                // The assignment inside the return marks the run as failed and yields false, which
                // stops the walk. Progress is asked before each page of rows, so a false answer
                // cancels before that page is begun.
                if (progress && !progress(page, pageCount())) return !(failed = true);
                // The device already stands on its first page when painting begins, so only later
                // pages are asked for.
                if (page > 0 && !device_.newPage()) return !(failed = true);
                y = startPage(painter, page++);
            }
            y += paintRow(painter, y, one);
            ++index;
            return true;
        });
        // A summary without cases still gets its page with the title and the column heads.
        if (pageStarts_.empty()) y = startPage(painter, page++);
        if (!failed && !summary_.signatures.empty()) {
            // The signatures' own page has the margins but no column heads, as no rows follow on
            // it.
            if (signaturesOnAPageOfTheirOwn_) {
                if (!device_.newPage())
                    failed = true;
                else
                    y = startPage(painter, page++, false);
            }
            if (!failed) paintSignatures(painter, y);
        }
        // Reports that all pages are done; the answer no longer matters, since nothing is left to
        // cancel.
        if (progress && !failed) progress(pageCount(), pageCount());
        // end() comes first so that it is called after a failed or cancelled run too; with the
        // operands swapped it would be skipped then.
        return painter.end() && !failed;
    }

  private:
    // Each column but the location's gets the wider of its head's longest word and its content,
    // and the location gets the rest. The heads are measured in bold because they are drawn in
    // bold.
    void setWidths(const Extremes& e) {
        for (std::size_t c = 0; c < Columns; ++c) {
            const SummaryColumn column = AllColumns[c];
            qreal width =
                boldMetrics_.horizontalAdvance(longestWord(printedHead(column), boldMetrics_));
            if (isNumberColumn(column)) {
                // The largest size and the sign may come from different cases: 1200 and -5 give
                // the sample -1200, which no case has but which has room for both.
                const double sample = e.negative[c] ? -e.largest[c] : e.largest[c];
                width = std::max(
                    width, metrics_.horizontalAdvance(summaryNumberText(column, sample, locale_)));
            }
            if (column == SummaryColumn::Verdict) {
                for (std::size_t v = 0; v < e.verdicts.size(); ++v) {
                    if (!e.verdicts[v]) continue;
                    // Only the verdict's own words are measured. The reason of a failed case is
                    // not counted in the width; it wraps, and rowHeight makes room for it.
                    const QString words = toQString(verdictText(static_cast<Verdict>(v)));
                    width = std::max(width, metrics_.horizontalAdvance(words));
                }
                width = std::min(width, table_.width() * MostVerdictShare);
            }
            // A little room over the measured width, so that rounding never breaks a word.
            widths_[c] = width + 3 * pad_;
        }
        // The location's name has the room that is left, and wraps in it.
        const std::size_t location = static_cast<std::size_t>(SummaryColumn::Location);
        qreal others = 0;
        for (std::size_t c = 0; c < Columns; ++c) {
            if (c != location) others += widths_[c];
        }
        // In a table 1000 wide whose other columns take 700 the name gets 300. It never gets less
        // than its head's longest word needs, which the loop above has already stored here.
        widths_[location] = std::max(table_.width() - others, widths_[location]);
    }

    qreal columnLeft(std::size_t column) const {
        qreal x = table_.left();
        for (std::size_t c = 0; c < column; ++c) x += widths_[c];
        return x;
    }

    // Fonts are compared by value, and one that is not listed is measured as body text, so a new
    // font needs its own metrics and its own line here.
    const QFontMetricsF& metricsOf(const QFont& font) const {
        if (font == bold_) return boldMetrics_;
        if (font == titleFont_) return titleMetrics_;
        if (font == captionFont_) return captionMetrics_;
        return metrics_;
    }

    // Right only after findPageStarts has run. An empty summary counts as one page, since paint
    // still gives it the title and the heads.
    std::size_t pageCount() const {
        return std::max<std::size_t>(pageStarts_.size(), 1) +
               (signaturesOnAPageOfTheirOwn_ ? 1 : 0);
    }

    // The height of `text` in `font` in a cell `width` wide, as drawLines draws it.
    qreal wrappedHeight(const QFont& font, const QString& text, qreal width) const {
        // The padding is taken off here, so `width` is the outer width of a cell. Text drawn
        // without padding, such as the title, is measured with 2 * pad_ added to its width, which
        // cancels this out; without that it would be wrapped narrower here than when drawn.
        const QFontMetricsF& metrics = metricsOf(font);
        return static_cast<qreal>(wrapWords(text, metrics, width - 2 * pad_).size()) *
               metrics.lineSpacing();
    }

    // `text` in `font` line under line inside `cell`, to its left or its right.
    void drawLines(QPainter& painter, const QFont& font, const QRectF& cell, const QString& text,
                   Qt::Alignment align) const {
        // Here `cell` is the inner box, its padding already taken off, unlike the width given to
        // wrappedHeight. Nothing is clipped at the bottom, so the caller must have reserved the
        // height.
        const QFontMetricsF& metrics = metricsOf(font);
        painter.setFont(font);
        // Text drawn at a point stands with its baseline there, so the first line starts one
        // ascent below the top of the cell.
        qreal y = cell.top() + metrics.ascent();
        for (const QString& line : wrapWords(text, metrics, cell.width())) {
            const qreal x = align & Qt::AlignRight ? cell.right() - metrics.horizontalAdvance(line)
                                                   : cell.left();
            painter.drawText(QPointF(x, y), line);
            y += metrics.lineSpacing();
        }
    }

    qreal headRowHeight() const {
        qreal height = 0;
        for (std::size_t c = 0; c < Columns; ++c) {
            height = std::max(height, wrappedHeight(bold_, printedHead(AllColumns[c]), widths_[c]));
        }
        return height + 2 * pad_;
    }

    QString titleFieldsText() const {
        QStringList lines;
        for (const TitleField& field : summary_.titleFields) {
            lines << toQString(field.label) + QStringLiteral(": ") + toQString(field.value);
        }
        // The separator is one that wrapWords breaks at, so each field begins a line of its own
        // and a long one still wraps.
        return lines.join(QChar(QChar::LineSeparator));
    }

    // The two extra line heights cover the half line between the title and the fields and the gap
    // above the column heads. This height also fixes where the heads start on the first page, so a
    // change to the spacing in paintTitleBlock must be made here too.
    qreal titleBlockHeight() const {
        return approvalHeight_ +
               wrappedHeight(titleFont_, toQString(summary_.title), table_.width() + 2 * pad_) +
               wrappedHeight(body_, titleFieldsText(), table_.width() + 2 * pad_) +
               2 * metrics_.height();
    }

    // «УТВЕРЖДАЮ», the approver's position, a line to sign on with the name, a line for the
    // date: the lines of the approval block, an empty one left out.
    std::vector<std::pair<QString, bool>> approvalLines() const {
        const ApprovalBlock& approval = summary_.approval;
        // No lines at all without an approver's details, which makes the block's height 0.
        if (!approval.isFilled()) return {};
        // The flag says whether the line is set in bold.
        std::vector<std::pair<QString, bool>> lines{{QStringLiteral("УТВЕРЖДАЮ"), true}};
        if (!approval.position.empty()) lines.emplace_back(toQString(approval.position), false);
        lines.emplace_back(QString::fromUtf8(documents::SignatureLine) + QLatin1Char(' ') +
                               toQString(approval.name),
                           false);
        lines.emplace_back(QString::fromUtf8(documents::DateLine), false);
        return lines;
    }

    QRectF approvalBox(qreal top, qreal height) const {
        const qreal width = table_.width() * ApprovalShare;
        // With a table 1000 wide the block is 400 wide and starts at 600.
        return QRectF(table_.right() - width, top, width, height);
    }

    // Must add the same gaps as paintApprovalBlock: 0.3 of a line after each entry and a whole
    // line below the block. Otherwise a filled block would take more or less room than the title
    // block keeps for it.
    qreal approvalBlockHeight() const {
        const std::vector<std::pair<QString, bool>> lines = approvalLines();
        if (lines.empty()) return 0;
        const qreal width = approvalBox(0, 0).width() + 2 * pad_;
        qreal height = metrics_.height();  // the room below it
        for (const auto& [text, strong] : lines) {
            height += wrappedHeight(strong ? bold_ : body_, text, width) + metrics_.height() * 0.3;
        }
        return height;
    }

    qreal paintApprovalBlock(QPainter& painter, qreal y) const {
        const qreal width = approvalBox(0, 0).width() + 2 * pad_;
        for (const auto& [text, strong] : approvalLines()) {
            const QFont& font = strong ? bold_ : body_;
            const qreal height = wrappedHeight(font, text, width);
            drawLines(painter, font, approvalBox(y, height), text, Qt::AlignLeft);
            y += height + metrics_.height() * 0.3;
        }
        return y + metrics_.height();
    }

    // The signature block's cells of one signature: the role, the position, the line to sign
    // on with "(подпись)" under it, the name with the date's line under it.
    struct SignatureCell {
        QString text;
        // Points to a font of the SummaryPages that made the cell, so a cell must not outlive it.
        const QFont* font;
        QString under = {};
        // Null when `under` is empty, so `under` has to be tested before this is used.
        const QFont* underFont = nullptr;
    };

    // The four cells stand in the order of SignatureShares, which gives each its width by
    // position.
    std::array<SignatureCell, 4> signatureCells(const Signature& s) const {
        return {{{toQString(s.role) + QLatin1Char(':'), &bold_},
                 {toQString(s.position), &body_},
                 {QString::fromUtf8(documents::SignatureLine), &body_, QStringLiteral("(подпись)"),
                  &captionFont_},
                 {toQString(s.name), &body_, QString::fromUtf8(documents::DateLine), &body_}}};
    }

    // Where the line under a cell's text begins, from the cell's top: one line down at least,
    // so that the date stands under the name's place when no name is given.
    qreal underOffset(const SignatureCell& cell, qreal width) const {
        // A name that wraps to two lines puts the date two lines down; a missing name counts as 0
        // here and the date stands one line down.
        const qreal text = cell.text.isEmpty() ? 0 : wrappedHeight(*cell.font, cell.text, width);
        return std::max(text, metrics_.lineSpacing());
    }

    // The shares before the column are added up: the line to sign on, column 2, starts at 0.20 +
    // 0.26 = 0.46 of the width.
    qreal signatureColumnLeft(std::size_t column) const {
        qreal x = table_.left();
        for (std::size_t c = 0; c < column; ++c) x += table_.width() * SignatureShares[c];
        return x;
    }

    qreal cellHeight(const SignatureCell& cell, qreal width) const {
        if (cell.under.isEmpty())
            return cell.text.isEmpty() ? 0 : wrappedHeight(*cell.font, cell.text, width);
        return underOffset(cell, width) + wrappedHeight(*cell.underFont, cell.under, width);
    }

    // The tallest of the four cells sets the height, so that a long position that wraps does not
    // run into the next signature.
    qreal signatureHeight(const Signature& s) const {
        qreal height = 0;
        const std::array<SignatureCell, 4> cells = signatureCells(s);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            height = std::max(height, cellHeight(cells[c], table_.width() * SignatureShares[c]));
        }
        return height + 2 * pad_;
    }

    // A gap below the table, then a row for each signature.
    qreal signatureBlockHeight() const {
        if (summary_.signatures.empty()) return 0;
        // The gap is the one paintSignatures leaves before its first row; the two must stay equal
        // for the room check in findPageStarts to hold.
        qreal height = 2 * metrics_.height();
        for (const Signature& s : summary_.signatures) height += signatureHeight(s);
        return height;
    }

    void paintSignatures(QPainter& painter, qreal y) const {
        // The last painted row leaves the grey pen of its rule set, which would colour the
        // signatures too.
        painter.setPen(Qt::black);
        y += 2 * metrics_.height();
        for (const Signature& s : summary_.signatures) {
            const std::array<SignatureCell, 4> cells = signatureCells(s);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const SignatureCell& cell = cells[c];
                const qreal width = table_.width() * SignatureShares[c];
                const QRectF box(signatureColumnLeft(c) + pad_, y + pad_, width - 2 * pad_,
                                 signatureHeight(s));
                drawLines(painter, *cell.font, box, cell.text, Qt::AlignLeft);
                if (cell.under.isEmpty()) continue;
                // The same box moved down, so the second text keeps the left edge and wraps at the
                // same width as the one above it.
                drawLines(painter, *cell.underFont, box.translated(0, underOffset(cell, width)),
                          cell.under, Qt::AlignLeft);
            }
            y += signatureHeight(s);
        }
    }

    // The height of a case's row: its location's name and a failed case's reason may wrap.
    qreal rowHeight(const SummaryCase& one) {
        const auto location = static_cast<std::size_t>(SummaryColumn::Location);
        // The lookup adds 0 for a location not met before, and 0 stands for not measured yet, as a
        // measured text is at least one line high. The cache rests on a location number having the
        // same name in all cases and on widths_ not changing afterwards. It saves wrapping the
        // name again for each variant and again when painting.
        qreal& name = locationHeights_[one.location];
        if (name == 0) {
            name = wrappedHeight(body_, summaryCellText(one, SummaryColumn::Location, locale_),
                                 widths_[location]);
        }
        qreal height = std::max(name, metrics_.height());
        if (one.verdict == Verdict::Failed) {
            const auto verdict = static_cast<std::size_t>(SummaryColumn::Verdict);
            // Kept by the reason's text, so failures that share a reason are wrapped and measured
            // once.
            qreal& reason = failureHeights_[std::string(one.error)];
            if (reason == 0) {
                reason = wrappedHeight(body_, summaryCellText(one, SummaryColumn::Verdict, locale_),
                                       widths_[verdict]);
            }
            height = std::max(height, reason);
        }
        return height + 2 * pad_;
    }

    // For example, with a table 100 high, heads of 10, a title block of 30 and rows of 20, the
    // first page's rows start at 40 and three fit, the third ending exactly at 100. Later pages
    // start their rows at 10 and hold four, so pageStarts_ becomes 0, 3, 7.
    void findPageStarts() {
        std::size_t index = 0;
        qreal y = table_.bottom();  // the first row starts a page
        bool first = true;
        summary_.cases([&](const SummaryCase& one) {
            const qreal height = rowHeight(one);
            // A row is never split: one that would pass the bottom goes to the next page whole.
            if (y + height > table_.bottom()) {
                pageStarts_.push_back(index);
                // Must be the place startPage returns for the same page, or the painted rows would
                // drift from the ones counted here.
                y = table_.top() + headHeight_ + (first ? titleHeight_ : 0);
                first = false;
            }
            y += height;
            ++index;
            return true;
        });
        // Without cases no page was begun above, so the place below the heads of the lone page is
        // set here for the signatures.
        if (pageStarts_.empty()) y = table_.top() + headHeight_ + titleHeight_;
        // The signatures follow the last row, on a page of their own when it has no room left.
        signaturesOnAPageOfTheirOwn_ = y + signaturesHeight_ > table_.bottom();
    }

    // The margins, the title block on the first page and the column heads (unless `heads` is
    // false); returns where the first row goes.
    qreal startPage(QPainter& painter, std::size_t page, bool heads = true) {
        // `page` counts from 0, while the footer shows it from 1. The title block goes only on
        // page 0.
        const std::size_t pages = pageCount();
        painter.setPen(Qt::black);
        painter.setFont(body_);
        // Cut in the middle, so that a long heading keeps the start of the file name and the end
        // of the title, where the counts are.
        const QString heading = metrics_.elidedText(toQString(summary_.runningHeading),
                                                    Qt::ElideMiddle, heading_.width());
        // The text is raised by 0.6 of a line, so that the rule below it stays inside the
        // heading's band.
        const QRectF headingText = heading_.adjusted(0, 0, 0, -metrics_.height() * 0.6);
        painter.drawText(headingText, Qt::AlignLeft | Qt::AlignBottom, heading);
        const qreal rule = headingText.bottom() + metrics_.descent();
        painter.drawLine(QPointF(heading_.left(), rule), QPointF(heading_.right(), rule));
        painter.drawText(footer_, Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("Страница %1 из %2").arg(page + 1).arg(pages));
        qreal y = table_.top();
        if (page == 0) y = paintTitleBlock(painter, y);
        if (!heads) return y;
        paintHeadRow(painter, y);
        return y + headHeight_;
    }

    qreal paintTitleBlock(QPainter& painter, qreal y) {
        y = paintApprovalBlock(painter, y);
        QRectF box(table_.left(), y, table_.width(),
                   wrappedHeight(titleFont_, toQString(summary_.title), table_.width() + 2 * pad_));
        drawLines(painter, titleFont_, box, toQString(summary_.title), Qt::AlignLeft);
        y = box.bottom() + metrics_.height() * 0.5;
        const QString fields = titleFieldsText();
        box = QRectF(table_.left(), y, table_.width(),
                     wrappedHeight(body_, fields, table_.width() + 2 * pad_));
        drawLines(painter, body_, box, fields, Qt::AlignLeft);
        // Returns the end of the reserved height, not of the drawn text, because findPageStarts
        // counted the first page's rows from there.
        return table_.top() + titleHeight_;
    }

    void paintHeadRow(QPainter& painter, qreal y) {
        const QRectF row(table_.left(), y, table_.width(), headHeight_);
        painter.fillRect(row, QColor(0xe4, 0xe4, 0xe4));
        for (std::size_t c = 0; c < Columns; ++c) {
            const QRectF cell(columnLeft(c) + pad_, y + pad_, widths_[c] - 2 * pad_,
                              headHeight_ - 2 * pad_);
            const Qt::Alignment align =
                isNumberColumn(AllColumns[c]) ? Qt::AlignRight : Qt::AlignLeft;
            drawLines(painter, bold_, cell, printedHead(AllColumns[c]), align);
        }
        // Width 0 is Qt's cosmetic pen, one device pixel at any resolution. The frame is drawn
        // last, so that the grey fill does not cover it.
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(row);
        painter.setFont(body_);
    }

    qreal paintRow(QPainter& painter, qreal y, const SummaryCase& one) {
        // The same function that findPageStarts used, mostly answered from its caches, so the row
        // takes the height its page was planned with.
        const qreal height = rowHeight(one);
        const QRectF row(table_.left(), y, table_.width(), height);
        // The fill comes before the text, which it would otherwise cover.
        painter.fillRect(row, verdictColour(one.verdict));
        // Set for every row, because the row before leaves the grey pen of its rule.
        painter.setPen(Qt::black);
        for (std::size_t c = 0; c < Columns; ++c) {
            const SummaryColumn column = AllColumns[c];
            const QRectF cell(columnLeft(c) + pad_, y + pad_, widths_[c] - 2 * pad_,
                              height - 2 * pad_);
            const Qt::Alignment align = isNumberColumn(column) ? Qt::AlignRight : Qt::AlignLeft;
            drawLines(painter, body_, cell, summaryCellText(one, column, locale_), align);
        }
        painter.setPen(QPen(QColor(0x99, 0x99, 0x99), 0));
        painter.drawLine(row.bottomLeft(), row.bottomRight());
        return height;
    }

    // Both are references, so the device and the summary must outlive this object.
    QPagedPaintDevice& device_;
    const SummaryDocument& summary_;
    QLocale locale_;
    // The fonts are declared before the metrics and metrics_ before pad_, because members are
    // initialised in this order and each is built from the earlier ones.
    QFont body_;
    QFont bold_;
    QFont titleFont_;
    QFont captionFont_;
    QFontMetricsF metrics_;
    QFontMetricsF boldMetrics_;
    QFontMetricsF titleMetrics_;
    QFontMetricsF captionMetrics_;
    qreal pad_;
    QRectF area_;
    QRectF heading_;
    QRectF footer_;
    QRectF table_;
    std::array<qreal, Columns> widths_{};
    qreal headHeight_ = 0;
    qreal approvalHeight_ = 0;
    qreal titleHeight_ = 0;
    qreal signaturesHeight_ = 0;
    bool signaturesOnAPageOfTheirOwn_ = false;
    // The index of the first row of each page, in rising order; empty when there are no cases.
    std::vector<std::size_t> pageStarts_;
    std::map<int, qreal> locationHeights_;
    std::map<std::string, qreal> failureHeights_;
};

}  // namespace

QPageLayout summaryPageLayout() {
    // Leaves 267 by 180 mm of the 297 by 210 mm sheet to draw on.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

bool paintSummaryPages(QPagedPaintDevice& device, const SummaryDocument& summary,
                       const QLocale& locale, const PagesProgress& progress) {
    // Must come before SummaryPages is made, as its constructor reads the size of the page.
    device.setPageLayout(summaryPageLayout());
    SummaryPages pages(device, summary, locale);
    return pages.paint(progress);
}

// The units follow a space, so a head such as «Мобщ, т/год» can wrap there, and its column need be
// no wider than the longer of the two words.
QString summaryColumnTitle(SummaryColumn column) {
    switch (column) {
        case SummaryColumn::Variant:
            return QStringLiteral("Вариант");
        case SummaryColumn::Location:
            return QStringLiteral("Место расположения");
        case SummaryColumn::MObsh:
            return QStringLiteral("Мобщ, т/год");
        case SummaryColumn::MRazm:
            return QStringLiteral("Мразм, т/год");
        case SummaryColumn::Reserve:
            return QStringLiteral("Запас, т/год");
        case SummaryColumn::Percent:
            return QStringLiteral("Мобщ, % от Мразм");
        case SummaryColumn::Verdict:
            break;
    }
    return QStringLiteral("Оценка");
}

// Used for measuring and for painting alike, so a change here moves both together. A number that a
// failed case lacks gives an empty text.
QString summaryCellText(const SummaryCase& one, SummaryColumn column, const QLocale& locale) {
    if (column == SummaryColumn::Location) {
        return toQString(summaryLocationLabel(one.location, std::string(one.name)));
    }
    if (column == SummaryColumn::Verdict) {
        QString words = toQString(verdictText(one.verdict));
        if (one.verdict == Verdict::Failed) words += QStringLiteral(": ") + toQString(one.error);
        return words;
    }
    const std::optional<double> value = numberIn(one, column);
    return value ? summaryNumberText(column, *value, locale) : QString();
}

QString summaryNumberText(SummaryColumn column, double value, const QLocale& locale) {
    // The variant arrives as a double only because numberIn has one type for all columns; it is
    // written as a whole number.
    if (column == SummaryColumn::Variant) return locale.toString(static_cast<qlonglong>(value));
    // As the report's documents write their numbers.
    return window_text::toQString(common::formatFixedFor(
        value, column == SummaryColumn::Percent ? 2 : 6, window_text::numberFormOf(locale)));
}

// Pale colours, since the row's black text is drawn over them. A failed case is grey, as is a
// value that is not listed.
QColor verdictColour(Verdict verdict) {
    switch (verdict) {
        case Verdict::Below:
            return QColor(0xc8, 0xee, 0xc8);
        case Verdict::Equal:
            return QColor(0xff, 0xe8, 0x9a);
        case Verdict::Above:
            return QColor(0xff, 0xc0, 0xb8);
        case Verdict::Failed:
            break;
    }
    return QColor(0xd8, 0xd8, 0xd8);
}

}  // namespace sorvel2
