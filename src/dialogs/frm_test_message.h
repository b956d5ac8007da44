#pragma once
// The feedback window after a judged answer: caption "Correct" or "Incorrect" (or what scripts
// set), the feedback text, the score panel copied from the main window, OK and a hidden Cancel.

#include "dialogs/message_area_window.h"

class QFrame;
class QLabel;

namespace velmora::dialogs {

struct FeedbackRequest {
    bool correct = false;
    QString text;
    QString questionId;     // for "oncorrect_" + ID
    QString testDataFolder; // where "cor.wav", "wro.wav" and "cli.wav" are
    QString scoreLabel;     // the main window's score label
    int scoreBarWidth = 0;  // twips
    bool showGrade = false; // ShowGradeWhenCorrect / ShowGradeWhenInCorrect is "1"
};

class frmTestMessage final : public MessageAreaWindow {
    Q_OBJECT
public:
    explicit frmTestMessage(const FeedbackRequest& request, QWidget* parent = nullptr);

    // Loads the window (events, appearance, caption, sound, text, "load") and shows it modally,
    // unless a "defaultresponse off" in the question's section closes it at the end of loading.
    static void run(const FeedbackRequest& request, QWidget* parent = nullptr);

    void load();
    QFrame* scorePanel() const { return panel_; }

protected:
    void layoutControls(int w, int h) override;
    void reject() override;

private:
    FeedbackRequest request_;
    QFrame* panel_;
    QLabel* scoreLabel_;
    QFrame* bar_;
    QFrame* barData_;
};

} // namespace velmora::dialogs
