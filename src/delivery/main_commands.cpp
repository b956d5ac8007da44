// The buttons of the main window: Next, Back, Review, Show Answers, Explanation, Help, Show
// Exhibit, Print and End, and the review step of the end routine.
#include "data/text_reference.h"
#include "delivery/frm_main.h"
#include "delivery/frm_marked_questions.h"
#include "delivery/question_canvas.h"
#include "delivery/review_items.h"
#include "dialogs/frm_explanation.h"
#include "dialogs/frm_full_exhibit.h"
#include "dialogs/frm_help.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/printer_messages.h"
#include "platform/twips.h"
#include "script/event_names.h"
#include "script/events.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace velmora::delivery {

namespace {
// Sets the wait cursor on construction and restores it on destruction, so every way out of the
// scope restores it.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

bool frmMain::switchOn(data::DefinitionField f) const {
    return data_.definition().isOn(f);
}

// Off only when the text is exactly "0". Empty or other text does not count as off, so this is not
// the same test as !switchOn.
bool frmMain::switchOff(data::DefinitionField f) const {
    return data_.definition().text(f) == QLatin1String("0");
}

// A record whose answer kind text is "3" takes the typed path: doNext skips the choice checks,
// doShowAnswers fills txtAnswer_ and drawChoices places the text box.
bool frmMain::isTyped() const {
    return data_.currentRecord().answerKind() == QLatin1String("3");
}

// Without the recordOfPosition hook, position and record number are the same, so position 4 reads
// record 4.
int frmMain::recordOf(int position) const {
    return hooks_.recordOfPosition ? hooks_.recordOfPosition(position) : position;
}

// The bar holds the negated size, so a bar value of -12 means size 12.
int frmMain::textSize() const {
    return -scrTextSize_->value();
}

void frmMain::setTextSize(int size) {
    scrTextSize_->setValue(-size);
}

// The bar runs upside down (the arrow that points up enlarges): from -largest to -smallest.
void frmMain::setTextSizeRange(int smallest, int largest, int size) {
    // With smallest 8, largest 20 and size 12, the range is -20..-8 and the value -12. The up
    // arrow lowers the value to -13, which textSize reads as 13.
    scrTextSize_->setRange(-largest, -smallest);
    scrTextSize_->setValue(-size);
}

// Each call adds another connection, so this must run once per window or every handler would fire
// repeatedly.
void frmMain::connectControls() {
    connect(cmdNext_, &QPushButton::clicked, this, &frmMain::doNext);
    connect(cmdBack_, &QPushButton::clicked, this, &frmMain::doBack);
    connect(cmdReview_, &QPushButton::clicked, this, &frmMain::doReview);
    connect(cmdShowAnswers_, &QPushButton::clicked, this, &frmMain::doShowAnswers);
    connect(cmdExplanation_, &QPushButton::clicked, this, &frmMain::doExplanation);
    connect(cmdHelp_, &QPushButton::clicked, this, &frmMain::doHelp);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmMain::doPrint);
    connect(cmdShowExhibit_, &QPushButton::clicked, this, &frmMain::doShowExhibit);
    connect(cmdExit_, &QPushButton::clicked, this, &frmMain::doEnd);
    for (int i = 0; i < kChoices; ++i)
        connect(chkAnswer_[i], &QCheckBox::clicked, this, [this, i] { clickAnswerBox(i); });
    for (int i = 0; i < 9; ++i)
        connect(opt_[i], &QRadioButton::clicked, this, [this, i] { clickOption(i); });
    for (int i = 0; i < 5; ++i) {
        connect(textbox_[i], &QLineEdit::textChanged, this, [i] {
            script::events().fireControlEvent(QString(script::event::MainTextBoxChange), i);
        });
        // Both signals recompose. currentIndexChanged catches changes made by code, and activated
        // also catches the student re-picking the item already shown.
        connect(dropdown_[i], &QComboBox::currentIndexChanged, this,
                &frmMain::composeFromDropDowns);
        connect(dropdown_[i], &QComboBox::activated, this, &frmMain::composeFromDropDowns);
    }
    for (int i = 0; i < 5; ++i)
        connect(scriptButtons_[i], &QPushButton::clicked, this,
                [i] { script::events().runSection(QStringLiteral("onbutton%1click").arg(i + 1)); });
    connect(txtAnswer_, &QLineEdit::textChanged, this,
            [] { script::events().fireControlEvent(QString(script::event::MainTxtAnswerChange)); });
    connect(txtMultiLine_, &QPlainTextEdit::textChanged, this, [] {
        script::events().fireControlEvent(QString(script::event::MainTxtMultiLineChange));
    });
    connect(cmbList_, &QComboBox::activated, this, &frmMain::chooseListItem);
    // Bar units times scrollFactor_ give twips, so value 10 with a factor of 150 lifts the canvas
    // 1500 twips inside the viewport.
    connect(scroll1_, &QScrollBar::valueChanged, this, [this](int value) {
        canvas_->move(canvas_->x(), -twipsToPixels(qRound(value * scrollFactor_)));
    });
    connect(scrTextSize_, &QScrollBar::valueChanged, this, [this] {
        // ShowQuestion's reset hides txtAnswer_, so its visibility is taken before the redraw and
        // put back before runOnView lets OnView decide again.
        const bool answerVisible = !txtAnswer_->isHidden();
        ShowQuestion();
        txtAnswer_->setVisible(answerVisible);
        runOnView();
        script::events().fireEventWithSection(QString(script::event::OnTextSizeChange), true);
    });
    // A control that receives the focus is scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !canvas_->isAncestorOf(now) || scroll1_->isHidden()) return;
        const int top = now->mapTo(canvas_, QPoint(0, 0)).y();
        // A scrolled canvas sits at a negative y, so -y is the first visible canvas row.
        const int visibleTop = -canvas_->y();
        const int visibleBottom = visibleTop + picQScroll_->height();
        if (top >= visibleTop && top + now->height() <= visibleBottom) return;
        // A control out of view is brought a third of the way down: top 900 px in a 300 px
        // viewport gives 800, and values near the top clamp to 0.
        const int wanted = std::max(0, top - picQScroll_->height() / 3);
        // Inverts the valueChanged handler above by dividing twips by scrollFactor_.
        scroll1_->setValue(qRound(pixelsToTwips(wanted) / scrollFactor_));
    });
}

// Skipped while scripts read the window's appearance. answerBox is cleared before OnView so an
// unset value shows the typed box, and that only applies when drawChoices asked for the box.
void frmMain::runOnView() {
    script::ScriptState& state = script::scriptState();
    if (state.readingAppearance) return;
    state.answerBox.reset();
    script::events().fireQuestionEvent(QString(script::event::OnView), data_.currentRecord().id());
    if (typedBoxWanted_) txtAnswer_->setVisible(state.answerBox.value_or(true));
    focusFirstAnswer();
    applyPendingNavigation();
}

// The record is read before ShowQuestion draws from it. RestoreAnswer comes last so the saved
// answer goes into controls the redraw has just reset.
void frmMain::showPosition() {
    data_.readCurrentRecord(recordOf(nav_.position()));
    ShowQuestion();
    RestoreAnswer();
}

void frmMain::moveTo(int position, const char* caption) {
    nav_.setPosition(position);
    showPosition();
    cmdNext_->setText(QLatin1String(caption));
}

// A marked question or a typed answer skips both choice checks, so it can be passed unanswered.
void frmMain::doNext() {
    script::events().fireControlEvent(QString(script::event::MainCmdNextClick));
    synchronizeAt(nav_.position() + 1); // the roster shows the question the student goes to
    if (ending_) return;                // the administrator ended the test
    const bool marked = chkMarkQuestion_->isChecked();
    const ChoiceFlags ticked = tickedBoxes();
    const int count = static_cast<int>(std::count(ticked.begin(), ticked.end(), true));
    if (!isTyped() && !marked && count == 0) {
        QString text = QStringLiteral("Please select a choice");
        if (switchOn(data::DefinitionField::AllowMarkQuestion))
            text += QStringLiteral(", or check the Mark Question box, "
                                   "which will allow you to review this question later.");
        ShowMessage(text, QStringLiteral("No Choice Selected"));
        focusFirstAnswer();
        return;
    }
    // A required_ of 0 accepts any count. With required_ 2 and three boxes ticked, the student
    // sees "Please select 2 choices." and stays.
    if (required_ != 0 && !isTyped() && !marked && count != required_) {
        ShowMessage(QStringLiteral("Please select ") + QString::number(required_) +
                        QStringLiteral(" choices."),
                    QStringLiteral("Alert"));
        focusFirstAnswer();
        return;
    }
    SaveAnswer();
    JudgeAnswer();
    if (ending_) return; // the clock ended the test while the feedback window was open
    // A true result from next() hands control to the end routine, and no further question is
    // shown.
    if (nav_.next()) {
        doEndRoutine();
        return;
    }
    script::events().fireEventWithSection(QString(script::event::OnSelectQuestion));
    showPosition();
    cmdNext_->setText(QLatin1String(nextCaption(nav_.isLast(), false)));
    if (!cmdBack_->isHidden()) cmdBack_->setEnabled(true);
    runOnView();
}

void frmMain::doBack() {
    script::events().fireControlEvent(QString(script::event::MainCmdBackClick));
    synchronizeAt(nav_.position() - 1);
    if (ending_) return;
    // After back() succeeds, the old position is restored so SaveAnswer writes to the question
    // being left, then the previous one is set explicitly. If back() refuses, nothing is saved.
    const int leaving = nav_.position();
    if (!nav_.back()) return;
    nav_.setPosition(leaving);
    SaveAnswer();
    nav_.setPosition(leaving - 1);
    script::events().fireEventWithSection(QString(script::event::OnSelectQuestion));
    showPosition();
    cmdNext_->setText(QStringLiteral("Next >"));
    if (!cmdBack_->isHidden()) cmdBack_->setEnabled(nav_.position() > 1);
    cmdNext_->setDefault(txtAnswer_->isHidden());
    runOnView();
}

void frmMain::doReview() {
    // A false return from the script click event cancels the button, as it does for Show Answers,
    // Explanation, Help, Print and End.
    if (!script::events().fireControlEvent(QString(script::event::MainCmdReviewClick))) return;
    nav_.clearReviewTarget();
    data::SessionValues& session = data_.session();
    // Without full review, the list opens only when anyMarked, given the current position, reports
    // a mark; otherwise only a message is shown.
    if (!session.isFullReview() && !anyMarked(data_.questionStates(), nav_.position())) {
        ShowMessage(QStringLiteral("You have not marked any questions for review."),
                    QStringLiteral("Review Questions"));
        return;
    }
    frmMarkedQuestions list(
        windowTitle(),
        reviewItems(data_.questionStates(), session.isFullReview(), hooks_.threeDigitReviewNumbers),
        ReviewVariant::Cancel, this);
    list.exec();
    const int target = list.reviewTarget();
    // Any target outside 1..nav_.count() leaves the student where they were, with nothing saved.
    if (target < 1 || target > nav_.count()) return;
    SaveAnswer(); // the question being left keeps its answer
    nav_.jumpFromReview(target);
    showPosition();
    chkMarkQuestion_->setChecked(false);
    cmdNext_->setText(QLatin1String(nextCaption(false, true)));
    // ShowQuestion keeps Review disabled while nav_ reports a pending return; here it is disabled
    // directly.
    if (!cmdReview_->isHidden()) cmdReview_->setEnabled(false);
    runOnView();
}

// The general click event and the per-question "onshowanswers_<id>" event can each cancel.
// OnShowAnswers can then veto through suppressShowAnswers, which is reset before and after so a
// veto never carries over.
void frmMain::doShowAnswers() {
    if (!script::events().fireControlEvent(QString(script::event::MainCmdShowAnswersClick))) return;
    const QString id = data_.currentRecord().id();
    if (!script::events().fireControlEvent(QStringLiteral("onshowanswers_") + id)) return;
    script::ScriptState& state = script::scriptState();
    state.suppressShowAnswers = false;
    script::events().runQuestionSection(QString(script::event::OnShowAnswers));
    const bool suppressed = state.suppressShowAnswers;
    state.suppressShowAnswers = false;
    if (suppressed) return;
    if (isTyped()) {
        const QString key = answerKey();
        // Only the key's first line is typed in, so the key "42\r\nforty-two" shows "42".
        const qsizetype end = key.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        txtAnswer_->setText(end < 0 ? key : key.left(end));
        return;
    }
    restoring_ = true;
    // Every box is written from correctFlags, so wrong ticks are cleared as well.
    const ChoiceFlags correct = correctFlags();
    for (int i = 0; i < kChoices; ++i)
        chkAnswer_[i]->setChecked(correct[i]);
    restoring_ = false;
}

void frmMain::doExplanation() {
    if (!script::events().fireControlEvent(QString(script::event::MainCmdExplanationClick))) return;
    script::ScriptState& state = script::scriptState();
    // messageText is filled before the section runs, so the script can rewrite the text the window
    // shows.
    state.messageText =
        data::resolveExplanationReference(data_.currentRecord().explanation(), data_.folder());
    state.suppressExplanation = false;
    script::events().runSection(QString(script::event::OnShowExplanation));
    if (state.suppressExplanation) {
        state.suppressExplanation = false; // suppresses the window once
        return;
    }
    dialogs::frmExplanation::run(state.messageText, data_.definition().title(), this);
}

void frmMain::doHelp() {
    if (!script::events().fireControlEvent(QString(script::event::MainCmdHelpClick))) return;
    script::ScriptState& state = script::scriptState();
    state.suppressHelp = false;
    script::events().runSection(QString(script::event::OnShowHelp));
    if (state.suppressHelp) {
        state.suppressHelp = false;
        return;
    }
    dialogs::frmHelp::run(data_.definition().instructions(), this);
}

// There is no click gate here. OnButtonPress runs first and its queued navigation is applied, and
// if that moved the student the exhibit is not shown.
void frmMain::doShowExhibit() {
    script::ScriptState& state = script::scriptState();
    state.scriptNavigated = false;
    const data::QuestionRecord& record = data_.currentRecord();
    script::events().fireQuestionEvent(QString(script::event::OnButtonPress), record.id());
    applyPendingNavigation();
    if (state.scriptNavigated) return;
    script::events().fireEventWithSection(QString(script::event::OnShowExhibit));
    if (!data_.currentRecord().hasExhibit()) return;
    QImage picture;
    {
        const WaitCursor wait;
        QImageReader reader(
            resolveQuestionFilePath(data_.folder(), data_.currentRecord().exhibit()));
        picture = reader.read(); // a missing picture shows an empty window
    }
    // A script-set close caption lasts for one showing.
    const QString caption = state.exhibitCloseCaption;
    state.exhibitCloseCaption.clear(); // used once
    dialogs::frmFullExhibit::run(picture, caption, this);
}

void frmMain::doPrint() {
    if (!script::events().fireControlEvent(QString(script::event::MainCmdPrintClick))) return;
    script::ScriptState& state = script::scriptState();
    state.suppressPrint = false;
    script::events().runSection(QString(script::event::OnPrintQuestion));
    if (state.suppressPrint) {
        state.suppressPrint = false;
        return;
    }
    // A missing printQuestion hook and a failed print both end in reportNoPrinter.
    if (!hooks_.printQuestion || !hooks_.printQuestion(*this)) {
        reportNoPrinter();
        return;
    }
    ShowMessage(QStringLiteral("This question was successfully sent to the printer."),
                QStringLiteral("Question Printed"));
}

void frmMain::doEnd() {
    if (!script::events().fireControlEvent(QString(script::event::MainCmdEndClick))) return;
    if (data_.session().confirmExit() &&
        !AskYesNo(QStringLiteral("Are you sure you want to end now?"), QStringLiteral("End")))
        return;
    if (ending_) return; // the clock ended the test while the question was open
    doEndRoutine();
}

void frmMain::doSaveLog() {
    if (hooks_.saveLog) hooks_.saveLog();
}

void frmMain::doNetStuff() {
    synchronizeAt(nav_.position());
}

// doNext on position 10 of 10 passes 11 and sends 10. With count 0, the max keeps the bounds at
// 1..1 so clamp gets a valid range.
void frmMain::synchronizeAt(int position) {
    if (hooks_.synchronize) hooks_.synchronize(std::clamp(position, 1, std::max(1, nav_.count())));
}

void frmMain::doEndRoutine() {
    // The review list is offered only before the test is over, and only with full review or some
    // mark. Choosing a question there resumes the test instead of ending it.
    if (!testOver_) {
        nav_.clearReviewTarget();
        data::SessionValues& session = data_.session();
        if (session.isFullReview() || anyMarked(data_.questionStates(), nav_.position())) {
            frmMarkedQuestions list(windowTitle(),
                                    reviewItems(data_.questionStates(), session.isFullReview(),
                                                hooks_.threeDigitReviewNumbers),
                                    ReviewVariant::EndTest, this);
            list.exec();
            // End Test clears the marks on questions 1 up to the current position, skipping
            // numbers that have no state record.
            if (list.endTestPressed())
                for (int n = 1; n <= nav_.position(); ++n)
                    if (data::QuestionStateRecord* s = data_.questionStates().find(n))
                        s->setMarked(false);
            const int target = list.reviewTarget();
            if (target >= 1 && target <= nav_.count()) {
                nav_.jumpFromEndReview(target);
                showPosition();
                chkMarkQuestion_->setChecked(false);
                cmdBack_->hide();
                cmdNext_->setText(QLatin1String(nextCaption(false, true)));
                runOnView();
                return;
            }
        }
    }
    // ending_ is set before the end runs, so doNext, doBack and doEnd return early if reached
    // afterwards.
    ending_ = true;
    // A present endRoutine hook replaces the default ending of firing OnEnd and closing the dialog
    // as Accepted.
    if (hooks_.endRoutine) {
        hooks_.endRoutine(*this);
        return;
    }
    script::events().fireEventWithSection(QString(script::event::OnEnd), true);
    done(QDialog::Accepted);
}

} // namespace velmora::delivery
