// What the student waits for: the log saved after every answer (written to a temporary file,
// flushed and renamed over the log), the score recomputed after every judgement, the summary of
// a long test, and the printer text flow of a long question.

#include "scoring/print_job.h"
#include "scoring/report_summary.h"
#include "scoring/score_rules.h"
#include "scoring/student_log.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace velmora::scoring;

void BM_SaveLog(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray records(static_cast<qsizetype>(state.range(0)) * StudentLogRecordSize, '\1');
    const QString path = dir.path() + "/ann.log";
    for (auto _ : state)
        benchmark::DoNotOptimize(tryWriteStudentLog(path, records));
}
BENCHMARK(BM_SaveLog)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RecomputeScore(benchmark::State& state) {
    std::vector<ScoredQuestion> questions(static_cast<std::size_t>(state.range(0)),
                                          {StatusPartial, 2.5f, 3, 1});
    for (auto _ : state)
        benchmark::DoNotOptimize(RecomputeScore(questions));
}
BENCHMARK(BM_RecomputeScore)->Arg(1000);

void BM_Summary(benchmark::State& state) {
    ReportData data;
    data.title = "Benchmark";
    for (int i = 1; i <= state.range(0); ++i) {
        ReportQuestion q;
        q.position = i;
        q.text = QString("Question %1 with a text of some length to copy around.").arg(i);
        q.choices = {"Alpha", "Beta", "Gamma", "Delta", {}, {}, {}, {}};
        q.correct[1] = true;
        q.category = QString("Category %1").arg(i % 12);
        q.weightText = "5";
        data.questions.push_back(q);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(buildSummary(data));
}
BENCHMARK(BM_Summary)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_FlowLongText(benchmark::State& state) {
    const QFont font = printFont({"Arial", 10, false});
    QString text;
    for (int i = 0; i < 300; ++i)
        text += "word" + QString::number(i) + " ";
    for (auto _ : state)
        benchmark::DoNotOptimize(flowLines(text, font, 11000));
}
BENCHMARK(BM_FlowLongText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
