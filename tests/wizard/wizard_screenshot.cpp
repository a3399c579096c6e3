// Not a test: opens the wizard on the example database and saves each page as a PNG for a person
// to look at. Usage: wizard_screenshot <ChItems.itm> <database.dat> <output folder>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

#include "CrBD.h"
#include "database_file.h"

// Drives one dialog object through two showings, editing first and then creation, by calling its
// handlers directly and grabbing the window after each step. It exits with 2 on a wrong argument
// count and with 1 when the database can't be read, both before a window opens.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // QApplication has already taken out the Qt options it knows, such as -platform offscreen, so
    // they don't count here.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ChItems.itm database.dat folder\n", argv[0]);
        return 2;
    }
    sorvel2::SharedState shared;
    shared.ChCatalogue = sorvel2::readCatalogue(argv[1]).items;
    auto database = sorvel2::readDatabase(argv[2]);
    if (!database) {
        std::fprintf(stderr, "%s\n", database.error().message.c_str());
        return 1;
    }
    shared.Ar = database.value();
    shared.DbLoaded = true;
    const QDir folder(QString::fromLocal8Bit(argv[3]));

    TDlg1 dialog(shared);
    dialog.setWindowTitle(QStringLiteral("Редактирование Базы Данных"));
    dialog.FormActivate();
    dialog.show();
    QTest::qWait(100);
    const auto save = [&](const char* name) {
        // The wait runs the event loop, so pending layout and painting are done before the grab.
        QTest::qWait(200);
        dialog.grab().save(folder.filePath(QString::fromLatin1(name)));
    };
    save("wizard_page1.png");
    dialog.NextBtn1Click();
    save("wizard_page2.png");
    dialog.CBSreda1->setCurrentIndex(1);
    dialog.CBSreda1Change();
    save("wizard_page2_soil.png");
    dialog.NextBtn2Click();
    save("wizard_page3.png");
    dialog.reject();

    // The flag must change before FormActivate, which sets the dialog up again for creation.
    shared.DbLoaded = false;
    dialog.setWindowTitle(QStringLiteral("Соэдание Базы Данных"));
    dialog.FormActivate();
    dialog.show();
    save("wizard_create_page1.png");
    // Rows 26 and 29 hold Fe and Cu.
    for (const int row : {26, 29}) {
        dialog.SGrid1->setCurrentCell(1, row);
        dialog.AddBtn1Click();
    }
    save("wizard_create_page1_added.png");
    dialog.NextBtn1Click();
    QTest::keyClicks(dialog.SGCij1->editor(), ",25");
    save("wizard_create_page2.png");
    dialog.NextBtn2Click();
    save("wizard_create_page3.png");
    return 0;
}
