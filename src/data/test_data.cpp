/*
 * Implements TestData by passing its normalised folder to the definition and question-file
 * helpers. It also holds the process-wide pointer that setCurrentTestData publishes.
 */
#include "data/test_data.h"

#include "data/question_file.h"
#include "platform/paths.h"

namespace velmora::data {

namespace {
TestData* gTestData = nullptr;
} // namespace

TestData::TestData(const QString& testDataFolder)
    : folder_(withTrailingSlash(nativePath(testDataFolder))) {}

std::optional<DefinitionReadFailure> TestData::readDefinition() {
    // A second call returns success without reading again, so changes made to the in-memory
    // definition are kept.
    if (definitionRead_) return std::nullopt;
    const QString path = testDefinitionPath(folder_);
    if (auto failure = checkTestDefinitionFile(path)) return failure;
    const auto definition = tryReadTestDefinition(path);
    if (!definition) return testNotFoundMessage(path);
    definition_ = *definition;
    definitionRead_ = true;
    return std::nullopt;
}

void TestData::readCurrentRecord(int number) {
    current_ = readQuestionRecordForCurrent(folder_, number);
    // A number of 0 or less is stored as 1, so 0 becomes 1.
    currentNumber_ = std::max(number, 1);
}

bool TestData::writeCurrentRecord(int number) const {
    return writeQuestionRecord(folder_, number, current_);
}

int TestData::questionCount() const {
    return countQuestionRecords(folder_);
}

TextParseHook TestData::activeTextParse() const {
    return parseQuestionsAndAnswers ? textParse : TextParseHook();
}

TestData* currentTestData() {
    return gTestData;
}
void setCurrentTestData(TestData* data) {
    gTestData = data;
}

} // namespace velmora::data
