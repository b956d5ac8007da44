/*
 * A modal dialog that shows a page or file in a QWebEngineView with Print and Close buttons, and
 * reports what happens to a DocumentWindowEvents object. The constructor wires the BrowserPage so
 * that fields read before each navigation go to events_.formRead. Each successful load calls
 * pageLoaded, which reports the load and then hands over the body HTML. ShowHtml builds a window
 * on the stack, runs it with exec and keeps it in shownWindow for openWindow while it runs. Close,
 * the close box and Print each go through events_.offered first.
 */
#include "browser/frm_browser.h"

#include "browser/browser_page.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QWebEngineView>
#include <memory>

namespace velmora::browser {

namespace {
// The design size includes border and title bar; the constructor takes them off, giving a client
// area of 9015 by 5535 twips.
constexpr int kDesignWidth = 9105, kDesignHeight = 5940;
// The window border and the title bar with the border, which the design size includes.
constexpr int kBorderTwips = 90, kTitleAndBorderTwips = 405;
constexpr int kButtonWidth = 1215, kButtonHeight = 375;
// The browser prints its pages as pictures at the printer's resolution: 300 dots per inch print
// clearly and take a sixteenth of the time of the client's 1200.
constexpr int kPrintResolution = 300;

// A QPointer, so openWindow gives nullptr rather than a dangling pointer once the window is
// destroyed.
QPointer<frmBrowser> shownWindow;

QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// A path that is absolute or names an existing file becomes a file URL to its absolute path.
// Anything else goes through fromUserInput, which turns a bare host name into an http URL.
QUrl sourceUrl(const QString& source) {
    if (QFileInfo(source).isAbsolute() || QFileInfo::exists(source))
        return QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath());
    return QUrl::fromUserInput(source);
}

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsRect(left, top, width, height));
}
} // namespace

frmBrowser::frmBrowser(DocumentWindowEvents& events, QWidget* parent)
    : QDialog(parent), events_(events) {
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(QStringLiteral("Document"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);
    area_ = new QWebEngineView(this);
    area_->setObjectName(QStringLiteral("HtmlArea"));
    // The page is a child of the view and is destroyed with it, so the callback capturing this
    // cannot outlive the dialog.
    page_ = new BrowserPage(area_);
    area_->setPage(page_);
    page_->setBeforeNavigation([this](const FormFields& fields) { events_.formRead(fields); });
    connect(area_, &QWebEngineView::loadFinished, this, &frmBrowser::pageLoaded);
    print_ = makeButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), this);
    close_ = makeButton(QStringLiteral("&Close"), QStringLiteral("cmdOK"), this);
    print_->hide();
    connect(close_, &QPushButton::clicked, this, &frmBrowser::reject);
    // Printing runs only when the client accepts the event browser_cmdprint_click.
    connect(print_, &QPushButton::clicked, this, [this] {
        if (events_.offered(QStringLiteral("browser_cmdprint_click"))) printPage();
    });
    resize(twipsToPixels(kDesignWidth - kBorderTwips),
           twipsToPixels(kDesignHeight - kTitleAndBorderTwips));
    // Centres the window on the primary screen's available area; this is skipped when there is no
    // screen.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    events_.opened(this);
}

frmBrowser::~frmBrowser() {
    events_.closed(this);
}

void frmBrowser::ShowHtml(DocumentWindowEvents& events, const QString& source,
                          const QString& title, bool showPrint, QWidget* parent) {
    // The window exists only for the duration of exec, so closed is reported when ShowHtml
    // returns.
    frmBrowser window(events, parent);
    if (!title.isEmpty()) window.setWindowTitle(title);
    window.print_->setVisible(showPrint);
    window.navigate(source);
    // The previous value is saved and restored, so nested ShowHtml calls make openWindow return
    // the innermost window while it runs and the outer one afterwards.
    const QPointer<frmBrowser> outer = shownWindow;
    shownWindow = &window;
    window.exec();
    shownWindow = outer;
}

frmBrowser* frmBrowser::openWindow() {
    return shownWindow;
}

void frmBrowser::navigate(const QString& source) {
    area_->load(sourceUrl(source));
}

void frmBrowser::setFormElement(const QString& name, const QString& value) {
    page_->runJavaScript(setFormElementScript(name, value));
}

void frmBrowser::pageLoaded(bool ok) {
    // A failed load reports nothing and emits no documentShown.
    if (!ok) return;
    events_.pageLoaded();
    // Scripts run in order: fields the handler set are in the HTML read here.
    page_->runJavaScript(QStringLiteral("document.body ? document.body.outerHTML : ''"),
                         [this](const QVariant& html) {
                             events_.bodyRead(html.toString());
                             Q_EMIT documentShown();
                         });
}

void frmBrowser::printPage() {
    // Only a QPrinter is used; any other device is deleted by the unique_ptr on return.
    std::unique_ptr<QPagedPaintDevice> device(events_.openPrinter());
    auto* made = dynamic_cast<QPrinter*>(device.get());
    if (!made) return;
    device.release();
    std::unique_ptr<QPrinter> printer(made);
    // An output file name means printing to that file with no dialog. A cancelled dialog returns
    // and the unique_ptr deletes the printer.
    if (printer->outputFileName().isEmpty()) {
        QPrintDialog dialog(printer.get(), this);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    printer->setResolution(kPrintResolution);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The printer must outlive the asynchronous print, so it is released here and deleted in the
    // single-shot printFinished handler, which also restores the wait cursor.
    QPrinter* kept = printer.release();
    connect(area_, &QWebEngineView::printFinished, this, [kept](bool) {
        QApplication::restoreOverrideCursor();
        delete kept;
    }, Qt::SingleShotConnection);
    area_->print(kept);
}

void frmBrowser::reject() {
    // The dialog closes only when the client accepts browser_cmdok_click; otherwise it stays open.
    if (events_.offered(QStringLiteral("browser_cmdok_click"))) QDialog::reject();
}

void frmBrowser::closeEvent(QCloseEvent* event) {
    // The close box is ignored here and routed through reject, so it obeys the same offered check
    // as Close.
    event->ignore();
    reject();
}

void frmBrowser::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Layout runs only when events_.resized() returns true.
    if (events_.resized()) layoutControls();
}

void frmBrowser::layoutControls() {
    const int w = pixelsToTwips(width()), h = pixelsToTwips(height());
    // Close sits 120 twips from the right and 135 from the bottom, with Print 90 to its left. The
    // view is inset 120 on each side and ends 120 above the buttons. For a client of 9015 by 5535
    // twips, Close is at 7680,5025, Print at 6375, and the view is 8775 by 4785.
    const int closeLeft = w - 120 - kButtonWidth, top = h - 135 - kButtonHeight;
    placeTwips(close_, closeLeft, top, kButtonWidth, kButtonHeight);
    placeTwips(print_, closeLeft - 90 - kButtonWidth, top, kButtonWidth, kButtonHeight);
    placeTwips(area_, 120, 120, w - 240, top - 240);
}

} // namespace velmora::browser
