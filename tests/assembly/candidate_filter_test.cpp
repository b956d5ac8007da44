/*
 * Checks that CandidateFilter gives the same yes or no for a question criterion whether it
 * searches the raw record bytes or the text after references are resolved. Each record is built
 * with the data layer's setters, and one record points to a real file in a temporary folder. Both
 * filter modes run over every criterion in a table of expected matches.
 */
#include "assembly/candidate_filter.h"
#include "data/question_record.h"
#include "data/text_reference.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::assembly {
namespace {

// Only the ID and question text are set; every other field keeps the record's default.
data::QuestionRecord question(const QString& id, const QString& text) {
    data::QuestionRecord r;
    r.setId(id);
    r.setQuestionText(text);
    return r;
}

// The question search on the stored bytes finds what the search on the resolved text finds: any
// case, non-ASCII letters, the "qid" tail of the ID, references that must be resolved first.
TEST(CandidateFilter, QuestionSearchOnStoredBytesAgreesWithTheResolvedText) {
    QTemporaryDir dir;
    QFile referenced(dir.filePath(QStringLiteral("q.txt")));
    ASSERT_TRUE(referenced.open(QIODevice::WriteOnly));
    referenced.write("Text from a FILE\n");
    referenced.close();
    // The resolver gets the folder with a trailing '/', and the reference "q.txt" is looked up
    // inside it.
    const QString folder = dir.path() + QLatin1Char('/');
    const TextResolver resolve = [&](const QString& text) {
        return data::resolveTextReference(text, folder);
    };
    const data::QuestionRecord records[] = {
        question(QStringLiteral("4711"), QStringLiteral("What about Rivers?")),
        question(QStringLiteral("ABC12345678"), QStringLiteral("ÄRGER über Škoda")),
        question(QStringLiteral("9"), QStringLiteral("\\\\file:q.txt")),
        question(QStringLiteral("10"), QStringLiteral("\\\\blank:")),
        question(QStringLiteral("11"), QStringLiteral("  padded  text  ")),
    };
    // found[i] is the expected answer for records[i], in the order the records are listed above.
    const struct {
        const char* criterion;
        std::array<bool, 5> found;
    } cases[] = {
        {"rivers", {true, false, false, false, false}},
        {"ABOUT RIVERS?\r\nQID4711", {true, false, false, false, false}},
        {"qid345678", {false, true, false, false, false}},
        {"qid1234", {false, false, false, false, false}}, // only the last six characters
        {"from a file\r\n\r\nqid9", {false, false, true, false, false}},
        {"file:", {false, false, false, false, false}},
        {"\r\nqid10\r\n", {false, false, false, true, false}},
        {"d  t", {false, false, false, false, true}},
        {"ärger ÜBER škoda", {false, true, false, false, false}},
        {"\r\n", {true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        Criteria criteria;
        criteria.question = QString::fromUtf8(c.criterion);
        // The third argument selects the mode. Both filters must agree with the table, and the
        // streamed message names the criterion and the record index of any miss.
        const CandidateFilter onBytes(criteria, resolve, false);
        const CandidateFilter resolved(criteria, resolve, true);
        for (std::size_t i = 0; i < std::size(records); ++i) {
            const QByteArray& bytes = records[i].bytes();
            EXPECT_EQ(onBytes(bytes), c.found[i]) << c.criterion << ' ' << i;
            EXPECT_EQ(resolved(bytes), c.found[i]) << c.criterion << ' ' << i;
        }
    }
}

} // namespace
} // namespace velmora::assembly
