// Sorvel2 started with a database file on its command line: the start-up step loads it in place
// of the default one, as "Загрузить Базу Данных..." would, and it becomes the default.
#include <QAction>
#include <QDir>
#include <QTest>

#include "tests/mainwindow/test_data.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/qtest_main/qtest_classes.h"

using namespace sorvel2;
using namespace sorvel2::testing;

class TestStartupDatabase : public WindowFixture {
    Q_OBJECT

  private slots:
    void namedFileLoadsAndBecomesDefault();
    void missingFileLoadsNothing();

  private:
    // The window of the program entry, given `database` before it is shown.
    void startWith(const QString& database) {
        s_ = std::make_unique<Session>();
        s_->window.setStartupDatabase(database);
        s_->window.show();
        QVERIFY(QTest::qWaitFor([this] { return s_->window.startupDone(); }, 5000));
    }
};

void TestStartupDatabase::namedFileLoadsAndBecomesDefault() {
    prepareDefaultDatabase(otherDatabase());
    writeDatabaseFile(path("given.dat"), workedExample());
    startWith("given.dat");  // relative to the working directory, as a shell passes it
    QCOMPARE(s_->prompts.messageTexts(), QStringList());
    QCOMPARE(s_->session.Ar(), workedExample());
    QCOMPARE(s_->session.DbFileName(), path("given.dat").toStdString());
    QCOMPARE(menu(), (MenuState{true, false, true}));
    QCOMPARE(storedDefaultDatabase(folder()), std::optional<QString>(path("given.dat")));
}

void TestStartupDatabase::missingFileLoadsNothing() {
    prepareDefaultDatabase(otherDatabase());
    startWith(path("absent.dat"));
    QCOMPARE(s_->prompts.messageTexts(),
             QStringList{QStringLiteral("Укажите правильно имя файла, файл\r\n") +
                         path("absent.dat") + QStringLiteral("\r\nне найден")});
    QCOMPARE(s_->session.Ar(), DbArrays{});
    QCOMPARE(menu(), (MenuState{false, false, false}));
    // The default stays the one it was.
    QCOMPARE(storedDefaultDatabase(folder()), std::optional<QString>(path("db.dat")));
}

QTEST_CLASS(TestStartupDatabase);
#include "startup_database_test.moc"
