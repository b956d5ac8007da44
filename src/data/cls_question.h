#pragma once
// clsQuestion (script object "Question"): question values by question number. Every call reads
// the record from vmqd.dat in the test data folder at that moment (nothing is cached); a record
// that cannot be read gives empty values ("ERROR" for GetScript, GetInternalStyle and
// GetExhibitName). These reads try once: a script call never waits in a retry loop.

#include "data/test_data.h"

#include <optional>

namespace velmora::data {

inline constexpr char AccessorErrorText[] = "ERROR";
inline constexpr char NoAnswerGivenText[] = "[No Answer Given]";
inline constexpr char NoChoiceSelectedText[] = "[None]";

class clsQuestion {
public:
    explicit clsQuestion(TestData& data) : data_(data) {}

    QString GetQuestionText(int number) const;
    QString GetExplanation(int number) const;
    // Letter A to H in either case; empty for any other letter.
    QString GetChoiceText(int number, const QString& letter) const;
    // Every correct choice in letter order, after the convention, each followed by CR LF.
    QString GetCorrectAnswerText(int number) const;
    QString GetCategory(int number) const;
    int GetScoreWeight(int number) const;
    // Points for the weight under the score system; 0 until scoring provides TestData::pointValue.
    double GetPointValue(int number) const;
    QString GetID(int number) const;
    QString GetID_Verbose(int number) const;
    QString GetScript(int number) const;
    QString GetInternalStyle(int number) const;
    QString GetExhibitName(int number) const;
    // Content of the element tag inside the first "qinfo" element of the question script.
    QString GetScriptTagValue(int number, const QString& tag) const;
    int GetAnswerStatus(int number) const;
    int GetTimesViewed(int number) const;
    QString GetStudentAnswerText(int number) const;
    int GetCurrentNumber() const { return data_.currentNumber(); }
    int GetLastNumber() const { return data_.questionStates().lastNumber(); }
    QString GetLastID() const { return data_.questionStates().lastId(); }

private:
    std::optional<QuestionRecord> read(int number) const;
    QString resolved(const QString& text) const;

    TestData& data_;
};

// The content of the first element "<name>...</name>" of text: from the end of the first
// opening tag to the next closing tag; empty when either is missing. Exact and case-sensitive.
QString firstElementContent(const QString& text, const QString& name);

// The student answer text of a question from its record and its state (nullptr: no state).
QString studentAnswerText(const QuestionRecord& question, const QuestionStateRecord* state);

} // namespace velmora::data
