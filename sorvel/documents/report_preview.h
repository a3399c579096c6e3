#pragma once

#include <QDateTime>
#include <memory>

#include "report_data.h"

class QTextDocument;
class QWidget;

namespace sorvel {

class UserPrompts;

// The report of the windows' state as it is now, made at `madeAt`; its figure shows the
// corrected outline only when the report prints the corrected distances.
std::unique_ptr<QTextDocument> reportFor(const CalculationState& state, const QDateTime& madeAt);

// Asks for a PDF file (and before replacing one), writes the report there, tells of a fault.
void saveReportPdf(QWidget* parent, UserPrompts& prompts, QTextDocument& report);

// "Отчёт...": the report in a print preview, with its print button and a button for a PDF.
void showReport(QWidget* parent, UserPrompts& prompts, const CalculationState& state);

}  // namespace sorvel
