/*
 * Converts text between UTF-8 and Qt's strings, builds fonts sized in pixels or points, and takes
 * number forms from locales. The font builders that name a face themselves first see to it that
 * the bundled faces are registered, while pixelFont only changes the font it is handed.
 */
#include "common/window_text/window_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace window_text {

QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toUtf8(const QString& text) { return text.toStdString(); }

QFont pixelFont(QFont base, int pixels, bool bold) {
    base.setPixelSize(pixels);
    base.setBold(bold);
    return base;
}

void useBundledFonts() {
    static bool added = false;
    // The flag is set only once an application exists, so a call made too early does nothing and a
    // later one still adds the faces.
    if (added || QCoreApplication::instance() == nullptr) return;
    added = true;
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    }
}

void useBundledFaceWhereNoOtherIs() {
    useBundledFonts();
    // The font changes only when its family is unknown and the bundled face was really found;
    // otherwise the application keeps what it has.
    if (!QFontDatabase::families().contains(QGuiApplication::font().family()) &&
        QFontDatabase::families().contains(SansFamily)) {
        QGuiApplication::setFont(QFont(SansFamily, 9));
    }
}

QFont figureFont(double pixels, bool bold) {
    useBundledFonts();
    QFont font(SansFamily);
    font.setStyleHint(QFont::SansSerif);
    // Halves round away from zero, so 12.5 gives 13; 0.3 rounds to 0 and is raised to 1, since Qt
    // refuses a pixel size of zero.
    return pixelFont(font, std::max(1, static_cast<int>(std::lround(pixels))), bold);
}

QFont pointFont(const QString& family, qreal points, bool bold) {
    useBundledFonts();
    QFont font(family);
    font.setPointSizeF(points);
    // Left unset otherwise, so that a painter's or a document's own weight still applies.
    if (bold) font.setBold(true);
    return font;
}

QString firstSuffixOfFilter(const QString& filter) {
    // A word character must follow the dot, so "*.*" is passed over: "(*.*);;(*.png)" gives "png",
    // and "*.tar.gz" gives "tar".
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString regionalDecimalPoint() { return QLocale::system().decimalPoint(); }

// A default QLocale follows QLocale::setDefault, while regionalDecimalPoint asks the system, so
// the two can differ.
common::NumberForm readerNumberForm() { return numberFormOf(QLocale()); }

common::NumberForm numberFormOf(const QLocale& locale) {
    // The C locale groups no digits, whatever its separator says.
    const bool grouped =
        locale.language() != QLocale::C && !(locale.numberOptions() & QLocale::OmitGroupSeparator);
    return {toUtf8(locale.decimalPoint()), grouped ? toUtf8(locale.groupSeparator()) : ""};
}

}  // namespace window_text
