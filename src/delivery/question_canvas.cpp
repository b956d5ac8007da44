/*
 * Holds text, image and equation items placed in twips and converts them to pixels only when
 * painting. Each add or clear schedules a repaint. paintEvent redraws images, then texts, then
 * equations, so later kinds draw over earlier ones. addEquation also runs the renderer once
 * against this widget to learn how far the equation reaches down.
 */
#include "delivery/question_canvas.h"

#include "platform/twips.h"
#include "render/equation.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace velmora::delivery {

QuestionCanvas::QuestionCanvas(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    // With autoFillBackground on, the palette's Window colour is what fills the widget behind the
    // items.
    setBackground(Qt::white);
}

void QuestionCanvas::clearDrawing() {
    texts_.clear();
    images_.clear();
    equations_.clear();
    update();
}

void QuestionCanvas::addText(int left, int top, const QString& text, const QFont& font,
                             const QColor& color) {
    texts_.push_back({left, top, text, font, color});
    update();
}

void QuestionCanvas::addImage(int left, int top, const QImage& image) {
    images_.push_back({left, top, image});
    update();
}

int QuestionCanvas::addEquation(int left, int top, const QString& markup, const QFont& font,
                                const QColor& color) {
    equations_.push_back({left, top, markup, font, color});
    // This pass is run to read record.bottom afterwards. The visible drawing happens in
    // paintEvent, which passes true as the last argument.
    render::EquationSurface surface;
    surface.device = this;
    surface.font = font;
    render::EquationRecord record;
    record.text = markup;
    render::DrawEquation(surface, record, twipsToPixels(left), twipsToPixels(top), false);
    update();
    // The result is never above the item's top: a smaller bottom falls back to the top. ceil
    // counts a partly covered pixel as covered.
    return pixelsToTwips(static_cast<int>(std::ceil(std::max(record.bottom, double(twipsToPixels(top))))));
}

void QuestionCanvas::setBackground(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

QString QuestionCanvas::drawnText() const {
    // All texts come in insertion order, followed by all equation markup, so equations follow
    // texts whatever their positions.
    QStringList lines;
    for (const CanvasText& t : texts_)
        lines << t.text;
    for (const CanvasEquation& e : equations_)
        lines << e.markup;
    return lines.join(QLatin1Char('\n'));
}

void QuestionCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (const CanvasImage& i : images_) {
        const QPoint at(twipsToPixels(i.left), twipsToPixels(i.top));
        // Only images that overlap the dirty rectangle are redrawn.
        if (dirty.intersects(QRect(at, i.image.size()))) painter.drawImage(at, i.image);
    }
    for (const CanvasText& t : texts_) {
        painter.setFont(t.font);
        painter.setPen(t.color);
        const QFontMetrics metrics(t.font);
        // The stored top is the top of the line box; drawText takes a baseline, so the ascent is
        // added.
        const QPoint at(twipsToPixels(t.left), twipsToPixels(t.top) + metrics.ascent());
        // Texts are skipped only when their vertical extent misses the dirty rectangle; the
        // horizontal extent is not tested.
        if (at.y() + metrics.descent() < dirty.top() || at.y() - metrics.ascent() > dirty.bottom())
            continue;
        painter.drawText(at, t.text);
    }
    // Equations are redrawn on every repaint, whatever the dirty rectangle.
    for (const CanvasEquation& e : equations_) {
        render::EquationSurface surface;
        surface.painter = &painter;
        surface.font = e.font;
        surface.color = e.color;
        render::EquationRecord record;
        record.text = e.markup;
        render::DrawEquation(surface, record, twipsToPixels(e.left), twipsToPixels(e.top), true);
    }
}

} // namespace velmora::delivery
