#pragma once

#include <QDialog>

#include "document_parts.h"

class QDialogButtonBox;
class QLineEdit;
class QSettings;

namespace sorvel2 {

// "Сведения для отчета": the organisation, the object and the author that the title block of
// every document names. Blanks around a field are dropped; an empty field is left out of the
// documents.
class ReportDetailsDialog : public QDialog {
    Q_OBJECT

  public:
    explicit ReportDetailsDialog(QWidget* parent = nullptr);

    void setDetails(const ReportDetails& details);
    ReportDetails details() const;

    QLineEdit* organizationEdit;
    QLineEdit* objectEdit;
    QLineEdit* authorEdit;
    QDialogButtonBox* buttons;
};

// The details as the settings file keeps them, in a section of their own; empty where it has
// none.
ReportDetails readReportDetails(QSettings& settings);
void writeReportDetails(QSettings& settings, const ReportDetails& details);

}  // namespace sorvel2
