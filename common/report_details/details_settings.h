#pragma once

#include <QString>

#include "common/report_details.h"

class QSettings;

// The report's details as both programs keep them in their settings file, in the section
// [ReportDetails]: Organization, Object, Address, AuthorPosition, Author, CheckerPosition,
// Checker, ApproverPosition, Approver, Method.
namespace report_details {

inline constexpr int FieldLimit = static_cast<int>(common::MaxDetailCharacters);
inline constexpr int MethodLimit = static_cast<int>(common::MaxMethodCharacters);

// The details the settings hold, each as the dialog would keep it; empty where they have none.
common::ReportDetails readReportDetails(QSettings& settings);
// Writes every field, empty ones too, so that a cleared field stays cleared.
void writeReportDetails(QSettings& settings, const common::ReportDetails& details);

// A one-line field as the documents keep it: line breaks and other control characters made
// spaces, blanks at the ends dropped, at most `limit` characters.
QString detailLine(const QString& text, int limit);
// The method's text: its lines kept, each cleaned as detailLine, blank lines at the ends
// dropped, at most `limit` characters in all.
QString detailLines(const QString& text, int limit);

}  // namespace report_details
