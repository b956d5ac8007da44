#pragma once
// clsSession (script object "Session"): the session values, the test name and the question
// count, on one TestData.

#include "data/test_data.h"

namespace velmora::data {

class clsSession {
public:
    explicit clsSession(TestData& data) : data_(data) {}

    bool ConfirmExit() const { return data_.session().confirmExit(); }
    void setConfirmExit(bool on) { data_.session().setConfirmExit(on); }
    QString RulesScript() const { return data_.session().rulesScript(); }
    void setRulesScript(const QString& v) { data_.session().setRulesScript(v); }
    QString QuestionShuffleMode() const { return data_.session().questionShuffleMode(); }
    void setQuestionShuffleMode(const QString& v) { data_.session().setQuestionShuffleMode(v); }
    QString MultiOptionAnswerShuffleMode() const {
        return data_.session().multiOptionAnswerShuffleMode();
    }
    void setMultiOptionAnswerShuffleMode(const QString& v) {
        data_.session().setMultiOptionAnswerShuffleMode(v);
    }
    QString ReviewMode() const { return data_.session().reviewMode(); }
    void setReviewMode(const QString& v) { data_.session().setReviewMode(v); }

    // Empty until the main window provides its clock.
    QString GetElapsedTime() const { return data_.elapsedTime ? data_.elapsedTime() : QString(); }
    // The decoded test title.
    QString GetTestName() const { return data_.definition().title(); }
    QString GetStudentName() const { return data_.session().studentName(); }
    QString GetStudentPassword() const { return data_.session().studentPassword(); }
    int GetQuestionCount() const { return data_.questionCount(); }
    // Empty until the script layer provides it.
    QString getQuillScriptText() const {
        return data_.quillScriptText ? data_.quillScriptText() : QString();
    }

private:
    TestData& data_;
};

} // namespace velmora::data
