#include "delivery/question_canvas.h"

#include "platform/twips.h"

#include <QPaintEvent>
#include <QPainter>

namespace velmora::delivery {

QuestionCanvas::QuestionCanvas(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackground(Qt::white);
}

void QuestionCanvas::clearDrawing() {
    texts_.clear();
    images_.clear();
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

void QuestionCanvas::setBackground(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

QString QuestionCanvas::drawnText() const {
    QStringList lines;
    for (const CanvasText& t : texts_)
        lines << t.text;
    return lines.join(QLatin1Char('\n'));
}

void QuestionCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (const CanvasImage& i : images_) {
        const QPoint at(twipsToPixels(i.left), twipsToPixels(i.top));
        if (dirty.intersects(QRect(at, i.image.size()))) painter.drawImage(at, i.image);
    }
    for (const CanvasText& t : texts_) {
        painter.setFont(t.font);
        painter.setPen(t.color);
        const QFontMetrics metrics(t.font);
        const QPoint at(twipsToPixels(t.left), twipsToPixels(t.top) + metrics.ascent());
        if (at.y() + metrics.descent() < dirty.top() || at.y() - metrics.ascent() > dirty.bottom())
            continue;
        painter.drawText(at, t.text);
    }
}

} // namespace velmora::delivery
