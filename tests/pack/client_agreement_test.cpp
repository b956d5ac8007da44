// The authoring tool's check and the client count the same selection: the rules run through
// the client's generation on the built package and through "velmora-pack check" on the source.
#include "../assembly/fakes.h"
#include "assembly/generation.h"
#include "data/question_file.h"
#include "data/question_record.h"
#include "pack_test_support.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace velmora::pack::test {
namespace {

// %1 is replaced by one match line per case. The pool holds two Math questions and one Art
// question, all of the multiple-choice kind.
const char* const kPool = R"(format: 1
test:
  title: Agreement
  rules: |
    RULE 10
    %1
    use all
questions:
  - {id: 4711, kind: multiple-choice, category: Math, text: One, choices: [a, b], correct: A}
  - {id: 4712, kind: multiple-choice, category: Math, text: Two, choices: [a, b], correct: A}
  - {id: 5000, kind: multiple-choice, category: Art, text: Three, choices: [a, b], correct: A}
)";

struct Selection {
    const char* name;
    const char* rule;
    int drawn;
};

// The number of questions the client's generation draws from the package.
int clientDraws(const QString& package, const QString& rule) {
    const QString dep = package + QStringLiteral("/dep/");
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros return void and cannot be
    // used in a function that returns int.
    EXPECT_TRUE(assembly::writeRulesFile(dep, QStringLiteral("RULE 10\r\n") + rule +
                                                  QStringLiteral("\r\nuse all")));
    assembly::testing::RecordingProgress progress;
    assembly::SeededRandomSource random(7);
    const auto error = assembly::generateTest({dep, false, {}}, progress, random);
    // gtest streams the message only when the expectation fails, so error is dereferenced only
    // when it actually holds an error.
    EXPECT_FALSE(error) << error->message().toStdString();
    const QFileInfo test(data::questionFilePath(dep, QString::fromLatin1(data::ToUseFileName)));
    return int(test.size() / data::QuestionRecordSize);
}

class ClientAgreement : public ::testing::TestWithParam<Selection> {
protected:
    QTemporaryDir tmp;
};

TEST_P(ClientAgreement, CheckCountsWhatTheClientDraws) {
    const Selection& s = GetParam();
    writeFiles(
        tmp.filePath("src"),
        {{"package.yaml", QString::fromLatin1(kPool).arg(QLatin1String(s.rule)).toLatin1()}});
    ASSERT_EQ(runTool({"build", tmp.filePath("src"), tmp.filePath("pkg")}).status, 0);
    EXPECT_EQ(clientDraws(tmp.filePath("pkg"), QLatin1String(s.rule)), s.drawn);

    const auto check = runTool({"check", tmp.filePath("src")});
    // check accepts rules that select two or more questions. For 0 or 1 it must report the same
    // count the client drew.
    if (s.drawn >= 2) {
        EXPECT_EQ(check.status, 0) << check.out.toStdString();
    } else {
        EXPECT_EQ(check.status, 1);
        EXPECT_TRUE(
            check.out.contains(QStringLiteral("the custom rules select %1 question").arg(s.drawn)))
            << check.out.toStdString();
    }
}

// The expected counts show that the ID match compares text inside the stored ID: "qid471" fits
// both 4711 and 4712, while a zero-padded ID fits none. The category match is case-sensitive, and
// "match weight 1" selects all three questions.
INSTANTIATE_TEST_SUITE_P(
    Rules, ClientAgreement,
    ::testing::Values(Selection{"QuestionIdAsStored", "match question >qid4711<", 1},
                      Selection{"QuestionIdZeroPadded", "match question >qid004711<", 0},
                      Selection{"QuestionIdPart", "match question >qid471<", 2},
                      Selection{"Category", "match category >Math<", 2},
                      Selection{"CategoryCase", "match category >math<", 0},
                      Selection{"Weight", "match weight 1", 3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora::pack::test
