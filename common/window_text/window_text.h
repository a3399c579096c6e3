#pragma once

#include <QFont>
#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

#include "common/number_text.h"

// Text in the core is UTF-8; the windows and documents show it as QString. Both programs draw
// their documents in the DejaVu faces the packages install, so a PDF looks alike everywhere.
namespace window_text {

inline const QString SansFamily = QStringLiteral("DejaVu Sans");
inline const QString MonoFamily = QStringLiteral("DejaVu Sans Mono");

// The UTF-8 text of the core as a QString; the view need not end in a null.
QString toQString(std::string_view utf8);
// A QString as the core's UTF-8 text.
std::string toUtf8(const QString& text);

// Adds the faces in the "fonts" folder beside the program, once an application exists: the
// Windows programs ship the DejaVu faces there, which Windows lacks. Nothing where there is no
// such folder, as on Linux, where the packages install them. The font functions below call it.
void useBundledFonts();
// For the tests: where the platform knows no face but the bundled ones (Qt's offscreen platform
// on Windows), the application's font becomes the one Linux's offscreen platform gives (DejaVu
// Sans, 9 pt), so that windows are laid out alike.
void useBundledFaceWhereNoOtherIs();

// `base` at `pixels` pixels high, bold or not: the windows size their texts in pixels, as the
// forms were laid out.
QFont pixelFont(QFont base, int pixels, bool bold = false);
// The sans face at `pixels` pixels high, rounded to whole pixels and never below one: the texts
// of a figure, which grow with the picture.
QFont figureFont(double pixels, bool bold = false);
// `family` at `points` points, for printed pages whose size is set in points.
QFont pointFont(const QString& family, qreal points, bool bold = false);

// The first extension a file dialog's filter names, without its dot: "Рисунок PNG (*.png)"
// gives "png"; empty when the filter names none. A name typed without an extension gets it.
QString firstSuffixOfFilter(const QString& filter);

// The decimal point of the user's locale, which the documents write their numbers with.
QString regionalDecimalPoint();

// How the documents write numbers for the user: the locale's decimal point and digit groups,
// as the summary's pages do ("1 115,708661" in Russian).
common::NumberForm readerNumberForm();
// The same of any locale; the C locale groups no digits.
common::NumberForm numberFormOf(const QLocale& locale);

}  // namespace window_text
