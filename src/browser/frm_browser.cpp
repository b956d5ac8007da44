#include "browser/frm_browser.h"

#include "browser/browser_page.h"
#include "dialogs/window_text.h"
#include "platform/twips.h"
#include "scoring/printer_output.h"
#include "script/events.h"
#include "script/script_state.h"
#include "script/stores/script_stores.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QWebEngineView>

namespace velmora::browser {

namespace {
constexpr int kDesignWidth = 9105, kDesignHeight = 5940;
constexpr int kButtonWidth = 1215, kButtonHeight = 375;
const QString kWord = QStringLiteral("browser");
const QString kScriptName = QStringLiteral("Browser");

QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QUrl sourceUrl(const QString& source) {
    if (QFileInfo(source).isAbsolute() || QFileInfo::exists(source))
        return QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath());
    return QUrl::fromUserInput(source);
}
} // namespace

frmBrowser::frmBrowser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(QStringLiteral("Document"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);
    area_ = new QWebEngineView(this);
    area_->setObjectName(QStringLiteral("HtmlArea"));
    page_ = new BrowserPage(area_);
    area_->setPage(page_);
    page_->setBeforeNavigation([this](const FormFields& fields) { formRead(fields); });
    connect(area_, &QWebEngineView::loadFinished, this, &frmBrowser::pageLoaded);
    print_ = makeButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), this);
    close_ = makeButton(QStringLiteral("&Close"), QStringLiteral("cmdOK"), this);
    print_->hide();
    connect(close_, &QPushButton::clicked, this, &frmBrowser::reject);
    connect(print_, &QPushButton::clicked, this, [this] {
        if (script::events().fireControlEvent(QStringLiteral("browser_cmdprint_click"))) printPage();
    });
    resize(twipsToPixels(kDesignWidth - dialogs::kBorderTwips),
           twipsToPixels(kDesignHeight - dialogs::kTitleAndBorderTwips));
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    script::scriptState().messageText.clear();
    script::scriptState().documentWindowOpen = true;
    script::events().registerWindow(kScriptName, this);
    script::events().fireWindowEvent(kWord, script::WindowEventKind::Load);
}

frmBrowser::~frmBrowser() {
    script::events().unregisterWindow(kScriptName, this);
    script::scriptState().documentWindowOpen = false;
}

void frmBrowser::ShowHtml(const QString& source, const QString& title, bool showPrint,
                          QWidget* parent) {
    frmBrowser window(parent);
    if (!title.isEmpty()) window.setWindowTitle(title);
    window.print_->setVisible(showPrint);
    window.navigate(source);
    window.exec();
}

void frmBrowser::navigate(const QString& source) {
    area_->load(sourceUrl(source));
}

void frmBrowser::pageLoaded(bool ok) {
    if (!ok) return;
    script::events().runSection(QStringLiteral("onshowhtmldocument"));
    page_->runJavaScript(QStringLiteral("document.body ? document.body.outerHTML : ''"),
                         [this](const QVariant& html) {
                             script::scriptState().documentHtml = html.toString();
                             Q_EMIT documentShown();
                         });
}

void frmBrowser::formRead(const FormFields& fields) {
    script::stores::scriptStores().form.fill(fields);
    script::events().runSection(QStringLiteral("onsubmitform"));
}

void frmBrowser::printPage() {
    // The printing plugin makes a QPrinter; this window links QtPrintSupport for the browser's
    // own printing anyway.
    std::unique_ptr<QPagedPaintDevice> device = scoring::openPrinter();
    auto* made = dynamic_cast<QPrinter*>(device.get());
    if (!made) return;
    device.release();
    std::unique_ptr<QPrinter> printer(made);
    if (printer->outputFileName().isEmpty()) {
        QPrintDialog dialog(printer.get(), this);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPrinter* kept = printer.release();
    connect(area_, &QWebEngineView::printFinished, this, [kept](bool) {
        QApplication::restoreOverrideCursor();
        delete kept;
    }, Qt::SingleShotConnection);
    area_->print(kept);
}

void frmBrowser::reject() {
    if (script::events().fireControlEvent(QStringLiteral("browser_cmdok_click"))) QDialog::reject();
}

void frmBrowser::closeEvent(QCloseEvent* event) {
    event->ignore();
    reject();
}

void frmBrowser::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    script::scriptState().handlerDefault = true;
    script::events().fireWindowEvent(kWord, script::WindowEventKind::Resize);
    if (script::scriptState().handlerDefault) layoutControls();
}

void frmBrowser::layoutControls() {
    const int w = pixelsToTwips(width()), h = pixelsToTwips(height());
    const int closeLeft = w - 120 - kButtonWidth, top = h - 135 - kButtonHeight;
    dialogs::placeTwips(close_, closeLeft, top, kButtonWidth, kButtonHeight);
    dialogs::placeTwips(print_, closeLeft - 90 - kButtonWidth, top, kButtonWidth, kButtonHeight);
    dialogs::placeTwips(area_, 120, 120, w - 240, top - 240);
}

} // namespace velmora::browser
