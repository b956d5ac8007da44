/*
 * Shows a modal picture on which one point is marked, by mouse click or by a keyboard cursor moved
 * with keys. selection_ judges each click against the request area, and clickAt sends both mouse
 * clicks and Enter down the same path to showSelection. showSelection then updates the Submit
 * button, the marker, the status line and the caption. A timer recolours the visible marker every
 * kMarkerIntervalMs. reject does nothing, so only an unvetoed Submit closes the window.
 */
#include "dialogs/frm_hot_spot.h"

#include "dialogs/picture_keys.h"
#include "dialogs/window_text.h"
#include "platform/twips.h"
#include "script/events.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>

namespace velmora::dialogs {

namespace {

// Marker size in twips; showSelection subtracts half of each so the "+" centres on the chosen
// point.
constexpr int kMarkerWidth = 350, kMarkerHeight = 300; // twips; centred on the click point
constexpr int kMarkerIntervalMs = 10;
constexpr int kSubmitWidth = 2055, kSubmitHeight = 375;
// For example, a picture 4000 twips wide gives a window of max(4120, 6000) = 6000 twips; one 7000
// twips wide gives 7120.
constexpr int kMinimumWidth = 6000; // twips: the status line and Submit fit above the picture
// Pixel size of the keyboard cursor box, which is offset by 9 / 2 = 4 pixels to centre it on the
// point.
constexpr int kCursorPixels = 9;
const QString kScriptName = QStringLiteral("HotSpot");
const QString kWord = QStringLiteral("hotspot");

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// selection_ is built from the request area, so it can judge clicks without the hidden
// correct-area label.
frmHotSpot::frmHotSpot(const HotSpotRequest& request, const QImage& picture,
                       const QString& previousAnswer, QWidget* parent)
    : QDialog(parent), selection_(request.area) {
    setObjectName(QStringLiteral("frmHotSpot"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    status_ = makeLabel(this, "lblStatus", QStringLiteral("Click proper area on image"));
    submit_ = new QPushButton(QStringLiteral("&Submit Selection"), this);
    submit_->setObjectName(QStringLiteral("cmdOK"));
    QFont bold = submit_->font();
    bold.setBold(true);
    submit_->setFont(bold);
    submit_->setEnabled(false);
    connect(submit_, &QPushButton::clicked, this, &frmHotSpot::pressSubmit);

    picture_ = makeLabel(this, "picImage");
    picture_->setPixmap(QPixmap::fromImage(picture));
    picture_->setFocusPolicy(Qt::StrongFocus);
    picture_->setAccessibleName(QStringLiteral("Picture: press Enter to mark the point under the "
                                               "cursor, arrow keys move the cursor"));
    picture_->installEventFilter(this);
    // The picture sits 60 twips from the left and kPictureTop twips down, at its own pixel size.
    picture_->setGeometry(twipsToPixels(60), twipsToPixels(kPictureTop), picture.width(),
                          picture.height());
    // A child of the picture placed over the request area in twips, and hidden.
    correctArea_ = makeLabel(picture_, "lblCorrect");
    placeTwips(correctArea_, request.area.left(), request.area.top(), request.area.width(),
               request.area.height());
    correctArea_->hide();
    marker_ = makeLabel(picture_, "lblMarker", QStringLiteral("+"));
    QFont markerFont(QStringLiteral("Arial"), 16);
    markerFont.setBold(true);
    marker_->setFont(markerFont);
    marker_->setAlignment(Qt::AlignCenter);
    // Mouse clicks pass through the marker to the picture beneath it.
    marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker_->hide();
    cursorFrame_ = new QFrame(picture_);
    cursorFrame_->setObjectName(QStringLiteral("keyboardCursor"));
    cursorFrame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    cursorFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    cursorFrame_->resize(kCursorPixels, kCursorPixels);
    cursorFrame_->hide();
    // The cursor starts at the picture's centre, and the anchor copies it so that Esc returns
    // there until the first click.
    placeCursor(QPoint(pixelsToTwips(picture.width() / 2), pixelsToTwips(picture.height() / 2)));
    cursorAnchor_ = cursor_;
    previousAnswer_ = makeLabel(this, "lblPrevAnswer", previousAnswer);
    previousAnswer_->hide();
    connect(&markerTimer_, &QTimer::timeout, this, &frmHotSpot::recolourMarker);
    markerTimer_.start(kMarkerIntervalMs);

    const int width = std::max(pixelsToTwips(picture.width()) + 120, kMinimumWidth);
    const int height = kPictureTop + pixelsToTwips(picture.height()) + 120;
    setFixedSize(twipsToPixels(width), twipsToPixels(height));
    // The status line stops 2055 + 240 twips short of the right edge, leaving room for Submit and
    // the gaps beside it.
    placeTwips(status_, 60, 120, width - kSubmitWidth - 240, 240);
    placeTwips(submit_, width - kSubmitWidth - 60, 60, kSubmitWidth, kSubmitHeight);
    setTabOrder(picture_, submit_);
    centreOnScreen(this);
    // Sets the first state: Submit disabled, marker hidden, prompt in the status line and caption,
    // unless selection_ already holds a selection.
    showSelection();
    script::events().registerWindow(kScriptName, this);
    script::events().fireWindowEvent(kScriptName, script::WindowEventKind::Load);
}

frmHotSpot::~frmHotSpot() {
    script::events().unregisterWindow(kScriptName, this);
}

void frmHotSpot::clickAt(QPoint twips) {
    selection_.click(twips);
    // The anchor moves to the click, so Esc later returns the cursor to the last chosen point.
    cursorAnchor_ = twips;
    placeCursor(twips);
    showSelection();
}

void frmHotSpot::showSelection() {
    const bool selected = selection_.selected();
    submit_->setEnabled(selected);
    marker_->setVisible(selected);
    if (selected) {
        const QPoint at = selection_.point();
        placeTwips(marker_, at.x() - kMarkerWidth / 2, at.y() - kMarkerHeight / 2, kMarkerWidth,
                   kMarkerHeight);
        marker_->raise();
    }
    // The prompt shows only when selection_ has neither a result nor a selection; otherwise the
    // selection's own status is shown, and the caption mirrors it.
    status_->setText(selection_.result().isEmpty() && !selected
                         ? QStringLiteral("Click proper area on image")
                         : selection_.status());
    setWindowTitle(QStringLiteral("Hotspot : ") + status_->text());
}

void frmHotSpot::pressSubmit() {
    // A script handler can veto Submit and keep the window open.
    if (script::events().fireControlEvent(kWord + QStringLiteral("_cmdok_click"))) accept();
}

void frmHotSpot::reject() {}

void frmHotSpot::recolourMarker() {
    // Nothing is recoloured while no point is marked.
    if (marker_->isHidden()) return;
    QRandomGenerator* random = QRandomGenerator::global();
    // bounded(1, 255) gives each channel a value from 1 to 254.
    const QColor colour(random->bounded(1, 255), random->bounded(1, 255), random->bounded(1, 255));
    QPalette palette = marker_->palette();
    palette.setColor(QPalette::WindowText, colour);
    marker_->setPalette(palette);
}

void frmHotSpot::placeCursor(QPoint twips) {
    const QRect bounds(0, 0, pixelsToTwips(picture_->width()), pixelsToTwips(picture_->height()));
    // The cursor is clamped to the last twip inside the picture. The max with 0 keeps the upper
    // bound from going negative for a picture of zero size, where the cursor stays at 0.
    cursor_ = QPoint(std::clamp(twips.x(), 0, std::max(bounds.width() - 1, 0)),
                     std::clamp(twips.y(), 0, std::max(bounds.height() - 1, 0)));
    cursorFrame_->move(twipsToPixels(cursor_.x()) - kCursorPixels / 2,
                       twipsToPixels(cursor_.y()) - kCursorPixels / 2);
    cursorFrame_->raise();
}

bool frmHotSpot::handleKey(const QKeyEvent& event) {
    // Arrow keys move the cursor in steps of one pixel's worth of twips.
    const PictureKeyAction action = pictureKeyAction(event, kTwipsPerPixel);
    switch (action.kind) {
    case PictureKey::Move:
        placeCursor(cursor_ + action.delta);
        return true;
    case PictureKey::Drop:
        // Enter marks the point under the cursor exactly as a mouse click there would.
        clickAt(cursor_);
        return true;
    case PictureKey::Cancel:
        // Esc moves only the cursor, back to the anchor; the selection is kept.
        placeCursor(cursorAnchor_);
        return true;
    case PictureKey::None:
        break;
    }
    return false;
}

bool frmHotSpot::eventFilter(QObject* watched, QEvent* event) {
    if (watched != picture_) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Buttons other than the left one are not handled here and go to the base filter.
        if (mouse->button() != Qt::LeftButton) break;
        const QPoint at = mouse->position().toPoint();
        // The press position is in picture pixels, the same origin that selection_ uses in twips.
        clickAt(QPoint(pixelsToTwips(at.x()), pixelsToTwips(at.y())));
        return true;
    }
    case QEvent::KeyPress:
        if (handleKey(*static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::FocusIn:
        // The keyboard cursor box is visible only while the picture has focus.
        cursorFrame_->show();
        break;
    case QEvent::FocusOut:
        cursorFrame_->hide();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmHotSpot::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Resize fires under kWord, while Load used kScriptName.
    script::events().fireWindowEvent(kWord, script::WindowEventKind::Resize);
}

} // namespace velmora::dialogs
