#pragma once
// Small helpers of the layout tests: lay a document out and find its boxes.

#include "render/html_layout.h"
#include "render_app.h"

#include <QFontMetricsF>

namespace velmora::render {

inline HtmlLayoutOptions testOptions(double width = 400) {
    testApplication();
    HtmlLayoutOptions options;
    options.width = width;
    options.defaultFontName = QStringLiteral("DejaVu Sans");
    options.defaultFontSize = 10;
    return options;
}

inline HtmlLayout layOut(const QString& html, const HtmlLayoutOptions& options = testOptions()) {
    return layoutHtml(parseHtml(html), options);
}

// The first text box that shows word, or nullptr.
inline const HtmlBox* boxOf(const HtmlLayout& layout, const QString& word) {
    for (const HtmlBox& box : layout.boxes)
        if (box.kind == BoxKind::Text && box.text == word) return &box;
    return nullptr;
}

inline QList<QRectF> boxesOfKind(const HtmlLayout& layout, BoxKind kind) {
    QList<QRectF> rects;
    for (const HtmlBox& box : layout.boxes)
        if (box.kind == kind) rects += box.rect;
    return rects;
}

inline QFontMetricsF defaultMetrics(double size = 10, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(size);
    font.setBold(bold);
    return QFontMetricsF(font);
}

} // namespace velmora::render
