/*
 * Runs the main window: builds the menu, caption strip and report memo, and turns commands into
 * calls on the session, the dialogs and the settings file. Start-up is queued from the first
 * showing and reads the catalogue, then the settings, then a database. A calculation goes through
 * calculateAndReport to Reports, which fills reportLines_; rewrapMemo derives displayedLines_ from
 * them for the memo and the saved text file. IniFile may be null or open on settings made ready
 * elsewhere, so commands that write get it through settingsToWrite.
 */
#include "sorvel2/mainwindow/tmform1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <new>
#include <utility>

#include "common/desktop/menu_keys.h"
#include "common/guide/guide_section.h"
#include "common/window_text/window_text.h"
#include "sorvel2/assessment/report_file.h"
#include "sorvel2/assessment/report_text.h"
#include "sorvel2/assessment/wrap_lines.h"
#include "sorvel2/casedialog/CaseUnit.h"
#include "sorvel2/data/database_file.h"
#include "sorvel2/summary/summary_window.h"
#include "sorvel2/wizard_model/database_wizard.h"

// The title picture lives in a static library; its resources must be registered by name.
static void registerTitlePicture() { Q_INIT_RESOURCE(title); }

namespace sorvel2 {

using window_text::pixelFont;
using window_text::toQString;
using window_text::toUtf8;

namespace {

const QString TitlePicture = QStringLiteral(":/sorvel2/title.svg");
constexpr QSize TitlePictureSize(343, 244);

const QString DatabaseFilter = QStringLiteral("Файлы Баз Данных (*.dat)");

// A file the commands may read: present and not a folder.
bool fileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

QString fileNotFoundText(const QString& path) {
    return QStringLiteral("Укажите правильно имя файла, файл\r\n") + path +
           QStringLiteral("\r\nне найден");
}

// The memo's font: "Fixedsys" where the system has it, else a fixed-pitch face that holds
// Cyrillic.
QFont memoFont() {
    // The style hint below lets Qt pick another monospace face when neither named one is
    // installed; memoColumns relies on equal character widths.
    const QStringList families = QFontDatabase::families();
    QString family = QStringLiteral("DejaVu Sans Mono");
    if (families.contains(QStringLiteral("Fixedsys"))) family = QStringLiteral("Fixedsys");
    QFont font(family);
    font.setPixelSize(13);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QPixmap titlePixmap() {
    QSvgRenderer renderer(TitlePicture);
    QPixmap pixmap(TitlePictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

}  // namespace

// The order of the steps matters: buildMenu makes the N1, N12 and N13 that addDocumentCommands
// uses, the recent list goes after the items of N2, and nameControls needs its controls to exist.
// The lambda given to folders_ looks up writable_ at each call, so a test set later by
// setWritableTest applies there too.
TMForm1::TMForm1(Sorvel2Session& session, prompts::UserPrompts& prompts, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      prompts_(prompts),
      writable_([](const QString& path) { return QFileInfo(path).isWritable(); }),
      folders_({}, [this](const std::string& folder) { return writable_(toQString(folder)); }) {
    registerTitlePicture();
    setWindowTitle(QStringLiteral("Расчет допустимого объема размещения отходов"));
    setFont(pixelFont(font(), 11, false));
    buildMenu();
    addDocumentCommands();
    buildPanel();
    MStatusBar1 = new QStatusBar(this);
    MStatusBar1->setFixedHeight(19);
    MStatusBar1->setSizeGripEnabled(false);
    setStatusBar(MStatusBar1);
    databaseNameLabel = new QLabel(MStatusBar1);
    MStatusBar1->addPermanentWidget(databaseNameLabel);
    recentDatabasesMenu =
        new RecentDatabasesMenu(N2, [this](const QString& path) { openRecentDatabase(path); });
    nameControls();
    // The default place comes first; restoreWindowPlace then overrides it when a settings file
    // holds a stored one.
    placeOnScreen();
    restoreWindowPlace();
    connect(&session_, &Sorvel2Session::databaseChanged, this, &TMForm1::databaseChanged);
}

void TMForm1::nameControls() {
    const std::pair<QObject*, const char*> controls[] = {
        {MainMenu1, "MainMenu1"},
        {N1, "N1"},
        {N11, "N11"},
        {N12, "N12"},
        {N13, "N13"},
        {N14, "N14"},
        {N15, "N15"},
        {N2, "N2"},
        {N21, "N21"},
        {N23, "N23"},
        {N24, "N24"},
        {NPrint, "NPrint"},
        {NExport, "NExport"},
        {NDetails, "NDetails"},
        {N3, "N3"},
        {NGuide, "NGuide"},
        {N31, "N31"},
        {MStatusBar1, "MStatusBar1"},
        {databaseNameLabel, "databaseNameLabel"},
        {recentDatabasesMenu, "recentDatabasesMenu"},
        {MPanel1, "MPanel1"},
        {PName1, "PName1"},
        {CName1, "CName1"},
        {Image1, "Image1"},
        {MView, "MView"}};
    for (const auto& [control, name] : controls) control->setObjectName(name);
}

TMForm1::~TMForm1() = default;

void TMForm1::setWritableTest(WritableTest writable) {
    writable_ = std::move(writable);
    session_.setWritableTest(
        [this](const std::string& path) { return writable_(toQString(path)); });
}

// Stores bare pointers: the caller keeps both dialogs alive as long as the window may run
// commands. Until this is called the calculate, create and edit commands return without doing
// anything.
void TMForm1::setDialogs(DatabaseWizard& wizard, TCaseDlg1& caseDialog) {
    wizard_ = &wizard;
    caseDialog_ = &caseDialog;
}

void TMForm1::buildMenu() {
    MainMenu1 = menuBar();
    auto command = [this](QAction* action, void (TMForm1::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { runGuarded(handler); });
    };
    auto item = [&](QMenu* menu, const QString& caption, const QString& hint,
                    const QKeySequence& shortcut, void (TMForm1::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setStatusTip(hint);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        command(action, handler);
        return action;
    };

    N1 = MainMenu1->addMenu(QStringLiteral("Файл"));
    N1->menuAction()->setStatusTip(QStringLiteral("Для расчета воспользуяся этим пунктом меню"));
    N11 = item(N1, QStringLiteral("Расчет"), QStringLiteral("Выполняет необходимые расчеты"),
               QKeySequence(Qt::Key_F5), &TMForm1::N11Click);
    N15 = item(N1, QStringLiteral("Сводка по всем вариантам..."),
               QStringLiteral("Сравнивает все варианты и места расположения"),
               QKeySequence(Qt::Key_F6), &TMForm1::N15Click);
    // The summary needs a database just as the calculation does, so N15 takes its state from N11
    // and has no setEnabled calls of its own.
    connect(N11, &QAction::enabledChanged, N15, &QAction::setEnabled);
    N12 = item(N1, QStringLiteral("Сохранить расчет..."),
               QStringLiteral("Сохраняет созданный файл расчитанных результатов на диск"),
               QKeySequence(Qt::Key_F2), &TMForm1::N12Click);
    // Kept because addDocumentCommands inserts its items in front of it.
    N13 = N1->addSeparator();
    N14 = item(N1, QStringLiteral("Выход"), QStringLiteral("Выход из программы"),
               QKeySequence(Qt::ALT | Qt::Key_X), &TMForm1::N14Click);

    N2 = MainMenu1->addMenu(QStringLiteral("База Данных"));
    N2->menuAction()->setStatusTip(
        QStringLiteral("Для ввода новых данных воспользуйся этим пунктом меню"));
    N21 = item(N2, QStringLiteral("Создать Базу Данных..."),
               QStringLiteral("Ввести данные в файл на диске"), QKeySequence(Qt::CTRL | Qt::Key_F3),
               &TMForm1::N21Click);
    N23 = item(N2, QStringLiteral("Загрузить Базу Данных..."),
               QStringLiteral("Загрузить данные из файла на диске"), QKeySequence(Qt::Key_F3),
               &TMForm1::N23Click);
    N24 = item(N2, QStringLiteral("Редактировать Базу Данных..."),
               QStringLiteral("Изменяет уже существующие данные ни диске"),
               QKeySequence(Qt::Key_F4), &TMForm1::N24Click);
}

// Every command runs behind one guard, so that a failure nobody foresaw (out of memory) ends
// that command with a message instead of the program.
void TMForm1::runGuarded(void (TMForm1::*handler)()) {
    // std::bad_alloc derives from std::exception, so its handler has to come first to give the
    // message about memory.
    try {
        (this->*handler)();
    } catch (const std::bad_alloc&) {
        showError(QStringLiteral("ОШИБКА !\nНе хватает памяти; команда не выполнена."));
    } catch (const std::exception& error) {
        showError(QStringLiteral("ОШИБКА !\nКоманда не выполнена: ") +
                  QString::fromLocal8Bit(error.what()));
    }
}

void TMForm1::buildPanel() {
    MPanel1 = new QFrame(this);
    MPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without auto-fill the white set below for the Window role would not be painted.
    MPanel1->setAutoFillBackground(true);
    QPalette white = MPanel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    MPanel1->setPalette(white);
    buildCaption();

    Image1 = new QLabel(MPanel1);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(titlePixmap());
    // A label's minimum is otherwise its pixmap's size, and the window could not be made small
    // enough to leave the picture less than 343 by 244.
    Image1->setMinimumSize(1, 1);
    buildMemo();

    auto* layout = new QVBoxLayout(MPanel1);
    const int bevel = MPanel1->frameWidth();
    layout->setContentsMargins(bevel, bevel, bevel, bevel);
    layout->setSpacing(0);
    layout->addWidget(PName1);
    // Image1 and MView have equal stretch, but Reports hides one as it shows the other, so the
    // visible one fills the room below the caption.
    layout->addWidget(Image1, 1);
    layout->addWidget(MView, 1);
    setCentralWidget(MPanel1);
}

void TMForm1::buildCaption() {
    PName1 = new QWidget(MPanel1);
    PName1->setFixedHeight(24);
    PName1->setAutoFillBackground(true);
    QPalette navy = PName1->palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    navy.setColor(QPalette::WindowText, Qt::white);
    PName1->setPalette(navy);
    CName1 = new QLabel(PName1);
    CName1->setFont(pixelFont(font(), 16, true));
    CName1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The caption follows the window's width, never the other way round.
    CName1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    CName1->installEventFilter(this);
    auto* captionLayout = new QVBoxLayout(PName1);
    captionLayout->setContentsMargins(0, 0, 0, 0);
    captionLayout->addWidget(CName1);
    PName1->hide();
}

void TMForm1::buildMemo() {
    MView = new QPlainTextEdit(MPanel1);
    MView->setReadOnly(true);
    MView->setFrameShape(QFrame::NoFrame);
    MView->setFont(memoFont());
    // The memo wraps the report itself, in whole characters, so that the saved file holds the
    // very lines the user sees.
    MView->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A bar that came and went with the text would change the viewport's width, and with it the
    // column count that the text was wrapped to.
    MView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport is what memoColumns measures, so its resizes, not those of MView, call for a
    // new wrap.
    MView->viewport()->installEventFilter(this);
    MView->hide();
    guide::setSection(MView, QStringLiteral("sorvel2-report"));
}

void TMForm1::placeOnScreen() {
    resize(588, 400);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        // On an available area of 1920 by 1040 at the origin the centre is (959, 519), and the 588
        // by 400 window goes to (666, 320).
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TMForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Once every command is on the menu bar, including those added after the constructor.
    if (!menusReachable_) {
        menusReachable_ = true;
        desktop::makeMenusKeyboardReachable(*this, *MainMenu1);
    }
    // The start-up step runs once the window is on the screen, so that its messages appear
    // over it.
    if (!activationQueued_) {
        activationQueued_ = true;
        QMetaObject::invokeMethod(this, &TMForm1::FormActivate, Qt::QueuedConnection);
    }
}

// Runs the start-up once. Both flags are set before the work, so that neither a second call nor a
// showing of the window during or after it can start it again.
void TMForm1::FormActivate() {
    if (startupDone_) return;
    startupDone_ = true;
    activationQueued_ = true;
    try {
        runStartup();
    } catch (const std::bad_alloc&) {
        showError(QStringLiteral("ОШИБКА !\nНе хватает памяти; база данных не загружена."));
    }
}

// Worked out afresh at each call with the current writable_ test; a non-empty userSettingsFolder_
// takes the place of the configuration folder.
AppPaths TMForm1::appPaths() const {
    AppPlaces places = currentAppPlaces();
    if (!userSettingsFolder_.isEmpty()) places.configFolder = userSettingsFolder_;
    return resolveAppPaths(places, writable_);
}

void TMForm1::runStartup() {
    const AppPaths paths = appPaths();
    if (!readStartupCatalogue(paths)) return;
    // The settings come first: the recent list must survive a start on a named file. Settings
    // made ready in a folder the program may not write are read until the user's own exist.
    const QString settings = fileExists(paths.settings) ? paths.settings : paths.readySettings;
    if (!settings.isEmpty() && fileExists(settings)) {
        IniFile = std::make_unique<QSettings>(settings, QSettings::IniFormat);
        recent_ = readRecentDatabases(*IniFile);
        recentDatabasesMenu->show(recent_);
        restoreSessionSettings();
    }
    // A database named for this start goes before the default one, and when it loads, openDatabase
    // makes it the new default.
    if (!startupDatabase_.isEmpty()) {
        const QString path = QFileInfo(startupDatabase_).absoluteFilePath();
        if (fileExists(path))
            openDatabase(path);
        else
            prompts_.message(fileNotFoundText(path), prompts::MessageKind::Information);
    } else {
        loadDefaultDatabase(paths);
    }
    // Whichever way the start found no database (none named, none found, one that does not
    // read), it has said so; the example is offered then.
    if (!session_.DbLoaded()) offerExample(paths);
}

// A missing catalogue closes the window; one that cannot be read leaves it open with the commands
// that need a database off. Switching N11 off takes N15 along, and N12 takes NPrint and NExport,
// through their enabledChanged connections.
bool TMForm1::readStartupCatalogue(const AppPaths& paths) {
    if (paths.catalogue.isEmpty()) {
        prompts_.message(catalogueMissingMessage(paths), prompts::MessageKind::Information);
        close();
        return false;
    }
    const Status read = session_.loadCatalogue(toUtf8(paths.catalogue));
    N24->setEnabled(false);
    N11->setEnabled(false);
    N12->setEnabled(false);
    if (!read) {
        showError(QStringLiteral("ОШИБКА !\nКаталог химических элементов не прочитан.\n") +
                  toQString(read.error().message) + QStringLiteral("\nБаза данных не загружена."));
        return false;
    }
    return true;
}

void TMForm1::loadDefaultDatabase(const AppPaths& paths) {
    // A first start finds no settings: it starts as with an empty settings file, says how to
    // load a database and offers the example. A portable folder gets its settings file only
    // once a database is loaded; an installed program keeps the user's from this run on.
    if (!IniFile && !paths.portable)
        IniFile = std::make_unique<QSettings>(paths.settings, QSettings::IniFormat);
    if (IniFile) session_.nameDatabaseFileFrom(*IniFile);
    const QString path = toQString(session_.DbFileName());

    if (!fileExists(path)) {
        prompts_.message(QStringLiteral("ОШИБКА !\n\rБаза данных не загружена \n\r"
                                        "Для ее загрузки воспользуйтесь пунктом меню: \n\r"
                                        "База Данных>Загрузить Базу данных."),
                         prompts::MessageKind::Information);
        return;
    }
    // LoadFile1 and not openDatabase, so the settings are not rewritten and the recent list keeps
    // its order.
    const Status loaded = LoadFile1(toUtf8(path));
    if (!loaded) {
        showError(QStringLiteral("ОШИБКА !\nБаза данных не загружена.\n") +
                  toQString(loaded.error().message));
        return;
    }
    N24->setEnabled(true);
    N11->setEnabled(true);
}

void TMForm1::N23Click() {
    const prompts::FileDialogRequest ODialog1 =
        fileDialog(common::DatabaseFiles, QStringLiteral("Загрузка Файла Базы Данных"),
                   DatabaseFilter, QStringLiteral("dat"));
    QString path;
    // Asks again until the name is an existing file or the dialog is cancelled; a folder counts as
    // not found.
    for (;;) {
        path = prompts_.openFile(ODialog1);
        if (path.isEmpty()) return;
        // Made absolute because the path goes into the settings, where a relative one would depend
        // on the working folder of the next start; readRecentDatabases drops relative entries.
        path = QFileInfo(path).absoluteFilePath();
        if (fileExists(path)) break;
        prompts_.message(fileNotFoundText(path), prompts::MessageKind::Information);
    }
    rememberFolder(common::DatabaseFiles, path);
    openDatabase(path);
}

bool TMForm1::openDatabase(const QString& path) {
    // Loading first keeps everything as it was when the file cannot be read: the current
    // database, its name, and the settings file, which would otherwise name a broken file.
    const Status loaded = LoadFile1(toUtf8(path));
    if (!loaded) {
        showError(QStringLiteral("ОШИБКА !\nБаза данных не загружена.\n") +
                  toQString(loaded.error().message));
        return false;
    }
    // N12 is left as it is: a report from the earlier database stays on show and can still be
    // saved.
    N24->setEnabled(true);
    N11->setEnabled(true);
    writeDefaultDatabaseSetting();
    return true;
}

// A path is dropped here when its file is gone; a file that exists but does not load keeps its
// place in the list.
void TMForm1::openRecentDatabase(const QString& path) {
    if (fileExists(path)) {
        openDatabase(path);
        return;
    }
    prompts_.message(QStringLiteral("Файл базы данных\r\n") + path +
                         QStringLiteral("\r\nне найден; он удалён из списка последних баз данных."),
                     prompts::MessageKind::Information);
    recent_.remove(toUtf8(path));
    recentDatabasesMenu->show(recent_);
    // With no settings open the list exists in memory alone, and no settings file is created just
    // to drop an entry.
    if (!IniFile) return;
    QSettings& settings = settingsToWrite();
    writeRecentDatabases(settings, recent_);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        showError(QStringLiteral("ОШИБКА !\nФайл настроек «") + settings.fileName() +
                  QStringLiteral("» не записан."));
    }
}

void TMForm1::databaseChanged() {
    // Its cases were those of the database just replaced.
    if (summary) summary->close();
    showDatabaseName();
}

void TMForm1::showDatabaseName() {
    // Only a database in use is named; the start may name a default one that is missing.
    const QString path = session_.DbLoaded() ? toQString(session_.DbFileName()) : QString();
    databaseNameLabel->setText(QFileInfo(path).fileName());
    databaseNameLabel->setToolTip(QDir::toNativeSeparators(path));
}

// Returns settings open on the program's own file, switching IniFile to it if needed. The
// reference holds until a later call replaces IniFile, so fetch it anew for each write.
QSettings& TMForm1::settingsToWrite() {
    const QString path = appPaths().settings;
    // A new object is made in three cases: nothing is open, the own file does not exist yet, or
    // the open file is another one, for example settings made ready in the folder.
    if (!IniFile || !fileExists(path) ||
        QFileInfo(IniFile->fileName()).absoluteFilePath() != QFileInfo(path).absoluteFilePath()) {
        auto fresh = std::make_unique<QSettings>(path, QSettings::IniFormat);
        // What was read so far (settings made ready in the folder, say) goes on in the new file.
        if (IniFile) {
            for (const QString& key : IniFile->allKeys()) {
                if (!fresh->contains(key)) fresh->setValue(key, IniFile->value(key));
            }
        }
        IniFile = std::move(fresh);
    }
    return *IniFile;
}

// False with no settings open and also while ready-made settings from another file are in use, so
// saveSessionSettings leaves both alone.
bool TMForm1::keepsOwnSettings() const {
    return IniFile && QFileInfo(IniFile->fileName()).absoluteFilePath() ==
                          QFileInfo(appPaths().settings).absoluteFilePath();
}

// Records the session's current database as the default and as the newest recent entry, so the
// session must hold the new name before the call. On a failed write the list and menu in memory
// are changed all the same; false tells of the file alone.
bool TMForm1::writeDefaultDatabaseSetting() {
    QSettings& settings = settingsToWrite();
    session_.makeDefaultIn(settings);
    recent_.add(session_.DbFileName());
    recentDatabasesMenu->show(recent_);
    writeRecentDatabases(settings, recent_);
    settings.sync();
    if (settings.status() == QSettings::NoError) return true;
    showError(QStringLiteral("ОШИБКА !\nФайл настроек «") + settings.fileName() +
              QStringLiteral("» не записан; при следующем запуске эта база данных не будет "
                             "загружена."));
    return false;
}

void TMForm1::N14Click() { close(); }

// The null pointer starts the wizard without data. saveNew writes the file first; the new database
// becomes the current one after a yes to the last question, and then the steps of openDatabase
// follow: enable N24 and N11, write the setting.
void TMForm1::N21Click() {
    if (!wizard_) return;
    const std::optional<DbArrays> created =
        wizard_->runModal(QStringLiteral("Соэдание Базы Данных"), session_.ChCatalogue(), nullptr);
    if (!created) return;
    const QString path = askForNewFileName(
        fileDialog(common::DatabaseFiles, QStringLiteral("Сохранение файла Базы Данных"),
                   DatabaseFilter, QStringLiteral("dat")));
    if (path.isEmpty()) return;
    rememberFolder(common::DatabaseFiles, path);
    const Status saved = session_.saveNew(*created, toUtf8(path));
    if (!saved) {
        showError(QStringLiteral("ОШИБКА !\nБаза данных не сохранена.\n") +
                  toQString(saved.error().message));
    } else if (prompts_.yesNo(QStringLiteral("Сделать эту Базу Данных умалчиваемой?"),
                              prompts::Answer::Yes)) {
        // Made default as a load makes it: current, usable, and named by the settings.
        takeSavedDatabase(*created, session_.NewDbFileName());
        N24->setEnabled(true);
        N11->setEnabled(true);
        writeDefaultDatabaseSetting();
    }
}

void TMForm1::N24Click() {
    if (!wizard_) return;
    // With no database loaded the wizard gets a null pointer and not the session's arrays.
    const std::optional<DbArrays> edited =
        wizard_->runModal(QStringLiteral("Редактирование Базы Данных"), session_.ChCatalogue(),
                          session_.DbLoaded() ? &session_.Ar() : nullptr);
    if (!edited) return;
    // The edit lives only in the wizard's result now: a file that cannot take it is no reason
    // to lose it.
    const std::string file = session_.DbFileName();
    const QString path = toQString(file);
    // Asked before writing, so a file known to be read-only leads straight to the question about
    // another file, without a failed save first.
    if (!session_.databaseWritable()) {
        saveEditedDatabaseAs(*edited, QStringLiteral("Файл Базы Данных\r\n") + path +
                                          QStringLiteral("\r\nнедоступен для записи."));
        return;
    }
    const Status saved = SaveFile1(*edited, file);
    if (!saved) {
        showError(QStringLiteral("ОШИБКА !\nБаза данных не сохранена; файл остался прежним.\n") +
                  toQString(saved.error().message));
        saveEditedDatabaseAs(
            *edited, QStringLiteral("Измененная База Данных не сохранена в файл\r\n") + path +
                         QStringLiteral("."));
        return;
    }
    // The file name is unchanged, so neither the default setting nor the recent list is touched.
    takeSavedDatabase(*edited, file);
}

void TMForm1::N11Click() {
    if (!caseDialog_) return;
    const std::optional<AssessmentCase> chosen = caseDialog_->choose(session_.caseChoices());
    if (!chosen) return;
    calculateAndReport(*chosen);
}

// Shared by the case dialog and the summary window. A failure at either step leaves the earlier
// report on show and N12 as it was; N12 is enabled once a report has been displayed.
void TMForm1::calculateAndReport(AssessmentCase chosen) {
    const Status calculated = Calculate(chosen);
    if (!calculated) {
        showError(QStringLiteral("ОШИБКА !\nРасчет не выполнен.\n") +
                  toQString(calculated.error().message));
        return;
    }
    const Status shown = Reports();
    if (!shown) {
        showError(QStringLiteral("ОШИБКА !\nОтчет не построен.\n") +
                  toQString(shown.error().message));
        return;
    }
    N12->setEnabled(true);
}

void TMForm1::N15Click() {
    // Made at the first use and then reused. The handlers give it this window's case report,
    // details and export folders, so both windows share one source.
    if (!summary) {
        summary = new SummaryWindow(prompts_, this);
        summary->setCaseHandler([this](int variant, int location) { showCase(variant, location); });
        summary->setDetailsSource([this] { return reportDetails(); });
        summary->setExportFolders(
            [this](const QString& title, const QString& filter, const QString& suffix) {
                return fileDialog(common::ExportFiles, title, filter, suffix);
            },
            [this](const QString& path) { rememberFolder(common::ExportFiles, path); });
    }
    // Loaded at each call, since the window may have been filled from an earlier database; on
    // failure it is not brought forward.
    if (!summary->load(session_.Ar(), session_.ChCatalogue(),
                       QFileInfo(toQString(session_.DbFileName())).fileName()))
        return;
    summary->show();
    summary->raise();
    summary->activateWindow();
}

void TMForm1::showCase(int variant, int location) {
    calculateAndReport({variant, location});
    raise();
    activateWindow();
}

void TMForm1::N12Click() {
    const prompts::FileDialogRequest SReport1 =
        fileDialog(common::ReportFiles, QStringLiteral("Сохранение отчета"),
                   QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("txt"));
    const QString path = askForNewFileName(SReport1);
    if (path.isEmpty()) return;
    rememberFolder(common::ReportFiles, path);
    // The wrapped lines are written, not reportLines_, so the file's line breaks depend on the
    // window's width at this moment.
    const Status written = writeReportFile(toUtf8(path), displayedLines_);
    if (!written) {
        showError(QStringLiteral("ОШИБКА !\nОтчет не сохранен.\n") +
                  toQString(written.error().message));
    }
}

// Both save commands refuse an existing file: the user is told and asked again until a new
// name is given or the dialog is cancelled (empty result).
QString TMForm1::askForNewFileName(const prompts::FileDialogRequest& dialog) {
    for (;;) {
        QString path = prompts_.saveFile(dialog);
        if (path.isEmpty()) return {};
        path = QFileInfo(path).absoluteFilePath();
        // True for folders as well, unlike fileExists, so a folder's name is refused too.
        if (!QFileInfo::exists(path)) return path;
        prompts_.message(QStringLiteral("Выберите другой файл, файл\n\r") + path +
                             QStringLiteral("\n\rуже существует"),
                         prompts::MessageKind::Information);
    }
}

Status TMForm1::SaveFile1(const DbArrays& Ar2, const std::string& path) {
    return session_.save(Ar2, path);
}

// Makes the saved arrays the session's database under the given path. An error here means the file
// did not read back and is only reported; callers carry on as after success.
void TMForm1::takeSavedDatabase(const DbArrays& Ar2, const std::string& path) {
    const Status taken = session_.replaceWithSaved(Ar2, path);
    if (taken) return;
    // The file was written a moment ago; should it not read back, the edit is kept as typed.
    showError(QStringLiteral("ОШИБКА !\nЗаписанный файл Базы Данных не прочитан обратно; "
                             "в расчете используются данные из мастера.\n") +
              toQString(taken.error().message));
}

// A file that ends early counts as loaded: the warning is shown and success returned, so callers
// enable commands and write settings as usual.
Status TMForm1::LoadFile1(const std::string& path) {
    Result<std::optional<EarlyEnd>> loaded = session_.open(path);
    if (!loaded) return loaded.error();
    // The file loads as the format reads it; the user learns that it lacked fields.
    if (const std::optional<EarlyEnd>& end = *loaded) {
        prompts_.message(
            QStringLiteral("ПРЕДУПРЕЖДЕНИЕ !\n") + toQString(earlyEndWarning(path, *end)),
            prompts::MessageKind::Warning);
    }
    return success();
}

Status TMForm1::Calculate(AssessmentCase chosen) { return session_.calculate(chosen); }

// Fetches both the report and its content before touching a widget or member, so a failure leaves
// the report on show, its lines and its document content matching.
Status TMForm1::Reports() {
    Result<Report> report = session_.report();
    if (!report) return report.error();
    Result<ReportContent> content = currentReportContent();
    if (!content) return content.error();
    // Hidden while the text changes, so the window is redrawn once.
    PName1->hide();
    MView->hide();
    MView->clear();
    // The caption is read here before it is moved into reportCaption_ below.
    CName1->setText(toQString(report->caption));
    reportLines_ = std::move(report->lines);
    reportCaption_ = std::move(report->caption);
    reportContent_ = std::move(content).value();
    Image1->hide();
    PName1->show();
    MView->show();
    // Applies the new geometry now; otherwise fitCaption and memoColumns could measure widths from
    // before the widgets were shown.
    MPanel1->layout()->activate();
    fitCaption();
    // Forced, because a new report may wrap at the same column count as the last one and would be
    // skipped.
    rewrapMemo(true);
    // PgDn and the arrows page through the report at once.
    MView->setFocus();
    return success();
}

void TMForm1::fitCaption() {
    // A long location name would run past the strip; the caption gets smaller instead, down to
    // the window's own text size, and shows whole in its tooltip.
    QFont caption = pixelFont(font(), 16, true);
    const int room = CName1->contentsRect().width();
    // The size starts at 16 on each call, so a widened window gets its larger caption back. Sizes
    // 16 to 12 are measured; 11 is taken without a check, and a text still too long is cut off.
    while (caption.pixelSize() > 11 &&
           QFontMetrics(caption).horizontalAdvance(CName1->text()) > room) {
        caption.setPixelSize(caption.pixelSize() - 1);
    }
    CName1->setFont(caption);
    CName1->setToolTip(CName1->text());
}

// With a viewport of 560, a margin of 4, a cursor of 1 and characters 8 wide, 560 - 8 - 1 = 551
// and 551 / 8 = 68.9, which gives 68 columns. The fraction is dropped because a partly fitting
// character would be cut off with no horizontal bar to reach it; a tiny viewport still gives 1.
int TMForm1::memoColumns() const {
    const QFontMetricsF metrics(MView->font());
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('0'));
    const qreal room =
        MView->viewport()->width() - 2 * MView->document()->documentMargin() - MView->cursorWidth();
    return std::max(1, static_cast<int>(room / advance));
}

void TMForm1::rewrapMemo(bool force) {
    if (reportLines_.empty() && !force) return;
    const int columns = memoColumns();
    // Setting the text again would scroll the memo back to the top, so a resize that leaves the
    // column count alone, say from 68.9 to 68.2, does nothing.
    if (!force && columns == wrappedAt_) return;
    wrappedAt_ = columns;
    // Wrapped from the whole lines each time, not from displayedLines_, so widening the window
    // joins what a narrow one had split.
    displayedLines_ = wrapLines(reportLines_, columns);
    QStringList text;
    text.reserve(static_cast<qsizetype>(displayedLines_.size()));
    for (const std::string& line : displayedLines_) text << toQString(line);
    MView->setPlainText(text.join(QLatin1Char('\n')));
}

bool TMForm1::eventFilter(QObject* watched, QEvent* event) {
    // The visibility tests leave hidden widgets alone; Reports measures them itself once they are
    // shown.
    if (event->type() == QEvent::Resize && watched == MView->viewport() && MView->isVisible()) {
        rewrapMemo(false);
    }
    if (event->type() == QEvent::Resize && watched == CName1 && PName1->isVisible()) fitCaption();
    return QMainWindow::eventFilter(watched, event);
}

void TMForm1::showError(const QString& text) {
    prompts_.message(text, prompts::MessageKind::Error);
}

}  // namespace sorvel2
