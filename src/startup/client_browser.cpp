/*
 * Connects the document window to the scripts. The events object registers and unregisters the
 * window and fires the load, resize, page-shown and form-submit events. It also keeps the shared
 * script state's flag of an open document window. The free functions show a document, set a form
 * element only while that flag is set, point an inline browser at an address, and fetch a page
 * body.
 */
#include "client_browser.h"

#include "platform/messages.h"
#include "scoring/printer_output.h"
#include "script/events.h"
#include "script/script_state.h"
#include "script/stores/script_stores.h"

#include <QApplication>
#include <QPagedPaintDevice>
#include <QVBoxLayout>
#include <QWidget>

namespace velmora {

namespace {
const QString kWord = QStringLiteral("browser");
const QString kScriptName = QStringLiteral("Browser");
constexpr int kPageTimeoutMs = 60000;
} // namespace

void ClientDocumentEvents::opened(QWidget* window) {
    script::scriptState().messageText.clear();
    script::scriptState().documentWindowOpen = true;
    script::events().registerWindow(kScriptName, window);
    script::events().fireWindowEvent(kWord, script::WindowEventKind::Load);
}

void ClientDocumentEvents::closed(QWidget* window) {
    script::events().unregisterWindow(kScriptName, window);
    script::scriptState().documentWindowOpen = false;
}

bool ClientDocumentEvents::offered(const QString& event) {
    return script::events().fireControlEvent(event);
}

bool ClientDocumentEvents::resized() {
    // Set before firing so a handler can clear it; the value left after the handlers is the
    // answer.
    script::scriptState().handlerDefault = true;
    script::events().fireWindowEvent(kWord, script::WindowEventKind::Resize);
    return script::scriptState().handlerDefault;
}

void ClientDocumentEvents::pageLoaded() {
    script::events().fireEventWithSection(QStringLiteral("onshowhtmldocument"), true);
}

void ClientDocumentEvents::bodyRead(const QString& html) {
    script::scriptState().browserSource = html;
}

void ClientDocumentEvents::formRead(const FormFields& fields) {
    // The fields are stored before the event so its section can read them.
    script::stores::scriptStores().form.fill(fields);
    script::events().fireEventWithSection(QStringLiteral("onsubmitform"), true);
}

QPagedPaintDevice* ClientDocumentEvents::openPrinter() {
    // release() hands the device to the caller, which then owns it.
    return scoring::openPrinter().release();
}

void showDocumentWindow(const QString& source, const QString& title, bool showPrint,
                        QWidget* parent) {
    // The events object is local and lives for the call to showHtmlDocument.
    ClientDocumentEvents events;
    if (!showHtmlDocument(events, source, title, showPrint, parent))
        ShowMessage(QStringLiteral("The document cannot be shown: the browser (%1) could not be "
                                   "loaded.\r\n\r\n%2")
                        .arg(QString::fromLatin1(kBrowserPluginFile), source),
                    QStringLiteral("Document"));
}

void setDocumentFormElement(const QString& name, const QString& value) {
    // The plugin is loaded already while the window is open.
    if (script::scriptState().documentWindowOpen) setFormElement(name, value);
}

void navigateInlineBrowser(QWidget* window, const QString& url) {
    // Nothing happens when the window or its "wb1" child is missing.
    auto* host = window ? window->findChild<QWidget*>(QStringLiteral("wb1")) : nullptr;
    if (!host) return;
    auto* browser = host->findChild<QWidget*>(QStringLiteral("HtmlCanvas"));
    if (!browser) {
        // Made on first use and laid out to fill the host with no margins.
        browser = createHtmlCanvas(QString(), host);
        if (!browser) return;
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
    }
    // Called by name, so a canvas without an invokable Navigate taking a QString is left
    // unchanged.
    QMetaObject::invokeMethod(browser, "Navigate", Q_ARG(QString, url));
}

bool loadWebPageBody(const QString& address, QString& text) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PageBody page = loadPageBody(address, kPageTimeoutMs);
    QApplication::restoreOverrideCursor();
    // text is set even when the page did not load; the return value tells which.
    text = page.text;
    return page.loaded;
}

} // namespace velmora
