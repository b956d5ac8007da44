/*
 * A widget offered to scripts as a browser control, whose QWebEngineView is created in browser()
 * on the first navigation. setUrl stores the address after htmlCanvasAddress maps backslashed
 * package paths into the package folder, loads it and emits UrlChanged. GoHome loads that stored
 * address again. Load start and finish update busy_, the finish emits NavigateComplete, and
 * resizeEvent keeps the view filling the widget.
 */
#include "browser/html_canvas.h"

#include "platform/paths.h"

#include <QWebEngineView>

namespace velmora::browser {

namespace {
bool isWebAddress(const QString& address) {
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           address.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

// The package folder: the test data folder with its "dep" folder taken off.
QString packageFolder(const QString& testDataFolder) {
    QString folder = withTrailingSlash(toSlashes(testDataFolder));
    // chop(4) removes dep/ but keeps the slash before it, so a folder ending /x/dep/ becomes one
    // ending /x/.
    if (folder.endsWith(QLatin1String("/dep/"), Qt::CaseInsensitive)) folder.chop(4);
    return folder;
}

QUrl urlOf(const QString& address) {
    if (isAbsolutePackagePath(address)) return QUrl::fromLocalFile(nativePath(address));
    return QUrl::fromUserInput(address);
}
} // namespace

QString htmlCanvasAddress(const QString& address, const QString& testDataFolder) {
    // A colon as second character marks a drive-qualified path such as C:\a.htm. For example,
    // dep\help.htm or pages\a.htm is resolved in the package folder, while a.htm, having no
    // backslash, is returned unchanged.
    const bool driveQualified = address.size() > 1 && address[1] == QLatin1Char(':');
    const bool inPackage = address.startsWith(QLatin1String("dep\\"), Qt::CaseInsensitive) ||
                           address.contains(QLatin1Char('\\'));
    if (isWebAddress(address) || driveQualified || !inPackage) return address;
    return resolvePackagePath(packageFolder(testDataFolder), address);
}

HtmlCanvas::HtmlCanvas(const QString& testDataFolder, QWidget* parent)
    : QWidget(parent), testDataFolder_(testDataFolder) {
    setObjectName(QStringLiteral("HtmlCanvas"));
}

void HtmlCanvas::setUrl(const QString& address) {
    url_ = htmlCanvasAddress(address, testDataFolder_);
    browser()->load(urlOf(url_));
    Q_EMIT UrlChanged();
}

void HtmlCanvas::Navigate(const QString& address) {
    browser()->load(urlOf(address));
}

void HtmlCanvas::GoBack() {
    browser()->back();
}

void HtmlCanvas::GoForward() {
    browser()->forward();
}

void HtmlCanvas::GoHome() {
    // Does nothing until Url has been written.
    if (!url_.isEmpty()) browser()->load(urlOf(url_));
}

void HtmlCanvas::Refresh2() {
    browser()->reload();
}

void HtmlCanvas::Quit() {
    // Stops a load in progress; before the first navigation there is no view and nothing happens.
    if (view_) view_->stop();
}

QString HtmlCanvas::LocationURL() const {
    return view_ ? view_->url().toString() : QString();
}

QString HtmlCanvas::LocationName() const {
    return view_ ? view_->title() : QString();
}

QWebEngineView* HtmlCanvas::browser() {
    // Created once, sized to the widget and wired to busy_; every later call reuses it.
    if (!view_) {
        view_ = new QWebEngineView(this);
        view_->setGeometry(rect());
        view_->show();
        connect(view_, &QWebEngineView::loadStarted, this, [this] { busy_ = true; });
        connect(view_, &QWebEngineView::loadFinished, this, [this] {
            busy_ = false;
            // Emitted for every finished load, whether it succeeded or not.
            Q_EMIT NavigateComplete();
        });
    }
    return view_;
}

void HtmlCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (view_) view_->setGeometry(rect());
}

} // namespace velmora::browser
