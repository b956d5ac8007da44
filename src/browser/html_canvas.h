#pragma once
// HtmlCanvas: the browser control of script-built windows. Writing Url applies the package path
// rule and navigates; the embedded browser starts only at the first navigation.

#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace velmora::browser {

// The address Url navigates to: an address that does not begin with "http://" or "www." (any
// case), is not drive-qualified and either begins with "dep\" or holds a backslash is taken
// inside the package folder (the test data folder without its "dep" part).
QString htmlCanvasAddress(const QString& address, const QString& testDataFolder);

class HtmlCanvas final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Url READ Url WRITE setUrl NOTIFY UrlChanged)
public:
    explicit HtmlCanvas(const QString& testDataFolder, QWidget* parent = nullptr);

    QString Url() const { return url_; }
    void setUrl(const QString& address);
    Q_INVOKABLE void Navigate(const QString& address);
    // The browser, or nullptr before the first navigation.
    QWebEngineView* view() const { return view_; }

Q_SIGNALS:
    // The property change of "Url", announced to the container.
    void UrlChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWebEngineView* browser();

    QString testDataFolder_;
    QString url_;
    QWebEngineView* view_ = nullptr;
};

} // namespace velmora::browser
