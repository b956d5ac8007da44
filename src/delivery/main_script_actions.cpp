// What scripts do to the main question window: press its buttons, tick answers, fill the typed
// answer, move to another question and colour the question text.

#include "frm_main.h"
#include "question_canvas.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace velmora::delivery {
namespace {

// The buttons a script presses by name, and what each does.
struct ScriptButton {
    const char* target;
    void (frmMain::*action)();
};

const ScriptButton kScriptButtons[] = {
    {"print", &frmMain::doPrint},
    {"help", &frmMain::doHelp},
    {"hint", &frmMain::doExplanation},
    {"show", &frmMain::doShowAnswers},
    {"end", &frmMain::doEnd},
    {"review", &frmMain::doReview},
    {"qbutton", &frmMain::doShowExhibit},
};

} // namespace

bool frmMain::pressScriptTarget(const QString& target) {
    for (const ScriptButton& button : kScriptButtons) {
        if (target != QLatin1String(button.target)) continue;
        (this->*button.action)();
        return true;
    }
    if (target == QLatin1String("mark")) {
        chkMarkQuestion_->click();
        return true;
    }
    if (target.size() == 7 && target.startsWith(QLatin1String("option"))) {
        const int index = target.back().unicode() - 'a';
        if (index < 0 || index >= int(opt_.size())) return false;
        opt_[index]->setChecked(true);
        return true;
    }
    return false;
}

void frmMain::setAnswerBoxTicked(int index, bool ticked) {
    if (index < 0 || index >= kChoices) return;
    QCheckBox* box = chkAnswer_[index];
    if (box->isHidden() || box->isChecked() == ticked) return;
    box->setChecked(ticked);
    clickAnswerBox(index);
}

void frmMain::setTypedAnswerFromScript(const QString& text) {
    if (data_.currentRecord().isTypedAnswer()) txtAnswer_->setText(text);
}

void frmMain::jumpToQuestion(int number) {
    if (number >= 1 && number <= nav_.count()) nav_.setPosition(number);
}

void frmMain::setQuestionTextColour(const QColor& colour) {
    if (!canvas_) return;
    QPalette palette = canvas_->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    canvas_->setPalette(palette);
}

} // namespace velmora::delivery
