/*
 * Presents the summary's cases to Qt's table view while the rows themselves stay where they are:
 * sorting and filtering only rebuild lists of row numbers. Loading numbers the rows 0, 1, 2 and so
 * on, sorting replaces that order, and filtering picks from it, so the filter is applied again
 * after a sort. Reading goes the other way: a view row picks a row number, and the number picks
 * the case. The verdict marks drawn here serve the table's cells and any other list that shows
 * verdicts.
 */
#include "sorvel2/summary/summary_model.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <numeric>

#include "common/window_text/window_text.h"

namespace sorvel2 {

using window_text::toQString;

namespace {

// Each verdict has a shape of its own, so that the marks differ without their colours too.
QPixmap drawVerdictMark(Verdict verdict) {
    QPixmap pixmap(16, 16);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(verdictColour(verdict).darker(250), 1.2));
    painter.setBrush(verdictColour(verdict).darker(130));
    // Runs from 1.5 to 14.5, which leaves the 1.2 wide outline room inside the 16 pixels.
    const QRectF box(1.5, 1.5, 13, 13);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    QString sign;
    switch (verdict) {
        case Verdict::Below:
            painter.drawEllipse(box);
            sign = QStringLiteral("✓");
            break;
        case Verdict::Equal: {
            QPainterPath diamond;
            diamond.moveTo(8, 0.5);
            diamond.lineTo(15.5, 8);
            diamond.lineTo(8, 15.5);
            diamond.lineTo(0.5, 8);
            diamond.closeSubpath();
            painter.drawPath(diamond);
            sign = QStringLiteral("=");
            break;
        }
        case Verdict::Above: {
            const std::array<QPointF, 3> triangle{QPointF(8, 0.5), QPointF(15.5, 15),
                                                  QPointF(0.5, 15)};
            painter.drawPolygon(triangle.data(), 3);
            sign = QStringLiteral("!");
            break;
        }
        case Verdict::Failed:
            painter.drawRect(box);
            sign = QStringLiteral("×");
            break;
    }
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 1, 16, 16), Qt::AlignCenter, sign);
    return pixmap;
}

}  // namespace

QIcon verdictIcon(Verdict verdict) {
    // Drawn once, on the first call, since pixmaps need a running application. The verdict's
    // numeric value is the index, so the marks must stand in the order of the enumerators.
    static const std::array<QIcon, 4> icons{
        QIcon(drawVerdictMark(Verdict::Below)), QIcon(drawVerdictMark(Verdict::Equal)),
        QIcon(drawVerdictMark(Verdict::Above)), QIcon(drawVerdictMark(Verdict::Failed))};
    return icons[static_cast<std::size_t>(verdict)];
}

// Locations count from 1 and the names from 0: location 3 reads locationNames[2] and gives "3. "
// and the name. Location 0 must not be passed.
QString locationLabel(const SummaryTable& table, int location) {
    return QString::number(location) + QStringLiteral(". ") +
           toQString(table.locationNames[static_cast<std::size_t>(location) - 1]);
}

SummaryModel::SummaryModel(QObject* parent) : QAbstractTableModel(parent) {}

// A new table starts in its own order and without a filter; the filter and order of the last one
// are dropped.
void SummaryModel::setTable(SummaryTable table) {
    beginResetModel();
    table_ = std::move(table);
    order_.resize(table_.rows.size());
    std::iota(order_.begin(), order_.end(), 0u);
    filter_ = {};
    visible_ = {};
    filtered_ = false;
    endResetModel();
}

// A filter can change the number of rows, so this is a reset, after which the view has no current
// cell; the caller chooses one again.
void SummaryModel::setFilter(const SummaryFilter& filter) {
    beginResetModel();
    filter_ = filter;
    refilter();
    endResetModel();
}

// Reads order_, so it must run after any change to it. Without a filter visible_ stays empty and
// shown() answers from order_, which saves a second list.
void SummaryModel::refilter() {
    filtered_ = filter_.verdict.has_value() || filter_.location.has_value();
    visible_ = filtered_ ? filteredRows(table_, order_, filter_) : std::vector<std::uint32_t>{};
}

void SummaryModel::sort(int column, Qt::SortOrder order) {
    // Qt passes -1 for "no sorting"; the order then stays as it is.
    if (column < 0 || column >= SummaryColumnCount) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The old order goes first, so that at most one order and the sort's keys are held at once.
    order_ = {};
    visible_ = {};
    order_ = sortedRows(table_, static_cast<SummaryColumn>(column), order == Qt::AscendingOrder);
    refilter();
    // Selections and the current cell follow row numbers, not cases; the view is told the whole
    // layout changed, which is far cheaper than mapping a million persistent indexes.
    const QModelIndexList persistent = persistentIndexList();
    // The new list holds only invalid indexes, so the view has no current cell after a sort.
    changePersistentIndexList(persistent, QModelIndexList(persistent.size()));
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The table is flat: a valid parent is a cell, and cells have no children.
int SummaryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown().size());
}

int SummaryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : SummaryColumnCount;
}

QString SummaryModel::text(int viewRow, SummaryColumn column) const {
    return summaryCellText(table_.caseAt(tableRow(viewRow)), column);
}

// Cell texts are made when the view asks for them and are not stored here, which matters with a
// million cases.
QVariant SummaryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto column = static_cast<SummaryColumn>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return text(index.row(), column);
        case Qt::ToolTipRole:
            return column == SummaryColumn::Verdict ? text(index.row(), column) : QVariant();
        case Qt::BackgroundRole:
            return verdictColour(rowAt(index.row()).verdict);
        // The background is the verdict's colour whatever the desktop theme, so the text colour is
        // fixed as well.
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        case Qt::DecorationRole:
            return column == SummaryColumn::Verdict ? verdictIcon(rowAt(index.row()).verdict)
                                                    : QVariant();
        // Words stand at the left and numbers at the right, where their digits line up.
        case Qt::TextAlignmentRole:
            return column == SummaryColumn::Location || column == SummaryColumn::Verdict
                       ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

QString SummaryModel::columnTitle(SummaryColumn column) { return summaryColumnTitle(column); }

QVariant SummaryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= SummaryColumnCount) return {};
    const auto column = static_cast<SummaryColumn>(section);
    if (role == Qt::DisplayRole) return columnTitle(column);
    if (role == Qt::ToolTipRole && column == SummaryColumn::Reserve) {
        return QStringLiteral("Мразм − Мобщ: сколько еще может принять место расположения");
    }
    return {};
}

}  // namespace sorvel2
