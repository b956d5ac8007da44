/*
 * Reads, counts and writes question records through paths built by the case-resolving package
 * lookup. Every read and count runs inside retryUntilSuccess, and the notice shown between tries
 * is chosen by operation from OperationNotices. Writes go straight to tryWriteRecord and are not
 * retried. readQuestionWeights does not build whole records: it slices the weight bytes out of
 * each record in a single pass.
 */
#include "data/question_file.h"

#include "data/record_file.h"
#include "data/record_reader.h"
#include "data/scramble.h"
#include "data/text_reference.h"
#include "platform/paths.h"

#include <QFile>
#include <array>
#include <limits>
#include <string>
#include <unistd.h>

namespace velmora::data {

namespace {

struct OperationNotice {
    QuestionFileOperation operation;
    RetryNotice notice;
};

// retryNotice looks operations up here, and the texts are shown exactly as they stand, so editing
// one changes what the user sees.
constexpr std::array OperationNotices = {
    OperationNotice{QuestionFileOperation::Count,
                    {"Database Connection Problem. Click OK to reconnect.",
                     "Database Syncronization Message {ec-2}"}},
    OperationNotice{QuestionFileOperation::ReadIntoBuffer,
                    {"Data Syncroniztion Timing failed. Click OK to try again.",
                     "Database Syncronization Message {ec-3}"}},
    OperationNotice{QuestionFileOperation::ReadIntoCurrent,
                    {"Data Syncroniztion Timing failed. Click OK to try again.",
                     "Database Syncronization Message {ec-7}"}},
};

QuestionRecord readWithNotice(const QString& folder, int number, const QString& fileName,
                              QuestionFileOperation operation) {
    // The path is resolved inside the lambda, so each try looks up the file's letter case again.
    const QByteArray bytes = retryUntilSuccess(
        [&] {
            return tryReadRecord(questionFilePath(folder, fileName), QuestionRecordSize, number);
        },
        retryNotice(operation));
    return QuestionRecord::fromBytes(bytes);
}

// The weight of every record, in one sequential pass over the file; a partial last record reads
// as completed with bytes 0.
std::optional<std::vector<int>> tryReadWeights(const QString& path) {
    if (!tryCountRecords(path, QuestionRecordSize)) return std::nullopt; // creates a missing file
    RecordReader reader(QuestionRecordSize);
    if (!reader.open(path)) return std::nullopt;
    // Only ScoreWeight's offset and width are used. Each record is cut to those 5 bytes and
    // unscrambled into the reused decoded buffer, then passed to leadingNumber, so a blank or
    // non-numeric weight gives 0.
    const FieldSpec& place = QuestionRecord::layoutOf(QuestionField::ScoreWeight);
    std::string decoded;
    std::vector<int> weights;
    weights.reserve(static_cast<std::size_t>(reader.count()));
    const bool read = reader.forEach([&](qint64, QByteArrayView record) {
        weights.push_back(static_cast<int>(
            leadingNumber(unscrambleFieldInto(record.sliced(place.offset, place.width), decoded))));
    });
    // A failed pass discards the partly filled weights, so a try never returns a partial list.
    if (!read) return std::nullopt;
    return weights;
}

} // namespace

std::vector<int> readQuestionWeights(const QString& folder, const QString& fileName) {
    return retryUntilSuccess([&] { return tryReadWeights(questionFilePath(folder, fileName)); },
                             retryNotice(QuestionFileOperation::ReadIntoBuffer));
}

RetryNotice retryNotice(QuestionFileOperation operation) {
    for (const OperationNotice& entry : OperationNotices)
        if (entry.operation == operation) return entry.notice;
    // An operation missing from the table falls back to the first entry, the Count notice.
    return OperationNotices[0].notice;
}

QString questionFilePath(const QString& folder, const QString& fileName) {
    return resolvePackagePath(folder, fileName);
}

int countQuestionRecords(const QString& folder, const QString& fileName) {
    const qint64 count = retryUntilSuccess(
        [&] { return tryCountRecords(questionFilePath(folder, fileName), QuestionRecordSize); },
        retryNotice(QuestionFileOperation::Count));
    // A count beyond int's range is capped at its maximum instead of wrapping.
    return static_cast<int>(std::min<qint64>(count, std::numeric_limits<int>::max()));
}

QuestionRecord readQuestionRecord(const QString& folder, int number, const QString& fileName) {
    return readWithNotice(folder, number, fileName, QuestionFileOperation::ReadIntoBuffer);
}

QuestionRecord readQuestionRecordForCurrent(const QString& folder, int number) {
    return readWithNotice(folder, number, QString::fromLatin1(QuestionDataFileName),
                          QuestionFileOperation::ReadIntoCurrent);
}

bool writeQuestionRecord(const QString& folder, int number, const QuestionRecord& record,
                         const QString& fileName) {
    return tryWriteRecord(questionFilePath(folder, fileName), QuestionRecordSize, number,
                          record.bytes());
}

std::optional<int> questionNumberOfId(const QString& folder, const QString& id) {
    // The scan is linear: every record up to the match is read in full, and each read retries on
    // its own. A file of 500 records can cost 500 reads for an ID that is not there.
    const QString wanted = trimBlanks(id);
    const int count = countQuestionRecords(folder);
    for (int number = 1; number <= count; ++number)
        if (trimBlanks(readQuestionRecord(folder, number).id()) == wanted) return number;
    return std::nullopt;
}

} // namespace velmora::data
