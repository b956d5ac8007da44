/*
 * A scrollable frame that shows an HTML body and follows its links. New text is wrapped in an
 * html/body pair and parsed into document_. relayout turns that into layout_ at the width of the
 * drawing surface, and every setter that changes a layout input calls it again. Painting and hit
 * testing shift by the scroll offset to work in layout coordinates. A released link either scrolls
 * to a local anchor or goes to the link host after a short single-shot delay.
 */
#include "render/html_label.h"

#include "render/html_paint.h"
#include "platform/paths.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace velmora::render {

namespace {
// One scroll-bar step is 10 pixels of layout, so a bar value of 3 scrolls by 30.
constexpr int kScrollUnit = 10;
constexpr int kLinkDelayMs = 100;
const QString kOpen = QStringLiteral("<html><body>");
const QString kClose = QStringLiteral("</body></html>");

// Holds the wait cursor for the length of a parse and restores it on scope exit.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};
// Read only by the constructor, so a folder set later reaches only labels created afterwards.
QString& applicationResourceFolder() {
    static QString folder;
    return folder;
}
} // namespace

void HTMLLabel::setApplicationResourceFolder(const QString& folder) {
    applicationResourceFolder() = folder;
}

HTMLLabel::HTMLLabel(QWidget* parent)
    : QFrame(parent), backColor_(kButtonFace), bar_(new QScrollBar(Qt::Vertical, this)),
      resourceFolder_(applicationResourceFolder()) {
    setObjectName(QStringLiteral("HTMLLabel1"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    bar_->hide();
    connect(bar_, &QScrollBar::valueChanged, this, [this] { update(); });
    linkTimer_.setSingleShot(true);
    linkTimer_.setInterval(kLinkDelayMs);
    connect(&linkTimer_, &QTimer::timeout, this, &HTMLLabel::followLink);
    setAppearance(appearance_);
    relayout();
}

QString HTMLLabel::HTMLText() const {
    QString body = document_.html;
    // The text comes back normalised, not as it was set: line breaks are spaces and named entities
    // are numeric references.
    body.remove(kOpen);
    body.remove(kClose);
    return body;
}

void HTMLLabel::setHTMLText(const QString& body) {
    setDocumentHTML(kOpen + body + kClose);
}

void HTMLLabel::setDocumentHTML(const QString& html) {
    const WaitCursor wait;
    document_ = parseHtml(html);
    // Each new document resets the background to the button-face colour.
    backColor_ = kButtonFace;
    relayout();
}

void HTMLLabel::setDefaultFontName(const QString& name) {
    fontName_ = name;
    relayout();
}

void HTMLLabel::setDefaultFontSize(double size) {
    fontSize_ = size;
    relayout();
}

void HTMLLabel::setBackColor(const QColor& color) {
    backColor_ = color;
    layout_.background = color;
    update();
}

void HTMLLabel::setAppearance(int value) {
    appearance_ = value;
    setBorderStyle(borderStyle_);
}

void HTMLLabel::setBorderStyle(int value) {
    borderStyle_ = value;
    if (value == 0) setFrameStyle(QFrame::NoFrame);
    else setFrameStyle(appearance_ == 0 ? QFrame::Box | QFrame::Plain : QFrame::Panel | QFrame::Sunken);
    relayout();
}

void HTMLLabel::setEnableAnchors(bool on) {
    anchors_ = on;
    relayout();
}

void HTMLLabel::setEnableScroll(bool on) {
    scroll_ = on;
    relayout();
}

qulonglong HTMLLabel::Hwnd() const {
    return static_cast<qulonglong>(const_cast<HTMLLabel*>(this)->winId());
}

void HTMLLabel::setImageHost(std::function<QImage(const QString& source)> loadImage) {
    imageHost_ = std::move(loadImage);
}

QImage HTMLLabel::loadImage(const QString& source) const {
    if (imageHost_) {
        const QImage image = imageHost_(source);
        if (!image.isNull()) return image;
    }
    // The host is asked first. The resource folder is used only when there is no host or the host
    // returns a null image, and with an empty folder the image is null.
    if (resourceFolder_.isEmpty()) return {};
    return QImage(resolvePackagePath(resourceFolder_, source));
}

QRect HTMLLabel::surfaceRect() const {
    QRect rect = contentsRect();
    // The bar's width is reserved whenever scrolling is enabled, even while the bar is hidden, so
    // the layout width does not depend on whether the bar shows.
    if (scroll_) rect.setRight(rect.right() - bar_->sizeHint().width());
    return rect;
}

int HTMLLabel::offset() const {
    return bar_->isVisible() ? bar_->value() * kScrollUnit : 0;
}

void HTMLLabel::relayout() {
    HtmlLayoutOptions options;
    options.width = std::max(0, surfaceRect().width());
    options.defaultFontName = fontName_;
    options.defaultFontSize = fontSize_;
    options.enableAnchors = anchors_;
    options.loadImage = [this](const QString& source) { return loadImage(source); };
    options.background = backColor_;
    layout_ = layoutHtml(document_, options);
    updateScrollBar();
    update();
}

void HTMLLabel::updateScrollBar() {
    const QRect surface = surfaceRect();
    const QRect inner = contentsRect();
    bar_->setGeometry(inner.right() - bar_->sizeHint().width() + 1, inner.top(),
                      bar_->sizeHint().width(), inner.height());
    const bool needed = scroll_ && layout_.bottom > surface.height();
    bar_->setVisible(needed);
    if (!needed) return;
    // Example: a layout bottom of 500 in a surface 200 high gives a maximum of (500 + 20 - 200) /
    // 10 = 32 and a page step of 20.
    bar_->setMaximum(std::max(0, static_cast<int>((layout_.bottom + 20 - surface.height()) / kScrollUnit)));
    bar_->setSingleStep(1);
    bar_->setPageStep(std::max(1, surface.height() / kScrollUnit));
}

void HTMLLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect surface = surfaceRect();
    painter.setClipRect(surface);
    // Draws in layout coordinates and passes the visible part of the layout, which starts at the
    // scroll offset.
    painter.translate(surface.left(), surface.top() - offset());
    paintHtml(painter, layout_, QRectF(0, offset(), surface.width(), surface.height()));
}

void HTMLLabel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    relayout();
}

int HTMLLabel::linkAt(const QPoint& point) const {
    const QRect surface = surfaceRect();
    // Converts a widget point to a layout point: a surface top of 2, an offset of 30 and a y of 12
    // give a layout y of 40.
    const QPointF at(point.x() - surface.left(), point.y() - surface.top() + offset());
    // The first link with a rectangle that contains the point wins.
    for (int i = 0; i < layout_.links.size(); ++i)
        for (const QRectF& rect : layout_.links[i].rects)
            if (rect.contains(at)) return i;
    return -1;
}

void HTMLLabel::mouseMoveEvent(QMouseEvent* event) {
    const int link = linkAt(event->position().toPoint());
    setCursor(link >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (link < 0 || !tooltips_) {
        QToolTip::hideText();
        return;
    }
    const HtmlLink& l = layout_.links[link];
    QToolTip::showText(event->globalPosition().toPoint(), l.title.isEmpty() ? l.href : l.title, this);
}

void HTMLLabel::mouseReleaseEvent(QMouseEvent* event) {
    const int link = anchors_ ? linkAt(event->position().toPoint()) : -1;
    if (link < 0) return;
    const QString& href = layout_.links[link].href;
    // A "#name" link scrolls within the label when scrolling is on. Any other link, or a "#name"
    // link without scrolling, goes to the link host when the timer fires.
    if (href.startsWith(QLatin1Char('#')) && scroll_) {
        scrollToAnchor(href.mid(1));
        return;
    }
    pendingHref_ = href;
    linkTimer_.start();
}

void HTMLLabel::scrollToAnchor(const QString& name) {
    const auto it = layout_.anchors.constFind(name);
    if (it == layout_.anchors.constEnd()) return;
    // The anchor's layout y in scroll units, capped at the bar's maximum.
    bar_->setValue(std::min(bar_->maximum(), static_cast<int>(*it / kScrollUnit)));
}

void HTMLLabel::followLink() {
    if (linkHost_) performLinkAction(pendingHref_, *linkHost_);
}

void HTMLLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageUp: bar_->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: bar_->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Up: bar_->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: bar_->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Home: bar_->setValue(bar_->minimum()); break;
    case Qt::Key_End: bar_->setValue(bar_->maximum()); break;
    default: QFrame::keyPressEvent(event); return;
    }
}

} // namespace velmora::render
