#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QString>
#include <vector>

#include "common/report_details/details_dialog.h"
#include "sorvel/core/calculation.h"

class QTableView;

namespace sorvel {

// The substance rows of the dialog: a name to edit beside the row's MPC and mass as the boxes
// show them, which stay read-only here.
class SubstanceNamesModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    struct Row {
        QString name;
        QString pdk;
        QString mass;
    };
    explicit SubstanceNamesModel(std::vector<Row> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    const std::vector<Row>& rows() const { return rows_; }

  private:
    std::vector<Row> rows_;
};

// "Сведения для отчёта": the details both programs ask for (title block, approval, signatures,
// method) and, below them, a name for each substance on screen.
class ReportDetailsDialog : public report_details::ReportDetailsDialog {
    Q_OBJECT
  public:
    ReportDetailsDialog(const ReportDetails& details, std::vector<SubstanceNamesModel::Row> rows,
                        QWidget* parent = nullptr);

    std::vector<QString> names() const;

    QTableView* substances;

  private:
    SubstanceNamesModel* model_;
};

// A line of text as the report keeps it: control characters made spaces, blanks at the ends
// dropped, at most `limit` characters.
QString reportLine(const QString& text, int limit);

}  // namespace sorvel
