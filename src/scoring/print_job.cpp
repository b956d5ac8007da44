/*
 * Implements the twip-based print job. printFont sizes a font in twips, and lineWidth and
 * flowLines measure and wrap text at tab stops. PrintJob keeps a vertical position y_ that
 * PrintText, printAt, lineFeed and printEquation move down, each calling ensureRoomFor before it
 * draws. The constructor scales the painter once from twips to printer pixels, so every drawing
 * coordinate is in twips. The measuring constructor has no painter, so nothing is drawn while the
 * position and page count still move, which lets a caller learn a block's height.
 */
#include "scoring/print_job.h"

#include "delivery/text_flow.h"
#include "render/equation.h"
#include "scoring/printer_output.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velmora::scoring {

namespace {

// Used by PrintText in place of a left or right margin passed as 0.
constexpr int DefaultFlowMargin = 1000;
constexpr double TwipsPerInch = 1440.0;

} // namespace

QFont printFont(const PrintFont& style) {
    QFont font(style.name.isEmpty() ? QStringLiteral("Arial") : style.name);
    const double points = style.size <= 0 ? 10.0 : style.size;
    // The size is set in pixels because the painter's scale makes one pixel a twip: a size of 0
    // becomes 10 points, which is 200 twips; max keeps tiny sizes at least one unit.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20.0))));
    font.setBold(style.bold);
    return font;
}

double lineWidth(const QString& line, const QFont& font, double left) {
    const QFontMetricsF metrics(font);
    double x = left;
    const QStringList parts = line.split(u'\t');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Tab stops are counted from 0, not from left: with left 400 and a first part 600 wide, x
        // is 1000, the tab moves it to 1440, and the width so far is 1040.
        if (i > 0) x = (std::floor(x / TabStopTwips) + 1) * TabStopTwips;
        x += metrics.horizontalAdvance(parts[i]);
    }
    return x - left;
}

QStringList flowLines(const QString& text, const QFont& font, int availableWidth) {
    // Empty text still yields one empty line, so PrintText advances one line height for it;
    // blankLine depends on this.
    if (text.isEmpty()) return {QString()};
    return delivery::flowText(text, availableWidth, [&font](QStringView line) {
        // Wrapping widths use left 0, so tab stops are counted from the start of the line.
        return lineWidth(line.toString(), font);
    });
}

PrintJob::PrintJob(QPagedPaintDevice& printer) : printer_(&printer) {
    painter_ = std::make_unique<QPainter>();
    // A painter that cannot begin is dropped, so isActive returns false and startJob treats the
    // job as having no printer.
    if (!painter_->begin(&printer)) {
        painter_.reset();
        return;
    }
    const int resolution = printerResolution(printer);
    const double dpi = resolution;
    const QRect page = printer.pageLayout().paintRectPixels(resolution);
    // The printable rectangle is converted to twips: 4800 pixels at 600 dpi give 4800 * 1440 / 600
    // = 11520.
    pageWidth_ = static_cast<int>(page.width() * TwipsPerInch / dpi);
    pageHeight_ = static_cast<int>(page.height() * TwipsPerInch / dpi);
    painter_->scale(dpi / TwipsPerInch, dpi / TwipsPerInch);
}

// There is no painter, so isActive is true only through measuring_ and end always succeeds.
PrintJob::PrintJob(int pageWidth, int pageHeight)
    : measuring_(true), pageWidth_(pageWidth), pageHeight_(pageHeight) {}

PrintJob::~PrintJob() {
    if (painter_ && painter_->isActive()) painter_->end();
}

void PrintJob::PrintText(const QString& text, int left, int rightMargin, const PrintFont& style,
                         int startY) {
    if (left == 0) left = DefaultFlowMargin;
    if (rightMargin == 0) rightMargin = DefaultFlowMargin;
    // A nonzero startY moves the position first. Then any position above PrintTopLimit, including
    // 0 after newPage, is pulled down to 500.
    if (startY != 0) y_ = startY;
    if (y_ < PrintTopLimit) y_ = PrintTopLimit;
    const QFont font = printFont(style);
    const double height = QFontMetricsF(font).lineSpacing();
    for (const QString& line : flowLines(text, font, pageWidth_ - left - rightMargin)) {
        // Room is checked for each wrapped line, so a long text can continue onto the next page at
        // PrintTopLimit.
        ensureRoomFor(height);
        drawLine(line, left, font);
        y_ += height;
    }
}

void PrintJob::blankLine(const PrintFont& style) {
    PrintText(QString(), PrintLeftMargin, PrintRightMargin, style);
}

// Unlike PrintText, this does not pull the position down to PrintTopLimit.
void PrintJob::lineFeed(const PrintFont& style) {
    const double height = QFontMetricsF(printFont(style)).lineSpacing();
    ensureRoomFor(height);
    y_ += height;
}

double PrintJob::printAt(const QString& text, double x, const PrintFont& style) {
    const QFont font = printFont(style);
    if (y_ < PrintTopLimit) y_ = PrintTopLimit;
    ensureRoomFor(QFontMetricsF(font).lineSpacing());
    drawLine(text, x, font);
    // The position stays on this line, and the width is measured from x, so tab jumps count from
    // the absolute position.
    return lineWidth(text, font, x);
}

void PrintJob::printEquation(const QString& markup, double x, const PrintFont& style) {
    if (y_ < PrintTopLimit) y_ = PrintTopLimit;
    render::EquationSurface surface;
    surface.font = printFont(style);
    surface.unitsPerPoint = 20; // fonts are sized in twips
    surface.width = pageWidth_;
    surface.height = pageHeight_;
    render::EquationRecord record;
    record.text = markup;
    // The first pass has no painter and only fills record.bottom, so the equation's height is
    // known before any page break.
    render::DrawEquation(surface, record, x, y_, false);
    ensureRoomFor(std::max(0.0, record.bottom - y_));
    surface.painter = painter_.get();
    // If ensureRoomFor broke the page, y_ is now PrintTopLimit and the equation is drawn there.
    // The draw flag is false on a measuring job.
    render::DrawEquation(surface, record, x, y_, painter_ != nullptr);
    // max keeps the position from moving up when the equation ends above the current line.
    y_ = std::max(y_, record.bottom);
}

void PrintJob::drawLine(const QString& line, double x, const QFont& font) {
    // An empty line draws nothing, but callers still advance by its height.
    if (!painter_ || line.isEmpty()) return;
    painter_->setFont(font);
    painter_->setPen(Qt::black);
    const QFontMetricsF metrics(font);
    // y_ is the top of the line, so the baseline sits one ascent below it.
    const double baseline = y_ + metrics.ascent();
    const QStringList parts = line.split(u'\t');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) x = (std::floor(x / TabStopTwips) + 1) * TabStopTwips;
        if (!parts[i].isEmpty()) painter_->drawText(QPointF(x, baseline), parts[i]);
        x += metrics.horizontalAdvance(parts[i]);
    }
}

void PrintJob::ensureRoomFor(double height) {
    // The y_ > PrintTopLimit test lets a block taller than the page print at the top of a page
    // instead of breaking again and again.
    if (y_ + height > pageHeight_ && y_ > PrintTopLimit) {
        newPage();
        y_ = PrintTopLimit;
    }
}

void PrintJob::fillRect(double x, double y, double width, double height, const QColor& colour) {
    if (painter_) painter_->fillRect(QRectF(x, y, width, height), colour);
}

void PrintJob::frameRect(double x, double y, double width, double height) {
    if (!painter_) return;
    painter_->setPen(QPen(Qt::black, 15));
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(QRectF(x, y, width, height));
}

void PrintJob::newPage() {
    // A measuring job only counts the page. The position resets to 0, and the printing calls raise
    // it to PrintTopLimit.
    if (printer_ && painter_) printer_->newPage();
    ++pages_;
    y_ = 0;
}

bool PrintJob::end() {
    // Measuring jobs have no document to end.
    if (measuring_) return true;
    if (!painter_) return false;
    return painter_->end();
}

} // namespace velmora::scoring
