/*
 * Runs the whole test generation against a temporary folder that holds a question pool and a rules
 * file. The fixture writes the rules, calls generateTest with fixed settings, and reads back the
 * IDs in the written test file. The cases cover rules drawing in sequence from a shared pool,
 * counts, each match criterion, progress reporting, and failures that must leave no test file and
 * an unchanged pool.
 */
#include "assembly/generation.h"
#include "fakes.h"
#include "package_builder.h"

#include <gtest/gtest.h>

namespace velmora::assembly {
namespace {

using namespace testing;

class Generation : public ::testing::Test {
protected:
    // The rules go into RS.tmp each time. An empty optional means generation succeeded.
    std::optional<GenerationError> generate(const QString& rules, bool shuffle = false) {
        folder.writeRules(rules);
        GenerationSettings settings;
        settings.testDataFolder = folder.folder();
        settings.shuffleDraw = shuffle;
        return generateTest(settings, progress, random);
    }
    // The IDs of the drawn questions, in the order written to the test file.
    QStringList drawn() const { return idsIn(folder.path(data::ToUseFileName)); }

    TestFolder folder;
    RecordingProgress progress;
    // The fixed seed makes shuffled runs repeatable.
    SeededRandomSource random{42};
};

// 28 questions: ids 1..28, the odd ids 3..17 in category "Math".
std::vector<Question> mixedPool() {
    std::vector<Question> pool = numbered(1, 28, QStringLiteral("Other"));
    for (Question& q : pool) {
        const int id = q.id.toInt();
        if (id >= 3 && id <= 17 && id % 2 == 1) q.category = QStringLiteral("Math");
    }
    return pool;
}

// The first rule takes the first five Math questions in pool order: 3, 5, 7, 9 and 11. The second
// takes the first three of what is left, which are 1, 2 and 4, because 3 was already used.
TEST_F(Generation, LaterRulesDrawFromWhatEarlierRulesLeft) {
    folder.writePool(mixedPool());
    ASSERT_FALSE(generate(
        QStringLiteral("RULE 10\r\nmatch category >Math<\r\nuse 5\r\nRULE 10\r\nuse 3\r\n")));
    EXPECT_EQ(drawn(), (QStringList{"3", "5", "7", "9", "11", "1", "2", "4"}));
    // The pool itself is untouched; the rules file is gone; the copy stays.
    EXPECT_EQ(readFile(folder.questions()), folder.poolBytes);
    EXPECT_FALSE(folder.exists("RS.tmp"));
    EXPECT_EQ(readFile(folder.path(data::WorkingFileName)), folder.poolBytes);
}

// "use all" in the second rule takes the 23 questions left, so all 28 appear once each. The five
// shuffled Math picks are still written in ascending order.
TEST_F(Generation, ShuffledDrawStillWritesInPoolOrderAndNeverTwice) {
    folder.writePool(mixedPool());
    ASSERT_FALSE(generate(
        QStringLiteral("RULE 10\r\nmatch category >Math<\r\nuse 5\r\nRULE 10\r\nuse all\r\n"),
        true));
    const QStringList ids = drawn();
    ASSERT_EQ(ids.size(), 28);
    const QStringList math = ids.mid(0, 5);
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(math[i - 1].toInt(), math[i].toInt());
    QStringList sorted = ids;
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(sorted, idRange(1, 28));
}

struct CountCase {
    const char* use;
    int drawn;
};

// Reuses the Generation fixture with one count text per instance.
class GenerationCounts : public Generation, public ::testing::WithParamInterface<CountCase> {};

// The 12 Math questions come first in the pool, so every expected result is the range 1 to n. A
// count of "three" or a bare "use" draws nothing, yet generation still succeeds.
TEST_P(GenerationCounts, TakesAtMostTheCandidates) {
    std::vector<Question> pool = numbered(1, 12, QStringLiteral("Math"));
    auto other = numbered(13, 20, QStringLiteral("Other"));
    pool.insert(pool.end(), other.begin(), other.end());
    folder.writePool(pool);
    ASSERT_FALSE(generate(QStringLiteral("match category >Math<\r\n") +
                          QString::fromLatin1(GetParam().use)));
    EXPECT_EQ(drawn(), idRange(1, GetParam().drawn));
}

INSTANTIATE_TEST_SUITE_P(Counts, GenerationCounts,
                         ::testing::Values(CountCase{"use 50", 12}, CountCase{"use all", 12},
                                           CountCase{"USE ALL", 12}, CountCase{"use 3", 3},
                                           CountCase{"use three", 0}, CountCase{"use", 0}));

// The search runs over "qid" plus the last six characters of the ID. "qid471199" contains
// "qid4711", while "qid14711" does not. The text match for record 4 ignores case.
TEST_F(Generation, QuestionCriterionSearchesTextAndIdIgnoringCase) {
    std::vector<Question> pool = numbered(1, 5, QStringLiteral("C"));
    pool[0].id = QStringLiteral("4711");
    pool[1].id = QStringLiteral("99471199"); // last six: 471199
    pool[2].id = QStringLiteral("14711");
    pool[3].text = QStringLiteral("see QID4711 here");
    pool[4].id = QStringLiteral("4712");
    folder.writePool(pool);
    ASSERT_FALSE(generate(QStringLiteral("MATCH QUESTION >qid4711<\r\nuse all")));
    EXPECT_EQ(drawn(), (QStringList{"4711", "99471199", "4"}));
}

// Category matching keeps case: ">math<" matches only the record whose category is "math".
TEST_F(Generation, CategoryComparesWithCase) {
    std::vector<Question> pool = numbered(1, 3, QStringLiteral("Math"));
    pool[1].category = QStringLiteral("math");
    folder.writePool(pool);
    ASSERT_FALSE(generate(QStringLiteral("match category >math<\r\nuse all")));
    EXPECT_EQ(drawn(), (QStringList{"2"}));
}

// Each rule draws one record: record 2 by its fourth choice ignoring case, record 3 by a tag path
// in its script, and record 4 by text that crosses two choices.
TEST_F(Generation, AnswerAndScriptTagCriteria) {
    std::vector<Question> pool = numbered(1, 4, QStringLiteral("C"));
    pool[1].choices[3] = QStringLiteral("Paris");
    pool[2].script = QStringLiteral("<qinfo><topic>geo</topic></qinfo>");
    pool[3].choices = {QStringLiteral("ab"), QStringLiteral("cd")}; // "ab cd " spans two choices
    folder.writePool(pool);
    ASSERT_FALSE(generate(QStringLiteral("match answer >PARIS<\r\nuse all\r\nRULE\r\n"
                                         "match scripttag >TOPIC>GEO<\r\nuse all\r\nRULE\r\n"
                                         "match answer >b c<\r\nuse all")));
    EXPECT_EQ(drawn(), (QStringList{"2", "3", "4"}));
}

// Criteria combine until the next RULE. Weights 2 to 5 and Math give 2, 4 and 5, since 3 is Other.
// Weight 8 gives 8, and the last rule takes 1 as the first record left.
TEST_F(Generation, WeightRangeCombinesWithCategoryUntilRule) {
    std::vector<Question> pool = numbered(1, 8, QStringLiteral("Math"));
    for (int i = 0; i < 8; ++i)
        pool[static_cast<std::size_t>(i)].weight = i + 1;
    pool[2].category = QStringLiteral("Other"); // weight 3
    folder.writePool(pool);
    ASSERT_FALSE(generate(QStringLiteral("match weight range 2-5\r\nmatch category >Math<\r\n"
                                         "use all\r\nRULE 10\r\nmatch weight 8\r\nuse all\r\n"
                                         "RULE 10\r\nuse 1")));
    EXPECT_EQ(drawn(), (QStringList{"2", "4", "5", "8", "1"}));
}

// The category and weight criteria would exclude every record, yet the missed-only tag selects
// exactly the records not answered correctly, 2 and 4.
TEST_F(Generation, MissedOnlyLooksAtTheAnsweredCorrectlyMarkAlone) {
    std::vector<Question> pool = numbered(1, 4, QStringLiteral("Math"));
    pool[0].answeredCorrectly = true;
    pool[2].answeredCorrectly = true;
    pool[3].weight = 9;
    folder.writePool(pool);
    ASSERT_FALSE(generate(QStringLiteral("match category >Other<\r\nmatch weight 1\r\n"
                                         "match scripttag ><MISSED ONLY>>\r\nuse all")));
    EXPECT_EQ(drawn(), (QStringList{"2", "4"}));
}

// The percents 0, 33, 66 and 100 fit three rule lines, with 2/3 truncated to 66 rather than
// rounded. The host is fitted before the box appears, and the pointer turns busy after that.
TEST_F(Generation, ProgressShowsEveryLineAndTheDrawCount) {
    folder.writePool(numbered(1, 6, QStringLiteral("C")));
    ASSERT_FALSE(generate(QStringLiteral("RULE 10\r\nuse 4\r\n\r\n")));
    EXPECT_EQ(progress.statuses,
              (QStringList{"Formatting Questions ...", "Initializing:  0 % complete",
                           "Initializing:  33 % complete", "Initializing:  66 % complete",
                           "Initializing:  100 % complete"}));
    EXPECT_EQ(progress.percents, (std::vector<int>{0, 33, 66, 100}));
    EXPECT_EQ(progress.steps, (std::vector<StepState>{{0, 1, 6}}));
    EXPECT_EQ(progress.events.mid(0, 3), (QStringList{"host:fit", "box:shown", "pointer:busy"}));
}

struct FailureCase {
    // A count of 0 means the error is not tied to any rule line.
    const char* rules; // nullptr: no rules file
    int line;
};

class GenerationFailure : public Generation, public ::testing::WithParamInterface<FailureCase> {};

// The rules are written directly here so the nullptr case can leave RS.tmp missing. Whatever
// fails, no test file may exist and the pool bytes must be unchanged.
TEST_P(GenerationFailure, StopsWithTheLineAndLeavesNoTest) {
    folder.writePool(numbered(1, 5, QStringLiteral("C")));
    GenerationSettings settings;
    settings.testDataFolder = folder.folder();
    if (GetParam().rules) folder.writeRules(QString::fromLatin1(GetParam().rules));
    const std::optional<GenerationError> error = generateTest(settings, progress, random);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->lineNumber, GetParam().line);
    if (GetParam().line > 0) {
        EXPECT_TRUE(error->message().contains(QStringLiteral("Rule line %1").arg(GetParam().line)))
            << error->message().toStdString();
    } else {
        EXPECT_TRUE(error->message().contains(QStringLiteral("RS.tmp")));
    }
    EXPECT_FALSE(folder.exists(data::ToUseFileName));
    EXPECT_EQ(readFile(folder.questions()), folder.poolBytes);
}

INSTANTIATE_TEST_SUITE_P(Faults, GenerationFailure,
                         ::testing::Values(FailureCase{nullptr, 0},
                                           FailureCase{"RULE 10\r\nuse 2\r\nmatch weight x", 3},
                                           FailureCase{"match weight range a-4\r\nuse 2", 1},
                                           FailureCase{"RULE\r\nmatch category", 2}));

} // namespace
} // namespace velmora::assembly

namespace velmora::assembly {
namespace {

using namespace testing;

// The pool is cut three quarters of the way into the third record. Generation still writes three
// whole records: the kept bytes unchanged and the cut-off tail filled with zero bytes.
TEST_F(Generation, PartialLastRecordOfMoreThanHalfIsDrawnCompleted) {
    folder.writePool(numbered(1, 3, QStringLiteral("C")));
    QByteArray cut =
        folder.poolBytes.left(2 * data::QuestionRecordSize + data::QuestionRecordSize * 3 / 4);
    writeFile(folder.questions(), cut);
    ASSERT_FALSE(generate(QStringLiteral("use all")));
    const QByteArray test = readFile(folder.path(data::ToUseFileName));
    ASSERT_EQ(test.size(), 3 * data::QuestionRecordSize);
    EXPECT_EQ(test.left(cut.size()), cut);
    EXPECT_EQ(test.mid(cut.size()), QByteArray(test.size() - cut.size(), '\0'));
}

TEST_F(Generation, QuestionCriterionSearchesTheReferencedText) {
    std::vector<Question> pool = numbered(1, 2, QStringLiteral("C"));
    pool[1].text = QStringLiteral("\\\\file:intro.txt");
    folder.writePool(pool);
    folder.writeRules(QStringLiteral("match question >needle<\r\nuse all"));
    GenerationSettings settings;
    settings.testDataFolder = folder.folder();
    // This resolver replaces the one generation would use by default. Only the referenced text
    // contains "needle", and it is still matched despite the different case.
    settings.resolveText = [](const QString& text) {
        return text.startsWith(QLatin1String("\\\\file:")) ? QStringLiteral("a NEEDLE here") : text;
    };
    ASSERT_FALSE(generateTest(settings, progress, random));
    EXPECT_EQ(drawn(), (QStringList{"2"}));
}

} // namespace
} // namespace velmora::assembly
