/*
 * Keeps one script print job that opens lazily on the first print or newPage and stays open across
 * calls until endDoc sends it or killDoc drops it. The X print position lives here. The Y position
 * is held in pendingY_ while no job is open and handed to the job when it starts. The page queries
 * answer with fixed sizes and page 1 when no job is open.
 */
#include "scoring/script_printer.h"

#include "platform/printer_messages.h"
#include "scoring/printer_output.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QRegularExpression>

namespace velmora::scoring {

ScriptPrinter::ScriptPrinter() = default;

ScriptPrinter::~ScriptPrinter() = default;

// An existing job is reused. A printer that cannot start an active job is released again. The
// no-printer message is shown only once until a job starts: success clears told_. A pending Y is
// applied only when it is above zero.
bool ScriptPrinter::ensureJob() {
    if (job_) return true;
    if (PrinterAvailable()) printer_ = openPrinter();
    if (printer_) job_ = std::make_unique<PrintJob>(*printer_);
    if (job_ && job_->isActive()) {
        told_ = false;
        if (pendingY_ > 0) job_->setCurrentY(pendingY_);
        pendingY_ = 0;
        return true;
    }
    job_.reset();
    printer_.reset();
    if (!told_) reportNoPrinter();
    told_ = true;
    return false;
}

void ScriptPrinter::printLine(const QString& line) {
    x_ += job_->printAt(line, x_, font);
}

// Lines split on CRLF, CR or LF. Each line after the first begins with a line feed back at the
// left margin, while the first continues at the current X.
bool ScriptPrinter::print(const QString& text, bool lineBreak) {
    if (!ensureJob()) return false;
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(kLineBreak);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            job_->lineFeed(font);
            x_ = PrintLeftMargin;
        }
        printLine(lines[i]);
    }
    if (lineBreak) {
        job_->lineFeed(font);
        x_ = PrintLeftMargin;
    }
    return true;
}

bool ScriptPrinter::newPage() {
    if (!ensureJob()) return false;
    job_->newPage();
    x_ = PrintLeftMargin;
    return true;
}

bool ScriptPrinter::endDoc() {
    if (!job_) return false;
    const bool ok = job_->end();
    job_.reset();
    printer_.reset();
    x_ = PrintLeftMargin;
    return ok;
}

// abortPrinter may report a file it was writing. That file is removed only after the job has
// ended.
void ScriptPrinter::killDoc() {
    if (!job_) return;
    QString pdfFile;
    abortPrinter(*printer_, &pdfFile);
    job_->end();
    job_.reset();
    if (!pdfFile.isEmpty()) QFile::remove(pdfFile);
    printer_.reset();
    x_ = PrintLeftMargin;
}

double ScriptPrinter::currentY() const {
    return job_ ? job_->currentY() : pendingY_;
}

void ScriptPrinter::setCurrentY(double y) {
    if (y < 0) y = 0;
    if (job_)
        job_->setCurrentY(y);
    else
        pendingY_ = y;
}

int ScriptPrinter::pageWidth() const {
    return job_ ? job_->pageWidth() : 12240;
}

int ScriptPrinter::pageHeight() const {
    return job_ ? job_->pageHeight() : 15840;
}

int ScriptPrinter::page() const {
    return job_ ? job_->pageCount() : 1;
}

ScriptPrinter& scriptPrinter() {
    // Never destroyed: an open job must not end after the application is gone.
    static auto* printer = new ScriptPrinter;
    return *printer;
}

} // namespace velmora::scoring
