/*
 * Sets up the shared report details dialog with this program's own title, button text and
 * identifier.
 */
#include "sorvel2/mainwindow/report_details_dialog.h"

namespace sorvel2 {

ReportDetailsDialog::ReportDetailsDialog(QWidget* parent)
    : report_details::ReportDetailsDialog(
          {QStringLiteral("Сведения для отчета"), QStringLiteral("OK"),
           QStringLiteral("sorvel2-report-details")},
          parent) {}

}  // namespace sorvel2
