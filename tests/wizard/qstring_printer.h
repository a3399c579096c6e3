#pragma once

#include <QString>
#include <ostream>

// Readable failure messages for Qt texts (GoogleTest finds this by the argument's namespace).
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
