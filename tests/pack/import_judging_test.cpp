// The client judges the right answers of an imported bank right and the wrong ones wrong: the
// key lines the importer writes are checked with the client's own typed-answer judging, the
// example banks are imported, built, read back and answered.
#include "import_test_support.h"
#include "pack_test_support.h"

#include "delivery/judging.h"
#include "delivery/typed_answer.h"
#include "pack/import/typed_keys.h"
#include "vbscript/engine.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velmora::pack::test {
namespace {

// A short answer from a bank, whether it is case-sensitive, what a student types, and whether the
// client must accept it once shortAnswerKeyLine has written the key.
struct KeyCase {
    const char* bankAnswer;
    bool caseSensitive;
    const char* typed;
    bool right;
};

// Surrounding spaces do not matter, and case matters only when the case flag is set. "*" matches
// any run of characters, at either end or in the middle. "$", "!", "#" and "?" are literal, so
// "a?b*" accepts "a?bc" but not "axbc".
const KeyCase kKeyCases[] = {
    {"Paris", false, " paris ", true},
    {"Paris", true, "paris", false},
    {"Paris", true, "Paris", true},
    {"$5", false, "$5", true},
    {"!x", false, "!X", true},
    {"#hidden", false, "#HIDDEN", true},
    {"*ing", false, "RUNNING", true},
    {"*ing", false, "ingot", false},
    {"photo*", false, "Photosynthesis", true},
    {"*cell*", false, "a Cell wall", true},
    {"a*b", false, "AxxB", true},
    {"a*b", false, "AxxC", false},
    {"a?b*", false, "a?bc", true},
    {"a?b*", false, "axbc", false},
    {"n#1*", true, "n#1x", true},
    {"n#1*", true, "N#1x", false},
};

TEST(ImportJudging, ShortAnswerKeysJudgeAsTheBankDoes) {
    for (const auto& c : kKeyCases) {
        // MatchTypedAnswer counts as a match when it returns more than 0.
        const QString line = shortAnswerKeyLine(c.bankAnswer, c.caseSensitive);
        EXPECT_EQ(delivery::MatchTypedAnswer(c.typed, line) > 0, c.right)
            << c.bankAnswer << " / " << c.typed << " via " << line.toStdString();
    }
}

struct NumberCase {
    double low, high;
    int decimals;
    const char* typed;
    bool right;
};

// Both bounds are included, so 305 is accepted and 306 is not. With one decimal, 9.95 is not among
// the listed values. Both "42" and "42.0" are accepted for 41.5 to 42.5.
const NumberCase kNumberCases[] = {
    {295, 305, 0, "300", true},  {295, 305, 0, "305", true},   {295, 305, 0, "306", false},
    {9.7, 9.9, 1, "9.8", true},  {9.7, 9.9, 1, "9.95", false}, {-1, 1, 0, "0", true},
    {41.5, 42.5, 1, "42", true}, {41.5, 42.5, 1, "42.0", true}, {-0.5, 0.5, 1, "-0.5", true},
};

TEST(ImportJudging, NumbersBeyondListingAreNotListed) {
    BankAnswer huge;
    huge.low = huge.high = 1e300; // one value, but stepping by 1 would never leave it
    // 1e300 + 1 equals 1e300 in a double. A single-value range must therefore come out as exactly
    // one line, written without a fraction.
    EXPECT_EQ(numericalKeyLines(huge, 60), std::optional<QStringList>(QStringList{QString::number(1e300, 'f', 0)}));
    BankAnswer wide;
    wide.low = -1e300;
    wide.high = 1e300;
    // Listing every value from -1e300 to 1e300 is impossible, so no key lines are returned at all.
    EXPECT_FALSE(numericalKeyLines(wide, 60).has_value());
}

TEST(ImportJudging, NumberRangesJudgeAsTheBankDoes) {
    for (const auto& c : kNumberCases) {
        BankAnswer a;
        a.low = c.low;
        a.high = c.high;
        a.decimals = c.decimals;
        const auto lines = numericalKeyLines(a, 60);
        ASSERT_TRUE(lines.has_value());
        // The key lines are joined with CRLF, giving one multi-line key like the one stored in
        // choices[0].
        EXPECT_EQ(delivery::MatchTypedAnswer(c.typed, lines->join("\r\n")) > 0, c.right)
            << c.low << ".." << c.high << " / " << c.typed;
    }
}

// A right or a wrong answer of an example bank: choices to tick or the text to type.
struct Answer {
    const char* id;
    const char* answer; // typed text, or choice texts to tick joined by "|"
    bool right;
};

// Typed questions are judged against their key in choices[0]. Choice questions tick each non-empty
// choice whose text is in the answer, then judge the ticks against the stored correct flags.
void judge(const QuestionSource& q, const Answer& a) {
    if (q.kind == u"3") {
        EXPECT_EQ(delivery::MatchTypedAnswer(a.answer, q.choices[0]) > 0, a.right)
            << "ID " << a.id << ": " << a.answer;
        return;
    }
    const QStringList ticks = QString(a.answer).split('|');
    delivery::ChoiceFlags correct{}, ticked{};
    for (int i = 0; i < 8; ++i) {
        correct[i] = q.correctFlags[i] == u"1";
        ticked[i] = !q.choices[i].isEmpty() && ticks.contains(q.choices[i]);
    }
    // Only a Correct status counts as right, so a partly right selection must count as wrong.
    EXPECT_EQ(delivery::judgeChoices(correct, ticked) == delivery::AnswerStatus::Correct, a.right)
        << "ID " << a.id << ": " << a.answer;
}

// The bank is imported to a source, built, and read back from the built package. The answers are
// judged on what the package holds, not on the importer's output.
void answerBuiltBank(const char* bank, std::initializer_list<Answer> answers) {
    QTemporaryDir tmp;
    ASSERT_EQ(runTool({"import", examplesDir() + "/banks/" + bank, tmp.filePath("s")}).status, 0);
    ASSERT_EQ(runTool({"build", tmp.filePath("s"), tmp.filePath("p")}).status, 0);
    const PackageSource package = readPackage(tmp.filePath("p"));
    for (const auto& a : answers) {
        const auto q = std::find_if(package.questions.begin(), package.questions.end(),
                                    [&](const QuestionSource& x) { return x.id == a.id; });
        // ASSERT is allowed here because the helper returns void. A missing ID stops the helper
        // before judge is called.
        ASSERT_NE(q, package.questions.end()) << bank << " ID " << a.id;
        judge(*q, a);
    }
}

TEST(ImportJudging, GiftExampleRightAnswersAreJudgedRight) {
    answerBuiltBank("science.gift", {{"1", "Na", true},       {"1", "So", false},
                                     {"2", "Helium|Neon", true}, {"2", "Helium|Oxygen", false},
                                     {"3", "True", true},     {"3", "False", false},
                                     {"4", "H2O", true},      {"4", "HHO", false},
                                     {"5", "297", true},      {"5", "306", false},
                                     {"6", "9.8", true},      {"6", "9.6", false},
                                     {"7", "first,second,third", true},
                                     {"7", "second,first,third", false},
                                     {"8", "atom", true},     {"11", "=", true}});
}

TEST(ImportJudging, MoodleExampleRightAnswersAreJudgedRight) {
    // Question 4 accepts both "washington" and "President George Washington". Question 5 is judged
    // with case, so "FE" fails for "Fe". Matching answers must keep their order.
    answerBuiltBank("history.xml", {{"1", "The Egyptians", true}, {"1", "The Romans", false},
                                    {"2", "Augustus|Trajan", true}, {"2", "Augustus", false},
                                    {"3", "True", true},          {"4", "washington", true},
                                    {"4", "President George Washington", true},
                                    {"4", "Adams", false},        {"5", "Fe", true},
                                    {"5", "FE", false},           {"6", "1969", true},
                                    {"6", "1970", false},         {"7", "Paris,Rome,Madrid", true},
                                    {"7", "Rome,Paris,Madrid", false}});
}

TEST(ImportJudging, QuestionScriptsCompileAsVBScript) {
    int scripts = 0;
    // The scripts come straight from importing the bank text, without a build, and each non-empty
    // one is counted.
    for (const char* bank : {"science.gift", "history.xml"}) {
        QFile f(examplesDir() + "/banks/" + bank);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QuestionSource& q : importText(f.readAll()).questions) {
            if (q.script.isEmpty()) continue;
            // A new engine for each script, so every script is compiled on its own and a failure
            // points to one question.
            vbs::Engine engine;
            ASSERT_TRUE(engine.setLanguage(u"VBScript"));
            EXPECT_TRUE(engine.addCode(q.script.toStdU16String()))
                << bank << " ID " << q.id.toStdString() << ": "
                << QString::fromStdU16String(engine.error().description).toStdString();
            ++scripts;
        }
    }
    // At least four scripts must exist, so the loop cannot pass just because no question had one.
    EXPECT_GE(scripts, 4) << "matching questions and pictures have scripts";
}

} // namespace
} // namespace velmora::pack::test
