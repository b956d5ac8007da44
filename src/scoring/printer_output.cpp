#include "scoring/printer_output.h"

#include <QFileInfo>
#include <QHash>
#include <QPrinter>
#include <QPrinterInfo>

namespace velmora::scoring {

namespace {

int gJobsStarted = 0;
QHash<QString, int> gJobsPerPdf; // jobs written so far to each setting value

QString pdfSetting() {
    return qEnvironmentVariable(PrintToPdfVariable);
}

} // namespace

bool PrinterAvailable() {
    if (!pdfSetting().isEmpty()) return true;
    return !QPrinterInfo::defaultPrinter().isNull();
}

QString pdfPathForJob(const QString& base, int jobNumber) {
    if (jobNumber <= 1) return base;
    const QFileInfo info(base);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? base : base.left(base.size() - suffix.size() - 1);
    const QString numbered = stem + u'-' + QString::number(jobNumber);
    return suffix.isEmpty() ? numbered : numbered + u'.' + suffix;
}

std::unique_ptr<QPrinter> openPrinter() {
    const QString pdf = pdfSetting();
    if (!pdf.isEmpty()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        ++gJobsStarted;
        printer->setOutputFileName(pdfPathForJob(pdf, ++gJobsPerPdf[pdf]));
        return printer;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    ++gJobsStarted;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

int printJobsStarted() {
    return gJobsStarted;
}

} // namespace velmora::scoring
