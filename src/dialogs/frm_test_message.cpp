/*
 * Builds and runs the feedback window on the message-area base. The constructor creates the score
 * panel, with its label, bar outline and navy fill, and a hidden Cancel wired to reject. load
 * fills the window from the request and the script state, and run shows it only when the script
 * state does not suppress feedback.
 */
#include "dialogs/frm_test_message.h"

#include "dialogs/window_text.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "platform/twips.h"
#include "script/event_names.h"
#include "script/events.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace velmora::dialogs {

frmTestMessage::frmTestMessage(const FeedbackRequest& request, QWidget* parent)
    : MessageAreaWindow(QStringLiteral("feedback"), QStringLiteral("Feedback"), 6420, 4680, parent),
      request_(request) {
    setWindowTitle(QStringLiteral("Status"));
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Picture1"));
    scoreLabel_ = new QLabel(QStringLiteral("Score: "), panel_);
    scoreLabel_->setObjectName(QStringLiteral("lblScore"));
    bar_ = new QFrame(panel_);
    bar_->setObjectName(QStringLiteral("ScoreBar"));
    bar_->setFrameShape(QFrame::Box);
    barData_ = new QFrame(panel_);
    barData_->setObjectName(QStringLiteral("ScoreBarData"));
    barData_->setAutoFillBackground(true);
    QPalette fill = barData_->palette(); // a palette, so that an appearance setting can change it
    fill.setColor(QPalette::Window, QColor(0, 0, 128));
    barData_->setPalette(fill);
    // The label and the bar outline have fixed places in the panel; in load only the fill's width
    // comes from the request.
    placeTwips(scoreLabel_, 60, 90, 1740, 225);
    placeTwips(bar_, 1860, 75, 1365, 255);
    panel_->hide();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, &frmTestMessage::reject);
}

void frmTestMessage::load() {
    script::ScriptState& state = script::scriptState();
    const QString event =
        request_.correct ? QString(script::event::OnCorrect) : QString(script::event::OnIncorrect);
    script::events().fireQuestionEvent(event, request_.questionId);
    script::events().applyAppearance(
        request_.correct ? QStringLiteral("correct") : QStringLiteral("incorrect"), this);
    setWindowTitle(request_.correct ? state.correctCaption : state.incorrectCaption);
    PlaySoundFile(resolvePackagePath(request_.testDataFolder, request_.correct
                                                                  ? QStringLiteral("cor.wav")
                                                                  : QStringLiteral("wro.wav")));
    scoreLabel_->setText(request_.scoreLabel);
    // The fill sits at 1875,90, inside the outline placed at 1860,75, and is 225 high against the
    // outline's 255. Its width is the request's scoreBarWidth unchanged.
    placeTwips(barData_, 1875, 90, request_.scoreBarWidth, 225);
    panel_->setVisible(request_.showGrade);
    (request_.correct ? state.lastCorrectFeedback : state.lastIncorrectFeedback) = request_.text;
    setMessage(request_.text, true);
    fireLoad();
}

void frmTestMessage::run(const FeedbackRequest& request, QWidget* parent) {
    frmTestMessage window(request, parent);
    window.load();
    // The window is a local, so returning here destroys it without it ever being shown.
    if (script::scriptState().suppressFeedback) return; // closed at the end of loading
    window.exec();
}

void frmTestMessage::layoutControls(int w, int h) {
    MessageAreaWindow::layoutControls(w, h);
    const QRect ok = okButton()->geometry();
    // The panel's top is 60 twips above OK's top, so it shares OK's row once the base has placed
    // OK.
    placeTwips(panel_, 120, pixelsToTwips(ok.top()) - 60, 3345, 450);
}

void frmTestMessage::reject() {
    // The click sound plays on every reject, including Esc and the hidden Cancel.
    PlaySoundFile(resolvePackagePath(request_.testDataFolder, QStringLiteral("cli.wav")));
    QDialog::reject();
}

} // namespace velmora::dialogs
