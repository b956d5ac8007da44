// Answer capture, saving and restoring answers, judging and the feedback.
#include "data/text_reference.h"
#include "delivery/frm_main.h"
#include "delivery/typed_answer.h"
#include "dialogs/frm_test_message.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "platform/twips.h"
#include "script/event_names.h"
#include "script/events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTime>

namespace velmora::delivery {

namespace {

QStringList splitTrimmed(const QString& text) {
    QStringList items;
    // Empty parts are kept, so "a,,b" gives three items.
    for (const QString& item : text.split(QLatin1Char(',')))
        items << item.trimmed();
    return items;
}

QString firstLine(const QString& text) {
    // The text up to the first CR or LF, or the whole text when it has neither.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

} // namespace

QString composeAnswer(const QStringList& texts) {
    QStringList trimmed;
    for (const QString& t : texts)
        trimmed << t.trimmed();
    QString answer = trimmed.join(QLatin1Char(','));
    // Only one trailing comma is removed: visible boxes a, b, "", "" join to "a,b,,", which
    // becomes "a,b,".
    if (answer.endsWith(QLatin1Char(','))) answer.chop(1);
    return answer.trimmed();
}

ChoiceFlags frmMain::tickedBoxes() const {
    ChoiceFlags ticked{};
    for (int i = 0; i < kChoices; ++i)
        ticked[i] = chkAnswer_[i]->isChecked();
    return ticked;
}

ChoiceFlags frmMain::correctFlags() const {
    ChoiceFlags correct{};
    for (int i = 0; i < kChoices; ++i)
        correct[i] = data_.currentRecord().isCorrectChoice(i);
    return correct;
}

void frmMain::clickAnswerBox(int index) {
    // Scripts see the box number as 1 to 8; a false return stops the single-choice clearing.
    if (!script::events().fireControlEvent(QString(script::event::MainChkAnswerClick), index + 1))
        return;
    // Only a question that needs exactly one choice unticks the others; clearingBoxes_ keeps this
    // loop's own setChecked calls from starting the clearing again, and restoring_ keeps it off
    // during RestoreAnswer.
    if (required_ != 1 || restoring_ || clearingBoxes_) return;
    clearingBoxes_ = true;
    for (int i = 0; i < kChoices; ++i)
        if (i != index) chkAnswer_[i]->setChecked(false);
    clearingBoxes_ = false;
}

void frmMain::composeFromTextBoxes() {
    QStringList texts;
    for (QLineEdit* box : textbox_)
        if (!box->isHidden()) texts << box->text();
    // txtAnswer holds the composed answer, which SaveAnswer stores and JudgeAnswer matches on
    // typed questions.
    txtAnswer_->setText(composeAnswer(texts));
}

void frmMain::composeFromDropDowns() {
    QStringList texts;
    for (QComboBox* list : dropdown_)
        if (!list->isHidden()) texts << list->currentText();
    txtAnswer_->setText(composeAnswer(texts));
}

void frmMain::clickOption(int index) {
    // The option's index is passed as it is, unlike the answer boxes' 1 to 8; onclickoption and
    // any navigation it asks for run only when the control event returns true.
    if (!script::events().fireControlEvent(QString(script::event::MainOptClick), index)) return;
    script::events().fireQuestionEvent(QString(script::event::OnClickOption),
                                       data_.currentRecord().id());
    applyPendingNavigation();
}

void frmMain::chooseListItem(int index) {
    // The item text is stored before the section runs, so scripts can read it through
    // chosenListText.
    listChoice_ = cmbList_->itemText(index);
    script::events().fireQuestionEvent(QString(script::event::OnClickList),
                                       data_.currentRecord().id());
    applyPendingNavigation();
}

void frmMain::applyPendingNavigation() {
    script::ScriptState& state = script::scriptState();
    const script::Navigation pending = state.pendingNavigation;
    // The request is cleared before acting, so the doNext or doBack it starts does not find it
    // again.
    state.pendingNavigation = script::Navigation::None;
    if (pending == script::Navigation::None) return;
    state.scriptNavigated = true;
    if (pending == script::Navigation::Next)
        doNext();
    else
        doBack();
}

void frmMain::SaveAnswer() {
    data::LeaveState leave;
    leave.marked = chkMarkQuestion_->isChecked();
    const ChoiceFlags ticked = tickedBoxes();
    std::copy(ticked.begin(), ticked.end(), leave.selected.begin());
    // The time of leaving is stored as text; 14:05:09 gives "2:05:09 PM".
    leave.timeOfDay = QTime::currentTime().toString(QStringLiteral("h:mm:ss AP"));
    leave.typedAnswerQuestion = isTyped();
    leave.typedAnswer = txtAnswer_->text();
    // The state is stored under the position, the question's place in this run, with the record's
    // short id.
    data_.questionStates().recordLeave(nav_.position(), leave, data_.currentRecord().shortId());
    if (hooks_.keepAnswers) hooks_.keepAnswers();
}

void frmMain::RestoreAnswer() {
    // The typed box is cleared first so that a question with no saved state shows no earlier text;
    // in that case this method does not touch the ticks or the mark.
    txtAnswer_->clear();
    const data::QuestionStateRecord* state = data_.questionStates().find(nav_.position());
    if (!state) return;
    chkMarkQuestion_->setChecked(state->marked());
    // restoring_ stops clickAnswerBox from unticking the others while several saved ticks are set
    // back.
    restoring_ = true;
    for (int i = 0; i < kChoices; ++i)
        chkAnswer_[i]->setChecked(state->isSelected(i));
    restoring_ = false;
    // Only spaces are trimmed from the saved text.
    txtAnswer_->setText(trimBlanks(state->typedAnswer()));
}

void frmMain::JudgeAnswer() {
    script::ScriptState& scriptState = script::scriptState();
    scriptState.suppressFeedback = false;
    data::QuestionRecord& record = data_.currentRecord();
    // A typed answer is Correct when MatchTypedAnswer gives 1 or more against the resolved key,
    // and otherwise Wrong; a typed answer is never Partial.
    const AnswerStatus status =
        isTyped() ? (MatchTypedAnswer(txtAnswer_->text(), answerKey()) >= 1 ? AnswerStatus::Correct
                                                                            : AnswerStatus::Wrong)
                  : judgeChoices(correctFlags(), tickedBoxes());
    // Without a saved state for this position the status is not stored, but the score, events and
    // feedback still follow; the partial credit mode is stored only for Partial.
    if (data::QuestionStateRecord* state = data_.questionStates().find(nav_.position())) {
        state->setAnswerStatus(static_cast<int>(status));
        if (status == AnswerStatus::Partial)
            state->setPartialCreditMode(record.partialCreditMode());
    }
    if (hooks_.recomputeScore) {
        const ScoreDisplay display = hooks_.recomputeScore();
        lblScore_->setText(display.label);
        // The bar's width arrives in twips, and its height is kept.
        scoreBarData_->resize(twipsToPixels(display.barWidthTwips), scoreBarData_->height());
    }
    if (hooks_.keepAnswers) hooks_.keepAnswers();
    const bool application = data_.definition().compileType().compare(QLatin1String("application"),
                                                                      Qt::CaseInsensitive) == 0;
    // The answered-correctly mark is written back only for a test that is not networked and whose
    // compile type is not "application" in any letter case.
    if (!hooks_.networked && !application) {
        record.setAnsweredCorrectly(status == AnswerStatus::Correct);
        data_.writeCurrentRecord(recordOf(nav_.position()));
    }
    wb1_->hide();
    script::events().fireEvent(QString(script::event::OnScore));
    script::events().runSection(QString(script::event::OnScore));
    // A question marked for review gets no sound, feedback or correct/incorrect event; onscore has
    // already run.
    if (chkMarkQuestion_->isChecked()) return;

    using F = data::DefinitionField;
    const bool correct = status == AnswerStatus::Correct;
    // Partial counts as not correct, so it takes the wrong branch; a weight stored as exactly "0"
    // skips that branch, while a correct answer still takes its own.
    const bool weightZero = record.text(data::QuestionField::ScoreWeight) == QLatin1String("0");
    if (!correct && !weightZero) {
        if (switchOn(F::WrongSound))
            PlaySoundFile(resolvePackagePath(data_.folder(), QStringLiteral("Wrong.wav")));
        if (switchOn(F::ShowAnswerAndExplanationWhenInCorrect))
            showFeedback(false);
        else
            script::events().fireQuestionEvent(QString(script::event::OnIncorrect), record.id());
    } else if (correct) {
        if (switchOn(F::CorrectSound))
            PlaySoundFile(resolvePackagePath(data_.folder(), QStringLiteral("Correct.wav")));
        if (switchOn(F::ShowAnswerAndExplanationWhenCorrect))
            showFeedback(true);
        else
            script::events().fireQuestionEvent(QString(script::event::OnCorrect), record.id());
    }
    // nex.wav plays after every judgement that reaches this point, whatever the result.
    PlaySoundFile(resolvePackagePath(data_.folder(), QStringLiteral("nex.wav")));
}

void frmMain::showFeedback(bool correct) {
    const data::QuestionRecord& record = data_.currentRecord();
    QString answer;
    if (isTyped()) {
        // A typed question shows its key through feedbackKeyText; choice questions list each
        // correct choice with its resolved text.
        answer = feedbackKeyText(answerKey());
    } else {
        std::array<QString, kChoices> texts;
        for (int i = 0; i < kChoices; ++i)
            texts[i] = resolve(record.choice(i));
        answer = correctChoicesText(correctFlags(), texts);
    }
    const QString explanation =
        data::resolveExplanationReference(record.explanation(), data_.folder());
    dialogs::FeedbackRequest request;
    request.correct = correct;
    request.text = feedbackText(correct, answer, explanation);
    request.questionId = record.id();
    request.testDataFolder = data_.folder();
    request.scoreLabel = lblScore_->text();
    request.scoreBarWidth = pixelsToTwips(scoreBarData_->width());
    request.showGrade = switchOn(correct ? data::DefinitionField::ShowGradeWhenCorrect
                                         : data::DefinitionField::ShowGradeWhenInCorrect);
    // The text also goes into the script state before the window runs.
    script::scriptState().messageText = request.text;
    dialogs::frmTestMessage::run(request, this);
}

void frmMain::PopulateDropDown() {
    dropdown_[0]->clear();
    // The items come from the first line of the key split at commas, and the model then sorts them
    // in ascending order.
    for (const QString& item : splitTrimmed(firstLine(answerKey())))
        dropdown_[0]->addItem(item);
    dropdown_[0]->model()->sort(0);
}

void frmMain::CloneDropDowns() {
    for (int i = 1; i < 5; ++i) {
        dropdown_[i]->clear();
        // Every clone is cleared, but only the visible ones get items; PopulateDropDown must run
        // first, since list 0 is the source.
        if (dropdown_[i]->isHidden()) continue;
        for (int k = 0; k < dropdown_[0]->count(); ++k)
            dropdown_[i]->addItem(dropdown_[0]->itemText(k));
    }
}

void frmMain::AlignDropDowns() {
    for (int i = 1; i < 5; ++i) {
        const QRect previous = dropdown_[i - 1]->geometry();
        // Each list moves 30 twips below the one above it, at list 0's left; the loop runs in
        // order so each uses the position just set above it.
        dropdown_[i]->move(dropdown_[0]->x(), previous.y() + previous.height() + twipsToPixels(30));
    }
}

void frmMain::doSetupMatch() {
    for (int i = 0; i < 5; ++i)
        dropdown_[i]->move(dropdown_[i]->x(), picOptions_->y() + opt_[i]->y() + twipsToPixels(45));
    picOptions_->move(dropdown_[0]->geometry().right() + 1 + twipsToPixels(300), picOptions_->y());
}

void frmMain::ShowAnswersInDropDowns() {
    const QStringList items = splitTrimmed(firstLine(answerKey()));
    // Items past the fifth, and lists past the item count, are left alone.
    for (int i = 0; i < 5 && i < items.size(); ++i)
        dropdown_[i]->setCurrentText(items[i]);
}

void frmMain::ShowPrevAnswersInDropDowns() {
    if (txtAnswer_->text().isEmpty()) return;
    // Unlike doParsePrevAnswer, this splits the whole saved answer, not just its first line.
    const QStringList items = splitTrimmed(txtAnswer_->text());
    for (int i = 0; i < 5 && i < items.size(); ++i)
        dropdown_[i]->setCurrentText(items[i]);
}

void frmMain::doParsePrevAnswer() {
    if (txtAnswer_->text().isEmpty()) return;
    const QStringList items = splitTrimmed(firstLine(txtAnswer_->text()));
    for (int i = 0; i < 5 && i < items.size(); ++i)
        if (!textbox_[i]->isHidden()) textbox_[i]->setText(items[i]);
}

void frmMain::doSelectPrevAnswer() {
    const QString answer = txtAnswer_->text().trimmed();
    if (answer.isEmpty()) return;
    for (QRadioButton* option : opt_)
        if (!option->isHidden() &&
            option->text().trimmed().compare(answer, Qt::CaseInsensitive) == 0)
            option->setChecked(true);
}

void frmMain::doOnShowAnswers() {
    script::events().fireQuestionEvent(QString(script::event::OnShowAnswers),
                                       data_.currentRecord().id());
}

} // namespace velmora::delivery
