#pragma once
// The element helpers over a text of XML-like elements: a field f is written
// "<f>value</f>", with no attributes, no entities and no escaping. Names and values are
// compared exactly and with case. Record n of a field is its n-th opening tag in the text.

#include <QList>
#include <QPair>
#include <QString>

namespace velmora::script::stores {

// "<" name ">" value "</" name ">".
QString XmlElement(const QString& name, const QString& value);

// The content of the n-th element field (n from 1); empty when there is no such element or it
// is not closed.
QString XmlFieldValue(const QString& text, const QString& field, int n);

// Replaces the content of the n-th element field; false (text unchanged) when there is no
// n-th opening tag.
bool XmlSetFieldValue(QString& text, const QString& field, int n, const QString& value);

// The record number of the first element field whose whole content is value; 0 when none.
int XmlMatchRecord(const QString& text, const QString& field, const QString& value);

// The number of opening tags of field.
int XmlCountField(const QString& text, const QString& field);

// The name and value pairs XmlLoadSession stores, in order: one for every closing tag of the
// text (container elements too, with their inner markup as the value); a name that occurs
// several times gives the value of its first element each time.
QList<QPair<QString, QString>> xmlSessionPairs(const QString& text);

} // namespace velmora::script::stores
