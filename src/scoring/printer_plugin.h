#pragma once
// The printing plugin's entry points: QtPrintSupport (and the print system behind it) is loaded
// the first time a print job is started or a printer is looked for, not at start-up.

#include <QString>

class QPagedPaintDevice;

namespace velmora::scoring {

inline constexpr char kDefaultPrinterExistsEntry[] = "velmoraDefaultPrinterExists";
inline constexpr char kOpenPrinterEntry[] = "velmoraOpenPrinter";
inline constexpr char kPrinterResolutionEntry[] = "velmoraPrinterResolution";
inline constexpr char kAbortPrinterEntry[] = "velmoraAbortPrinter";

using DefaultPrinterExists = bool (*)();
// A high-resolution printer: writing the PDF file pdfPath when it is not empty, otherwise the
// default printer; nullptr when there is none. The caller owns it.
using OpenPrinter = QPagedPaintDevice* (*)(const QString* pdfPath);
// Dots per inch of a printer the plugin opened.
using PrinterResolution = int (*)(const QPagedPaintDevice* printer);
// Cancels the job on a printer the plugin opened. A PDF file cannot be cancelled half-written:
// its name is given back in pdfFile, to be removed once the painter has ended.
using AbortPrinter = bool (*)(QPagedPaintDevice* printer, QString* pdfFile);

} // namespace velmora::scoring
