#pragma once
// The question count window: the student chooses how many of the test's questions to take.
// Script window name "selectq".

#include "assembly/question_count.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace velmora::assembly {

// What the window offers the script engine. The defaults do nothing and let OK close the window.
class QuestionCountWindowHooks {
public:
    virtual ~QuestionCountWindowHooks() = default;
    // The window's appearance settings and its registration for script-built control events.
    virtual void prepareWindow(QDialog&) {}
    // The load event of window "selectq".
    virtual void windowLoaded(QDialog&) {}
    // "selectq_cmdok_click" with the default switched on; false when the script switched the
    // default off (the window then stays open).
    virtual bool okClicked(QDialog&) { return true; }
    // "selectq_button_click" with the index of a script-created button.
    virtual void buttonClicked(QDialog&, int /*index*/) {}
};

class frmNQuestions final : public QDialog {
    Q_OBJECT
public:
    frmNQuestions(const QString& testTitle, const QuestionCountChoice& choice,
                  QuestionCountWindowHooks& hooks, QWidget* parent = nullptr);

    // The answer after OK: the chosen entry, or the total for "All"; nullopt when the window was
    // closed without OK.
    std::optional<QString> answer() const { return answer_; }

    // For script-created buttons: raises "selectq_button_click" with index.
    void raiseButtonClick(int index);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onOk();
    void centreOnScreen();

    QuestionCountChoice choice_;
    QuestionCountWindowHooks& hooks_;
    QLabel* lblMessage_;
    QComboBox* combo1_;
    QPushButton* cmdOK_;
    std::optional<QString> answer_;
    bool loaded_ = false;
};

// Shows the window modally and returns its answer.
std::optional<QString> chooseQuestionCount(const QString& testTitle,
                                           const QuestionCountChoice& choice,
                                           QuestionCountWindowHooks& hooks,
                                           QWidget* parent = nullptr);

} // namespace velmora::assembly
