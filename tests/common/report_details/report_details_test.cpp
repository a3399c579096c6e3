// "Сведения для отчета...": what the user types is what the documents get, and the settings
// section keeps it between runs of either program.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "common/report_details/details_dialog.h"
#include "common/report_details/details_settings.h"
#include "tests/support/temp_folder.h"

namespace report_details {
namespace {

using common::ReportDetails;

const DialogTexts Texts{QStringLiteral("Сведения для отчета"), QStringLiteral("OK"),
                        QStringLiteral("sorvel2-report-details")};

// No two fields share a value, so two fields swapped on their way through the dialog or the
// settings would break the equality checks. The comma in the organization and the line break in
// the method matter for the INI file, where an unquoted comma splits a value into a list.
ReportDetails everyField() {
    ReportDetails details;
    details.organization = "ООО «Полигон, Отвал и Ко»";
    details.object = "Шламонакопитель № 2";
    details.address = "г. Пермь, ул. Заводская, 1";
    details.author = {"Инженер-эколог", "И. И. Иванов"};
    details.checker = {"Ведущий инженер", "П. П. Петров"};
    details.approver = {"Главный инженер ООО «Полигон»", "С. С. Сидоров"};
    details.method = "Методика предприятия, редакция 2\nВнутренний стандарт № 7";
    return details;
}

// Setting and reading back must be inverse to each other. The window title and one edit are also
// looked at directly, because a round trip alone would still pass if two fields were swapped in
// both directions.
TEST(ReportDetailsDialog, ShowsAndGivesBackEveryField) {
    ReportDetailsDialog dialog(Texts);
    dialog.setDetails(everyField());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Сведения для отчета"));
    EXPECT_EQ(dialog.approverPositionEdit->text(), QStringLiteral("Главный инженер ООО «Полигон»"));
    EXPECT_EQ(dialog.details(), everyField());
    EXPECT_EQ(dialog.buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
}

TEST(ReportDetailsDialog, TypedTextIsCleanedAsTheDocumentsKeepIt) {
    ReportDetailsDialog dialog(Texts);
    dialog.show();
    dialog.activateWindow();
    // Keyboard focus belongs to the active window only, so without this wait hasFocus() below
    // could be false however right the tab order is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.organizationEdit->setFocus();
    dialog.organizationEdit->insert(QStringLiteral("   ООО «Полигон»  "));
    QTest::keyClick(dialog.organizationEdit, Qt::Key_Tab);
    EXPECT_TRUE(dialog.objectEdit->hasFocus());
    // Blanks at the ends of each line go, and so do empty lines at the start and the end, but the
    // empty line between the two texts stays.
    dialog.methodEdit->setPlainText(QStringLiteral("\n  первая строка \r\n\nвторая\n\n"));
    const ReportDetails details = dialog.details();
    EXPECT_EQ(details.organization, "ООО «Полигон»");
    EXPECT_EQ(details.author.position, "");
    EXPECT_EQ(details.method, "первая строка\n\nвторая");
}

TEST(ReportDetailsDialog, AProgramsOwnPartStandsAboveTheButtons) {
    ReportDetailsDialog dialog(Texts);
    auto* own = new QLineEdit(&dialog);
    dialog.addBelowFields(own);
    // Showing the dialog runs its layout. The geometries compared below mean nothing before that.
    dialog.show();
    EXPECT_LT(own->geometry().bottom(), dialog.buttons->geometry().top());
    EXPECT_GT(own->geometry().top(), dialog.methodEdit->geometry().bottom());
}

TEST(ReportDetailsSettings, KeepEveryFieldAndReadBackTheSame) {
    sorvel2::testing::TempFolder dir;
    const QString file = QString::fromStdString(dir.file("Sorvely.ini"));
    {
        // The inner scope ends this object, whose destructor writes pending changes out, as the
        // end of a program run would. The reading below then starts from a new QSettings.
        QSettings settings(file, QSettings::IniFormat);
        writeReportDetails(settings, everyField());
    }
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(readReportDetails(settings), everyField());
    // A field cleared in the dialog stays cleared.
    writeReportDetails(settings, ReportDetails{});
    EXPECT_EQ(readReportDetails(settings), ReportDetails{});
}

TEST(ReportDetailsSettings, ReadWhatEarlierVersionsAndHandEditsLeft) {
    sorvel2::testing::TempFolder dir;
    const std::string file = dir.file("Sorvely.ini");
    {
        std::FILE* out = std::fopen(file.c_str(), "w");
        ASSERT_NE(out, nullptr);
        // Sorvel2 kept three fields; an unquoted comma makes a list of the value.
        std::fputs(
            "[ReportDetails]\nOrganization=ООО Полигон,филиал\nObject=Отвал\nAuthor=Иванов\n", out);
        // Closed before QSettings opens the same path, since the text may still sit in the
        // stream's buffer until then.
        std::fclose(out);
    }
    QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    ReportDetails expected;
    // QSettings hands this value over as a list of two strings, so the reader has to join them
    // with a bare comma to get the typed text back.
    expected.organization = "ООО Полигон,филиал";
    expected.object = "Отвал";
    // The single old author value is taken as the name, and the position stays empty.
    expected.author.name = "Иванов";
    EXPECT_EQ(readReportDetails(settings), expected);
}

TEST(ReportDetailsSettings, LinesAreCleanedAndCutAtTheirLimit) {
    struct Case {
        QString text;
        QString line;
    };
    // A line break inside becomes one blank, and a text of nothing but white space becomes empty.
    // The last case starts from 400 letters, more than the limit, and keeps exactly FieldLimit of
    // them.
    const Case cases[] = {{QStringLiteral("  a\nb  "), QStringLiteral("a b")},
                          {QStringLiteral("\t"), QString()},
                          {QString(400, u'я'), QString(FieldLimit, u'я')}};
    for (const Case& c : cases) EXPECT_EQ(detailLine(c.text, FieldLimit), c.line);
    // A character outside the first plane is never cut in two.
    const QString emoji = QString(FieldLimit - 1, u'x') + QString::fromUtf8("😀");
    EXPECT_EQ(detailLine(emoji, FieldLimit), QString(FieldLimit - 1, u'x'));
}

}  // namespace
}  // namespace report_details
