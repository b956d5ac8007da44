#pragma once
// The document window (frmBrowser): an HTML page or file in the embedded browser, with Print and
// Close. What it raises goes to the client through DocumentWindowEvents.

#include "platform/ui/browser_plugin.h"

#include <QDialog>

class QPushButton;
class QWebEngineView;

namespace velmora::browser {

class BrowserPage;

class frmBrowser final : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowser(DocumentWindowEvents& events, QWidget* parent = nullptr);
    ~frmBrowser() override;

    // ShowHtml(source, title, show print button): a non-empty title becomes the caption, the
    // browser navigates to source (a file path or an address) and the window opens modally.
    static void ShowHtml(DocumentWindowEvents& events, const QString& source,
                         const QString& title, bool showPrint, QWidget* parent = nullptr);
    // The window ShowHtml has open, or nullptr.
    static frmBrowser* openWindow();
    void navigate(const QString& source);
    // Sets a field of the page's first form.
    void setFormElement(const QString& name, const QString& value);
    QWebEngineView* htmlArea() const { return area_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* closeButton() const { return close_; }
    // Close and the close box, with their offered event.
    void reject() override;

Q_SIGNALS:
    // A page has loaded and its body HTML was handed over.
    void documentShown();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void pageLoaded(bool ok);
    void printPage();
    void layoutControls();

    DocumentWindowEvents& events_;
    BrowserPage* page_;
    QWebEngineView* area_;
    QPushButton* print_;
    QPushButton* close_;
};

} // namespace velmora::browser
