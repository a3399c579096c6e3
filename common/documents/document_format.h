#pragma once

#include <string_view>
#include <vector>

#include "common/file_format.h"
#include "common/result.h"

// A document file's format is what its name's extension says (common/file_format.h); these
// are the checks a save dialog makes with it.
namespace documents {

using DocumentFormat = common::FileFormat;

// The format `path` names when it is one of `offered`; otherwise an error that says what is
// wrong with the name and which extensions this document takes:
// «Файл «сводка.odt»: этот документ не записывается как ODT; укажите .pdf, .xlsx или .csv.»,
// «Файл «отчет.doc»: расширение «.doc» не известно; укажите .pdf, .odt или .xlsx.»
common::Result<DocumentFormat> formatForSaving(std::string_view path,
                                               const std::vector<DocumentFormat>& offered);

// ".pdf, .odt или .xlsx".
std::string extensionList(const std::vector<DocumentFormat>& formats);

}  // namespace documents
