// Sorvel2 started with a database file on its command line: the start-up step loads it in place
// of the default one, as "Загрузить Базу Данных..." would, and it becomes the default.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QTest>

#include "tests/mainwindow/test_data.h"
#include "tests/mainwindow/window_fixture.h"

using namespace sorvel2;
using namespace sorvel2::testing;

class StartupDatabaseTest : public WindowFixture {
  protected:
    // The window of the program entry, given `database` before it is shown.
    void startWith(const QString& database) {
        s_ = std::make_unique<Session>();
        s_->window.setStartupDatabase(database);
        s_->window.show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return s_->window.startupDone(); }, 5000));
    }
};

TEST_F(StartupDatabaseTest, NamedFileLoadsAndBecomesDefault) {
    prepareDefaultDatabase(otherDatabase());
    writeDatabaseFile(path("given.dat"), workedExample());
    startWith("given.dat");  // relative to the working directory, as a shell passes it
    ASSERT_EQ(s_->prompts.messageTexts(), QStringList());
    ASSERT_EQ(s_->session.Ar(), workedExample());
    ASSERT_EQ(s_->session.DbFileName(), path("given.dat").toStdString());
    ASSERT_EQ(menu(), (MenuState{true, false, true}));
    ASSERT_EQ(storedDefaultDatabase(folder()), std::optional<QString>(path("given.dat")));
}

TEST_F(StartupDatabaseTest, MissingFileLoadsNothing) {
    prepareDefaultDatabase(otherDatabase());
    startWith(path("absent.dat"));
    ASSERT_EQ(s_->prompts.messageTexts(),
              QStringList{QStringLiteral("Укажите правильно имя файла, файл\r\n") +
                          path("absent.dat") + QStringLiteral("\r\nне найден")});
    ASSERT_EQ(s_->session.Ar(), DbArrays{});
    ASSERT_EQ(menu(), (MenuState{false, false, false}));
    // The default stays the one it was.
    ASSERT_EQ(storedDefaultDatabase(folder()), std::optional<QString>(path("db.dat")));
}
