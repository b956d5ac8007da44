#pragma once
// The record store: named fields of numbered records in a text file of XML-like elements
// (see xml_elements.h). Nothing is kept in memory: every read reads the whole file and every
// write rewrites it. One instance lives for the whole run.

#include <QString>

namespace velmora::script::stores {

// What became of a write.
enum class RecordWrite {
    Written,
    // The file exists but could not be read: it is left as it is rather than replaced by a
    // text that was never read.
    SkippedUnreadable,
    Failed, // the file could not be written; the old one is untouched
};

class RecordStore {
public:
    const QString& dataSource() const { return dataSource_; }
    void setDataSource(const QString& path) { dataSource_ = path; }
    int recordNumber() const { return recordNumber_; }
    void setRecordNumber(int number) { recordNumber_ = number; }

    // The field of the current record (record 0 becomes 1 first).
    QString getValue(const QString& field);
    // "field=value": both parts trimmed; the current record's field gets the value and the
    // file is written back, also when nothing changed.
    RecordWrite setValue(const QString& assignment);
    // "field=value": both parts trimmed; the first record whose field is value, or 0.
    int match(const QString& assignment) const;
    // The first record whose field is exactly value, or 0 (no trimming).
    int matchExact(const QString& field, const QString& value) const;
    int recordCount(const QString& field) const;

private:
    int currentRecord();
    QString dataSource_;
    int recordNumber_ = 0;
};

// An argument of the form name "=" value split at the first "=": the value ends at a second
// "=" (which and what follows it are dropped); without "=" the value is empty.
struct Assignment {
    QString name;
    QString value;
};
Assignment splitAssignment(const QString& argument);

} // namespace velmora::script::stores
