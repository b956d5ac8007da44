#include "scoring/print_job.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace velmora::scoring {

namespace {

constexpr int DefaultFlowMargin = 1000;
constexpr double TwipsPerInch = 1440.0;

// Lines of one printed piece: a carriage return ends the line and a line feed right after it is
// skipped; a line feed alone also ends the line.
QStringList pieceLines(QStringView piece) {
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const QChar c = piece[i];
        if (c == u'\r' || c == u'\n') {
            lines << current;
            current.clear();
            if (c == u'\r' && i + 1 < piece.size() && piece[i + 1] == u'\n') ++i;
        } else {
            current += c;
        }
    }
    lines << current;
    return lines;
}

double pieceWidth(QStringView piece, const QFont& font) {
    double widest = 0;
    for (const QString& line : pieceLines(piece))
        widest = std::max(widest, lineWidth(line, font));
    return widest;
}

// Largest n in [low, high] for which fits(n) holds, given that fits is monotone and fits(low).
template <typename Fits> qsizetype largestFitting(qsizetype low, qsizetype high, Fits fits) {
    while (low < high) {
        const qsizetype mid = low + (high - low + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

// Length of the first printed piece of a text that does not fit: up to and including the last
// blank at which the part before fits; a word wider than the width is broken where it stops
// fitting, at least one character.
qsizetype firstPieceLength(const QString& rest, const QFont& font, int width) {
    QList<qsizetype> blanks;
    for (qsizetype i = 0; i < rest.size(); ++i)
        if (rest[i] == u' ') blanks << i + 1;
    auto fits = [&](qsizetype length) {
        return pieceWidth(QStringView(rest).left(length), font) <= width;
    };
    if (!blanks.isEmpty() && fits(blanks.first())) {
        const qsizetype k =
            largestFitting(0, blanks.size() - 1, [&](qsizetype i) { return fits(blanks[i]); });
        return blanks[k];
    }
    return largestFitting(1, rest.size(), fits);
}

} // namespace

QFont printFont(const PrintFont& style) {
    QFont font(style.name.isEmpty() ? QStringLiteral("Arial") : style.name);
    const double points = style.size <= 0 ? 10.0 : style.size;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20.0))));
    font.setBold(style.bold);
    return font;
}

double lineWidth(const QString& line, const QFont& font, double left) {
    const QFontMetricsF metrics(font);
    double x = left;
    const QStringList parts = line.split(u'\t');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) x = (std::floor(x / TabStopTwips) + 1) * TabStopTwips;
        x += metrics.horizontalAdvance(parts[i]);
    }
    return x - left;
}

QStringList flowLines(const QString& text, const QFont& font, int availableWidth) {
    if (text.isEmpty()) return {QString()};
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        if (pieceWidth(rest, font) <= availableWidth) {
            lines << pieceLines(rest);
            break;
        }
        const qsizetype length = firstPieceLength(rest, font, availableWidth);
        lines << pieceLines(QStringView(rest).left(length));
        rest = rest.mid(length);
    }
    return lines;
}

PrintJob::PrintJob(QPrinter& printer) : printer_(&printer) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer)) {
        painter_.reset();
        return;
    }
    const double dpi = printer.resolution();
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    pageWidth_ = static_cast<int>(page.width() * TwipsPerInch / dpi);
    pageHeight_ = static_cast<int>(page.height() * TwipsPerInch / dpi);
    painter_->scale(dpi / TwipsPerInch, dpi / TwipsPerInch);
}

PrintJob::PrintJob(int pageWidth, int pageHeight)
    : measuring_(true), pageWidth_(pageWidth), pageHeight_(pageHeight) {}

PrintJob::~PrintJob() {
    if (painter_ && painter_->isActive()) painter_->end();
}

void PrintJob::PrintText(const QString& text, int left, int rightMargin, const PrintFont& style,
                         int startY) {
    if (left == 0) left = DefaultFlowMargin;
    if (rightMargin == 0) rightMargin = DefaultFlowMargin;
    if (startY != 0) y_ = startY;
    if (y_ < PrintTopLimit) y_ = PrintTopLimit;
    const QFont font = printFont(style);
    const double height = QFontMetricsF(font).lineSpacing();
    for (const QString& line : flowLines(text, font, pageWidth_ - left - rightMargin)) {
        ensureRoomFor(height);
        drawLine(line, left, font);
        y_ += height;
    }
}

void PrintJob::blankLine(const PrintFont& style) {
    PrintText(QString(), PrintLeftMargin, PrintRightMargin, style);
}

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
    return lineWidth(text, font, x);
}

void PrintJob::drawLine(const QString& line, double x, const QFont& font) {
    if (!painter_ || line.isEmpty()) return;
    painter_->setFont(font);
    painter_->setPen(Qt::black);
    const QFontMetricsF metrics(font);
    const double baseline = y_ + metrics.ascent();
    const QStringList parts = line.split(u'\t');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) x = (std::floor(x / TabStopTwips) + 1) * TabStopTwips;
        if (!parts[i].isEmpty()) painter_->drawText(QPointF(x, baseline), parts[i]);
        x += metrics.horizontalAdvance(parts[i]);
    }
}

void PrintJob::ensureRoomFor(double height) {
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
    if (printer_ && painter_) printer_->newPage();
    ++pages_;
    y_ = 0;
}

bool PrintJob::end() {
    if (measuring_) return true;
    if (!painter_) return false;
    return painter_->end();
}

} // namespace velmora::scoring
