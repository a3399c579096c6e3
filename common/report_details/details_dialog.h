#pragma once

#include <QDialog>
#include <QString>

#include "common/report_details.h"

class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace report_details {

// How a program names the dialog: its title, its OK button and its section of the guide.
struct DialogTexts {
    QString title;
    QString ok;
    QString guideSection;
};

// "Сведения для отчета": the organisation, object and address of the title block, the author
// and checker of the signature block and the approver of the «УТВЕРЖДАЮ» block, each with a
// position and a name, and the method or regulations in the user's own words. Both programs
// show this dialog; a program adds what only its documents need below the fields. Blanks at
// the ends of a field are dropped and line breaks in a one-line field made spaces.
class ReportDetailsDialog : public QDialog {
    Q_OBJECT

  public:
    ReportDetailsDialog(const DialogTexts& texts, QWidget* parent = nullptr);

    void setDetails(const common::ReportDetails& details);
    common::ReportDetails details() const;

    // Puts `widget` between the fields and the buttons.
    void addBelowFields(QWidget* widget);

    QLineEdit* organizationEdit;
    QLineEdit* objectEdit;
    QLineEdit* addressEdit;
    QLineEdit* authorPositionEdit;
    QLineEdit* authorEdit;
    QLineEdit* checkerPositionEdit;
    QLineEdit* checkerEdit;
    QLineEdit* approverPositionEdit;
    QLineEdit* approverEdit;
    QPlainTextEdit* methodEdit;
    QDialogButtonBox* buttons;

  private:
    QVBoxLayout* layout_;
};

}  // namespace report_details
