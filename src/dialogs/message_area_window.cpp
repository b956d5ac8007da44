/*
 * Builds the shared message window: a read-only area, a scrolling copy of the same text that stays
 * hidden until the text outgrows the area, an HTML label shown over both when links are allowed
 * and present, and a default OK button. setMessage fills all three; chooseScrollingCopy decides
 * which text control shows, and runs again after each show and after each resize the scripts leave
 * to the default layout. OK and Esc both offer word_cmdok_click, and the window closes only when
 * the scripts let the action go on.
 */
#include "dialogs/message_area_window.h"

#include "dialogs/window_text.h"
#include "platform/twips.h"
#include "render/html_label.h"
#include "script/events.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace velmora::dialogs {

namespace {
QPlainTextEdit* makeArea(QWidget* parent, int index, bool scrolling) {
    auto* area = new QPlainTextEdit(parent);
    area->setObjectName(QStringLiteral("Text1"));
    setControlIndex(area, index);
    area->setReadOnly(true);
    area->setVerticalScrollBarPolicy(scrolling ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setAccessibleName(QStringLiteral("Message"));
    return area;
}
} // namespace

// The window is registered with the script events from construction until destruction, before any
// message is set.
MessageAreaWindow::MessageAreaWindow(const QString& word, const QString& scriptName,
                                     int designWidth, int designHeight, QWidget* parent)
    : QDialog(parent), word_(word), scriptName_(scriptName) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    area_ = makeArea(this, 0, false);
    copy_ = makeArea(this, 1, true);
    copy_->hide();
    // Only the plain area is filtered; the copy, when shown, keeps its own focus so the keyboard
    // can scroll it.
    area_->installEventFilter(this);
    label_ = new render::HTMLLabel(this);
    label_->setLinkHost(&linkHost_);
    label_->hide();
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &MessageAreaWindow::pressOk);
    // Unlike the input family, the window only gets a starting size and is not fixed.
    resize(twipsToPixels(designWidth - kBorderTwips),
           twipsToPixels(designHeight - kTitleAndBorderTwips));
    script::events().registerWindow(scriptName_, this);
}

MessageAreaWindow::~MessageAreaWindow() {
    script::events().unregisterWindow(scriptName_, this);
}

void MessageAreaWindow::setMessage(const QString& text, bool linksAllowed) {
    text_ = text;
    area_->setPlainText(text);
    copy_->setPlainText(text);
    area_->setAccessibleDescription(text);
    copy_->setAccessibleDescription(text);
    chooseScrollingCopy();
    // Text without links, or with links not allowed, keeps the plain controls and hides the label.
    const bool html = linksAllowed && textHasLinks(text);
    label_->setVisible(html);
    if (!html) return;
    label_->setDocumentHTML(linkedHtml(text));
    // The label takes the area's font and background, so the HTML looks like the plain message.
    label_->setDefaultFontName(area_->font().family());
    label_->setDefaultFontSize(area_->font().pointSizeF());
    label_->setBackColor(area_->palette().color(QPalette::Base));
    label_->setEnableAnchors(true);
    label_->setEnableScroll(true);
    label_->raise();
}

bool MessageAreaWindow::showsHtmlLabel() const {
    return !label_->isHidden();
}

bool MessageAreaWindow::showsScrollingCopy() const {
    return !copy_->isHidden();
}

void MessageAreaWindow::chooseScrollingCopy() {
    const QFontMetrics metrics(area_->font());
    const int width =
        area_->viewport()->width() > 0 ? area_->viewport()->width() : area_->width() - 8;
    const int lines = wrappedLineCount(text_, area_->font(), width);
    // The height estimate is the wrapped line count times the height of "Wg"; for example, 12
    // lines of 13 pixels make 156, which is more than a 150-pixel area, so the copy is shown.
    const bool tooLong =
        lines * metrics.boundingRect(QStringLiteral("Wg")).height() > area_->height();
    copy_->setVisible(tooLong);
    if (tooLong) copy_->raise();
    // The copy takes the place of the area in the focus chain so the keyboard can scroll it.
    copy_->setFocusPolicy(tooLong ? Qt::StrongFocus : Qt::NoFocus);
}

void MessageAreaWindow::layoutControls(int w, int h) {
    // The same OK size as the input family's kButtonWidth and kButtonHeight.
    const int okWidth = 1215, okHeight = 375;
    const int okLeft = w - 120 - okWidth;
    // For example, an inner size of 6000 x 4000 twips puts OK at (4665, 3490), and the three text
    // controls share the rectangle above it.
    const int okTop = h - 135 - okHeight;
    placeTwips(ok_, okLeft, okTop, okWidth, okHeight);
    placeTwips(area_, 120, 120, w - 240, okTop - 240);
    placeTwips(copy_, 120, 120, w - 240, okTop - 240);
    placeTwips(label_, 120, 120, w - 240, okTop - 240);
}

void MessageAreaWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    script::scriptState().handlerDefault = true;
    script::events().fireWindowEvent(word_, script::WindowEventKind::Resize);
    // When a script handler clears the flag, neither the layout nor the copy choice changes.
    if (!script::scriptState().handlerDefault) return;
    layoutControls(pixelsToTwips(width()), pixelsToTwips(height()));
    chooseScrollingCopy();
}

void MessageAreaWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The copy choice is made again on every show, after the base handling.
    chooseScrollingCopy();
}

bool MessageAreaWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::FocusIn) ok_->setFocus();
    return QDialog::eventFilter(watched, event);
}

void MessageAreaWindow::fireLoad() {
    script::events().fireWindowEvent(word_, script::WindowEventKind::Load);
}

void MessageAreaWindow::reject() {
    // Esc goes through OK's offered event instead of closing outright.
    pressOk();
}

void MessageAreaWindow::pressOk() {
    // For example, the feedback window offers "feedback_cmdok_click" and closes only when that
    // returns true.
    if (script::events().fireControlEvent(word_ + QStringLiteral("_cmdok_click"))) accept();
}

} // namespace velmora::dialogs
