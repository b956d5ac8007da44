#pragma once
// The embedded browser (QtWebEngine, with Chromium behind it) lives in a plugin of its own,
// libvelmora-browser.so, loaded the first time a document or a browser control is shown, so a
// test that never shows a web page never maps the browser. The plugin exports the entries
// below; the client reaches them through these functions only.

#include <QList>
#include <QPair>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace velmora {

inline constexpr char kBrowserPluginFile[] = "libvelmora-browser.so";
inline constexpr char kCreateHtmlCanvasEntry[] = "velmoraCreateHtmlCanvas";
inline constexpr char kShowHtmlDocumentEntry[] = "velmoraShowHtmlDocument";
inline constexpr char kSetFormElementEntry[] = "velmoraSetFormElement";
inline constexpr char kLoadPageBodyEntry[] = "velmoraLoadPageBody";

// The name and value of each element of a page's first form, in order.
using FormFields = QList<QPair<QString, QString>>;

// What the document window tells the client, which runs the script events behind it.
class DocumentWindowEvents {
public:
    virtual ~DocumentWindowEvents() = default;
    // The window is loading (caption, size and place set) / is going.
    virtual void opened(QWidget* window) = 0;
    virtual void closed(QWidget* window) = 0;
    // An offered event of the window ("browser_cmdok_click", "browser_cmdprint_click"); true
    // when the default action goes on.
    virtual bool offered(const QString& event) = 0;
    // The window's "resize" event; true when the default layout goes on.
    virtual bool resized() = 0;
    // A page has loaded; then the outer HTML of its body.
    virtual void pageLoaded() = 0;
    virtual void bodyRead(const QString& html) = 0;
    // A navigation the page starts is about to leave a page that has a form.
    virtual void formRead(const FormFields& fields) = 0;
    // The printer Print prints on (owned by the caller), or nullptr.
    virtual QPagedPaintDevice* openPrinter() = 0;
};

// A browser control for script-built windows (its Url property applies the package path rule
// against testDataFolder and navigates; Navigate and the other browser members pass to the
// browser). Owned by parent.
using CreateHtmlCanvas = QWidget* (*)(const QString& testDataFolder, QWidget* parent);
// The document window: a non-empty title becomes the caption, Print shows when asked, the
// browser navigates to source (a file path or an address), and the window runs modally.
using ShowHtmlDocument = void (*)(DocumentWindowEvents& events, const QString& source,
                                  const QString& title, bool showPrint, QWidget* parent);
// Sets the field name of the open document's first form; false when no document window is open.
using SetFormElement = bool (*)(const QString& name, const QString& value);
// Loads address in a hidden browser and gives the outer HTML of the page's body; false (with the
// reason in *body) when the page does not load within timeoutMs.
using LoadPageBody = bool (*)(const QString& address, int timeoutMs, QString* body);

// The browser control, or nullptr when the browser plugin cannot be loaded (the caller shows
// its own message or leaves the control empty).
QWidget* createHtmlCanvas(const QString& testDataFolder, QWidget* parent);
// False when the browser plugin cannot be loaded.
bool showHtmlDocument(DocumentWindowEvents& events, const QString& source, const QString& title,
                      bool showPrint, QWidget* parent);
bool setFormElement(const QString& name, const QString& value);

struct PageBody {
    bool loaded = false;
    QString text; // the body's outer HTML, or why the page could not be loaded
};
PageBody loadPageBody(const QString& address, int timeoutMs);

} // namespace velmora
