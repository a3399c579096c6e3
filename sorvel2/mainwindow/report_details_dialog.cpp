#include "report_details_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include "guide_section.h"
#include "window_text.h"

namespace sorvel2 {

using window_text::toQString;
using window_text::toUtf8;

namespace {

// Enough for a full organisation name; a page heading has room for no more.
constexpr int LongestField = 200;

const QString OrganizationKey = QStringLiteral("ReportDetails/Organization");
const QString ObjectKey = QStringLiteral("ReportDetails/Object");
const QString AuthorKey = QStringLiteral("ReportDetails/Author");

QLineEdit* fieldEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(LongestField);
    edit->setMinimumWidth(360);
    return edit;
}

std::string fieldText(const QLineEdit* edit) { return toUtf8(edit->text().trimmed()); }

// An unquoted value with commas reads back as a list; it is still one text.
QString settingText(QSettings& settings, const QString& key) {
    const QVariant stored = settings.value(key);
    return stored.typeId() == QMetaType::QStringList ? stored.toStringList().join(QLatin1Char(','))
                                                     : stored.toString();
}

}  // namespace

ReportDetailsDialog::ReportDetailsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Сведения для отчета"));
    guide::setSection(this, QStringLiteral("sorvel2-report-details"));
    auto* form = new QFormLayout(this);
    organizationEdit = fieldEdit(this);
    objectEdit = fieldEdit(this);
    authorEdit = fieldEdit(this);
    form->addRow(QStringLiteral("Организация:"), organizationEdit);
    form->addRow(QStringLiteral("Объект:"), objectEdit);
    form->addRow(QStringLiteral("Исполнитель:"), authorEdit);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ReportDetailsDialog::setDetails(const ReportDetails& details) {
    organizationEdit->setText(toQString(details.organization));
    objectEdit->setText(toQString(details.object));
    authorEdit->setText(toQString(details.author));
    organizationEdit->setFocus();
}

ReportDetails ReportDetailsDialog::details() const {
    return {fieldText(organizationEdit), fieldText(objectEdit), fieldText(authorEdit)};
}

ReportDetails readReportDetails(QSettings& settings) {
    return {toUtf8(settingText(settings, OrganizationKey)),
            toUtf8(settingText(settings, ObjectKey)), toUtf8(settingText(settings, AuthorKey))};
}

void writeReportDetails(QSettings& settings, const ReportDetails& details) {
    settings.setValue(OrganizationKey, toQString(details.organization));
    settings.setValue(ObjectKey, toQString(details.object));
    settings.setValue(AuthorKey, toQString(details.author));
}

}  // namespace sorvel2
