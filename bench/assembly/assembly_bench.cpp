// Assembling 100 questions from a pool of 50,000 records, compared with one read of the pool
// file. Prints the ratio (goal: at most 3).

#include "assembly/preparation.h"
#include "data/question_file.h"
#include "data/question_record.h"
#include "data/scramble.h"
#include "data/test_data.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace velmora::assembly {
namespace {

// Pool size; also used to work out the bytes per iteration of the read benchmark.
constexpr int kPoolRecords = 50'000;

// Empty progress sink, so preparation runs without any window or status output.
class NoProgress final : public PreparationProgress {
public:
    void setStatus(const QString&) override {}
    void setStepBar(int, int, int) override {}
    void setPercentBar(int) override {}
    void showBox(bool) override {}
    void showStatusPanel(bool) override {}
    void setBusyPointer(bool) override {}
    void fitHostToBoxIfNoBackground() override {}
    void shrinkHostIfNoBackground() override {}
};

// A package folder with the pool as "master.dat"; every run starts from a fresh vmqd.dat.
struct Package {
    // Seeding with 1 keeps the written pool the same on every run. The records differ only in id,
    // weight (k % 10, 0 to 9) and category; for k = 7 that is weight 7 and categories[3],
    // "Biology".
    Package() {
        data::seedScrambleRandom(1);
        data::QuestionRecord base;
        base.setQuestionText(QString(1200, QLatin1Char('x')) + QStringLiteral(" question"));
        base.setExplanation(QStringLiteral("Because."));
        base.setAnswerKind(QStringLiteral("1"));
        base.setChoiceShuffle(true);
        for (int i = 0; i < 4; ++i)
            base.setChoice(i, QStringLiteral("choice %1").arg(i));
        base.setCorrectChoice(0, true);
        QFile out(master());
        out.open(QIODevice::WriteOnly);
        static const char* categories[] = {"Algebra", "Geometry", "History", "Biology"};
        for (int k = 1; k <= kPoolRecords; ++k) {
            data::QuestionRecord r = base;
            r.setId(QString::number(k));
            r.setScoreWeight(k % 10);
            r.setCategory(QString::fromLatin1(categories[k % 4]));
            // Records are written back to back with no header.
            out.write(r.bytes());
        }
    }
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    QString master() const { return folder() + QStringLiteral("master.dat"); }
    QString questions() const { return folder() + QString::fromLatin1(data::QuestionDataFileName); }
    // Preparation works on the question file in place, so it is restored from master.dat before
    // each measured run.
    void freshQuestionFile() const {
        namespace fs = std::filesystem;
        fs::copy_file(master().toStdString(), questions().toStdString(),
                      fs::copy_options::overwrite_existing);
    }

    QTemporaryDir dir;
};

// Built once, on first use, and shared by every benchmark; the temporary folder goes when the
// static is destroyed at exit.
Package& package() {
    static Package p;
    return p;
}

void BM_ReadPoolOnce(benchmark::State& state) {
    Package& p = package();
    p.freshQuestionFile();
    for (auto _ : state) {
        QFile file(p.questions());
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    // For example, 10 iterations count 10 × 50,000 × QuestionRecordSize bytes.
    state.SetBytesProcessed(state.iterations() * qint64(kPoolRecords) * data::QuestionRecordSize);
}

// Copying the pool and editing the definition happen while timing is paused, so only
// prepareStandaloneTest is measured. random is created once, so each iteration continues the same
// seeded sequence.
void assemble(benchmark::State& state, const QString& rules) {
    Package& p = package();
    NoProgress progress;
    PreparationHooks hooks;
    SeededRandomSource random(3);
    for (auto _ : state) {
        state.PauseTiming();
        p.freshQuestionFile();
        data::TestData testData(p.folder());
        testData.definition().setText(data::DefinitionField::CustomRulesSwitch,
                                      QStringLiteral("1"));
        testData.definition().setText(data::DefinitionField::CustomRules, rules);
        testData.definition().setText(data::DefinitionField::ShuffleQuestions, QStringLiteral("1"));
        state.ResumeTiming();
        // Any result other than Ready marks the benchmark as failed, and RatioReporter then leaves
        // its time out.
        if (prepareStandaloneTest(testData, progress, hooks, random) != PreparationResult::Ready)
            state.SkipWithError("preparation failed");
    }
}

void BM_Assemble100ByWeight(benchmark::State& state) {
    // Weights run 0 to 9, so "2-8" matches 7 in every 10 records, about 35,000 records.
    assemble(state, QStringLiteral("RULE 10\r\nmatch weight range 2-8\r\nuse 100"));
}

void BM_Assemble100ByQuestionText(benchmark::State& state) {
    // Every record's text ends in "x question", so every record matches.
    assemble(state, QStringLiteral("RULE 10\r\nmatch question >x question<\r\nuse 100"));
}

// These settings become part of the run name: "BM_ReadPoolOnce/min_time:2.000/real_time", the key
// that main looks up.
BENCHMARK(BM_ReadPoolOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Assemble100ByWeight)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_Assemble100ByQuestionText)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Remembers the real time of every run to print the ratios at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // Times are per iteration in each benchmark's own unit, milliseconds for all three here, so
    // the ratios compare like with like.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

} // namespace
} // namespace velmora::assembly

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    velmora::assembly::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto read = reporter.times.find("BM_ReadPoolOnce/min_time:2.000/real_time");
    // Without a usable read time no ratio is printed.
    if (read == reporter.times.end() || read->second <= 0) return 0;
    for (const auto& [name, time] : reporter.times) {
        // An rfind at position 0 tests for the prefix "BM_Assemble".
        if (name.rfind("BM_Assemble", 0) == 0)
            std::printf("%s: %.2f x one read of the pool file (goal: at most 3)\n", name.c_str(),
                        time / read->second);
    }
    benchmark::Shutdown();
    return 0;
}
