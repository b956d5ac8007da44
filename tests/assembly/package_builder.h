/*
 * Question holds field values with usable defaults. makeRecord turns it into a record through the
 * data layer's setters, and fileBytes joins records into a question file image. TestFolder owns a
 * temporary directory, and writePool keeps the exact bytes it wrote so tests can later prove the
 * pool was left untouched. recordsIn and idsIn read a written file back with the data layer's
 * record reader.
 */
#pragma once
// Small question files for the tests: records made with the data layer's setters, written into a
// temporary test data folder, and read back as lists of IDs.

#include "data/question_file.h"
#include "data/question_record.h"
#include "data/record_reader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <vector>

namespace velmora::assembly::testing {

struct Question {
    QString id;
    QString category = QStringLiteral("General");
    int weight = 5;
    QString text = QStringLiteral("What is it?");
    QString kind = QStringLiteral("1");
    bool choiceShuffle = false;
    bool answeredCorrectly = false;
    QString script;
    // Only the first two choices have text by default; the other six stay empty.
    std::array<QString, 8> choices = {QStringLiteral("one"), QStringLiteral("two")};
    QString correct = QStringLiteral("A"); // letters of the correct choices
};

// All eight choice slots are written. A slot is flagged correct when its letter, A to H, appears
// in q.correct.
inline data::QuestionRecord makeRecord(const Question& q) {
    data::QuestionRecord r;
    r.setId(q.id);
    r.setCategory(q.category);
    r.setScoreWeight(q.weight);
    r.setQuestionText(q.text);
    r.setAnswerKind(q.kind);
    r.setChoiceShuffle(q.choiceShuffle);
    r.setAnsweredCorrectly(q.answeredCorrectly);
    r.setScript(q.script);
    for (int i = 0; i < 8; ++i) {
        r.setChoice(i, q.choices[static_cast<std::size_t>(i)]);
        r.setCorrectChoice(i, q.correct.contains(QChar(u'A' + i)));
    }
    return r;
}

inline QByteArray fileBytes(const std::vector<Question>& questions) {
    QByteArray bytes;
    for (const Question& q : questions)
        bytes += makeRecord(q).bytes();
    return bytes;
}

// Returns false if the file cannot be opened or if fewer bytes were written than given; callers
// here ignore the result.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, the same as an empty file.
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The records of a question file.
inline std::vector<data::QuestionRecord> recordsIn(const QString& path) {
    // The reader is given the fixed record size. A file that cannot be opened yields no records,
    // and the offset passed to the callback is unused.
    data::RecordReader reader(data::QuestionRecordSize);
    std::vector<data::QuestionRecord> records;
    if (!reader.open(path)) return records;
    reader.forEach([&](qint64, QByteArrayView bytes) {
        records.push_back(data::QuestionRecord::fromBytes(bytes));
    });
    return records;
}

inline QStringList idsIn(const QString& path) {
    QStringList ids;
    for (const data::QuestionRecord& r : recordsIn(path))
        ids.append(r.id());
    return ids;
}

// A temporary test data folder (path ends in "/").
class TestFolder {
public:
    // The trailing '/' lets file names be appended directly, as path() does.
    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    QString path(const char* name) const { return folder() + QString::fromLatin1(name); }
    QString questions() const { return path(data::QuestionDataFileName); }
    bool exists(const char* name) const { return QFile::exists(path(name)); }

    void writePool(const std::vector<Question>& questions) {
        // poolBytes is set before writing, so it holds the intended pool even if the write fails.
        poolBytes = fileBytes(questions);
        writeFile(this->questions(), poolBytes);
    }
    // The rules are stored as Latin-1 under the fixed name RS.tmp that generation reads.
    void writeRules(const QString& text) { writeFile(path("RS.tmp"), text.toLatin1()); }

    QByteArray poolBytes;

private:
    // Removed together with its files when the TestFolder is destroyed.
    QTemporaryDir dir_;
};

// IDs "1".."n" with the given category.
inline std::vector<Question> numbered(int from, int to, const QString& category) {
    std::vector<Question> list;
    for (int i = from; i <= to; ++i) {
        Question q;
        q.id = QString::number(i);
        q.category = category;
        list.push_back(q);
    }
    return list;
}

// Matches the IDs that numbered gives for the same bounds.
inline QStringList idRange(int from, int to) {
    QStringList ids;
    for (int i = from; i <= to; ++i)
        ids.append(QString::number(i));
    return ids;
}

} // namespace velmora::assembly::testing
