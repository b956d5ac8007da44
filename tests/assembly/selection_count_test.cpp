// The count of what rules draw, on records as the client stores them.
#include "assembly/selection_count.h"
#include "package_builder.h"

#include <gtest/gtest.h>

namespace velmora::assembly {
namespace {

using testing::Question;

struct Pool {
    std::vector<QByteArray> bytes;
    std::vector<QByteArrayView> views() const { return {bytes.begin(), bytes.end()}; }
    void add(const Question& q, int times = 1) {
        for (int i = 0; i < times; ++i)
            bytes.push_back(testing::makeRecord(q).bytes());
    }
};

Question question(const char* id, const char* category = "General", int weight = 5) {
    Question q;
    q.id = QLatin1String(id);
    q.category = QLatin1String(category);
    q.weight = weight;
    return q;
}

SelectionCount count(const Pool& pool, const char* rules) {
    return countSelection(QLatin1String(rules), pool.views(), {});
}

TEST(SelectionCount, CountsWhatTheRulesDraw) {
    Pool pool;
    pool.add(question("1", "Math", 5), 8);
    pool.add(question("2", "Other", 2), 20);
    EXPECT_EQ(
        count(pool, "RULE 10\r\nmatch category >Math<\r\nuse 5\r\nRULE 10\r\nuse 3\r\n").selected,
        8);
    EXPECT_EQ(count(pool, "RULE 10\r\nmatch category >Math<\r\nuse 50\r\n").selected, 8);
    EXPECT_EQ(count(pool, "RULE 10\r\nmatch category >math<\r\nuse all\r\n").selected, 0);
    EXPECT_EQ(count(pool, "RULE 10\r\nmatch weight range 2-4\r\nuse all\r\n").selected, 20);
    EXPECT_EQ(count(pool, "rule\r\nuse all\r\nrule\r\nuse all\r\n").selected, 28); // never twice
    EXPECT_EQ(count(pool, "RULE 10\r\nuse 5x\r\n").selected, 0); // not a number: nothing
    const SelectionCount fault = count(pool, "RULE 10\r\nmatch weight x\r\nuse all\r\n");
    ASSERT_TRUE(fault.error);
    EXPECT_EQ(fault.error->lineNumber, 2);
    EXPECT_EQ(fault.error->line, QStringLiteral("match weight x"));
}

// "qid" is followed by the ID as stored, not padded: >qid4711< finds the question with ID 4711
// and >qid004711< finds nothing.
TEST(SelectionCount, QuestionIdsAreSearchedAsStored) {
    Pool pool;
    pool.add(question("4711"));
    pool.add(question("12"));
    EXPECT_EQ(count(pool, "RULE 10\r\nmatch question >qid4711<\r\nuse all\r\n").selected, 1);
    EXPECT_EQ(count(pool, "RULE 10\r\nmatch question >qid004711<\r\nuse all\r\n").selected, 0);
}

TEST(SelectionCount, PresetRulesAsTheClientWritesThem) {
    EXPECT_EQ(presetRulesFor(QStringLiteral("Only weight 7"), QStringLiteral("0"), 4),
              QStringLiteral("RULE 10\r\nmatch weight 7\r\nuse 4\r\n"));
    EXPECT_EQ(presetRulesFor(QStringLiteral("Questions from Geometry"), QStringLiteral("5"), 9),
              QStringLiteral("RULE 10\r\nmatch category >Geometry<\r\nuse 5\r\n"));
    EXPECT_FALSE(presetRulesFor(QStringLiteral("Whatever"), QStringLiteral("5"), 9));
}

} // namespace
} // namespace velmora::assembly
