// Sorvel2: the current database named in the status bar, the recently loaded databases in
// "База Данных", and the warning for a database file that ends early.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include "sorvel2/data/database_file.h"
#include "tests/mainwindow/test_data.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/qtest_main/qtest_classes.h"

using namespace sorvel2;
using namespace sorvel2::testing;

class TestDatabaseNameAndRecent : public WindowFixture {
    Q_OBJECT

  private slots:
    void statusBarNamesTheCurrentDatabase();
    void recentList_data();
    void recentList();
    void recentItemLoadsAsTheLoadCommand();
    void recentItemOfAGoneFileIsRemoved();
    void recentListReadWithSuspicion_data();
    void recentListReadWithSuspicion();
    void recentCoreKeepsFiveNewestFirst();
    void earlyEndIsWarnedAbout_data();
    void earlyEndIsWarnedAbout();

  private:
    QStringList recentCaptions() const {
        QStringList captions;
        for (QAction* item : s_->window.recentDatabasesMenu->items()) captions << item->text();
        return captions;
    }
    QStringList storedRecent() const {
        QSettings settings(path("Sorvely.ini"), QSettings::IniFormat);
        QStringList paths;
        settings.beginGroup("RecentDatabases");
        for (int i = 1; i <= 5; ++i) {
            const QString value = settings.value(QStringLiteral("File%1").arg(i)).toString();
            if (!value.isEmpty()) paths << value;
        }
        return paths;
    }
    void load(const QString& file) {
        s_->prompts.openAnswers = {file};
        press(Qt::Key_F3);
    }
    // A portable folder on every system: the catalogue and a settings file beside it, as the
    // Windows zip ships it, so that the recent list is kept in the folder's Sorvely.ini.
    void makePortableFolder() {
        writeCatalogue(folder());
        if (!QFileInfo::exists(path("Sorvely.ini"))) writeBytes(path("Sorvely.ini"), {});
    }
    // "a.dat" (the worked example), then "b.dat" (the other database) loaded.
    Session& startWithTwoLoaded() {
        makePortableFolder();
        writeDatabaseFile(path("a.dat"), workedExample());
        writeDatabaseFile(path("b.dat"), otherDatabase());
        Session& s = startWithoutDatabase();
        load(path("a.dat"));
        load(path("b.dat"));
        return s;
    }
    static QString caption(int number, const QString& file) {
        return QStringLiteral("&%1 ").arg(number) + QDir::toNativeSeparators(file);
    }
};

void TestDatabaseNameAndRecent::statusBarNamesTheCurrentDatabase() {
    prepareDefaultDatabase(workedExample());
    writeDatabaseFile(path("второй.dat"), otherDatabase());
    Session& s = start();
    QLabel* name = s.window.databaseNameLabel;
    QVERIFY(name->isVisible());
    QCOMPARE(name->parentWidget(), s.window.MStatusBar1);
    QCOMPARE(name->text(), QStringLiteral("db.dat"));
    QCOMPARE(name->toolTip(), QDir::toNativeSeparators(path("db.dat")));

    load(path("второй.dat"));
    QCOMPARE(name->text(), QStringLiteral("второй.dat"));
    QCOMPARE(name->toolTip(), QDir::toNativeSeparators(path("второй.dat")));

    s.wizard.answers = {true};
    s.wizard.result = workedExample();
    s.prompts.saveAnswers = {path("new.dat")};
    s.prompts.yesNoAnswers = {true};
    press(Qt::Key_F3, Qt::ControlModifier);
    QCOMPARE(name->text(), QStringLiteral("new.dat"));

    // No leaves the current database, and its name, as they were.
    s.wizard.answers = {true};
    s.prompts.saveAnswers = {path("other.dat")};
    s.prompts.yesNoAnswers = {false};
    press(Qt::Key_F3, Qt::ControlModifier);
    QCOMPARE(name->text(), QStringLiteral("new.dat"));

    s.wizard.answers = {true};
    press(Qt::Key_F4);
    QCOMPARE(name->text(), QStringLiteral("new.dat"));
    // A menu hint in the status bar does not hide the name.
    s.window.MStatusBar1->showMessage(QStringLiteral("Выход из программы"));
    QVERIFY(name->isVisible());
    QCOMPARE(s.window.windowTitle(),
             QStringLiteral("Расчет допустимого объема размещения отходов"));
}

void TestDatabaseNameAndRecent::recentList_data() {
    QTest::addColumn<QStringList>("loaded");    // in the order loaded
    QTest::addColumn<QStringList>("expected");  // the list, newest first
    QTest::newRow("one") << QStringList{"a"} << QStringList{"a"};
    QTest::newRow("newest first") << QStringList{"a", "b", "c"} << QStringList{"c", "b", "a"};
    QTest::newRow("a second load moves it up, once")
        << QStringList{"a", "b", "c", "a"} << QStringList{"a", "c", "b"};
    QTest::newRow("five at most") << QStringList{"a", "b", "c", "d", "e", "f", "g"}
                                  << QStringList{"g", "f", "e", "d", "c"};
}

void TestDatabaseNameAndRecent::recentList() {
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, expected);
    makePortableFolder();
    for (const QString& n : loaded) writeDatabaseFile(path(n + ".dat"), workedExample());
    Session& s = startWithoutDatabase();
    QVERIFY(recentCaptions().isEmpty());
    for (const QString& n : loaded) load(path(n + ".dat"));
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QStringList captions;
    QStringList paths;
    for (int i = 0; i < expected.size(); ++i) {
        captions << caption(i + 1, path(expected[i] + ".dat"));
        paths << path(expected[i] + ".dat");
    }
    QCOMPARE(recentCaptions(), captions);
    QCOMPARE(storedRecent(), paths);
    // The default database's key is the load command's, untouched by the list.
    QCOMPARE(storedDefaultDatabase(folder()), std::optional<QString>(path(loaded.last() + ".dat")));

    // The next start offers the same list.
    start();
    QCOMPARE(recentCaptions(), captions);
}

void TestDatabaseNameAndRecent::recentItemLoadsAsTheLoadCommand() {
    Session& s = startWithTwoLoaded();
    QVERIFY(sameMeaningfulContent(s.session.Ar(), otherDatabase()));
    // The number is the item's key while "База Данных" is open.
    s.window.N2->popup(s.window.mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(s.window.N2));
    QTest::keyClick(s.window.N2, Qt::Key_2);
    QTRY_VERIFY(!s.window.N2->isVisible());
    QVERIFY(sameMeaningfulContent(s.session.Ar(), workedExample()));
    QCOMPARE(s.session.DbFileName(), path("a.dat").toStdString());
    QCOMPARE(storedDefaultDatabase(folder()), std::optional<QString>(path("a.dat")));
    QCOMPARE(s.window.databaseNameLabel->text(), QStringLiteral("a.dat"));
    QCOMPARE(recentCaptions(), (QStringList{caption(1, path("a.dat")), caption(2, path("b.dat"))}));
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QCOMPARE(s.prompts.openRequests.size(), 2);  // no dialog for a recent item
}

void TestDatabaseNameAndRecent::recentItemOfAGoneFileIsRemoved() {
    Session& s = startWithTwoLoaded();
    const DbArrays before = s.session.Ar();
    QVERIFY(QFile::remove(path("a.dat")));
    s.window.recentDatabasesMenu->items().at(1)->trigger();
    QCOMPARE(s.prompts.messages.size(), 1);
    QVERIFY2(s.prompts.messages[0].text.contains(path("a.dat")),
             qPrintable(s.prompts.messages[0].text));
    QCOMPARE(s.session.Ar(), before);
    QCOMPARE(s.session.DbFileName(), path("b.dat").toStdString());
    QCOMPARE(recentCaptions(), QStringList{caption(1, path("b.dat"))});
    QCOMPARE(storedRecent(), QStringList{path("b.dat")});
    QCOMPARE(storedDefaultDatabase(folder()), std::optional<QString>(path("b.dat")));
}

void TestDatabaseNameAndRecent::recentListReadWithSuspicion_data() {
    QTest::addColumn<QString>("section");  // the [RecentDatabases] lines; %1 is the folder
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("good") << "Version=1\nFile1=%1/a.dat\nFile2=%1/b.dat"
                          << QStringList{"a.dat", "b.dat"};
    QTest::newRow("another version") << "Version=2\nFile1=%1/a.dat" << QStringList{};
    QTest::newRow("no version") << "File1=%1/a.dat" << QStringList{};
    QTest::newRow("duplicates, empties and relative paths left out")
        << "Version=1\nFile1=%1/a.dat\nFile2=\nFile3=b.dat\nFile4=%1/a.dat\nFile5=%1/c.dat"
        << QStringList{"a.dat", "c.dat"};
    QTest::newRow("beyond five left out")
        << "Version=1\nFile1=%1/a.dat\nFile2=%1/b.dat\nFile3=%1/c.dat\nFile4=%1/d.dat\n"
           "File5=%1/e.dat\nFile6=%1/f.dat"
        << QStringList{"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"};
}

void TestDatabaseNameAndRecent::recentListReadWithSuspicion() {
    QFETCH(QString, section);
    QFETCH(QStringList, expected);
    makePortableFolder();
    writeDatabaseFile(path("a.dat"), workedExample());
    writeBytes(path("Sorvely.ini"), ("[Location]\nDataBase=" + path("a.dat") +
                                     "\n[RecentDatabases]\n" + section.arg(folder()) + "\n")
                                        .toUtf8());
    start();
    QStringList captions;
    for (int i = 0; i < expected.size(); ++i) captions << caption(i + 1, path(expected[i]));
    QCOMPARE(recentCaptions(), captions);
}

void TestDatabaseNameAndRecent::recentCoreKeepsFiveNewestFirst() {
    RecentDatabases recent;
    recent.add("");
    QVERIFY(recent.paths().empty());
    for (const char* p : {"/a", "/b", "/a", "/c", "/d", "/e", "/f"}) recent.add(p);
    QCOMPARE(recent.paths(), (std::vector<std::string>{"/f", "/e", "/d", "/c", "/a"}));
    recent.remove("/d");
    recent.remove("/zzz");
    QCOMPARE(recent.paths(), (std::vector<std::string>{"/f", "/e", "/c", "/a"}));
}

void TestDatabaseNameAndRecent::earlyEndIsWarnedAbout_data() {
    addFlagRows("atStart", {{"the default database at start", true}, {"the load command", false}});
}

void TestDatabaseNameAndRecent::earlyEndIsWarnedAbout() {
    QFETCH(bool, atStart);
    makePortableFolder();
    writeDatabaseFile(path("whole.dat"), workedExample());
    const QByteArray whole = readBytes(path("whole.dat"));
    const QString cut = path("cut.dat");
    writeBytes(cut, whole.left(35));
    if (atStart) writeSettings(folder(), cut);
    Session& s = atStart ? start() : startWithoutDatabase();
    if (!atStart) {
        QCOMPARE(s.prompts.messages.size(), 0);
        load(cut);
    }
    QCOMPARE(s.prompts.messages.size(), 1);
    const QString text = s.prompts.messages[0].text;
    QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Warning);
    QVERIFY2(text.contains(cut), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("в байте 35")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("«концентрация, вариант 1, элемент 1, Почва»")),
             qPrintable(text));
    // It loads as before: what the file holds, and zeros for the rest.
    QCOMPARE(s.session.Ar(), *parseDatabase(whole.left(35).toStdString()));
    QVERIFY(s.session.Ar().Cij[0][0][0] != 0.0);
    QCOMPARE(s.session.Ar().Cij[1][0][0], 0.0);
    QCOMPARE(menu(), (MenuState{true, false, true}));
    QCOMPARE(s.window.databaseNameLabel->text(), QStringLiteral("cut.dat"));

    // An empty file too.
    writeBytes(path("empty.dat"), QByteArray());
    load(path("empty.dat"));
    QCOMPARE(s.prompts.messages.size(), 2);
    QVERIFY2(s.prompts.messages[1].text.contains(QStringLiteral("в байте 0")),
             qPrintable(s.prompts.messages[1].text));
    QCOMPARE(s.session.Ar().NCh, 0);
}

QTEST_CLASS(TestDatabaseNameAndRecent);
#include "database_name_recent_test.moc"
