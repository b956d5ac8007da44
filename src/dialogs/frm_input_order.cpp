/*
 * Builds the ordered list window: nine checkable buttons, each beside a navy number label, inside
 * a boxed frame, with Reset and OK. setEntries shows one pair per caption, and activate sizes the
 * height to the rows shown. An accepted press numbers its label from count_, appends to order_ and
 * disables the button. Reset clears all three and enables every button again.
 */
#include "dialogs/frm_input_order.h"

#include "dialogs/window_text.h"
#include "platform/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velmora::dialogs {

namespace {

constexpr int kRowStep = 390;   // twips from one toggle button to the next
constexpr int kFirstRow = 1140; // top of the first toggle button
constexpr int kLabelWidth = 420;

QFont fontOf(const char* family, double points, bool bold = false) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* makeOrderLabel(QWidget* parent, int index) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblOrder"));
    setControlIndex(label, index);
    label->setFont(fontOf("Arial", 12, true));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    label->setPalette(palette);
    label->hide();
    return label;
}

} // namespace

frmInputOrder::frmInputOrder(const QString& testDataFolder, QWidget* parent)
    : FamilyWindow(FamilyMember::Order, testDataFolder, parent) {
    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setFrameShape(QFrame::Box);
    // All nine pairs exist from the start, so toggles_ and labels_ hold no nulls after
    // construction.
    for (int i = 0; i < kEntries; ++i) {
        QPushButton* button = addButton("chk", "");
        setControlIndex(button, i);
        button->setCheckable(true);
        button->setFont(fontOf("Tahoma", 9.75));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, i] { pressToggle(i); });
        toggles_[i] = button;
        labels_[i] = makeOrderLabel(this, i);
    }
    reset_ = addButton("cmdReset", "&Reset");
    ok_ = addButton("cmdOK", "&OK");
    addMessageText(reset_);
    connect(reset_, &QPushButton::clicked, this, &frmInputOrder::pressReset);
    connect(ok_, &QPushButton::clicked, this, &frmInputOrder::pressOk);
    load(false);
}

void frmInputOrder::setEntries(const QStringList& captions) {
    for (int i = 0; i < kEntries; ++i) {
        const bool shown = i < captions.size();
        toggles_[i]->setText(shown ? captions[i] : QString());
        toggles_[i]->setVisible(shown);
        labels_[i]->setVisible(shown);
    }
    if (!captions.isEmpty()) toggles_[0]->setFocus();
}

// The frame fills the window less 240 twips; the message is 285 narrower than the frame; OK sits
// 540 above the bottom and 300 from the right edge of the outer window, Reset 90 left of it; the
// toggle buttons reach the message's right edge.
void frmInputOrder::layoutControls(int width, int height) {
    placeTwips(frame_, 120, 120, width - 240, height - 240);
    // lower keeps the box behind the labels and buttons it surrounds.
    frame_->lower();
    // For width 6000 the frame's right edge is 5880 and the message's is 5595. The buttons start
    // at 720 and are 4875 wide.
    const int messageRight = 120 + (width - 240) - 285;
    placeTwips(messageText(), 240, 240, messageRight - 240, kFirstRow - 360);
    const int buttonLeft = 240 + kLabelWidth + 60;
    for (int i = 0; i < kEntries; ++i) {
        // Row i sits at 1140 + 390*i, so the ninth row (i=8) is at 4260.
        const int top = kFirstRow + i * kRowStep;
        placeTwips(labels_[i], 240, top, kLabelWidth, kButtonHeight);
        placeTwips(toggles_[i], buttonLeft, top, messageRight - buttonLeft, kButtonHeight);
    }
    // kBorderTwips and kTitleAndBorderTwips turn the client width and height into outer-window
    // sizes. The 300 and 540 gaps therefore count from the outer edges.
    const int okLeft = width + kBorderTwips - 300 - kButtonWidth;
    const int okTop = height + kTitleAndBorderTwips - 540 - kButtonHeight;
    placeTwips(ok_, okLeft, okTop, kButtonWidth, kButtonHeight);
    placeTwips(reset_, okLeft - 90 - kButtonWidth, okTop, kButtonWidth, kButtonHeight);
}

void frmInputOrder::activate() {
    FamilyWindow::activate();
    int shown = 0;
    // Counting from 1 leaves the first row inside the 2800-twip base. With three captions, shown
    // is 2 and the outer height is 2800 + 780 twips.
    for (int i = 1; i < kEntries; ++i)
        shown += toggles_[i]->isVisibleTo(this) ? 1 : 0;
    setFixedHeight(twipsToPixels(2800 + kRowStep * shown - kTitleAndBorderTwips));
    centre();
    raiseLoadEvent();
}

void frmInputOrder::pressToggle(int index) {
    QPushButton* button = toggles_[index];
    // The click has already checked the button, so a refused press unchecks it and leaves count_
    // and order_ alone.
    if (!offer("chk_click", index)) {
        button->setChecked(false);
        return;
    }
    ++count_;
    labels_[index]->setText(QString::number(count_));
    // Pressing chk(2) and then chk(0) gives order_ " 3 1", with 1 beside chk(2) and 2 beside
    // chk(0).
    order_ += u' ' + QString::number(index + 1);
    // Disabling the button stops a second press from adding its number twice.
    button->setEnabled(false);
}

// Releasing the buttons here does not count as pressing them.
void frmInputOrder::pressReset() {
    if (!offer("cmdreset_click")) return;
    order_.clear();
    count_ = 0;
    for (int i = 0; i < kEntries; ++i) {
        labels_[i]->clear();
        toggles_[i]->setChecked(false);
        toggles_[i]->setEnabled(true);
    }
    if (toggles_[0]->isVisibleTo(this)) toggles_[0]->setFocus();
}

void frmInputOrder::reject() {
    pressOk();
}

void frmInputOrder::pressOk() {
    if (!offer("cmdok_click")) return;
    answer_ = order_;
    accept();
}

} // namespace velmora::dialogs
