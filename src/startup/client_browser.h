#pragma once
// The client's side of the document window and the other browsers of the browser plugin: the
// window's events run the scripts' handlers and sections, its pages fill the form store and the
// browser source text, and Print prints on the client's printer.

#include "platform/ui/browser_plugin.h"

#include <QString>

class QWidget;

namespace velmora {

class ClientDocumentEvents final : public DocumentWindowEvents {
public:
    void opened(QWidget* window) override;
    void closed(QWidget* window) override;
    bool offered(const QString& event) override;
    bool resized() override;
    void pageLoaded() override;
    void bodyRead(const QString& html) override;
    void formRead(const FormFields& fields) override;
    QPagedPaintDevice* openPrinter() override;
};

// The document window, modal; a message when the browser cannot be loaded.
void showDocumentWindow(const QString& source, const QString& title, bool showPrint,
                        QWidget* parent);
// A field of the open document window's first form; nothing while no document window is open.
void setDocumentFormElement(const QString& name, const QString& value);
// The hidden browser of window (its "wb1" control, filled with a browser on first use) navigates
// to url; nothing when the window has no such control or the browser cannot be loaded.
void navigateInlineBrowser(QWidget* window, const QString& url);
// The outer HTML of the body of the page at address, loaded with the hourglass showing; false
// with the reason in text when it could not be loaded.
bool loadWebPageBody(const QString& address, QString& text);

} // namespace velmora
