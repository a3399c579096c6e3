/*
 * Draws text with a line step of its own in place of the font's, and builds a label and a button
 * on that, plus a text box that explains itself by tooltip. Both paint handlers hand their text,
 * font and box to drawWrappedText, which breaks the text with QTextLayout and then sets each
 * baseline itself.
 */
#include "sorvel/windows/wrapped_text.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextLayout>
#include <vector>

namespace sorvel {

namespace {

constexpr double LineStepInEm = 1.2;
constexpr double FirstBaselineInEm = 0.95;
constexpr double ButtonTextMargin = 2;

}  // namespace

void drawWrappedText(QPainter& painter, const QString& text, const QFont& font, const QRectF& box,
                     Qt::Alignment alignment) {
    // QFontInfo gives the size in pixels even for a font set in points, where QFont::pixelSize()
    // is -1.
    const double em = QFontInfo(font).pixelSize();
    const double step = LineStepInEm * em;

    QString lines = text;
    // QTextLayout does not break a line at '\n', only at the line separator character.
    lines.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(lines, font, painter.device());
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<QTextLine> laidOut;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        laidOut.push_back(line);
    }
    // From the second line on each adds a step, the first one em: two lines at em 10 are 12 + 10 =
    // 22 high. In a box 40 high they move down by 9, to baselines 18.5 and 30.5 below its top. The
    // empty check also keeps the unsigned size() - 1 from wrapping round.
    const double height = laidOut.empty() ? 0 : (laidOut.size() - 1) * step + em;
    double baseline = box.top() + FirstBaselineInEm * em;
    if (alignment & Qt::AlignVCenter) baseline += (box.height() - height) / 2;
    for (auto& line : laidOut) {
        // A line is positioned by its top, so the ascent is taken off to land its baseline where
        // it was planned.
        line.setPosition(QPointF(0, baseline - line.ascent()));
        baseline += step;
    }
    layout.endLayout();
    layout.draw(&painter, QPointF(box.left(), 0));
}

void WrappedLabel::setElided(bool elided) {
    elided_ = elided;
    update();
}

QString WrappedLabel::shownText() const {
    if (!elided_) return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void WrappedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    drawWrappedText(painter, shownText(), font(), contentsRect(), alignment());
}

ValueBox::ValueBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    connect(this, &QLineEdit::textChanged, this, &ValueBox::updateTip);
    // The constructor's text was set before the connection, so its tip is worked out here.
    updateTip();
}

void ValueBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    updateTip();
}

void ValueBox::updateTip() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // QLineEdit keeps two pixels free on either side of its text.
    constexpr int Margin = 2;
    // With contents 100 wide and no text margins the room is 96: a text 96 wide gets no tip, one
    // 97 wide does.
    const int room = contents.marginsRemoved(textMargins()).width() - 2 * Margin;
    setToolTip(fontMetrics().horizontalAdvance(text()) > room ? text() : QString());
}

void WrappedButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the button without its caption, which is then drawn wrapped on top.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(palette().color(QPalette::ButtonText));
    const QRectF box = QRectF(rect()).adjusted(ButtonTextMargin, 0, -ButtonTextMargin, 0);
    drawWrappedText(painter, text(), font(), box, Qt::AlignHCenter | Qt::AlignVCenter);
}

}  // namespace sorvel
