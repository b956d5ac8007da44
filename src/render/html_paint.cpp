/*
 * Paints a finished HtmlLayout with a QPainter. paintHtml first fills the visible area with the
 * background colour and tiles any background image over it. It then draws the boxes in layout
 * order, so a picture's frame, added after the picture, paints over it. Boxes that do not reach
 * the visible area are skipped.
 */
#include "render/html_paint.h"

#include <QPainter>

namespace velmora::render {

namespace {

// A raised frame has white top and left sides (button face on a white background) and shadow
// bottom and right sides; a sunken frame the other way round.
void paintFrame(QPainter& painter, const QRectF& rect, bool raised, const QColor& background) {
    const QColor light = background == QColor(Qt::white) ? kButtonFace : QColor(Qt::white);
    const QColor topLeft = raised ? light : kButtonShadow;
    const QColor bottomRight = raised ? kButtonShadow : light;
    painter.setPen(QPen(topLeft, 1));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(QPen(bottomRight, 1));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

void paintBackground(QPainter& painter, const HtmlLayout& layout, const QRectF& visible) {
    painter.fillRect(visible, layout.background);
    if (layout.backgroundImage < 0) return;
    const QImage& tile = layout.images[layout.backgroundImage];
    if (tile.width() <= 0 || tile.height() <= 0) return;
    // Tiles start at the multiple of the tile height at or above the visible top, so they stay
    // fixed to the document as it scrolls: with a tile 64 high and a top of 150, they start at
    // 128.
    const double top = std::floor(visible.top() / tile.height()) * tile.height();
    for (double y = top; y < visible.bottom(); y += tile.height())
        for (double x = 0; x < visible.right(); x += tile.width())
            painter.drawImage(QPointF(x, y), tile);
}

void paintBox(QPainter& painter, const HtmlLayout& layout, const HtmlBox& box) {
    switch (box.kind) {
    case BoxKind::Text:
        painter.setFont(box.font);
        painter.setPen(box.color);
        painter.drawText(box.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, box.text);
        break;
    case BoxKind::Image:
        painter.drawImage(box.rect, layout.images[box.image]);
        break;
    case BoxKind::ImageBorder:
        painter.setPen(QPen(box.color, box.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // Widening by half the pen width on each side puts the whole stroke outside the picture:
        // with a width of 4 it covers the 4 pixels around it.
        painter.drawRect(box.rect.adjusted(-box.lineWidth / 2, -box.lineWidth / 2,
                                           box.lineWidth / 2, box.lineWidth / 2));
        break;
    case BoxKind::Line:
        painter.setPen(QPen(box.color, 1));
        painter.drawLine(box.rect.topLeft(), box.rect.bottomRight());
        break;
    case BoxKind::RaisedFrame:
    case BoxKind::SunkenFrame:
        paintFrame(painter, box.rect, box.kind == BoxKind::RaisedFrame, layout.background);
        break;
    }
}

} // namespace

void paintHtml(QPainter& painter, const HtmlLayout& layout, const QRectF& visible) {
    paintBackground(painter, layout, visible);
    for (const HtmlBox& box : layout.boxes) {
        // A rule box has zero height and would never intersect, so every rect is widened by 2
        // pixels before the test.
        const QRectF reach = box.rect.normalized().adjusted(-2, -2, 2, 2);
        if (reach.intersects(visible)) paintBox(painter, layout, box);
    }
}

} // namespace velmora::render
