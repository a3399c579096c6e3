/*
 * Lets the user name the substances of a report in a table under the shared detail fields. The
 * dialog moves the rows it is given into a SubstanceNamesModel, the table view edits them there,
 * and names() reads them back. Names are limited twice by the same maximum: NameDelegate stops the
 * typing, and setData passes whatever arrives through reportLine. The PDK and mass texts are only
 * shown.
 */
#include "sorvel/windows/zone_report_details_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "common/report_details/details_settings.h"
#include "sorvel/core/calculation_file.h"

namespace sorvel {

namespace {

// The order is the order on screen; ColumnCount must stay last, as it serves as the number of
// columns.
enum Column { NameColumn, PdkColumn, MassColumn, ColumnCount };

// Names are edited in a box that takes no more than a name may hold.
class NameDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // An editor of another kind is returned as it is, without a length limit; setData still
        // shortens its text.
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            box->setMaxLength(static_cast<int>(MaxSubstanceNameCharacters));
        return editor;
    }
};

}  // namespace

QString reportLine(const QString& text, int limit) {
    return report_details::detailLine(text, limit);
}

SubstanceNamesModel::SubstanceNamesModel(std::vector<Row> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {}

int SubstanceNamesModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children, so the count is 0.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SubstanceNamesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SubstanceNamesModel::data(const QModelIndex& index, int role) const {
    // The edit role gets the same text as the display role, so an editor opens with the current
    // name instead of an empty box.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const Row& row = rows_.at(static_cast<std::size_t>(index.row()));
    switch (index.column()) {
        case NameColumn:
            return row.name;
        case PdkColumn:
            return row.pdk;
        case MassColumn:
            return row.mass;
        default:
            return {};
    }
}

QVariant SubstanceNamesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 for the reader: section 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
        case NameColumn:
            return QStringLiteral("Вещество");
        case PdkColumn:
            return QStringLiteral("ПДК");
        case MassColumn:
            return QStringLiteral("Масса выброса, т/год");
        default:
            return {};
    }
}

Qt::ItemFlags SubstanceNamesModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only names carry the editable flag, which keeps the view from opening an editor on the other
    // columns whatever its triggers are.
    return index.column() == NameColumn ? shown | Qt::ItemIsEditable : shown;
}

bool SubstanceNamesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // False tells the view that nothing was stored; the row stays as it was.
    if (!index.isValid() || index.column() != NameColumn || role != Qt::EditRole) return false;
    rows_.at(static_cast<std::size_t>(index.row())).name =
        reportLine(value.toString(), static_cast<int>(MaxSubstanceNameCharacters));
    // Views repaint the cell on this signal; the stored name can differ from the typed one after
    // reportLine.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

ReportDetailsDialog::ReportDetailsDialog(const ReportDetails& details,
                                         std::vector<SubstanceNamesModel::Row> rows,
                                         QWidget* parent)
    : report_details::ReportDetailsDialog(
          {QStringLiteral("Сведения для отчёта"), QStringLiteral("ОК"),
           QStringLiteral("sorvel-report-details")},
          parent) {
    setDetails(details);
    // Taken before the move below, after which `rows` no longer tells whether there were any.
    const bool none = rows.empty();
    model_ = new SubstanceNamesModel(std::move(rows), this);
    substances = new QTableView(this);
    substances->setModel(model_);
    // The view does not take ownership of a delegate, so the table is made its parent and deletes
    // it.
    substances->setItemDelegateForColumn(NameColumn, new NameDelegate(substances));
    substances->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    substances->horizontalHeader()->setSectionResizeMode(PdkColumn, QHeaderView::ResizeToContents);
    substances->horizontalHeader()->setSectionResizeMode(MassColumn, QHeaderView::ResizeToContents);
    // Selecting a name or typing on it is enough to start editing, with no double click needed.
    substances->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Tab leaves the table for the next control instead of walking through its cells.
    substances->setTabKeyNavigation(false);
    substances->setMinimumHeight(180);
    addBelowFields(new QLabel(
        none ? QStringLiteral("Названия веществ: строк веществ на экране нет — задайте n и "
                              "нажмите «параметры веществ».")
             : QStringLiteral("Названия веществ (ПДК и масса — как в окне категории опасности):"),
        this));
    addBelowFields(substances);
    // Without rows the table stays visible but disabled, and the label above it says how to get
    // some.
    substances->setEnabled(!none);
}

// One name for each row, in row order and empty ones included, so a caller can match them to the
// substances by index. A name still being typed is not here until its editor commits it.
std::vector<QString> ReportDetailsDialog::names() const {
    std::vector<QString> names;
    for (const auto& row : model_->rows()) names.push_back(row.name);
    return names;
}

}  // namespace sorvel
