#include "test_data.h"

#include <QFile>
#include <QSettings>
#include <QtTest>
#include <map>

#include "cp1251.h"
#include "database_file.h"

namespace sorvel2::testing {

Catalogue testCatalogue() {
    const std::map<int, std::pair<std::string, std::string>> known{
        {16, {"S", "Сера"}},    {26, {"Fe", "Железо"}}, {29, {"Cu", "Медь"}},
        {48, {"Cd", "Кадмий"}}, {82, {"Pb", "Свинец"}},
    };
    Catalogue items;
    for (int num = 1; num <= CatalogueSize; ++num) {
        ChItem item{num, "Q" + std::string(1, static_cast<char>('a' + num % 26)),
                    "Элемент " + std::to_string(num), num * 2.0};
        if (auto it = known.find(num); it != known.end()) {
            item.Sym = it->second.first;
            item.Name = it->second.second;
        }
        items.push_back(item);
    }
    return items;
}

void writeCatalogue(const QString& folder, std::optional<int> bytes) {
    Result<std::string> formatted = formatCatalogue(testCatalogue());
    QVERIFY2(formatted.ok(), "the test catalogue must format");
    QByteArray data = QByteArray::fromStdString(*formatted);
    if (bytes) data.truncate(*bytes);
    writeBytes(folder + QStringLiteral("/ChItems.itm"), data);
}

void writeSettings(const QString& folder, const std::optional<QString>& database) {
    QByteArray text = "[Location]\n";
    if (database) text += "DataBase=" + database->toUtf8() + "\n";
    writeBytes(folder + QStringLiteral("/Sorvely.ini"), text);
}

std::optional<QString> storedDefaultDatabase(const QString& folder) {
    const QString path = folder + QStringLiteral("/Sorvely.ini");
    if (!QFile::exists(path)) return std::nullopt;
    QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("Location/DataBase"));
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

namespace {

DbArrays sized(int elements, int variants, int locations) {
    DbArrays ar;
    ar.NCh = elements;
    ar.NVar = variants;
    ar.NMR = locations;
    SetLengthAr(ar);
    return ar;
}

}  // namespace

DbArrays workedExample() {
    DbArrays ar = sized(2, 1, 1);
    ar.ChNum = {16, 82};
    const double c[2][3] = {{0.02, 40, 0.5}, {0.5, 3, 0.1}};
    const double pdk[2][3] = {{0.01, 20, 1.0}, {0.1, 2, 0.05}};
    const int klOp[2][3] = {{1, 2, 3}, {2, 1, 2}};
    for (int j = 0; j < 2; ++j) {
        for (int m = 0; m < MediaCount; ++m) {
            ar.Cij[m][0][j] = c[j][m];
            ar.PDK[m][j] = pdk[j][m];
            ar.KlOp[m][j] = klOp[j][m];
        }
    }
    ar.MObr[0] = 120;
    ar.MIsp[0] = 20;
    ar.MNak[0] = 500;
    ar.TK[0] = 2000;
    ar.TN[0] = 1990;
    ar.MestoR[0] = "Полигон 1";
    ar.ChMR[0][0] = 1;
    ar.ChMR[0][1] = 1;
    return ar;
}

DbArrays otherDatabase() {
    DbArrays ar = sized(3, 2, 2);
    ar.ChNum = {48, 26, 29};
    for (int m = 0; m < MediaCount; ++m) {
        for (int j = 0; j < 3; ++j) {
            ar.PDK[m][j] = 1.0 + j;
            ar.KlOp[m][j] = 1 + j;
            for (int v = 0; v < 2; ++v) ar.Cij[m][v][j] = 0.5 * (v + 1) + j + m;
        }
    }
    ar.MestoR[0] = "Отвал";
    ar.MestoR[1] = "Шламонакопитель";
    for (int k = 0; k < 2; ++k) {
        ar.MObr[k] = 100.0 * (k + 1);
        ar.MIsp[k] = 10;
        ar.MNak[k] = 1000;
        ar.TK[k] = 2010;
        ar.TN[k] = 2000;
    }
    ar.ChMR[0] = {};
    ar.ChMR[0][1] = 1;
    ar.ChMR[1][0] = 1;
    ar.ChMR[1][2] = 1;
    return ar;
}

DbArrays zeroPdkDatabase() {
    DbArrays ar = workedExample();
    ar.PDK[1][1] = 0.0;
    return ar;
}

void writeDatabaseFile(const QString& path, const DbArrays& ar) {
    const Status written = writeDatabase(ar, path.toStdString());
    QVERIFY2(written.ok(), written.ok() ? "" : written.error().message.c_str());
}

DbArrays readDatabaseFile(const QString& path) {
    Result<DbArrays> read = readDatabase(path.toStdString());
    if (!read) {
        QTest::qFail(read.error().message.c_str(), __FILE__, __LINE__);
        return {};
    }
    return *read;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QStringList workedExampleReportLines() {
    const QString heads =
        QStringLiteral("  Для подземных вод:    Для почвы:         Для атмосферного воздуха:");
    return {
        QString(),
        QStringLiteral("  РАСЧЕТ ДОПУСТИМОГО ОБЪЕМА РАЗМЕЩЕНИЯ ОТХОДОВ ПРОИЗВОДСТВА"),
        QString(),
        QStringLiteral("  Отходы промышленных предприятий на данной территории содержат следующие "
                       "химические элементы:"),
        QString(),
        QStringLiteral("     1) S  - Сера"),
        QStringLiteral("     2) Pb - Свинец"),
        QString(),
        QStringLiteral("  Результаты вычислений представлены ниже."),
        QString(),
        QStringLiteral(
            "  1. Уровень загрязнения химическими элементами компонентов окружающей среды "
            "(подземных вод, почвы, атмосферного воздуха)."),
        QString(),
        heads,
        QStringLiteral("     S)    2.000000      S)    2.000000   S)    0.500000"),
        QStringLiteral("    Pb)    5.000000       Pb)    1.500000    Pb)    2.000000"),
        QString(),
        QStringLiteral("  2. Превышение уровня загрязнения загрязняющего вещества над ПДК того-же "
                       "вещества."),
        QString(),
        heads,
        QStringLiteral("     S)    1.000000      S)    1.000000   S)   -0.500000"),
        QStringLiteral("    Pb)    4.000000       Pb)    0.500000    Pb)    1.000000"),
        QString(),
        QStringLiteral("  3. Суммарный уровень загрязнения компонентов окружающей среды с учетом "
                       "коэффициентов изоэффективности."),
        QString(),
        QStringLiteral("    1) Для подземных вод       :   4.000000;"),
        QStringLiteral("    2) Для почв                :   2.000000;"),
        QStringLiteral("    3) Для атмосферного воздуха:   1.350000."),
        QString(),
        QStringLiteral("  4. Понижающие коэффициенты, учитывающие:"),
        QString(),
        QStringLiteral("    1) миграцию загрязняющих веществ в подземные воды :   0.500000;"),
        QStringLiteral("    2) степень  переноса   загрязняющих  веществ  из"),
        QStringLiteral("       заскладированных отходов производства на почву :   0.707107;"),
        QStringLiteral("    3) степень    золового    рассеяния   загрязняющих"),
        QStringLiteral("       веществ в атмосфере  путем  выноса  отходов из"),
        QStringLiteral("       накопителя в виде пыли                         :   0.860663."),
        QString(),
        QStringLiteral("  5. Годовая масса накопленного отхода, Мхр =  50.000000 т."),
        QString(),
        QStringLiteral("  6. Годовой текущий объем отходов, направленных на складирование, Мскл = "
                       "100.000000 т."),
        QString(),
        QStringLiteral("  7. Общий объем годовых отходов производства, Мобщ = 150.000000 т."),
        QString(),
        QStringLiteral("  8. Допустимый объем размещения отходов производства, Мразм = 155.082731 "
                       "т/год."),
        QString(),
        QStringLiteral("  ОЦЕНКА ВЛИЯНИЯ ОТХОДОВ ПРОИЗВОДСТВА НА ОКРУЖАЮЩУЮ СРЕДУ."),
        QString(),
        QStringLiteral("   Общий объем годовых отходов производства не превашает допустимый объем "
                       "размещения отходов производства."),
        QString(),
        QStringLiteral("  ЭКОЛОГИЧЕСКОЕ СОСТОЯНИЕ ОКРУЖАЮЩЕЙ СРЕДЫ"),
        QString(),
        QStringLiteral("  По превышению ПДК, раз"),
        QStringLiteral("   Для водных ресурсов"),
        QStringLiteral("    - для загрязняющих вешеств 1-2 класса опасности:"),
        QStringLiteral("      S)    2.000000 - Опасное"),
        QStringLiteral("       Pb)    5.000000 - Опасное"),
        QString(),
        QStringLiteral("   Для почвы"),
        QStringLiteral("    - для загрязняющих вешеств 1 класса опасности:"),
        QStringLiteral("       Pb)    1.500000 - Опасное"),
        QStringLiteral("    - для загрязняющих вешеств 2 класса опасности:"),
        QStringLiteral("      S)    2.000000 - Опасное"),
        QString(),
        QStringLiteral("   Для атмосферного воздуха"),
        QStringLiteral("    - для загрязняющих вешеств 1-2 класса опасности:"),
        QStringLiteral("       Pb)    2.000000 - Опасное"),
        QStringLiteral("    - для загрязняющих вешеств 3-4 класса опасности:"),
        QStringLiteral("      S)    0.500000 - Допустимое"),
    };
}

QByteArray cp1251Lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        const std::optional<std::string> encoded = encodeCp1251(line.toStdString());
        if (!encoded) {
            QTest::qFail(qPrintable(QStringLiteral("not Windows-1251: ") + line), __FILE__,
                         __LINE__);
            return {};
        }
        bytes += QByteArray::fromStdString(*encoded) + "\r\n";
    }
    return bytes;
}

}  // namespace sorvel2::testing
