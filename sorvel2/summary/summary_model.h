#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

#include "sorvel2/assessment/summary_order.h"
#include "sorvel2/assessment/summary_rows.h"
#include "sorvel2/documents/summary_pages.h"

namespace sorvel2 {

// The summary's cases as a table: the rows stay as the core computed them, and sorting and
// filtering only rearrange a vector of row numbers, which keeps a million cases quick and small.
class SummaryModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit SummaryModel(QObject* parent = nullptr);

    void setTable(SummaryTable table);
    const SummaryTable& table() const { return table_; }

    void setFilter(const SummaryFilter& filter);
    const SummaryFilter& filter() const { return filter_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // The table's row shown at `viewRow`, and the rows shown, in the order shown.
    std::uint32_t tableRow(int viewRow) const { return shown()[static_cast<std::size_t>(viewRow)]; }
    const SummaryRow& rowAt(int viewRow) const { return table_.rows[tableRow(viewRow)]; }
    const std::vector<std::uint32_t>& shown() const { return filtered_ ? visible_ : order_; }

    // What a cell says, as the table shows it and the printed table prints it: numbers in the
    // user's locale.
    QString text(int viewRow, SummaryColumn column) const;
    static QString columnTitle(SummaryColumn column);

  private:
    void refilter();

    SummaryTable table_;
    SummaryFilter filter_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> visible_;  // used only while a filter is set
    bool filtered_ = false;
};

// The mark that tells a verdict without its colour.
QIcon verdictIcon(Verdict verdict);
QString locationLabel(const SummaryTable& table, int location);

}  // namespace sorvel2
