#pragma once
// HTMLLabel: a control that shows a small subset of HTML without a browser, lays it out with
// word wrap in a scrollable drawing surface and turns hyperlinks into script actions.

#include "render/html_layout.h"
#include "render/link_action.h"

#include <QFrame>
#include <QTimer>
#include <functional>

class QScrollBar;

namespace velmora::render {

class HTMLLabel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString HTMLText READ HTMLText WRITE setHTMLText)
    Q_PROPERTY(QString DocumentHTML READ DocumentHTML WRITE setDocumentHTML)
    Q_PROPERTY(QString DocumentTitle READ DocumentTitle)
    Q_PROPERTY(QString DefaultFontName READ DefaultFontName WRITE setDefaultFontName)
    Q_PROPERTY(double DefaultFontSize READ DefaultFontSize WRITE setDefaultFontSize)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool EnableAnchors READ EnableAnchors WRITE setEnableAnchors)
    Q_PROPERTY(bool EnableScroll READ EnableScroll WRITE setEnableScroll)
    Q_PROPERTY(bool EnableTooltips READ EnableTooltips WRITE setEnableTooltips)
    Q_PROPERTY(qulonglong Hwnd READ Hwnd)
    Q_PROPERTY(QString Version READ Version)

public:
    explicit HTMLLabel(QWidget* parent = nullptr);

    QString HTMLText() const;
    void setHTMLText(const QString& body);
    QString DocumentHTML() const { return document_.html; }
    void setDocumentHTML(const QString& html);
    QString DocumentTitle() const { return document_.title; }
    QString DefaultFontName() const { return fontName_; }
    void setDefaultFontName(const QString& name);
    double DefaultFontSize() const { return fontSize_; }
    void setDefaultFontSize(double size);
    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& color);
    int Appearance() const { return appearance_; }
    void setAppearance(int value);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int value);
    bool EnableAnchors() const { return anchors_; }
    void setEnableAnchors(bool on);
    bool EnableScroll() const { return scroll_; }
    void setEnableScroll(bool on);
    bool EnableTooltips() const { return tooltips_; }
    void setEnableTooltips(bool on) { tooltips_ = on; }
    qulonglong Hwnd() const;
    static QString Version() { return QStringLiteral("0.2.0"); }

    // The host's answer to LoadImage(picture, source): a null image leaves the loading to the
    // label (the resource folder joined with the source).
    void setImageHost(std::function<QImage(const QString& source)> loadImage);
    void setResourceFolder(const QString& folder) { resourceFolder_ = folder; }
    // The application's resource folder, set at start-up: the resource folder of labels made
    // afterwards.
    static void setApplicationResourceFolder(const QString& folder);
    void setLinkHost(LinkHost* host) { linkHost_ = host; }

    const HtmlDocument& document() const { return document_; }
    const HtmlLayout& layout() const { return layout_; }
    QScrollBar* scrollBar() const { return bar_; }
    // The link under a point of the control, or -1.
    int linkAt(const QPoint& point) const;

Q_SIGNALS:
    // Declared for hosts; a link click is handled by the label itself.
    void HyperlinkClick(const QString& href);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void relayout();
    void updateScrollBar();
    void followLink();
    void scrollToAnchor(const QString& name);
    QImage loadImage(const QString& source) const;
    QRect surfaceRect() const;
    int offset() const;

    HtmlDocument document_;
    HtmlLayout layout_;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10;
    QColor backColor_;
    int appearance_ = 1;
    int borderStyle_ = 1;
    bool anchors_ = false;
    bool scroll_ = false;
    bool tooltips_ = true;
    QScrollBar* bar_;
    QTimer linkTimer_;
    QString pendingHref_;
    QString resourceFolder_;
    LinkHost* linkHost_ = nullptr;
    std::function<QImage(const QString&)> imageHost_;
};

} // namespace velmora::render
