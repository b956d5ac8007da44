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

// Scripts reach its members by name (Url, Navigate ...) through the meta-object.
class HtmlCanvas final : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ScriptMembers", "meta")
    Q_PROPERTY(QString Url READ Url WRITE setUrl NOTIFY UrlChanged)
    Q_PROPERTY(bool Busy READ Busy)
    Q_PROPERTY(QString LocationURL READ LocationURL)
    Q_PROPERTY(QString LocationName READ LocationName)
    Q_PROPERTY(qlonglong Hwnd READ Hwnd)
public:
    explicit HtmlCanvas(const QString& testDataFolder, QWidget* parent = nullptr);

    QString Url() const { return url_; }
    void setUrl(const QString& address);
    // The browser's members. The control's home and search page is its Url.
    Q_INVOKABLE void Navigate(const QString& address);
    Q_INVOKABLE void Navigate2(const QString& address) { Navigate(address); }
    Q_INVOKABLE void GoBack();
    Q_INVOKABLE void GoForward();
    Q_INVOKABLE void GoHome();
    Q_INVOKABLE void GoSearch() { GoHome(); }
    Q_INVOKABLE void Refresh2();
    Q_INVOKABLE void Quit();
    // A page is loading.
    bool Busy() const { return busy_; }
    // The address and the title of the page shown; empty before the first navigation.
    QString LocationURL() const;
    QString LocationName() const;
    qlonglong Hwnd() const { return qlonglong(winId()); }
    // The browser, or nullptr before the first navigation.
    QWebEngineView* view() const { return view_; }

Q_SIGNALS:
    // The property change of "Url", announced to the container.
    void UrlChanged();
    // A page has finished loading.
    void NavigateComplete();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWebEngineView* browser();

    QString testDataFolder_;
    QString url_;
    QWebEngineView* view_ = nullptr;
    bool busy_ = false;
};

} // namespace velmora::browser
