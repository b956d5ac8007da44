// The printing plugin: the only code of the client that uses QtPrintSupport.

#include "scoring/printer_plugin.h"

#include <QPrinter>
#include <QPrinterInfo>

extern "C" Q_DECL_EXPORT bool velmoraDefaultPrinterExists() {
    return !QPrinterInfo::defaultPrinter().isNull();
}

extern "C" Q_DECL_EXPORT QPagedPaintDevice* velmoraOpenPrinter(const QString* pdfPath) {
    // A non-empty path creates a PDF writer without looking up the default printer, which is why
    // the PDF setting works with no printer installed.
    if (!pdfPath->isEmpty()) {
        auto* printer = new QPrinter(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(*pdfPath);
        return printer;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    return new QPrinter(info, QPrinter::HighResolution);
}

extern "C" Q_DECL_EXPORT int velmoraPrinterResolution(const QPagedPaintDevice* printer) {
    // The static_cast requires every device passed here to come from velmoraOpenPrinter, which
    // only creates QPrinter objects.
    return static_cast<const QPrinter*>(printer)->resolution();
}

extern "C" Q_DECL_EXPORT bool velmoraAbortPrinter(QPagedPaintDevice* device, QString* pdfFile) {
    auto* printer = static_cast<QPrinter*>(device);
    // PDF output reports success without calling abort and hands back the file name instead; other
    // jobs return whatever QPrinter::abort returns.
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        *pdfFile = printer->outputFileName();
        return true;
    }
    return printer->abort();
}
