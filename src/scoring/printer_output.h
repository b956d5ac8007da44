#pragma once
// Where print jobs go. Normally the default printer of the system (CUPS), through the printing
// plugin (QtPrintSupport is loaded when the first printer is looked for). When the environment
// variable VELMORA_PRINT_TO_PDF names a file (for example /tmp/out.pdf), every print job is
// written as a PDF file instead: the first job of the run to that name, the n-th job of the run
// to the name with "-n" before the extension (/tmp/out.pdf, /tmp/out-2.pdf, /tmp/out-3.pdf ...).
// Files of an earlier run are overwritten. A printer is then always available.

#include <QString>
#include <memory>

class QPagedPaintDevice;

namespace velmora::scoring {

inline constexpr char PrintToPdfVariable[] = "VELMORA_PRINT_TO_PDF";

// PrinterAvailable: true when a print job can be started (the default printer exists or the PDF
// setting is on).
bool PrinterAvailable();

// The PDF file of job number (1-based) for the setting value base.
QString pdfPathForJob(const QString& base, int jobNumber);

// A printer for the next job, set up for the default printer or the next PDF file; nullptr when
// there is no printer (or the printing plugin cannot be loaded).
std::unique_ptr<QPagedPaintDevice> openPrinter();
// Dots per inch of a printer openPrinter gave.
int printerResolution(const QPagedPaintDevice& printer);
// Cancels the job on a printer openPrinter gave, before its painter ends. Gives back the name of
// a PDF file the job was writing, which the caller removes after the painter has ended.
bool abortPrinter(QPagedPaintDevice& printer, QString* pdfFile);

// Number of jobs started in this run (for tests).
int printJobsStarted();

} // namespace velmora::scoring
