#include "assembly/test_size_check.h"

#include "assembly/record_map.h"
#include "assembly/rules.h"
#include "data/question_file.h"
#include "data/test_data.h"
#include "platform/messages.h"

#include <QFileInfo>
#include <cstring>

namespace velmora::assembly {
namespace {

QString notEnoughText() {
    return QStringLiteral("There are less than 2 questions left that you ") +
           QStringLiteral("have not answered correctly.") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("Would you ") + QStringLiteral("like to reset all questions?");
}

QString resetDoneText() {
    return QStringLiteral("All Questions have been reset.") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("The test will need to be restarted in order for the changes to be "
                          "applied.");
}

QString invalidTestText() {
    return QStringLiteral("Generated Test has less than 2 questions, ") +
           QStringLiteral("and will therefore now be ended (valid tests ") +
           QStringLiteral("must have 2 or more questions).");
}

void offerReset(data::TestData& data, const std::function<void(bool)>& busyPointer) {
    if (!AskYesNo(notEnoughText(), QStringLiteral("Not Enough Questions"))) return;
    if (busyPointer) busyPointer(true);
    const bool reset = resetAnsweredCorrectlyMarks(data.folder());
    if (busyPointer) busyPointer(false);
    if (reset)
        ShowMessage(resetDoneText(), QStringLiteral("Success"));
    else
        ShowMessage(QStringLiteral("The questions could not be reset: the question files of the "
                                   "test cannot be opened."),
                    QStringLiteral("Reset Failed"));
}

bool resetMarksIn(const QString& path) {
    RecordMap pool;
    if (!pool.open(path, RecordMap::Mode::ReadWrite)) return false;
    for (int k = 0; k < pool.count(); ++k) {
        char* bytes = pool.mutableRecord(k);
        if (!bytes) continue;
        data::QuestionRecord record = data::QuestionRecord::fromBytes(pool.record(k));
        record.setAnsweredCorrectly(false);
        std::memcpy(bytes, record.bytes().constData(), data::QuestionRecordSize);
    }
    return true;
}

} // namespace

bool isMissedOnlyRetake(const data::TestData& data) {
    const QString script = data.session().rulesScript();
    const QString rules = script.isEmpty() ? data.definition().customRules() : script;
    return rules.contains(QLatin1String(kMissedOnlyTag));
}

bool resetAnsweredCorrectlyMarks(const QString& folder) {
    bool any = false;
    for (const QString& path :
         {data::questionFilePath(folder),
          data::questionFilePath(folder, QString::fromLatin1(data::PoolFileName))}) {
        if (!QFileInfo::exists(path)) continue;
        if (!resetMarksIn(path)) return false;
        any = true;
    }
    return any;
}

PreparationResult checkGeneratedTestSize(data::TestData& data, int questions,
                                         const std::function<void(bool)>& busyPointer) {
    if (questions >= kMinimumTestQuestions) return PreparationResult::Ready;
    if (isMissedOnlyRetake(data))
        offerReset(data, busyPointer);
    else
        ShowMessage(invalidTestText(), QStringLiteral("Invalid Test"));
    return PreparationResult::EndProgram;
}

} // namespace velmora::assembly
