/*
 * Finds print targets through the printing plugin's entry points, which are looked up by name on
 * each call, and turns the PDF environment setting into one file name per job. openPrinter counts
 * every job it opens. For each setting value it also counts the PDF jobs, so the next job to the
 * same value gets the next number. These counters last only for the run.
 */
#include "scoring/printer_output.h"

#include "platform/plugins.h"
#include "scoring/printer_plugin.h"

#include <QFileInfo>
#include <QHash>
#include <QPagedPaintDevice>

namespace velmora::scoring {

namespace {

int gJobsStarted = 0;
// Keyed by the setting value itself, so changing the variable during the run starts a fresh count
// for the new name.
QHash<QString, int> gJobsPerPdf; // jobs written so far to each setting value

QString pdfSetting() {
    return qEnvironmentVariable(PrintToPdfVariable);
}

template <typename Entry> Entry printing(const char* entry) {
    return reinterpret_cast<Entry>(
        pluginEntry(QStringLiteral(VELMORA_PRINTING_PLUGIN_NAME), entry));
}

} // namespace

bool PrinterAvailable() {
    // A non-empty PDF setting counts as a printer even if the plugin cannot be loaded; otherwise a
    // missing entry point gives false.
    if (!pdfSetting().isEmpty()) return true;
    const auto exists = printing<DefaultPrinterExists>(kDefaultPrinterExistsEntry);
    return exists && exists();
}

QString pdfPathForJob(const QString& base, int jobNumber) {
    if (jobNumber <= 1) return base;
    const QFileInfo info(base);
    const QString suffix = info.suffix();
    // Without a suffix the whole name is the stem, so "/tmp/out" with job 2 gives "/tmp/out-2" and
    // no trailing dot.
    const QString stem = suffix.isEmpty() ? base : base.left(base.size() - suffix.size() - 1);
    const QString numbered = stem + u'-' + QString::number(jobNumber);
    return suffix.isEmpty() ? numbered : numbered + u'.' + suffix;
}

std::unique_ptr<QPagedPaintDevice> openPrinter() {
    const auto open = printing<OpenPrinter>(kOpenPrinterEntry);
    if (!open) return nullptr;
    const QString pdf = pdfSetting();
    // The file number is the count of jobs already opened for this value plus one; the counters
    // only rise after the plugin returned a printer, so a failed open does not skip a number.
    const QString file = pdf.isEmpty() ? QString() : pdfPathForJob(pdf, gJobsPerPdf[pdf] + 1);
    std::unique_ptr<QPagedPaintDevice> printer(open(&file));
    if (!printer) return nullptr;
    ++gJobsStarted;
    if (!pdf.isEmpty()) ++gJobsPerPdf[pdf];
    return printer;
}

int printerResolution(const QPagedPaintDevice& printer) {
    const auto resolution = printing<PrinterResolution>(kPrinterResolutionEntry);
    // Falls back to the device's logical horizontal DPI when the plugin entry is not found.
    return resolution ? resolution(&printer) : printer.logicalDpiX();
}

bool abortPrinter(QPagedPaintDevice& printer, QString* pdfFile) {
    const auto abort = printing<AbortPrinter>(kAbortPrinterEntry);
    return abort && abort(&printer, pdfFile);
}

int printJobsStarted() {
    return gJobsStarted;
}

} // namespace velmora::scoring
