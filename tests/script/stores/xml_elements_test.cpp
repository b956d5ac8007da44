/*
 * Tests text-level helpers that find, count, replace and match the nth element of a field in
 * XML-like text, plus the session pairs built from closing tags. Also tests NamedValueStore's
 * fixed-size, ordered name/value table, including how removal reorders it and what happens when it
 * is full.
 */
#include "script/stores/named_value_store.h"
#include "script/stores/xml_elements.h"

#include <gtest/gtest.h>

namespace velmora::script::stores {
namespace {

// Two records with a CR LF between them, inside an outer element; the score "100" is used to show
// that "10" does not match.
const QString kTwoRecords = QStringLiteral("<db><r><name>Ann</name><score>100</score></r>\r\n"
                                           "<r><name>Bob</name><score>7</score></r></db>");

TEST(XmlElements, ReadTheNthElementOfAField) {
    EXPECT_EQ(XmlFieldValue(kTwoRecords, "name", 1), "Ann");
    EXPECT_EQ(XmlFieldValue(kTwoRecords, "name", 2), "Bob");
    EXPECT_EQ(XmlFieldValue(kTwoRecords, "name", 3), "");
    EXPECT_EQ(XmlFieldValue(kTwoRecords, "Name", 1), ""); // names keep their case
    // An element that is opened but never closed gives an empty value.
    EXPECT_EQ(XmlFieldValue("<a>open but never closed", "a", 1), "");
    EXPECT_EQ(XmlCountField(kTwoRecords, "score"), 2);
    EXPECT_EQ(XmlCountField(kTwoRecords, "missing"), 0);
}

TEST(XmlElements, SetChangesOnlyTheNthElement) {
    QString text = kTwoRecords;
    EXPECT_TRUE(XmlSetFieldValue(text, "score", 2, "9"));
    EXPECT_EQ(XmlFieldValue(text, "score", 1), "100");
    EXPECT_EQ(XmlFieldValue(text, "score", 2), "9");
    // A set reports false and changes nothing when the nth element or the field does not exist.
    EXPECT_FALSE(XmlSetFieldValue(text, "score", 3, "1"));
    EXPECT_FALSE(XmlSetFieldValue(text, "grade", 1, "A"));
    EXPECT_EQ(XmlCountField(text, "score"), 2);
}

TEST(XmlElements, MatchNeedsTheWholeContent) {
    // The whole content must equal the value and case counts. The result is the 1-based record
    // number, or 0 when none matches.
    EXPECT_EQ(XmlMatchRecord(kTwoRecords, "score", "10"), 0); // only inside "100"
    EXPECT_EQ(XmlMatchRecord(kTwoRecords, "score", "100"), 1);
    EXPECT_EQ(XmlMatchRecord(kTwoRecords, "name", "Bob"), 2);
    EXPECT_EQ(XmlMatchRecord(kTwoRecords, "name", "bob"), 0);
}

TEST(XmlElements, SessionPairsIncludeContainersAndTakeFirstValues) {
    // Pairs appear in the order their closing tags end, so inner elements come before their
    // container. A repeated name takes its first value: the second "first" gives "Ann", not
    // "Other".
    const auto pairs = xmlSessionPairs("<user><first>Ann</first><last>Lee</last></user>"
                                       "<first>Other</first>");
    ASSERT_EQ(pairs.size(), 4);
    EXPECT_EQ(pairs[0], (QPair<QString, QString>{"first", "Ann"}));
    EXPECT_EQ(pairs[1], (QPair<QString, QString>{"last", "Lee"}));
    EXPECT_EQ(pairs[2], (QPair<QString, QString>{"user", "<first>Ann</first><last>Lee</last>"}));
    EXPECT_EQ(pairs[3], (QPair<QString, QString>{"first", "Ann"}));
    EXPECT_TRUE(xmlSessionPairs("no closing tags <a>").isEmpty());
    // A closing tag cut off at the end of the text still names its element.
    const auto cut = xmlSessionPairs("<a>1</a><b>2</b");
    ASSERT_EQ(cut.size(), 2);
    EXPECT_EQ(cut[1], (QPair<QString, QString>{"b", ""}));
}

TEST(NamedValueStore, SetReplacesInPlaceAndRemoveMovesTheLastEntry) {
    NamedValueStore store;
    // Names are trimmed, since remove("a") later finds " a " and isSet(" c") finds "c".
    store.set(" a ", "1");
    store.set("b", "2");
    store.set("c", "3");
    // Setting an existing name replaces its value in place, so "b" keeps index 1.
    store.set("b", "two");
    EXPECT_EQ(store.nameAt(1), "b");
    EXPECT_EQ(store.value("b"), "two");
    // Removing "a" at index 0 moves the last entry, "c", into its slot, giving the order c, b.
    store.remove("a");
    EXPECT_EQ(store.count(), 2);
    EXPECT_EQ(store.nameAt(0), "c");
    EXPECT_EQ(store.nameAt(1), "b");
    // An index past the last entry gives an empty name.
    EXPECT_EQ(store.nameAt(2), "");
    EXPECT_TRUE(store.isSet(" c"));
    EXPECT_FALSE(store.isSet("a"));
    EXPECT_FALSE(store.isSet("C"));
    EXPECT_EQ(store.value("a"), "");
    // Each entry becomes "<name>value</name>" plus CR LF, in slot order.
    EXPECT_EQ(store.serialize(), "<c>3</c>\r\n<b>two</b>\r\n");
    store.clear();
    EXPECT_EQ(store.count(), 0);
    EXPECT_EQ(store.serialize(), "");
}

TEST(NamedValueStore, KeepsAtMost1001EntriesAndDropsTheRest) {
    NamedValueStore store;
    // Five more names than the store holds are set; the extra ones are dropped, for example "1001"
    // is not stored.
    for (int i = 0; i < NamedValueStore::kEntries + 5; ++i)
        store.set(QString::number(i), QString::number(i));
    EXPECT_EQ(store.count(), NamedValueStore::kEntries);
    EXPECT_FALSE(store.isSet("1001"));
    // A full store still updates a name it already holds.
    store.set("0", "changed"); // an existing name still finds its entry
    EXPECT_EQ(store.value("0"), "changed");
    store.remove("1000");
    EXPECT_EQ(store.count(), NamedValueStore::kEntries - 1);
}

TEST(NamedValueStore, FillReplacesTheEntries) {
    NamedValueStore store;
    store.set("old", "x");
    // fill discards the old entries before taking the new ones.
    store.fill({{"agree", "True"}, {"colour", "red"}});
    EXPECT_EQ(store.count(), 2);
    EXPECT_FALSE(store.isSet("old"));
    EXPECT_EQ(store.value("agree"), "True");
}

} // namespace
} // namespace velmora::script::stores
