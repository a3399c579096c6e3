#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

// One way to name a document file: its extension says what it is, and nothing is written as
// something its name does not say. Plain C++, for the windows' save dialogs and the
// command-line tools alike.
namespace documents {

enum class DocumentFormat { Pdf, Odt, Xlsx, Text, Csv, Png, Svg };

// The format a file name's extension names (".pdf", ".odt", ".xlsx", ".txt", ".csv", ".png",
// ".svg", in any letter case); nothing for any other extension or none.
std::optional<DocumentFormat> formatForFileName(std::string_view path);

// "pdf", without the dot.
std::string extensionOf(DocumentFormat format);
// "PDF", "ODT", "Excel (.xlsx)", "текст (.txt)", "CSV", "PNG", "SVG": for messages.
std::string formatName(DocumentFormat format);

// The format `path` names when it is one of `offered`; otherwise an error that says what is
// wrong with the name and which extensions this document takes:
// «Файл «сводка.odt»: этот документ не записывается как ODT; укажите .pdf, .xlsx или .csv.»,
// «Файл «отчет.doc»: расширение «.doc» не известно; укажите .pdf, .odt или .xlsx.»
common::Result<DocumentFormat> formatForSaving(std::string_view path,
                                               const std::vector<DocumentFormat>& offered);

// ".pdf, .odt или .xlsx".
std::string extensionList(const std::vector<DocumentFormat>& formats);

}  // namespace documents
