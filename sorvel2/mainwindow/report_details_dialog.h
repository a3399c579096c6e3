#pragma once

#include "common/report_details.h"
#include "common/report_details/details_dialog.h"
#include "sorvel2/documents/document_parts.h"

namespace sorvel2 {

// "Сведения для отчета" as Sorvel2 shows it: the dialog both programs share.
class ReportDetailsDialog : public report_details::ReportDetailsDialog {
    Q_OBJECT

  public:
    explicit ReportDetailsDialog(QWidget* parent = nullptr);
};

}  // namespace sorvel2
