#pragma once
// The summary text of the score report: the score header, the score by category and the
// study-aid listing of the questions not answered correctly. Lines end in CR LF.

#include "scoring/report_data.h"

#include <QString>
#include <functional>

namespace velmora::scoring {

// Shows the progress texts while the summary is built ("Gathering Report Data ...").
using ReportProgress = std::function<void(const QString&)>;

// The summary as the report shows it; a custom text of a script replaces it entirely.
QString buildSummary(const ReportData& data, const ReportProgress& progress = {});

// The parts, for the printed reports and for tests.
QString summaryHeader(const ReportData& data);
QString categoryLine(const CategoryStat& stat);
QString studyAidEntry(const ReportQuestion& question);

} // namespace velmora::scoring
