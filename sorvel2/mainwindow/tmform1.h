#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "common/dialog_folders.h"
#include "common/documents/document_files.h"
#include "common/prompts/user_prompts.h"
#include "common/report_details.h"
#include "common/result.h"
#include "sorvel2/documents/report_model.h"
#include "sorvel2/mainwindow/app_paths.h"
#include "sorvel2/mainwindow/recent_databases.h"
#include "sorvel2/session/sorvel2_session.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSettings;
class QStatusBar;

namespace sorvel2 {

using documents::DocumentFormat;

using common::Error;
using common::Result;
using common::Status;
using common::success;

class DatabaseWizard;
class SummaryWindow;
class TCaseDlg1;

// The main window of Sorvel2: the menu, the title picture and the report memo, and the
// commands that load, create and edit a database and run and save the assessment.
class TMForm1 : public QMainWindow {
    Q_OBJECT

  public:
    TMForm1(Sorvel2Session& session, prompts::UserPrompts& prompts, QWidget* parent = nullptr);
    ~TMForm1() override;

    // The wizard and the case dialog are made after the main window, so the program entry
    // hands them over once they exist. Until then their commands do nothing.
    void setDialogs(DatabaseWizard& wizard, TCaseDlg1& caseDialog);

    // The start-up step: catalogue, settings file, default database. Runs once, when the
    // window is first shown; later calls do nothing.
    void FormActivate();
    bool startupDone() const { return startupDone_; }
    // A database named on the command line: the start-up step loads it in place of the default
    // one, as the load command would, and it becomes the default.
    void setStartupDatabase(const QString& path) { startupDatabase_ = path; }
    // Whether the program may write a file or folder. The file system decides, unless a test
    // stands in for a read-only file (which root, running the tests, could write all the same).
    void setWritableTest(WritableTest writable);
    // Where the user's own settings file is kept when the program's folder is not portable: the
    // system's configuration folder, unless a test gives each run a folder of its own.
    void setUserSettingsFolder(const QString& folder) { userSettingsFolder_ = folder; }

    void N11Click();  // "Расчет"
    void N12Click();  // "Сохранить расчет..."
    void N14Click();  // "Выход"
    void N15Click();  // "Сводка по всем вариантам..."
    void N21Click();  // "Создать Базу Данных..."
    void N23Click();  // "Загрузить Базу Данных..."
    void N24Click();  // "Редактировать Базу Данных..."
    // "Печать...", "Экспорт отчета...", "Сведения для отчета..." and "О программе"
    // (report_commands.cpp).
    void printReport();
    void exportReport();
    void editReportDetails();
    void showAbout();
    // What the documents' title blocks name: the organisation, object and author last entered.
    ReportDetails reportDetails() const;
    // Everything "Сведения для отчета..." holds.
    common::ReportDetails allReportDetails() const;

    // Writes the database the wizard gave back to `path`, replacing it only once the whole file
    // is written.
    Status SaveFile1(const DbArrays& Ar2, const std::string& path);
    // The database just saved in `path` becomes the current one as the file holds it, read back
    // from it, so that every case gives the same result now and once the file is opened again.
    void takeSavedDatabase(const DbArrays& Ar2, const std::string& path);
    // Loads `path` into the session's Ar all or nothing, and tells the user of a file that ended
    // early.
    Status LoadFile1(const std::string& path);
    // Assesses `chosen` in the session; its results replace the previous ones only when the
    // whole calculation succeeds.
    Status Calculate(AssessmentCase chosen);
    // Shows the report of the session's last calculation in the memo and the caption strip;
    // when the report cannot be made, the previous one stays shown.
    Status Reports();
    // Shows the report of variant `variant` and location `location` (from 1), as "Расчет"
    // does once that case is chosen.
    void showCase(int variant, int location);

    // The report as the memo shows it: wrapped at its width, what "Сохранить расчет..." saves.
    const std::vector<std::string>& displayedReportLines() const { return displayedLines_; }
    // How many characters of the memo's fixed-pitch font fit in one line of it.
    int memoColumns() const;
    // The report as it was written, unwrapped, its caption, and its content for the documents:
    // all from the last report shown.
    const std::vector<std::string>& reportLines() const { return reportLines_; }
    const std::string& reportCaption() const { return reportCaption_; }
    const ReportContent& reportContent() const { return reportContent_; }

    // "Руководство", F1, for the program entry to hand to the guide.
    QAction* guideAction() const { return NGuide; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Controls, named as the form names them; nameControls() gives each its name as its
    // object name too, by which tests find them.
    QMenuBar* MainMenu1;
    QMenu* N1;
    QAction* N11;
    QAction* N12;
    QAction* N13;
    QAction* N14;
    QAction* N15;
    SummaryWindow* summary = nullptr;  // made by the first "Сводка по всем вариантам..."
    QMenu* N2;
    QAction* N21;
    QAction* N23;
    QAction* N24;
    // Beside the items above: the report's printing and export, which are enabled exactly when
    // N12 is, the details the documents name, and the menu "Справка".
    QAction* NPrint;
    QAction* NExport;
    QAction* NDetails;
    QMenu* N3;
    QAction* NGuide;  // "Руководство", F1: the program entry hands it to the guide
    QAction* N31;
    QStatusBar* MStatusBar1;
    // The permanent part of the status bar: the current database's file name, its path in the
    // tooltip.
    QLabel* databaseNameLabel;
    // The recently loaded databases at the end of "База Данных".
    RecentDatabasesMenu* recentDatabasesMenu;
    QFrame* MPanel1;
    QWidget* PName1;
    QLabel* CName1;
    QLabel* Image1;
    QPlainTextEdit* MView;
    std::unique_ptr<QSettings> IniFile;
    void nameControls();

    void buildMenu();
    void addDocumentCommands();
    // Runs a menu command so that a failure nobody foresaw ends it with a message.
    void runGuarded(void (TMForm1::*handler)());
    void buildPanel();
    void buildCaption();
    void buildMemo();
    void placeOnScreen();
    void runStartup();
    // False when the catalogue is missing (the program ends) or incomplete.
    bool readStartupCatalogue(const AppPaths& paths);
    void loadDefaultDatabase(const AppPaths& paths);
    void showError(const QString& text);
    void calculateAndReport(AssessmentCase chosen);
    // The content of the documents of the last calculation, named by its case and time.
    Result<ReportContent> currentReportContent() const;
    // What the window shows of the current database: its file's name, and no summary of the
    // cases of another one.
    void databaseChanged();
    Status writeReportDocument(const QString& path, DocumentFormat format) const;
    QString askForNewFileName(const prompts::FileDialogRequest& dialog);
    void rewrapMemo(bool force);
    void fitCaption();
    // The current database becomes the default one and the first of the recent ones, in the
    // settings file at once.
    bool writeDefaultDatabaseSetting();
    // Where this run's files are, as the window's writable test sees the folders.
    AppPaths appPaths() const;
    // The settings file that takes what the user changes: IniFile, made anew for the settings'
    // place when it was read from elsewhere or its file is gone, keeping what it held.
    QSettings& settingsToWrite();
    // Whether IniFile is the file the settings are kept in (not one only read).
    bool keepsOwnSettings() const;
    bool openDatabase(const QString& path);
    void openRecentDatabase(const QString& path);
    void showDatabaseName();
    // session_commands.cpp: the example offered at a first start, the dialogs' folders, the
    // window's place, and an edited database that cannot go back into its file.
    void offerExample(const AppPaths& paths);
    prompts::FileDialogRequest fileDialog(common::FileKind kind, const QString& title,
                                          const QString& filter, const QString& suffix);
    void rememberFolder(common::FileKind kind, const QString& chosen);
    void saveEditedDatabaseAs(const DbArrays& edited, const QString& reason);
    void restoreSessionSettings();
    void restoreWindowPlace();
    void saveSessionSettings();

    Sorvel2Session& session_;
    prompts::UserPrompts& prompts_;
    DatabaseWizard* wizard_ = nullptr;
    TCaseDlg1* caseDialog_ = nullptr;
    bool activationQueued_ = false;
    bool startupDone_ = false;
    QString startupDatabase_;
    std::vector<std::string> reportLines_;
    std::string reportCaption_;
    ReportContent reportContent_;
    common::ReportDetails sessionDetails_;  // kept when there is no settings file to keep them in
    std::vector<std::string> displayedLines_;
    int wrappedAt_ = -1;
    RecentDatabases recent_;
    WritableTest writable_;
    QString userSettingsFolder_;
    common::DialogFolders folders_;
    bool menusReachable_ = false;
};

}  // namespace sorvel2
