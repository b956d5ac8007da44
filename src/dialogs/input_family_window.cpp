/*
 * Builds the shared base of the small modal input windows. The constructor takes the member's
 * design row and sets the font, the caption and a size derived from the outer twips; subclasses
 * then add lblMessage and their buttons and call load. load applies the appearance settings, lays
 * the controls out through the subclass's layoutControls, centres the window, registers it with
 * the script events and by default fires "load"; the destructor unregisters it. The first show
 * applies the caption rule once, and each resize offers "resize" to the scripts before laying the
 * controls out again. The event filter drops key presses on lblMessage and passes its focus on.
 */
#include "dialogs/input_family_window.h"

#include "dialogs/window_text.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "platform/twips.h"
#include "script/events.h"

#include <QGuiApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace velmora::dialogs {

namespace {

using enum CaptionRule;

// One design row per member, with outer sizes in twips; of the six rows, only the document input
// is sizable.
constexpr FamilyDesign kFamily[] = {
    {FamilyMember::MessageBox, "message", "Message", 4500, 3120, false, WhenEmpty},
    {FamilyMember::Prompt, "prompt", "Question", 4530, 2325, false, WhenDefaultSet},
    {FamilyMember::Input, "input", "Input", 5775, 3570, false, WhenEmpty},
    {FamilyMember::List, "inputlist", "Input List", 5115, 2220, false, WhenEmpty},
    {FamilyMember::Order, "inputorder", "Ordered List", 7290, 6990, false, WhenDefaultSet},
    {FamilyMember::Document, "inputdoc", "Input Document", 7005, 5070, true, WhenEmpty},
};

// Takes the border off the width, and the title and border off the height, before converting, so
// the design's outer size becomes the client area in pixels.
QSize innerPixels(int outerWidth, int outerHeight) {
    return {twipsToPixels(outerWidth - kBorderTwips),
            twipsToPixels(outerHeight - kTitleAndBorderTwips)};
}

} // namespace

// A linear search over the table; a member with no row falls back to the message box row, so the
// returned reference always points into static storage, which design_ keeps for the window's whole
// lifetime.
const FamilyDesign& familyDesign(FamilyMember member) {
    for (const FamilyDesign& design : kFamily)
        if (design.member == member) return design;
    return kFamily[0];
}

FamilyWindow::FamilyWindow(FamilyMember member, const QString& testDataFolder, QWidget* parent)
    : QDialog(parent), design_(familyDesign(member)), testDataFolder_(testDataFolder) {
    // For example, the input window is named "frminput".
    setObjectName(QStringLiteral("frm") + QLatin1String(design_.scriptName));
    setModal(true);
    // No minimise, maximise or close box: every window of the family ends through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    setWindowTitle(QLatin1String(design_.caption));
    // Every member except the document input gets a fixed size, so only the document input can be
    // resized by the user.
    const QSize size = innerPixels(design_.width, design_.height);
    if (design_.sizable)
        resize(size);
    else
        setFixedSize(size);
}

// Pairs with the registration done in load.
FamilyWindow::~FamilyWindow() {
    script::events().unregisterWindow(scriptName(), this);
}

QString FamilyWindow::scriptName() const {
    return QLatin1String(design_.scriptName);
}

void FamilyWindow::setMessage(const QString& text) {
    // Windows that never called addMessageText have no message control, so the text is ignored.
    if (!message_) return;
    message_->setPlainText(text);
    message_->setAccessibleDescription(text);
}

QPlainTextEdit* FamilyWindow::addMessageText(QWidget* focusTarget) {
    message_ = new QPlainTextEdit(this);
    message_->setObjectName(QStringLiteral("lblMessage"));
    message_->setAccessibleName(QStringLiteral("Message"));
    message_->setReadOnly(true);
    message_->setFrameShape(QFrame::NoFrame);
    // Tab skips the message; a click still focuses it, and the event filter passes that focus on
    // to focusTarget_.
    message_->setFocusPolicy(Qt::ClickFocus);
    message_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = message_->palette();
    // Gives the editor the button face colour, so the message reads as a label rather than an
    // entry field.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    message_->setPalette(palette);
    message_->installEventFilter(this);
    focusTarget_ = focusTarget;
    return message_;
}

QPushButton* FamilyWindow::addButton(const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The layout uses the current size in twips after the appearance settings, centring uses the
// laid-out size, and the window is registered before "load" is fired.
void FamilyWindow::load(bool raiseLoad) {
    script::events().applyAppearance(scriptName(), this);
    layoutControls(pixelsToTwips(width()), pixelsToTwips(height()));
    centre();
    script::events().registerWindow(scriptName(), this);
    if (raiseLoad) raiseLoadEvent();
}

void FamilyWindow::raiseLoadEvent() {
    script::events().fireWindowEvent(scriptName(), script::WindowEventKind::Load);
    // The cue is only played when a test data folder is known.
    if (!testDataFolder_.isEmpty())
        PlaySoundFile(resolvePackagePath(testDataFolder_, QStringLiteral("msg.wav")));
}

void FamilyWindow::centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the window stays where it is.
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // For example, an available area centred on (960, 520) and a 400 x 300 window put the top-left
    // corner at (760, 370).
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void FamilyWindow::activate() {
    const QString& fallback = script::scriptState().msgBoxDefaultCaption;
    // A prompt (WhenDefaultSet) swaps its "Question" caption for the default whenever the default
    // is non-empty; a WhenEmpty window keeps its caption unless its title is empty by then.
    const bool take = design_.captionRule == CaptionRule::WhenEmpty ? windowTitle().isEmpty()
                                                                    : !fallback.isEmpty();
    if (take) setWindowTitle(fallback);
}

bool FamilyWindow::offer(const char* event, std::optional<int> index) {
    // For example, the input window's "cmdok_click" becomes "input_cmdok_click"; the script
    // events' answer decides whether the window's own action goes on.
    return script::events().fireControlEvent(scriptName() + u'_' + QLatin1String(event), index);
}

void FamilyWindow::raiseChange(const char* event) {
    script::events().fireControlEvent(scriptName() + u'_' + QLatin1String(event));
}

int FamilyWindow::buttonRowTop(int height) {
    // For example, an inner height of 2500 twips puts the row top at 2500 - 135 - 375 = 1990.
    return height - 135 - kButtonHeight;
}

void FamilyWindow::placeMessageAbove(int width, int rowTop) {
    // Keeps a 120-twip margin on the left, top and right, and ends the message 120 twips above the
    // button row.
    placeTwips(message_, 120, 120, width - 240, rowTop - 240);
}

void FamilyWindow::placeOkRow(QPushButton* ok, QWidget* entry, int width, int height) {
    const int top = buttonRowTop(height);
    // For example, a width of 4380 gives okLeft = 3045, so the entry spans 120 to 2865, ending 180
    // twips before OK.
    const int okLeft = width - 120 - kButtonWidth;
    placeTwips(ok, okLeft, top, kButtonWidth, kButtonHeight);
    if (entry) placeTwips(entry, 120, top, okLeft - 180 - 120, kButtonHeight);
    placeMessageAbove(width, top);
}

void FamilyWindow::showEvent(QShowEvent* event) {
    // The caption rule is applied only on the first show, not on later ones.
    if (!activated_) {
        activated_ = true;
        activate();
    }
    QDialog::showEvent(event);
}

void FamilyWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The flag is reset before firing, so a script handler can clear it to keep its own layout
    // instead of the design layout.
    script::scriptState().handlerDefault = true;
    script::events().fireWindowEvent(scriptName(), script::WindowEventKind::Resize);
    if (script::scriptState().handlerDefault)
        layoutControls(pixelsToTwips(width()), pixelsToTwips(height()));
}

bool FamilyWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == message_) {
        // Returning true swallows the key, so it never reaches the editor.
        if (event->type() == QEvent::KeyPress) return true; // the message cannot be edited
        if (event->type() == QEvent::FocusIn && focusTarget_) focusTarget_->setFocus();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::dialogs
