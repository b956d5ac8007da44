#pragma once
// Layout of an HTML label document into boxes in pixels of the drawing surface. Nothing here
// paints: the boxes carry what is drawn where, so a layout can be checked by positions.

#include "render/html_document.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <functional>

namespace velmora::render {

// The button-face and button-shadow colours of the frames and the default background.
inline const QColor kButtonFace(240, 240, 240);
inline const QColor kButtonShadow(160, 160, 160);

struct HtmlLayoutOptions {
    double width = 400;           // width of the drawing surface
    QString defaultFontName = QStringLiteral("Arial");
    double defaultFontSize = 10;  // points
    bool enableAnchors = false;
    QColor background = kButtonFace; // until the BODY gives BGCOLOR
    // Supplies a picture for an IMG SRC or the BODY BACKGROUND; a null image when none loads.
    std::function<QImage(const QString& source)> loadImage;
};

enum class BoxKind { Text, Image, Line, RaisedFrame, SunkenFrame, ImageBorder };

struct HtmlBox {
    BoxKind kind = BoxKind::Text;
    QRectF rect;      // a Line runs from rect.topLeft() to rect.bottomRight()
    QString text;
    QFont font;
    QColor color;
    double lineWidth = 1; // the frame width of an ImageBorder
    int image = -1;       // into HtmlLayout::images
    int element = -1;     // the element it was laid out for
    int link = -1;        // into HtmlLayout::links
};

struct HtmlLink {
    QString href;
    QString title;
    QList<QRectF> rects; // one per laid-out word or picture of the link
};

struct HtmlLayout {
    QList<HtmlBox> boxes;
    QList<HtmlLink> links;
    QList<QImage> images;
    QList<QPointF> elementPositions; // left and top of every element when it was reached
    QHash<QString, double> anchors;  // ID or NAME of an A, with its top
    QColor background = kButtonFace;
    QColor textColor = Qt::black;
    QColor linkColor = Qt::blue;
    int backgroundImage = -1;        // tiled behind the text
    double bottom = 0;               // bottom of the last laid-out element
};

HtmlLayout layoutHtml(const HtmlDocument& document, const HtmlLayoutOptions& options);

} // namespace velmora::render
