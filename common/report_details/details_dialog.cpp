/*
 * Builds the form for the report details and converts between its widgets and
 * common::ReportDetails. setDetails fills the fields, the user edits them, and details() reads
 * them back through the cleaning functions that the settings code also applies. OK and Cancel only
 * close the dialog with a result; nothing is stored here, so the caller decides from that result
 * whether to take details().
 */
#include "common/report_details/details_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/guide/guide_section.h"
#include "common/report_details/details_settings.h"
#include "common/window_text/window_text.h"

namespace report_details {

using window_text::toQString;
using window_text::toUtf8;

namespace {

// The parent owns the field. The length limit stops typing and pasting at FieldLimit, and also
// cuts longer text set by setDetails.
QLineEdit* fieldEdit(QWidget* parent, const QString& name, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(FieldLimit);
    edit->setMinimumWidth(width);
    return edit;
}

std::string lineOf(const QLineEdit* edit) { return toUtf8(detailLine(edit->text(), FieldLimit)); }

}  // namespace

ReportDetailsDialog::ReportDetailsDialog(const DialogTexts& texts, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(texts.title);
    guide::setSection(this, texts.guideSection);

    auto* place = new QFormLayout;
    organizationEdit = fieldEdit(this, QStringLiteral("organizationEdit"), 420);
    objectEdit = fieldEdit(this, QStringLiteral("objectEdit"), 420);
    addressEdit = fieldEdit(this, QStringLiteral("addressEdit"), 420);
    place->addRow(QStringLiteral("&Организация:"), organizationEdit);
    place->addRow(QStringLiteral("О&бъект:"), objectEdit);
    place->addRow(QStringLiteral("&Адрес:"), addressEdit);

    // One row per person: the position, then the name, as the signature lines print them.
    auto* people = new QGridLayout;
    people->addWidget(new QLabel(QStringLiteral("Должность"), this), 0, 1);
    people->addWidget(new QLabel(QStringLiteral("Фамилия и инициалы"), this), 0, 2);
    // Creates one row and stores its two fields through the references, so the member pointers are
    // set by these calls. The object names derive from `name`: "author" gives "authorPositionEdit"
    // and "authorEdit".
    const auto person = [&](int row, const QString& caption, const QString& name,
                            QLineEdit*& position, QLineEdit*& fullName) {
        position = fieldEdit(this, name + QStringLiteral("PositionEdit"), 220);
        fullName = fieldEdit(this, name + QStringLiteral("Edit"), 180);
        auto* label = new QLabel(caption, this);
        // QFormLayout makes a caption its field's buddy by itself, a grid does not; without this
        // the caption's Alt shortcut would not reach the row.
        label->setBuddy(position);
        people->addWidget(label, row, 0);
        people->addWidget(position, row, 1);
        people->addWidget(fullName, row, 2);
    };
    person(1, QStringLiteral("&Исполнитель:"), QStringLiteral("author"), authorPositionEdit,
           authorEdit);
    person(2, QStringLiteral("&Проверил:"), QStringLiteral("checker"), checkerPositionEdit,
           checkerEdit);
    person(3, QStringLiteral("&Утверждаю:"), QStringLiteral("approver"), approverPositionEdit,
           approverEdit);

    // QPlainTextEdit has no maximum length of its own, so a text longer than MethodLimit can stand
    // here and is cut only in details().
    methodEdit = new QPlainTextEdit(this);
    methodEdit->setObjectName(QStringLiteral("methodEdit"));
    // Tab moves on to the next widget; by default it would insert a tab character into the text.
    methodEdit->setTabChangesFocus(true);
    // Room for about four lines, following the font: a line spacing of 16 pixels gives 4 * 16 + 12
    // = 76.
    methodEdit->setFixedHeight(4 * methodEdit->fontMetrics().lineSpacing() + 12);
    auto* methodLabel = new QLabel(QStringLiteral("&Методика / нормативная база:"), this);
    methodLabel->setBuddy(methodEdit);
    auto* note =
        new QLabel(QStringLiteral("Пустые поля в документы не попадают. «Утверждаю» печатается "
                                  "в правом верхнем углу первой страницы, «Исполнитель» и "
                                  "«Проверил» — в подписях в конце документа."),
                   this);
    note->setWordWrap(true);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(texts.ok);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The two inner layouts have no owner until they are added here. The layout is kept in a
    // member because addBelowFields inserts into it later.
    layout_ = new QVBoxLayout(this);
    layout_->addLayout(place);
    layout_->addLayout(people);
    layout_->addWidget(methodLabel);
    layout_->addWidget(methodEdit);
    layout_->addWidget(note);
    layout_->addWidget(buttons);
    organizationEdit->setFocus();
}

// Replaces the contents of every field, so an empty detail clears its field, and puts the focus
// back on the first one.
void ReportDetailsDialog::setDetails(const common::ReportDetails& details) {
    organizationEdit->setText(toQString(details.organization));
    objectEdit->setText(toQString(details.object));
    addressEdit->setText(toQString(details.address));
    authorPositionEdit->setText(toQString(details.author.position));
    authorEdit->setText(toQString(details.author.name));
    checkerPositionEdit->setText(toQString(details.checker.position));
    checkerEdit->setText(toQString(details.checker.name));
    approverPositionEdit->setText(toQString(details.approver.position));
    approverEdit->setText(toQString(details.approver.name));
    methodEdit->setPlainText(toQString(details.method));
    organizationEdit->setFocus();
}

// Builds a fresh value from the widgets and leaves their text untouched, so what is returned may
// differ from what is shown: "  Завод " in the field comes back as "Завод". The method keeps its
// inner line breaks.
common::ReportDetails ReportDetailsDialog::details() const {
    common::ReportDetails details;
    details.organization = lineOf(organizationEdit);
    details.object = lineOf(objectEdit);
    details.address = lineOf(addressEdit);
    details.author = {lineOf(authorPositionEdit), lineOf(authorEdit)};
    details.checker = {lineOf(checkerPositionEdit), lineOf(checkerEdit)};
    details.approver = {lineOf(approverPositionEdit), lineOf(approverEdit)};
    details.method = toUtf8(detailLines(methodEdit->toPlainText(), MethodLimit));
    return details;
}

// The place of the buttons is looked up on each call, so several widgets stack in the order they
// were added: the first takes index 5 and moves the buttons to 6, the next takes 6. The dialog
// becomes the widget's parent and deletes it with itself.
void ReportDetailsDialog::addBelowFields(QWidget* widget) {
    layout_->insertWidget(layout_->indexOf(buttons), widget);
}

}  // namespace report_details
