// Importing a 10 MB question bank, GIFT and Moodle XML, against two baselines measured in the
// same run: one bare QXmlStreamReader pass over the same XML (the least any XML import does) and
// the tool's own reading of the package.yaml that the import writes (what "build" does first).
#include "pack/import/bank_import.h"
#include "pack/source_reader.h"
#include "pack/source_writer.h"

#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

namespace {

using namespace velmora::pack;

// Banks grow by whole groups until they reach at least 10 MiB, so they end slightly larger.
constexpr qsizetype kBankBytes = 10 * 1024 * 1024;

// One of each kind, numbered n.
QByteArray giftQuestions(int n) {
    // Each n gives a category line and six GIFT questions, one of each kind; the category cycles
    // through seven topics, so n = 9 goes under Topic 2.
    const QByteArray k = QByteArray::number(n);
    return "$CATEGORY: $course$/top/Topic " + QByteArray::number(n % 7) + "\n\n"
           "::Choice " + k + "::Which city is the capital of country " + k + "? {\n"
           "  =City A" + k + " #Right, well done.\n  ~City B" + k + " #No.\n  ~City C" + k +
           "\n  ####The capital holds the government.\n}\n\n"
           "::Several " + k + "::[html]<p>Tick the <b>even</b> numbers of " + k +
           ".</p> {~%50%2 ~%50%4 ~%-100%3 ~%-100%5}\n\n"
           "::TF " + k + "::Number " + k + " is a whole number. {T#It is.#Right.}\n\n"
           "::Short " + k + "::Type the word for 'water' in French. {=eau =l'eau #Yes}\n\n"
           "::Number " + k + "::What is " + k + " plus one, give or take 2? {#" +
           QByteArray::number(n + 1) + ":2}\n\n"
           "::Match " + k + "::Match the pairs. {=a" + k + " -> 1 =b" + k + " -> 2 =c" + k +
           " -> 3}\n\n";
}

// Each n gives a category entry and five Moodle XML questions; the two banks therefore hold
// different numbers of questions for the same size.
QByteArray xmlQuestions(int n) {
    const QByteArray k = QByteArray::number(n);
    return "<question type=\"category\"><category><text>$course$/top/Topic " +
           QByteArray::number(n % 7) + "</text></category></question>\n"
           "<question type=\"multichoice\"><name><text>Choice " + k + "</text></name>"
           "<questiontext format=\"html\"><text><![CDATA[<p>Which city is the capital of country " +
           k + "?</p>]]></text></questiontext><generalfeedback><text>The capital.</text>"
           "</generalfeedback><single>true</single>"
           "<answer fraction=\"100\"><text>City A" + k + "</text><feedback><text>Right</text></feedback></answer>"
           "<answer fraction=\"0\"><text>City B" + k + "</text></answer>"
           "<answer fraction=\"0\"><text>City C" + k + "</text></answer></question>\n"
           "<question type=\"truefalse\"><name><text>TF " + k + "</text></name><questiontext>"
           "<text>Number " + k + " is whole.</text></questiontext><answer fraction=\"100\">"
           "<text>true</text></answer><answer fraction=\"0\"><text>false</text></answer></question>\n"
           "<question type=\"shortanswer\"><name><text>Short " + k + "</text></name><questiontext>"
           "<text>Water in French?</text></questiontext><usecase>0</usecase><answer fraction=\"100\">"
           "<text>eau</text></answer></question>\n"
           "<question type=\"numerical\"><name><text>Number " + k + "</text></name><questiontext>"
           "<text>" + k + " plus one?</text></questiontext><answer fraction=\"100\"><text>" +
           QByteArray::number(n + 1) + "</text><tolerance>2</tolerance></answer></question>\n"
           "<question type=\"matching\"><name><text>Match " + k + "</text></name><questiontext>"
           "<text>Match.</text></questiontext><subquestion><text>a" + k + "</text><answer><text>1"
           "</text></answer></subquestion><subquestion><text>b" + k + "</text><answer><text>2"
           "</text></answer></subquestion></question>\n";
}

// The size is checked before each group is added, so the last group can go past the limit; the
// tail comes after that check.
QByteArray bank(QByteArray (*questions)(int), const QByteArray& head, const QByteArray& tail) {
    QByteArray out = head;
    for (int n = 1; out.size() < kBankBytes; ++n)
        out += questions(n);
    return out + tail;
}

// Built once, on first use, and then shared; calls inside timed loops reuse the built bank.
const QByteArray& giftBank() {
    static const QByteArray b = bank(giftQuestions, "// generated\n", "");
    return b;
}

const QByteArray& xmlBank() {
    static const QByteArray b =
        bank(xmlQuestions, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n", "</quiz>\n");
    return b;
}

// Each iteration imports the whole bank from scratch into a fresh ImportResult; the questions
// counter shows the count of the last iteration.
void import(benchmark::State& state, const QByteArray& content) {
    int questions = 0;
    for (auto _ : state) {
        ImportResult result;
        auto source = importBankContent(content, QStringLiteral("bank"), {}, result);
        if (!source) state.SkipWithError("the bank does not import");
        questions = result.imported;
        benchmark::DoNotOptimize(source);
    }
    state.counters["questions"] = questions;
    // Bytes processed turn each time into a throughput over the input size.
    state.SetBytesProcessed(state.iterations() * content.size());
}

void BM_ImportGift10MB(benchmark::State& state) {
    import(state, giftBank());
}

void BM_ImportMoodleXml10MB(benchmark::State& state) {
    import(state, xmlBank());
}

// Baseline: one pass of QXmlStreamReader over the same XML, no question built.
void BM_XmlStreamPass10MB(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh reader per iteration; StartElement tokens are counted so that the pass has a
        // result to keep.
        QXmlStreamReader xml(xmlBank());
        qsizetype elements = 0;
        while (!xml.atEnd())
            elements += xml.readNext() == QXmlStreamReader::StartElement;
        benchmark::DoNotOptimize(elements);
    }
    state.SetBytesProcessed(state.iterations() * xmlBank().size());
}

// Baseline: reading the package.yaml the GIFT import writes, as "build" reads a source.
void BM_ReadImportedYamlSource(benchmark::State& state) {
    // The import and the YAML writing run once, untimed; only readSourceText is measured.
    ImportResult result;
    const auto source = importBankContent(giftBank(), QStringLiteral("bank"), {}, result);
    const QByteArray yaml = writeSourceText(source->source);
    for (auto _ : state) {
        auto read = readSourceText(yaml, QStringLiteral("package.yaml"), QString());
        benchmark::DoNotOptimize(read);
    }
    // The YAML size differs from the GIFT input size, so this counter shows which size the
    // throughput refers to.
    state.counters["yaml_bytes"] = double(yaml.size());
    state.SetBytesProcessed(state.iterations() * yaml.size());
}

// A fixed three iterations each, since one pass over 10 MB already takes measurable time.
BENCHMARK(BM_ImportGift10MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportMoodleXml10MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XmlStreamPass10MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadImportedYamlSource)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();
