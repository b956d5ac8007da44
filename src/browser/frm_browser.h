#pragma once
// The document window (frmBrowser): an HTML page or file in the embedded browser, with Print and
// Close. The browser starts only when the first document is shown.

#include <QDialog>

class QPushButton;
class QWebEngineView;

namespace velmora::browser {

class BrowserPage;

class frmBrowser final : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowser(QWidget* parent = nullptr);
    ~frmBrowser() override;

    // ShowHtml(source, title, show print button): a non-empty title becomes the caption, the
    // browser navigates to source (a file path or an address) and the window opens modally.
    static void ShowHtml(const QString& source, const QString& title, bool showPrint,
                         QWidget* parent = nullptr);
    void navigate(const QString& source);
    QWebEngineView* htmlArea() const { return area_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* closeButton() const { return close_; }
    // Close and the close box, with their offered event.
    void reject() override;

Q_SIGNALS:
    // A page has loaded and its body HTML is kept for scripts.
    void documentShown();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void pageLoaded(bool ok);
    void formRead(const QList<QPair<QString, QString>>& fields);
    void printPage();
    void layoutControls();

    BrowserPage* page_;
    QWebEngineView* area_;
    QPushButton* print_;
    QPushButton* close_;
};

} // namespace velmora::browser
