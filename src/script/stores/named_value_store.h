#pragma once
// The session store and the form store: a table of 1001 entries (0 to 1000) of a name and a
// value. The used entries are always the first ones; the first entry with an empty name ends
// the table. Names are trimmed of spaces; lookups are exact and case-sensitive.

#include <QList>
#include <QPair>
#include <QString>
#include <array>

namespace velmora::script::stores {

class NamedValueStore {
public:
    static constexpr int kEntries = 1001;

    // Stores the pair at the entry with that name, or else at the first empty entry; a pair
    // that finds no place (all 1001 entries hold other names) is dropped.
    void set(const QString& name, const QString& value);
    // Removes the entry with that name; the last used entry moves into its place.
    void remove(const QString& name);
    void clear();
    // Empties the store and fills it with the pairs in order (the form store on a submission).
    void fill(const QList<QPair<QString, QString>>& pairs);
    // Stores every element of an XML-like text (XmlLoadSession).
    void loadElements(const QString& text);

    // The number of used entries: the index of the first empty name.
    int count() const;
    QString value(const QString& name) const;
    bool isSet(const QString& name) const;
    // The name of entry index (0-based); empty beyond the used entries.
    QString nameAt(int index) const;
    // Every used entry as "<name>value</name>" followed by CR LF.
    QString serialize() const;

private:
    struct Entry {
        QString name;
        QString value;
    };
    int find(const QString& trimmedName) const;
    std::array<Entry, kEntries> entries_;
};

} // namespace velmora::script::stores
