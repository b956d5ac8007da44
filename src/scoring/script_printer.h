#pragma once
// The print job scripts write into, piece by piece: QSCommand.SendToPrinter and
// PrintStringAndStop and the Printer object print at the print position without ending the job;
// Printer.EndDoc sends the pages (so does the end of the client, so nothing printed is lost);
// Printer.KillDoc drops them. The job starts with the first text printed.

#include "scoring/print_job.h"

#include <QString>
#include <memory>

class QPagedPaintDevice;

namespace velmora::scoring {

class ScriptPrinter {
public:
    ScriptPrinter();
    ~ScriptPrinter();
    ScriptPrinter(const ScriptPrinter&) = delete;
    ScriptPrinter& operator=(const ScriptPrinter&) = delete;

    // Text at the print position; lines of a text with line breaks go below one another. With
    // lineBreak the position moves to the start of the next line, otherwise it stays after the
    // text. False (with "No Printer Found." once until a job starts) when there is no printer.
    bool print(const QString& text, bool lineBreak);
    // A new page of the open job (the job starts when none is open).
    bool newPage();
    // Ends the open job: its pages go to the printer. False when none is open or the printer
    // failed.
    bool endDoc();
    // Drops the open job unprinted.
    void killDoc();
    bool isOpen() const { return job_ != nullptr; }

    // The font of the next text; the print position in twips from the page's top left corner.
    PrintFont font{QStringLiteral("Arial"), 10, false};
    double currentX() const { return x_; }
    void setCurrentX(double x) { x_ = x < 0 ? 0 : x; }
    double currentY() const;
    void setCurrentY(double y);
    // The printable page in twips (of the open job, else of a letter page without margins).
    int pageWidth() const;
    int pageHeight() const;
    int page() const;

private:
    bool ensureJob();
    void printLine(const QString& line);

    std::unique_ptr<QPagedPaintDevice> printer_;
    std::unique_ptr<PrintJob> job_;
    double x_ = PrintLeftMargin;
    double pendingY_ = 0; // CurrentY set while no job is open
    bool told_ = false;
};

// The client's one script print job.
ScriptPrinter& scriptPrinter();

} // namespace velmora::scoring
