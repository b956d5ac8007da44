#include "assembly/test_size_check.h"

#include "assembly/record_map.h"
#include "assembly/rules.h"
#include "data/question_file.h"
#include "data/test_data.h"
#include "platform/messages.h"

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

void offerReset(data::TestData& data, PreparationProgress& progress) {
    if (!AskYesNo(notEnoughText(), QStringLiteral("Not Enough Questions"))) return;
    progress.setBusyPointer(true);
    const bool reset = resetAnsweredCorrectlyMarks(data.folder());
    progress.setBusyPointer(false);
    if (reset)
        ShowMessage(resetDoneText(), QStringLiteral("Success"));
    else
        ShowMessage(QStringLiteral("The questions could not be reset: the pool copy OrigQ.dat "
                                   "cannot be opened."),
                    QStringLiteral("Reset Failed"));
}

} // namespace

bool resetAnsweredCorrectlyMarks(const QString& folder) {
    RecordMap pool;
    const QString path = data::questionFilePath(folder, QString::fromLatin1(data::PoolFileName));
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

PreparationResult checkGeneratedTestSize(data::TestData& data, PreparationProgress& progress) {
    if (data.questionCount() >= kMinimumTestQuestions) return PreparationResult::Ready;
    if (data.definition().customRules().contains(QLatin1String(kMissedOnlyTag)))
        offerReset(data, progress);
    else
        ShowMessage(invalidTestText(), QStringLiteral("Invalid Test"));
    return PreparationResult::EndProgram;
}

} // namespace velmora::assembly
