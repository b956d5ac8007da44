// DrawEquation: one pass over the words of the markup.
#include "render/equation.h"

#include "render/equation_words.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace velmora::render {

namespace {

using detail::Keyword;

constexpr double kSymbolLimit = 14; // points: larger symbols are drawn at this size
// A 12-point line gets 8-point scripts, and setPoints keeps the result at 1 point or more.
constexpr double kScriptShrink = 4;  // points smaller for "sub" and "super"

bool isOver(const QString& word) {
    return word.compare(QLatin1String("over"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("over-noline"), Qt::CaseInsensitive) == 0;
}

// Makes one pass over the space-separated words, keeping the current position in the surface and
// the covered rectangle in the record. Style and size switches change saved_. Each handler that
// ends with restore copies saved_ back into the surface font, so a switch applies to every later
// word.
class EquationRenderer {
public:
    EquationRenderer(EquationSurface& surface, EquationRecord& record, bool draw)
        : s_(surface), r_(record), draw_(draw && surface.painter), saved_(surface.font) {}

    void run(double x, double y);

private:
    void word(int k);
    void symbol(QChar symbol, bool spaceFirst);
    void keyword(Keyword keyword, const QString& word);
    void script(int k, bool below);
    void fraction(int k);
    // Puts text at the current position (its top raised by rise), grows the covered rectangle
    // and advances the position.
    void put(const QString& text, const QFont& font, double lower = 0);
    void restore() { s_.font = saved_; }
    QFontMetricsF metrics(const QFont& font) const {
        // Metrics come from the explicit device, else the painter's device, else the default
        // screen metrics.
        QPaintDevice* device = s_.device ? s_.device : (s_.painter ? s_.painter->device() : nullptr);
        return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    }
    double zeroHeight() const { return metrics(s_.font).height(); }
    double points(const QFont& font) const {
        return s_.unitsPerPoint > 0 ? font.pixelSize() / s_.unitsPerPoint : font.pointSizeF();
    }
    void setPoints(QFont& font, double size) const {
        // Sizes are clamped to 1..1000 points and rounded to whole pixels on pixel-sized surfaces:
        // 14 points at 20 units per point gives 280.
        size = std::clamp(size, 1.0, 1000.0);
        if (s_.unitsPerPoint > 0)
            font.setPixelSize(static_cast<int>(std::lround(size * s_.unitsPerPoint)));
        else
            font.setPointSizeF(size);
    }
    QFont sized(double size) const {
        QFont font = s_.font;
        setPoints(font, size);
        return font;
    }
    // A symbol word drawn in the Symbol font, any other word as it is.
    QString glyphs(const QString& word) const {
        const QChar symbol = equationSymbol(word);
        return symbol.isNull() ? word : QString(symbol);
    }
    void grow(double x, double y, double width, double height);

    EquationSurface& s_;
    EquationRecord& r_;
    bool draw_;
    QFont saved_;
    QStringList words_;
    // Index 0 is always the empty word before the leading space, so rendering starts at 1 and k !=
    // 1 means the word is not the first.
    int next_ = 1; // the next word to render
};

void EquationRenderer::run(double x, double y) {
    s_.currentX = x;
    s_.currentY = y;
    r_.startX = x;
    // Left and top start at the surface size (or the largest double) and right and bottom at 0, so
    // the first grow sets all four.
    r_.left = s_.width > 0 ? s_.width : std::numeric_limits<double>::max();
    r_.top = s_.height > 0 ? s_.height : std::numeric_limits<double>::max();
    r_.right = r_.bottom = 0;
    static const QRegularExpression spaces(QStringLiteral(" +"));
    // The text is trimmed, its space runs are collapsed and one space is put in front: "a  b"
    // becomes " a b", which splits into "", "a" and "b".
    const QString prepared = QLatin1Char(' ') + r_.text.trimmed().replace(spaces, QStringLiteral(" "));
    words_ = prepared.split(QLatin1Char(' '));
    for (next_ = 1; next_ < words_.size();) {
        // next_ moves on before the handler runs, and the handler may move it again to consume the
        // word after sub, super or over.
        const int k = next_++;
        if (k + 1 < words_.size() && isOver(words_[k + 1])) continue; // drawn as the numerator
        // Brings the position back to the start column after a line break (which sets x to 0) or
        // after a nospace that moved left of it.
        if (s_.currentX < r_.startX) s_.currentX = r_.startX;
        word(k);
    }
    if (r_.right < r_.left) r_.right = r_.left = x;
    if (r_.bottom < r_.top) r_.bottom = r_.top = y;
    // Example: starting at x 10 and covering 10 to 50, the offset is 10 - 30 = -20.
    r_.centreOffsetX = x - (r_.left + r_.right) / 2;
    r_.centreOffsetY = y - (r_.top + r_.bottom) / 2;
}

void EquationRenderer::word(int k) {
    const QString& w = words_[k];
    const QString lower = w.toLower();
    if (const QChar glyph = equationSymbol(w); !glyph.isNull()) {
        symbol(glyph, k != 1);
    } else if (const Keyword kw = detail::equationKeyword(w); kw != Keyword::None) {
        keyword(kw, w);
    } else if (lower == QLatin1String("sub") || lower == QLatin1String("super") ||
               lower == QLatin1String("sup")) {
        script(k, lower == QLatin1String("sub"));
    } else if (isOver(w)) {
        fraction(k);
    } else {
        if (k != 1) put(QStringLiteral(" "), s_.font);
        put(w, s_.font);
    }
}

void EquationRenderer::symbol(QChar symbol, bool spaceFirst) {
    if (spaceFirst) put(QStringLiteral(" "), s_.font);
    // In larger fonts the symbol is drawn at 14 points and lowered by the difference in line
    // heights, so its bottom stays on the line: heights 30 and 20 lower it by 10.
    if (points(s_.font) > kSymbolLimit) {
        const QFont small = sized(kSymbolLimit);
        const double lower = metrics(s_.font).height() - metrics(small).height();
        put(QString(symbol), small, lower);
    } else {
        put(QString(symbol), s_.font);
    }
    restore();
}

void EquationRenderer::keyword(Keyword keyword, const QString& word) {
    const QString space = QStringLiteral(" ");
    switch (keyword) {
    case Keyword::LineBreak:
        // Moves down one line of the current font. Before the next word, run lifts the x of 0 back
        // to the start column.
        s_.currentY += zeroHeight();
        s_.currentX = 0;
        break;
    case Keyword::Degree: put(QString(QChar(0x00B0)), s_.font); break;
    case Keyword::Therefore: put(QString(detail::symbolChar(detail::kThereforeCode)), s_.font); break;
    case Keyword::PlusMinus: put(QString(QChar(0x00B1)), s_.font); break;
    case Keyword::Times:
        put(space, s_.font);
        put(QString(detail::symbolChar(detail::kTimesCode)), s_.font);
        break;
    case Keyword::Divide:
        put(space, s_.font);
        put(QString(detail::symbolChar(detail::kDivideCode)), s_.font);
        break;
    case Keyword::Space: put(space, s_.font); break;
    case Keyword::NoSpace: s_.currentX -= metrics(s_.font).horizontalAdvance(space); break;
    // Style switches change saved_, not the current font; the restore below makes them current.
    case Keyword::Italic: saved_.setItalic(true); break;
    case Keyword::Bold: saved_.setBold(true); break;
    case Keyword::Underline: saved_.setUnderline(true); break;
    case Keyword::Normal:
        saved_.setItalic(false);
        saved_.setBold(false);
        saved_.setUnderline(false);
        break;
    case Keyword::FontSize: {
        bool ok = false;
        const int size = word.right(2).toInt(&ok);
        // The last two characters are read, so "\12" sets 12 points.
        if (ok && size > 0) setPoints(saved_, size); // an invalid size is ignored
        break;
    }
    case Keyword::Cents:
    case Keyword::None: break;
    }
    restore();
}

void EquationRenderer::script(int k, bool below) {
    const double h = zeroHeight();
    // The next word is consumed as the script text and drawn as its symbol character when it is a
    // symbol word. At the end of the text the script is empty.
    const QString text = k + 1 < words_.size() ? glyphs(words_[k + 1]) : QString();
    if (k + 1 < words_.size()) ++next_;
    const QFont small = sized(points(s_.font) - kScriptShrink);
    // With a line height of 20, a subscript's top is 10 below the line's top and a superscript's
    // top is 6 above it.
    put(text, small, below ? h / 2 : -0.3 * h);
    restore();
}

// k is the index of "over". The word before it, which run skipped, is the numerator, and the word
// after it is the denominator.
void EquationRenderer::fraction(int k) {
    if (k != 2) put(QStringLiteral(" "), s_.font);
    const QString numerator = k > 1 ? glyphs(words_[k - 1]) : QString();
    const QString denominator = k + 1 < words_.size() ? glyphs(words_[k + 1]) : QString();
    if (k + 1 < words_.size()) ++next_;
    const QFontMetricsF m = metrics(s_.font);
    const double h = m.height();
    const double wn = m.horizontalAdvance(numerator), wd = m.horizontalAdvance(denominator);
    const double width = std::max(wn, wd);
    const double x0 = s_.currentX, y0 = s_.currentY, middle = y0 + h / 2;
    // Both parts are centred over the wider one: a numerator width of 30 and a denominator width
    // of 10 put the numerator at x0 and the denominator at x0 + 10.
    s_.currentX = x0 + (width - wn) / 2;
    // Relative to the line top, the numerator's top sits 0.6 line heights above it and the
    // denominator's top 0.55 below it, around the bar at half a line height.
    put(numerator, s_.font, middle - 1.1 * h - y0);
    s_.currentX = x0 + (width - wd) / 2;
    put(denominator, s_.font, middle + 0.05 * h - y0);
    if (draw_ && words_[k].compare(QLatin1String("over"), Qt::CaseInsensitive) == 0) {
        s_.painter->setPen(QPen(s_.color, 2));
        s_.painter->drawLine(QPointF(x0, middle), QPointF(x0 + width, middle));
    }
    s_.currentX = x0 + width;
    s_.currentY = y0;
    restore();
}

void EquationRenderer::put(const QString& text, const QFont& font, double lower) {
    const QFontMetricsF m = metrics(font);
    const double width = m.horizontalAdvance(text);
    const double top = s_.currentY + lower;
    if (draw_ && !text.isEmpty()) {
        s_.painter->setFont(font);
        s_.painter->setPen(s_.color);
        s_.painter->drawText(QPointF(s_.currentX, top + m.ascent()), text);
    }
    grow(s_.currentX, top, width, m.height());
    s_.currentX += width;
}

void EquationRenderer::grow(double x, double y, double width, double height) {
    r_.left = std::min(r_.left, x);
    r_.top = std::min(r_.top, y);
    r_.right = std::max(r_.right, x + width);
    r_.bottom = std::max(r_.bottom, y + height);
}

} // namespace

void DrawEquation(EquationSurface& surface, EquationRecord& record, double x, double y, bool draw) {
    EquationRenderer(surface, record, draw).run(x, y);
}

} // namespace velmora::render
