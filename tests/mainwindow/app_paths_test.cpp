// Sorvel2: where the catalogue, the settings file and the file dialogs are, portable or
// installed, decided from the places of one run.
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "sorvel2/mainwindow/app_paths.h"
#include "tests/qtest_main/qtest_classes.h"

using namespace sorvel2;

namespace {

// A scratch layout: a working folder, an installed tree <prefix>/bin and <prefix>/share/sorvel,
// the user's configuration folder, home and documents in it.
struct Layout {
    QTemporaryDir root;
    AppPlaces places;

    Layout() {
        for (const char* folder :
             {"work", "prefix/bin", "prefix/share/sorvel", "config", "home/docs"}) {
            QDir(root.path()).mkpath(QString::fromLatin1(folder));
        }
        places = {at("work"), at("prefix/bin"), at("config"), at("home/docs"), at("home")};
    }
    QString at(const QString& relative) const { return root.filePath(relative); }
    void touch(const QString& relative) const {
        QFile file(at(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
};

}  // namespace

class TestAppPaths : public QObject {
    Q_OBJECT

  private slots:
    void resolve_data();
    void resolve();
    void resolveWithTheWindowsRule_data();
    void resolveWithTheWindowsRule();
    void catalogueMissingMessageNamesEveryPath();
    void readySettings_data();
    void readySettings();
    void exampleDatabase_data();
    void exampleDatabase();
};

void TestAppPaths::resolve_data() {
    QTest::addColumn<QStringList>("files");  // made in the layout before resolving; "-" removes
    QTest::addColumn<QStringList>("unwritable");  // paths the program may not write
    QTest::addColumn<bool>("portable");
    QTest::addColumn<QString>("catalogue");  // "" when none is found
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("dialogs");

    QTest::newRow("working folder, as ./run and the tests prepare it")
        << QStringList{"work/ChItems.itm"} << QStringList{} << true << "work/ChItems.itm"
        << "work/Sorvely.ini"
        << "prefix/bin";
    QTest::newRow("the working folder wins over the program's")
        << QStringList{"work/ChItems.itm", "prefix/bin/ChItems.itm"} << QStringList{} << true
        << "work/ChItems.itm"
        << "work/Sorvely.ini"
        << "prefix/bin";
    QTest::newRow("portable folder started from elsewhere")
        << QStringList{"prefix/bin/ChItems.itm", "prefix/share/sorvel/ChItems.itm"} << QStringList{}
        << true << "prefix/bin/ChItems.itm"
        << "prefix/bin/Sorvely.ini"
        << "prefix/bin";
    QTest::newRow("portable folder that may not be written")
        << QStringList{"prefix/bin/ChItems.itm"} << QStringList{"prefix/bin"} << true
        << "prefix/bin/ChItems.itm"
        << "config/Sorvely.ini"
        << "prefix/bin";
    QTest::newRow("read-only settings file in a writable portable folder")
        << QStringList{"work/ChItems.itm", "work/Sorvely.ini"} << QStringList{"work/Sorvely.ini"}
        << true << "work/ChItems.itm"
        << "config/Sorvely.ini"
        << "prefix/bin";
    QTest::newRow("writable settings file in a read-only portable folder")
        << QStringList{"work/ChItems.itm", "work/Sorvely.ini"} << QStringList{"work"} << true
        << "work/ChItems.itm"
        << "work/Sorvely.ini"
        << "prefix/bin";
    QTest::newRow("installed") << QStringList{"prefix/share/sorvel/ChItems.itm"} << QStringList{}
                               << false << "prefix/share/sorvel/ChItems.itm"
                               << "config/Sorvely.ini"
                               << "home/docs";
    QTest::newRow("installed, with a settings file in the working folder")
        << QStringList{"prefix/share/sorvel/ChItems.itm", "work/Sorvely.ini"} << QStringList{}
        << false << "prefix/share/sorvel/ChItems.itm"
        << "config/Sorvely.ini"
        << "home/docs";
    QTest::newRow("installed, the user has no documents folder")
        << QStringList{"prefix/share/sorvel/ChItems.itm", "-home/docs"} << QStringList{} << false
        << "prefix/share/sorvel/ChItems.itm"
        << "config/Sorvely.ini"
        << "home";
    QTest::newRow("no catalogue anywhere") << QStringList{} << QStringList{} << false << ""
                                           << "config/Sorvely.ini"
                                           << "home/docs";
}

// The rows of the tables above and below, resolved with one system's rule.
void resolveRow(const FolderRule& rule) {
    QFETCH(QStringList, files);
    QFETCH(QStringList, unwritable);
    QFETCH(bool, portable);
    QFETCH(QString, catalogue);
    QFETCH(QString, settings);
    QFETCH(QString, dialogs);
    Layout layout;
    for (const QString& file : files) {
        if (file.startsWith('-'))
            QVERIFY(QDir(layout.at(file.mid(1))).removeRecursively());
        else
            layout.touch(file);
    }
    QSet<QString> locked;
    for (const QString& path : unwritable) locked.insert(layout.at(path));

    const AppPaths paths = resolveAppPaths(
        layout.places, [&](const QString& path) { return !locked.contains(QDir::cleanPath(path)); },
        rule);

    QCOMPARE(paths.portable, portable);
    QCOMPARE(paths.catalogue, catalogue.isEmpty() ? QString() : layout.at(catalogue));
    QCOMPARE(paths.settings, layout.at(settings));
    QCOMPARE(paths.dialogFolder, layout.at(dialogs));
}

// The POSIX rule: a folder holding the catalogue is portable.
void TestAppPaths::resolve() { resolveRow(common::posixFolderUse); }

// Windows: the installer puts the catalogue beside the programs, and a per-user install may write
// there; only the settings file the portable zip ships beside the programs makes a copy portable.
void TestAppPaths::resolveWithTheWindowsRule_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("unwritable");
    QTest::addColumn<bool>("portable");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("dialogs");

    QTest::newRow("installed per user: a writable folder without a settings file")
        << QStringList{"prefix/bin/ChItems.itm"} << QStringList{} << false
        << "prefix/bin/ChItems.itm"
        << "config/Sorvely.ini"
        << "home/docs";
    QTest::newRow("installed in Program Files: a folder the user may not write")
        << QStringList{"prefix/bin/ChItems.itm"} << QStringList{"prefix/bin"} << false
        << "prefix/bin/ChItems.itm"
        << "config/Sorvely.ini"
        << "home/docs";
    QTest::newRow("portable zip unpacked: the settings file beside the programs")
        << QStringList{"prefix/bin/ChItems.itm", "prefix/bin/Sorvely.ini"} << QStringList{} << true
        << "prefix/bin/ChItems.itm"
        << "prefix/bin/Sorvely.ini"
        << "prefix/bin";
    QTest::newRow("portable copy in a read-only folder: the user's settings")
        << QStringList{"prefix/bin/ChItems.itm", "prefix/bin/Sorvely.ini"}
        << QStringList{"prefix/bin", "prefix/bin/Sorvely.ini"} << true << "prefix/bin/ChItems.itm"
        << "config/Sorvely.ini"
        << "prefix/bin";
    QTest::newRow("a working folder with a catalogue and no settings file is not portable")
        << QStringList{"work/ChItems.itm", "prefix/bin/ChItems.itm", "prefix/bin/Sorvely.ini"}
        << QStringList{} << false << "work/ChItems.itm"
        << "config/Sorvely.ini"
        << "home/docs";
    QTest::newRow("a settings file without a catalogue is not a program folder")
        << QStringList{"prefix/bin/Sorvely.ini", "prefix/share/sorvel/ChItems.itm"} << QStringList{}
        << false << "prefix/share/sorvel/ChItems.itm"
        << "config/Sorvely.ini"
        << "home/docs";
}

void TestAppPaths::resolveWithTheWindowsRule() { resolveRow(common::windowsFolderUse); }

void TestAppPaths::readySettings_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("unwritable");
    QTest::addColumn<QString>("ready");  // "" when there are none

    QTest::newRow("read-only folder with its settings made ready")
        << QStringList{"prefix/bin/ChItems.itm", "prefix/bin/Sorvely.ini"}
        << QStringList{"prefix/bin", "prefix/bin/Sorvely.ini"} << "prefix/bin/Sorvely.ini";
    QTest::newRow("read-only settings file in a writable folder")
        << QStringList{"work/ChItems.itm", "work/Sorvely.ini"} << QStringList{"work/Sorvely.ini"}
        << "work/Sorvely.ini";
    QTest::newRow("read-only folder without settings")
        << QStringList{"prefix/bin/ChItems.itm"} << QStringList{"prefix/bin"} << "";
    QTest::newRow("settings the program may write are its own")
        << QStringList{"work/ChItems.itm", "work/Sorvely.ini"} << QStringList{} << "";
    QTest::newRow("installed: a settings file in the working folder is not the program's")
        << QStringList{"prefix/share/sorvel/ChItems.itm", "work/Sorvely.ini"}
        << QStringList{"work", "work/Sorvely.ini"} << "";
}

void TestAppPaths::readySettings() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, unwritable);
    QFETCH(QString, ready);
    Layout layout;
    for (const QString& file : files) layout.touch(file);
    QSet<QString> locked;
    for (const QString& path : unwritable) locked.insert(layout.at(path));
    const AppPaths paths = resolveAppPaths(
        layout.places, [&](const QString& path) { return !locked.contains(QDir::cleanPath(path)); },
        common::posixFolderUse);
    QCOMPARE(paths.readySettings, ready.isEmpty() ? QString() : layout.at(ready));
    if (!ready.isEmpty()) QCOMPARE(paths.settings, layout.at("config/Sorvely.ini"));
}

void TestAppPaths::catalogueMissingMessageNamesEveryPath() {
    Layout layout;
    QDir(layout.at("work")).mkdir("ChItems.itm");  // a folder of that name is no catalogue
    const AppPaths paths = resolveAppPaths(
        layout.places, [](const QString&) { return true; }, common::posixFolderUse);
    QCOMPARE(paths.catalogueTried,
             (QStringList{layout.at("work/ChItems.itm"), layout.at("prefix/bin/ChItems.itm"),
                          layout.at("prefix/share/sorvel/ChItems.itm")}));
    QCOMPARE(catalogueMissingMessage(paths),
             QStringLiteral("ОШИБКА !\n\rФайл ChItems.itm не найден.\n\rИскали:\n\r") +
                 paths.catalogueTried.join(QStringLiteral("\n\r")));
}

void TestAppPaths::exampleDatabase_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("example");  // "" when there is none

    QTest::newRow("beside the catalogue in the working folder, as ./run prepares it")
        << QStringList{"work/ChItems.itm", "work/example.dat", "prefix/share/sorvel/example.dat"}
        << "work/example.dat";
    QTest::newRow("beside the program in a portable folder")
        << QStringList{"prefix/bin/ChItems.itm", "prefix/bin/example.dat"}
        << "prefix/bin/example.dat";
    QTest::newRow("a portable folder without one: the installed example")
        << QStringList{"work/ChItems.itm", "prefix/share/sorvel/example.dat"}
        << "prefix/share/sorvel/example.dat";
    QTest::newRow("installed") << QStringList{"prefix/share/sorvel/ChItems.itm",
                                              "prefix/share/sorvel/example.dat"}
                               << "prefix/share/sorvel/example.dat";
    QTest::newRow("none anywhere") << QStringList{"work/ChItems.itm"} << "";
}

void TestAppPaths::exampleDatabase() {
    QFETCH(QStringList, files);
    QFETCH(QString, example);
    Layout layout;
    for (const QString& file : files) layout.touch(file);
    const AppPaths paths = resolveAppPaths(
        layout.places, [](const QString&) { return true; }, common::posixFolderUse);
    QCOMPARE(paths.example, example.isEmpty() ? QString() : layout.at(example));
}

QTEST_CLASS(TestAppPaths);
#include "app_paths_test.moc"
