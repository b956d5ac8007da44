#pragma once
// Question files: vmqd.dat (the test), OrigQ.dat, Working.dat and ToUse.dat, files of
// 9188-byte question records in the test data folder. The read and count operations retry
// until they succeed, with a message between tries (the file may be shared and briefly
// unavailable).

#include "data/question_record.h"
#include "data/retry.h"

#include <QString>
#include <optional>
#include <vector>

namespace velmora::data {

inline constexpr char QuestionDataFileName[] = "vmqd.dat";
inline constexpr char PoolFileName[] = "OrigQ.dat";
inline constexpr char WorkingFileName[] = "Working.dat";
inline constexpr char ToUseFileName[] = "ToUse.dat";

enum class QuestionFileOperation { Count, ReadIntoBuffer, ReadIntoCurrent };

// The message and title shown after a failure of each operation.
RetryNotice retryNotice(QuestionFileOperation operation);

// Path of fileName in folder: exactly one "/" between them, the letter case resolved against the
// files that exist ("VMQD.DAT" is found for "vmqd.dat").
QString questionFilePath(const QString& folder, const QString& fileName = QuestionDataFileName);

// Number of records; a missing file counts 0 and is created empty. Retries.
int countQuestionRecords(const QString& folder, const QString& fileName = QuestionDataFileName);

// Record number (0 reads record 1) into a caller's record. Retries.
QuestionRecord readQuestionRecord(const QString& folder, int number,
                                  const QString& fileName = QuestionDataFileName);

// The weight level (QuestionRecord::scoreWeight) of every record, in record order, read in one
// pass over the file; a partial last record reads as completed with bytes 0. Retries like a
// record read.
std::vector<int> readQuestionWeights(const QString& folder,
                                     const QString& fileName = QuestionDataFileName);

// The same read with the notice of the current record; used by TestData::readCurrentRecord.
QuestionRecord readQuestionRecordForCurrent(const QString& folder, int number);

// The number of the first record whose ID is id (both trimmed); nothing when none is.
std::optional<int> questionNumberOfId(const QString& folder, const QString& id);

// Writes record number (1 or more); no retry: false when it fails.
bool writeQuestionRecord(const QString& folder, int number, const QuestionRecord& record,
                         const QString& fileName = QuestionDataFileName);

} // namespace velmora::data
