/*
 * Keeps up to 1001 name and value pairs in a fixed array whose used entries form an unbroken
 * prefix. set and remove preserve that prefix, and the readers scan only up to the first empty
 * name. Only names are trimmed; values are stored and returned as given.
 */
#include "script/stores/named_value_store.h"

#include "data/text_reference.h"
#include "script/stores/xml_elements.h"

namespace velmora::script::stores {

using data::trimBlanks;

int NamedValueStore::find(const QString& trimmedName) const {
    for (int i = 0; i < kEntries && !entries_[i].name.isEmpty(); ++i)
        if (entries_[i].name == trimmedName) return i;
    return -1;
}

void NamedValueStore::set(const QString& name, const QString& value) {
    const QString key = trimBlanks(name);
    for (Entry& entry : entries_) {
        // Because used entries come first, an existing name is always met before the first empty
        // entry and is updated in place; a name that trims to empty never adds an entry.
        if (entry.name.isEmpty() || entry.name == key) {
            entry = {key, value};
            return;
        }
    }
}

void NamedValueStore::remove(const QString& name) {
    const QString key = trimBlanks(name);
    const int used = count();
    for (int i = 0; i < used; ++i) {
        if (entries_[i].name != key) continue;
        // Moving the last entry into the hole keeps the prefix unbroken but reorders: removing a
        // from [a, b, c] leaves [c, b].
        if (i != used - 1) entries_[i] = entries_[used - 1];
        entries_[used - 1] = {};
    }
}

void NamedValueStore::clear() {
    entries_.fill({});
}

void NamedValueStore::fill(const QList<QPair<QString, QString>>& pairs) {
    clear();
    // A name repeated in pairs keeps its first position and its last value.
    for (const auto& [name, value] : pairs)
        set(name, value);
}

void NamedValueStore::loadElements(const QString& text) {
    for (const auto& [name, value] : xmlSessionPairs(text))
        set(name, value);
}

int NamedValueStore::count() const {
    int used = 0;
    while (used < kEntries && !entries_[used].name.isEmpty())
        ++used;
    return used;
}

QString NamedValueStore::value(const QString& name) const {
    const int at = find(trimBlanks(name));
    return at < 0 ? QString() : entries_[at].value;
}

bool NamedValueStore::isSet(const QString& name) const {
    const QString key = trimBlanks(name);
    return !key.isEmpty() && find(key) >= 0;
}

QString NamedValueStore::nameAt(int index) const {
    if (index < 0 || index >= kEntries) return {};
    return entries_[index].name;
}

QString NamedValueStore::serialize() const {
    QString text;
    for (int i = 0; i < kEntries && !entries_[i].name.isEmpty(); ++i)
        text += XmlElement(entries_[i].name, entries_[i].value) + QStringLiteral("\r\n");
    return text;
}

} // namespace velmora::script::stores
