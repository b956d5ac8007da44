/*
 * Shows a modal board on which object pictures are dragged by mouse or keyboard. The pictures are
 * child labels of the background picture. The DragAndDropBoard keeps positions in twips while the
 * labels live in pixels, so every position passed between them goes through the twips conversions.
 * Events on the object labels reach eventFilter, which hands them to objectEvent and, for keys, to
 * objectKey; a move ends in release, which takes the board's snapped place and enables Submit and
 * Reset. keyMoving_, keyOrigin_ and keyPosition_ hold the single keyboard move in progress, with
 * -1 meaning none. The window registers with the script events on construction and unregisters on
 * destruction.
 */
#include "dialogs/frm_drag_and_drop.h"

#include "dialogs/picture_keys.h"
#include "dialogs/window_text.h"
#include "platform/twips.h"
#include "script/events.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

namespace velmora::dialogs {

namespace {

// kScriptName is the key used to register and unregister the window; kWord prefixes the window and
// control events it fires.
const QString kScriptName = QStringLiteral("DragAndDrop");
const QString kWord = QStringLiteral("draganddrop");
const QString kDesignInstructions = QStringLiteral(
    "Drag the objects into their proper places as per the question. The Submit Button will become "
    "active once you have moved an object. Use the Reset button to reset the objects back to "
    "their original positions. ");
// Sizes in twips; a background whose padded width is below kNarrowestWidth makes the window
// kWidenedWidth wide and centres the picture.
constexpr int kButtonWidth = 1215, kButtonHeight = 375;
constexpr int kNarrowestWidth = 5970, kWidenedWidth = 5985; // twips
constexpr int kPlaceholderPixels = 48;

QPoint toTwips(QPoint pixels) {
    return {pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y())};
}

// The instructions: a question text of one line replaces the design text.
QString instructionText(const QString& questionText) {
    // For example, "Place the parts" is shown as it is, while "A\r\nB" or "   " falls back to the
    // design text.
    const bool oneLine = !questionText.contains(u'\r') && !questionText.contains(u'\n');
    return oneLine && !questionText.trimmed().isEmpty() ? questionText : kDesignInstructions;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setEnabled(false);
    // With auto-default off, a focused button does not become the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// board_ gets the background size in twips, so its positions and grid share the coordinates that
// placeObject converts back to pixels.
frmDragAndDrop::frmDragAndDrop(const DragAndDropRequest& request, const QImage& background,
                               const std::vector<QImage>& pictures, const QString& questionText,
                               const QString& previousAnswer, QWidget* parent)
    : QDialog(parent), board_(request, QSize(pixelsToTwips(background.width()),
                                             pixelsToTwips(background.height()))) {
    setObjectName(QStringLiteral("frmDragAndDrop"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    instructions_ = new QLabel(this);
    instructions_->setObjectName(QStringLiteral("lblInstructions"));
    instructions_->setWordWrap(true);
    instructions_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Watched so that pressing and moving the mouse on the instructions drags the window, which
    // has no title bar.
    instructions_->installEventFilter(this);
    submit_ = makeButton(this, "cmdSubmit", QStringLiteral("&Submit"));
    reset_ = makeButton(this, "cmdReset", QStringLiteral("&Reset"));
    connect(submit_, &QPushButton::clicked, this, &frmDragAndDrop::pressSubmit);
    connect(reset_, &QPushButton::clicked, this, &frmDragAndDrop::pressReset);
    background_ = new QLabel(this);
    background_->setObjectName(QStringLiteral("picBackground"));
    background_->setPixmap(QPixmap::fromImage(background));
    background_->resize(background.size());
    // Strong focus lets Tab reach the background as well as the objects.
    background_->setFocusPolicy(Qt::StrongFocus);
    background_->setAccessibleName(QStringLiteral("Background picture"));
    // A child of the background, like the objects, so an object's geometry can be copied to it
    // directly.
    focusFrame_ = new QFrame(background_);
    focusFrame_->setObjectName(QStringLiteral("focusFrame"));
    focusFrame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    focusFrame_->setLineWidth(2);
    // The frame lets clicks through to the object beneath it.
    focusFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    focusFrame_->hide();
    // A pictures vector shorter than the board's object count leaves the remaining objects with a
    // null image, which addObject shows as a numbered placeholder.
    for (int i = 0; i < board_.objectCount(); ++i)
        addObject(i, std::size_t(i) < pictures.size() ? pictures[std::size_t(i)] : QImage());
    previousAnswer_ = new QLabel(previousAnswer, this);
    previousAnswer_->setObjectName(QStringLiteral("lblPrevAnswer"));
    previousAnswer_->hide();
    // Runs after every object exists so that the tab order can include them all.
    layOut();
    centreOnScreen(this);
    // The window is registered, and its instructions are set, before the Load event fires.
    script::events().registerWindow(kScriptName, this);
    instructions_->setText(instructionText(questionText));
    script::events().fireWindowEvent(kWord, script::WindowEventKind::Load);
}

frmDragAndDrop::~frmDragAndDrop() {
    script::events().unregisterWindow(kScriptName, this);
}

// Must be called for indexes 0, 1, 2 in turn: the label is pushed to objects_ before placeObject
// reads objects_[index].
void frmDragAndDrop::addObject(int index, const QImage& picture) {
    auto* label = new QLabel(background_);
    label->setObjectName(QStringLiteral("imgObject"));
    setControlIndex(label, index);
    if (picture.isNull()) {
        // A picture that cannot be loaded still leaves something to drag.
        label->setText(QString::number(index));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setAutoFillBackground(true);
        // The tooltip names the board's picture for this object, since no image could be shown.
        label->setToolTip(board_.object(index).picture);
        label->resize(kPlaceholderPixels, kPlaceholderPixels);
    } else {
        label->setPixmap(QPixmap::fromImage(picture));
        label->resize(picture.size());
    }
    label->setFocusPolicy(Qt::StrongFocus);
    label->setAccessibleName(QStringLiteral("Object %1").arg(index));
    label->installEventFilter(this);
    objects_.push_back(label);
    // The starting place comes from the board, in twips.
    placeObject(index, board_.position(index));
}

// With the background 4000 twips wide, the padded width 4180 is below 5970, so the window is 5985
// wide and left = (5985 - 4000) / 2 = 992; with 6000 twips, the window is 6180 wide and left stays
// 30.
void frmDragAndDrop::layOut() {
    const int backgroundWidth = pixelsToTwips(background_->width());
    int width = backgroundWidth + 180;
    int left = 30;
    if (width < kNarrowestWidth) {
        width = kWidenedWidth;
        left = (width - backgroundWidth) / 2;
    }
    const int height = pixelsToTwips(background_->height()) + kBackgroundTop + 210;
    setFixedSize(twipsToPixels(width), twipsToPixels(height));
    background_->move(twipsToPixels(left), twipsToPixels(kBackgroundTop));
    // Buttons sit 120 twips from the right edge. At width 5985, buttonLeft = 4650, so the
    // instructions run 4410 twips from x = 120, leaving a 120-twip gap.
    const int buttonLeft = width - kButtonWidth - 120;
    placeTwips(instructions_, 120, 60, buttonLeft - 240, kBackgroundTop - 120);
    placeTwips(submit_, buttonLeft, 60, kButtonWidth, kButtonHeight);
    placeTwips(reset_, buttonLeft, 60 + kButtonHeight + 60, kButtonWidth, kButtonHeight);
    // Tab goes from the background through the objects in index order, then to Submit and Reset.
    QWidget* previous = background_;
    for (QLabel* object : objects_) {
        setTabOrder(previous, object);
        previous = object;
    }
    setTabOrder(previous, submit_);
    setTabOrder(submit_, reset_);
}

void frmDragAndDrop::placeObject(int index, QPoint twips) {
    QLabel* object = objects_[std::size_t(index)];
    object->move(twipsToPixels(twips.x()), twipsToPixels(twips.y()));
    // The focus frame follows a moved object only while that object has the keyboard focus.
    if (object->hasFocus()) showFocusFrame(index);
}

void frmDragAndDrop::showFocusFrame(int index) {
    // Two pixels larger on every side, and raised above the objects so that it stays visible.
    focusFrame_->setGeometry(objects_[std::size_t(index)]->geometry().adjusted(-2, -2, 2, 2));
    focusFrame_->show();
    focusFrame_->raise();
}

// The board decides the snapped place. Any release, even to the same place, enables Submit and
// Reset.
void frmDragAndDrop::release(int index, QPoint twips) {
    placeObject(index, board_.drop(index, twips));
    submit_->setEnabled(true);
    reset_->setEnabled(true);
}

bool frmDragAndDrop::objectKey(int index, const QKeyEvent& event) {
    // A board with no grid moves by one pixel's worth of twips per key.
    const int step = board_.grid() > 0 ? board_.grid() : kTwipsPerPixel;
    const PictureKeyAction action = pictureKeyAction(event, step);
    switch (action.kind) {
    case PictureKey::Move:
        // The first arrow key on an object starts a move: the origin comes from the board and the
        // label is raised. Later keys add to keyPosition_ without touching the board.
        if (keyMoving_ != index) {
            keyMoving_ = index;
            keyOrigin_ = keyPosition_ = board_.position(index);
            objects_[std::size_t(index)]->raise();
        }
        keyPosition_ += action.delta;
        placeObject(index, keyPosition_);
        return true;
    case PictureKey::Drop:
        // Enter with no move under way releases the object where the board already has it, which
        // still enables Submit and Reset.
        release(index, keyMoving_ == index ? keyPosition_ : board_.position(index));
        keyMoving_ = -1;
        return true;
    case PictureKey::Cancel:
        // Esc restores the label from keyOrigin_; the board was never changed by the move.
        if (keyMoving_ == index) placeObject(index, keyOrigin_);
        keyMoving_ = -1;
        return true;
    case PictureKey::None:
        break;
    }
    return false;
}

bool frmDragAndDrop::objectEvent(int index, QEvent* event) {
    QLabel* object = objects_[std::size_t(index)];
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        // A mouse press abandons any unfinished keyboard move of this object. grab_ records the
        // pressed point inside the label.
        if (keyMoving_ == index) placeObject(index, keyOrigin_);
        keyMoving_ = -1;
        grab_ = mouse->position().toPoint();
        object->raise();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->buttons() & Qt::LeftButton)) return false;
        // mapToParent gives the mouse position in background pixels; subtracting grab_ keeps the
        // grabbed point under the cursor. The board is not told until release.
        object->move(object->mapToParent(mouse->position().toPoint()) - grab_);
        if (object->hasFocus()) showFocusFrame(index);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        // The label's pixel position becomes twips, and the board snaps it on release.
        release(index, toTwips(object->pos()));
        return true;
    case QEvent::KeyPress:
        return objectKey(index, *static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        showFocusFrame(index);
        // Focus events return false so that Qt's own focus handling still runs.
        return false;
    case QEvent::FocusOut:
        focusFrame_->hide();
        if (keyMoving_ == index) placeObject(index, keyOrigin_); // a move left unfinished
        keyMoving_ = -1;
        return false;
    default:
        return false;
    }
}

bool frmDragAndDrop::eventFilter(QObject* watched, QEvent* event) {
    // An object's event is consumed only when objectEvent handles it; otherwise it continues
    // below.
    for (int i = 0; i < int(objects_.size()); ++i)
        if (watched == objects_[std::size_t(i)] && objectEvent(i, event)) return true;
    if (watched == instructions_) {
        // Press and move on the instructions go to the window-drag handlers, and the label still
        // receives them through the base filter.
        if (event->type() == QEvent::MouseButtonPress)
            mousePressEvent(static_cast<QMouseEvent*>(event));
        else if (event->type() == QEvent::MouseMove)
            mouseMoveEvent(static_cast<QMouseEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

void frmDragAndDrop::mousePressEvent(QMouseEvent* event) {
    // For example, a press at global (500, 300) with the frame at (400, 200) stores (100, 100); a
    // move to (520, 310) then places the window at (420, 210).
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void frmDragAndDrop::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - dragOffset_);
}

void frmDragAndDrop::pressSubmit() {
    // A script handler can veto Submit, which leaves the window open with no result.
    if (!script::events().fireControlEvent(kWord + QStringLiteral("_cmdsubmit_click"))) return;
    // result_ is filled only here, just before the dialog closes.
    result_ = board_.result();
    accept();
}

void frmDragAndDrop::pressReset() {
    // The same veto applies to Reset. Any keyboard move is dropped before the board restores its
    // starting positions and each label is re-placed from them.
    if (!script::events().fireControlEvent(kWord + QStringLiteral("_cmdreset_click"))) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    keyMoving_ = -1;
    board_.reset();
    for (int i = 0; i < board_.objectCount(); ++i)
        placeObject(i, board_.position(i));
    // Both buttons stay disabled until the next release.
    submit_->setEnabled(false);
    reset_->setEnabled(false);
    QApplication::restoreOverrideCursor();
}

// pressSubmit's accept is the only way this window closes.
void frmDragAndDrop::reject() {}

void frmDragAndDrop::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The Resize event fires after Qt has applied the new size.
    script::events().fireWindowEvent(kWord, script::WindowEventKind::Resize);
}

} // namespace velmora::dialogs
