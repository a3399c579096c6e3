// Each control of Sorvel2's forms carries its given name as its object name, so that tests (and
// any tool that drives the program) find it by that name, once and of the type the form made.
#include <gtest/gtest.h>

#include <QList>
#include <QObject>
#include <initializer_list>
#include <memory>

#include "sorvel2/summary/summary_window.h"
#include "sorvel2/wizard/CrBD.h"
#include "tests/mainwindow/window_fixture.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

// Compares tables of expected object names and types with the children that the main window, the
// case dialog, the wizard and the summary window really have. A test obtains a form, from the
// fixture's session or built on the spot, and passes it with its table to one shared check. The
// tables are one-sided: a control that a form has but its table lacks goes unreported, so a new
// control needs an entry here to be covered.
struct NamedControl {
    const char* name;
    const char* type;
};

// Takes any QObject as the form and searches its descendants; the form's own name is not part of
// the search.
void expectNamed(const QObject& form, std::initializer_list<NamedControl> controls) {
    for (const auto& [name, type] : controls) {
        // The search is recursive, so controls nested in panels and group boxes are found. It asks
        // for QObject rather than QWidget because actions and models are in the tables too.
        const QList<QObject*> found = form.findChildren<QObject*>(QString::fromLatin1(name));
        // Zero hits mean a lost name, two or more an ambiguous one. The assertion leaves this
        // function at the first such entry, which keeps front() off an empty list but also leaves
        // the rest of the table unchecked.
        ASSERT_EQ(found.size(), 1) << name;
        // inherits() goes by class names from the meta-object, so a type inside a namespace is
        // written in full, as in "sorvel2::StringGrid". A derived class passes as well: an entry
        // "QFrame" would accept a QLabel.
        EXPECT_TRUE(found.front()->inherits(type))
            << name << " is a " << found.front()->metaObject()->className() << ", not a " << type;
    }
}

class FormControlNamesTest : public WindowFixture {
  protected:
    void SetUp() override {
        // The base set-up runs first, so the session is created on top of what it prepares.
        WindowFixture::SetUp();
        s_ = std::make_unique<Session>();
    }
};

}  // namespace

TEST_F(FormControlNamesTest, MainWindow) {
    // Menus and their actions must be descendants of the window to be found, not merely shown in
    // its menu bar.
    expectNamed(s_->window, {{"MainMenu1", "QMenuBar"},
                             {"N1", "QMenu"},
                             {"N11", "QAction"},
                             {"N12", "QAction"},
                             {"N13", "QAction"},
                             {"N14", "QAction"},
                             {"N15", "QAction"},
                             {"N2", "QMenu"},
                             {"N21", "QAction"},
                             {"N23", "QAction"},
                             {"N24", "QAction"},
                             {"NPrint", "QAction"},
                             {"NExport", "QAction"},
                             {"NDetails", "QAction"},
                             {"N3", "QMenu"},
                             {"NGuide", "QAction"},
                             {"N31", "QAction"},
                             {"MStatusBar1", "QStatusBar"},
                             {"databaseNameLabel", "QLabel"},
                             {"recentDatabasesMenu", "sorvel2::RecentDatabasesMenu"},
                             {"MPanel1", "QFrame"},
                             {"PName1", "QWidget"},
                             {"CName1", "QLabel"},
                             {"Image1", "QLabel"},
                             {"MView", "QPlainTextEdit"}});
}

TEST_F(FormControlNamesTest, CaseDialog) {
    // Names have to be unique within one form, not across the program: CBoxVar and CancelBtn occur
    // in this dialog and in the wizard too.
    expectNamed(s_->caseDialog, {{"Bevel1", "QFrame"},
                                 {"Label1", "QLabel"},
                                 {"Label2", "QLabel"},
                                 {"CBoxVar", "QComboBox"},
                                 {"CBoxMestoR", "QComboBox"},
                                 {"GroupBox1", "QGroupBox"},
                                 {"Label3", "QLabel"},
                                 {"LNV", "QLabel"},
                                 {"Label4", "QLabel"},
                                 {"LMR", "QLabel"},
                                 {"Label5", "QLabel"},
                                 {"LSMR", "QLabel"},
                                 {"Label6", "QLabel"},
                                 {"LSNCh", "QLabel"},
                                 {"Label7", "QLabel"},
                                 {"LBDN", "QLabel"},
                                 {"OKBtn", "QPushButton"},
                                 {"CancelBtn", "QPushButton"}});
}

TEST_F(FormControlNamesTest, Wizard) {
    // Nothing is called between construction and the check, so the constructor alone must have
    // made and named the controls of all three pages. Visibility plays no part in the search.
    TDlg1 wizard;
    expectNamed(wizard, {{"P1", "QFrame"},
                         {"P2", "QFrame"},
                         {"P3", "QFrame"},
                         {"Panel1", "QFrame"},
                         {"BackBtn2", "QPushButton"},
                         {"BackBtn3", "QPushButton"},
                         {"NextBtn1", "QPushButton"},
                         {"NextBtn2", "QPushButton"},
                         {"FinishBtn1", "QPushButton"},
                         {"CancelBtn", "QPushButton"},
                         {"SGrid1", "sorvel2::StringGrid"},
                         {"SGrid2", "sorvel2::StringGrid"},
                         {"AddBtn1", "QPushButton"},
                         {"DelBtn1", "QPushButton"},
                         {"LColItem", "QLabel"},
                         {"CBSreda1", "QComboBox"},
                         {"SGCij1", "sorvel2::StringGrid"},
                         {"SGCij2", "sorvel2::StringGrid"},
                         {"SGCij3", "sorvel2::StringGrid"},
                         {"SGdop1", "sorvel2::StringGrid"},
                         {"SGdop2", "sorvel2::StringGrid"},
                         {"SGdop3", "sorvel2::StringGrid"},
                         {"LCos", "QLabel"},
                         {"LColVar", "QLabel"},
                         {"SGridT", "sorvel2::StringGrid"},
                         {"CBoxVar", "QComboBox"},
                         {"AddVar", "QPushButton"},
                         {"CLB1", "QListWidget"},
                         {"LCV", "QLabel"},
                         {"LV", "QLabel"},
                         {"LSp", "QLabel"}});
}

TEST_F(FormControlNamesTest, SummaryWindow) {
    // The window is a local object, so it is gone before the session whose prompts it was given.
    sorvel2::SummaryWindow summary(s_->prompts);
    // The table model is no widget; it is found because it is a child object of the window. A
    // model without that parent would fail here even if the table used it.
    expectNamed(summary, {{"menuBar", "QMenuBar"},
                          {"actionCsv", "QAction"},
                          {"actionCsvExcel", "QAction"},
                          {"actionXlsx", "QAction"},
                          {"actionPdf", "QAction"},
                          {"actionPrint", "QAction"},
                          {"actionPng", "QAction"},
                          {"actionSvg", "QAction"},
                          {"actionClose", "QAction"},
                          {"verdictFilter", "QComboBox"},
                          {"locationFilter", "QComboBox"},
                          {"countLabel", "QLabel"},
                          {"table", "QTableView"},
                          {"chart", "sorvel2::SummaryChart"},
                          {"logScale", "QCheckBox"},
                          {"model", "sorvel2::SummaryModel"}});
}
