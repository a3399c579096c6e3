#pragma once

#include <QDateTime>

#include "common/documents/document_model.h"
#include "sorvel/core/calculation_record.h"

class QWidget;

namespace prompts {
class UserPrompts;
}

namespace sorvel {

class DialogPlaces;

// The report of the windows' calculations as they are now, made at `madeAt`.
documents::Document reportFor(const CalculationRecord& record, const QDateTime& madeAt);

// Asks for a PDF or ODT file (and before replacing one), writes the report there, tells of a
// fault. The dialog opens in the reports' folder of `places`.
void saveReport(prompts::UserPrompts& prompts, DialogPlaces& places,
                const documents::Document& report);

// "Отчёт...": the report in a print preview, with its print button and a button that saves it.
void showReport(prompts::UserPrompts& prompts, DialogPlaces& places,
                const CalculationRecord& record);

}  // namespace sorvel
