// The entries of the browser plugin (libvelmora-browser.so): the browser control of script-built
// windows, the document window, its form fields, and the hidden browser that fetches a page.

#include "browser/frm_browser.h"
#include "browser/html_canvas.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>

namespace velmora::browser {
namespace {

// Runs the event loop until done is called or timeoutMs has passed; false on the time-out.
bool waitFor(const std::function<void(std::function<void()>)>& start, int timeoutMs) {
    QEventLoop loop;
    bool finished = false;
    // The timer is parented to the loop, so it cannot fire into a loop that has already gone.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    start([&] {
        finished = true;
        loop.quit();
    });
    // If start calls done before it returns, finished is already true and the loop never runs.
    if (!finished) loop.exec();
    return finished;
}

bool loadBody(const QString& address, int timeoutMs, QString* body) {
    QWebEnginePage page;
    bool ok = false;
    const bool loaded = waitFor(
        [&](const std::function<void()>& done) {
            // done is captured by value, so the callback stays valid for as long as the page
            // connection exists.
            QObject::connect(&page, &QWebEnginePage::loadFinished, &page, [&ok, done](bool result) {
                ok = result;
                done();
            });
            // fromUserInput accepts typed-in addresses such as a bare host name as well as full
            // URLs.
            page.load(QUrl::fromUserInput(address));
        },
        timeoutMs);
    // A failed load and a time-out get different texts. The seconds are whole: 2500 ms reads as 2.
    if (!loaded || !ok) {
        *body = loaded ? QStringLiteral("The page could not be loaded.")
                       : QStringLiteral("The page did not load within %1 seconds.").arg(timeoutMs / 1000);
        return false;
    }
    const bool read = waitFor(
        [&](const std::function<void()>& done) {
            // The script yields an empty string when the document has no body.
            page.runJavaScript(QStringLiteral("document.body ? document.body.outerHTML : ''"),
                               [body, done](const QVariant& html) {
                                   *body = html.toString();
                                   done();
                               });
        },
        timeoutMs);
    // Reading the body gets its own full time-out, separate from the load's.
    if (!read) *body = QStringLiteral("The page did not answer.");
    return read;
}

} // namespace
} // namespace velmora::browser

using velmora::DocumentWindowEvents;
using velmora::browser::frmBrowser;

extern "C" Q_DECL_EXPORT QWidget* velmoraCreateHtmlCanvas(const QString& testDataFolder,
                                                          QWidget* parent) {
    // The canvas is created with parent as its Qt parent, so a non-null parent deletes it.
    return new velmora::browser::HtmlCanvas(testDataFolder, parent);
}

extern "C" Q_DECL_EXPORT void velmoraShowHtmlDocument(DocumentWindowEvents& events,
                                                      const QString& source, const QString& title,
                                                      bool showPrint, QWidget* parent) {
    frmBrowser::ShowHtml(events, source, title, showPrint, parent);
}

extern "C" Q_DECL_EXPORT bool velmoraSetFormElement(const QString& name, const QString& value) {
    // False when no window is open; the value is then not stored anywhere.
    frmBrowser* window = frmBrowser::openWindow();
    if (window) window->setFormElement(name, value);
    return window != nullptr;
}

extern "C" Q_DECL_EXPORT bool velmoraLoadPageBody(const QString& address, int timeoutMs,
                                                  QString* body) {
    return velmora::browser::loadBody(address, timeoutMs, body);
}

// Each entry has the type the loader casts it to.
static_assert(std::is_same_v<decltype(&velmoraCreateHtmlCanvas), velmora::CreateHtmlCanvas>);
// These checks fail the build if an export's signature drifts from the type the loader casts it
// to.
static_assert(std::is_same_v<decltype(&velmoraShowHtmlDocument), velmora::ShowHtmlDocument>);
static_assert(std::is_same_v<decltype(&velmoraSetFormElement), velmora::SetFormElement>);
static_assert(std::is_same_v<decltype(&velmoraLoadPageBody), velmora::LoadPageBody>);
