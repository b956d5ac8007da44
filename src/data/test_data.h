#pragma once
// The in-memory test data of one run: the test data folder, the test definition (read once),
// the current question record, the question state table and the session values, with the hooks
// later layers fill in. Start-up creates one TestData and may publish it with
// setCurrentTestData() for the script layer.

#include "data/question_record.h"
#include "data/question_state.h"
#include "data/session_values.h"
#include "data/test_definition.h"
#include "data/text_reference.h"

#include <QString>
#include <functional>
#include <optional>

namespace velmora::data {

class TestData {
public:
    // folder: the test data folder (package folder + "dep/"); a trailing "/" is ensured.
    explicit TestData(const QString& testDataFolder);

    const QString& folder() const { return folder_; }

    // Reads "Test.dat" of the test data folder once; a second call does nothing and succeeds.
    // On failure the definition stays unread and the caller shows the returned message and ends
    // the program.
    std::optional<DefinitionReadFailure> readDefinition();
    bool definitionRead() const { return definitionRead_; }
    // The in-memory definition; all bytes 0 (decoding to empty everywhere) until it is read.
    TestDefinitionRecord& definition() { return definition_; }
    const TestDefinitionRecord& definition() const { return definition_; }

    // The question on screen.
    const QuestionRecord& currentRecord() const { return current_; }
    QuestionRecord& currentRecord() { return current_; }
    int currentNumber() const { return currentNumber_; }
    void setCurrentNumber(int number) { currentNumber_ = number; }
    // Reads record number (0 reads record 1) of vmqd.dat into the current record, retrying until
    // it succeeds; the number becomes the current number.
    void readCurrentRecord(int number);
    // Writes the current record as record number of vmqd.dat; no retry, false on failure.
    bool writeCurrentRecord(int number) const;

    // Number of records of vmqd.dat in the test data folder (retries; a missing file counts 0).
    int questionCount() const;

    QuestionStateTable& questionStates() { return states_; }
    const QuestionStateTable& questionStates() const { return states_; }
    SessionValues& session() { return session_; }
    const SessionValues& session() const { return session_; }

    // gParseQuestionsAndAnswers and the script's text parse behind it.
    bool parseQuestionsAndAnswers = false;
    TextParseHook textParse;
    // The parse to apply to question texts now: empty when it is off or not provided.
    TextParseHook activeTextParse() const;

    // Filled by later layers.
    std::function<QString()> elapsedTime;                 // main window clock text
    std::function<QString()> quillScriptText;             // accumulated test script
    std::function<double(int questionNumber)> pointValue; // score system points

private:
    QString folder_;
    bool definitionRead_ = false;
    TestDefinitionRecord definition_;
    QuestionRecord current_;
    int currentNumber_ = 0;
    QuestionStateTable states_;
    SessionValues session_;
};

// The process-wide test data, or nullptr before start-up sets it.
TestData* currentTestData();
void setCurrentTestData(TestData* data);

} // namespace velmora::data
