/*
 * Implements the record store by rereading the data source on every call and delegating to the
 * element helpers, with the record number taken from currentRecord.
 */
#include "script/stores/record_store.h"

#include "data/text_reference.h"
#include "script/stores/text_file.h"
#include "script/stores/xml_elements.h"

namespace velmora::script::stores {

Assignment splitAssignment(const QString& argument) {
    const qsizetype equals = argument.indexOf(u'=');
    if (equals < 0) return {argument, QString()};
    const qsizetype second = argument.indexOf(u'=', equals + 1);
    // "city=Rome=x" gives name "city" and value "Rome"; "=b" gives an empty name and value "b"; a
    // length of -1 makes mid run to the end.
    return {argument.left(equals), argument.mid(equals + 1, second < 0 ? -1 : second - equals - 1)};
}

int RecordStore::currentRecord() {
    // Record 0 is stored back as 1, so recordNumber() reads 1 after the first access.
    if (recordNumber_ == 0) recordNumber_ = 1;
    return recordNumber_;
}

QString RecordStore::getValue(const QString& field) {
    const int record = currentRecord();
    return XmlFieldValue(ReadTextFile(dataSource_), field, record);
}

RecordWrite RecordStore::setValue(const QString& assignment) {
    const Assignment parts = splitAssignment(assignment);
    const int record = currentRecord();
    // A missing file reads as empty text, finds no tag and is still written, so the write creates
    // the file.
    std::optional<QString> text = readExistingTextFile(dataSource_);
    if (!text) return RecordWrite::SkippedUnreadable;
    XmlSetFieldValue(*text, data::trimBlanks(parts.name), record, data::trimBlanks(parts.value));
    return WriteTextFile(dataSource_, *text) ? RecordWrite::Written : RecordWrite::Failed;
}

int RecordStore::match(const QString& assignment) const {
    const Assignment parts = splitAssignment(assignment);
    return matchExact(data::trimBlanks(parts.name), data::trimBlanks(parts.value));
}

int RecordStore::matchExact(const QString& field, const QString& value) const {
    return XmlMatchRecord(ReadTextFile(dataSource_), field, value);
}

int RecordStore::recordCount(const QString& field) const {
    return XmlCountField(ReadTextFile(dataSource_), field);
}

} // namespace velmora::script::stores
