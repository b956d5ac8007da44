/*
 * Decides whether a generated test is large enough. If it is too small, either offers to reset the
 * answered-correctly marks (for a missed-only retake) or shows the invalid-test message; both
 * paths return EndProgram. The reset rewrites the main question file and the pool copy record by
 * record. A RecordReader reads each piece of records, and a separate read-write QFile writes the
 * cleared records back at the same offsets.
 */
#include "assembly/test_size_check.h"

#include "assembly/rules.h"
#include "data/question_file.h"
#include "data/record_reader.h"
#include "data/test_data.h"
#include "platform/messages.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <vector>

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
    // Answering No, or closing the prompt, returns without resetting anything.
    if (!AskYesNo(notEnoughText(), QStringLiteral("Not Enough Questions"))) return;
    // The busy pointer is optional; when it is given, it is switched on before the reset and off
    // after it, whatever the outcome.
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

// Every whole record of the file with its answered-correctly mark cleared, a piece at a time; a
// partial last record is left as it is.
bool resetMarksIn(const QString& path) {
    data::RecordReader reader(data::QuestionRecordSize);
    QFile file(path);
    // Both handles must open; ExistingOnly keeps the write handle from creating a file that the
    // reader found missing.
    if (!reader.open(path) || !file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    constexpr qint64 size = data::QuestionRecordSize;
    std::vector<char> piece(std::size_t(reader.piece() * size));
    for (qint64 first = 0; first < reader.count(); first += reader.piece()) {
        // The last piece can be shorter: with 10 records and pieces of 4, the pieces hold 4, 4 and
        // 2 records.
        qint64 n = std::min(reader.piece(), reader.count() - first);
        if (!reader.read(first, n, piece.data())) return false;
        // Only trailing records that are not whole are dropped, so the write below never covers
        // bytes of a partial record.
        while (n > 0 && !reader.isWhole(first + n - 1))
            --n;
        for (qint64 i = 0; i < n; ++i) {
            char* bytes = piece.data() + i * size;
            data::QuestionRecord record =
                data::QuestionRecord::fromBytes(QByteArrayView(bytes, size));
            record.setAnsweredCorrectly(false);
            std::memcpy(bytes, record.bytes().constData(), std::size_t(size));
        }
        // The piece is written back at the byte offset it was read from; if trimming left n at 0,
        // nothing is written.
        if (!file.seek(first * size) || file.write(piece.data(), n * size) != n * size)
            return false;
    }
    return file.flush();
}

} // namespace

bool isMissedOnlyRetake(const data::TestData& data) {
    const QString script = data.session().rulesScript();
    // An empty script falls back to the definition's custom rules. The tag is found anywhere in
    // the text, not only on a SCRIPTTAG line.
    const QString rules = script.isEmpty() ? data.definition().customRules() : script;
    return rules.contains(QLatin1String(kMissedOnlyTag));
}

bool resetAnsweredCorrectlyMarks(const QString& folder) {
    bool any = false;
    for (const QString& path :
         {data::questionFilePath(folder),
          data::questionFilePath(folder, QString::fromLatin1(data::PoolFileName))}) {
        if (!QFileInfo::exists(path)) continue;
        // The first failure stops the reset, and a file already rewritten stays reset.
        if (!resetMarksIn(path)) return false;
        any = true;
    }
    // False when neither file exists.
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
