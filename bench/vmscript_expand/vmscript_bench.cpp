// What an author's long text costs to expand: a text of names, slot references, calls and plain
// words, 10 KB and 100 KB long, with SlotCount 9 and 999. The scan tries every slot number at
// every position; the expander reads the number at the position instead, so SlotCount should
// barely matter and the cost should grow with the length of the text. A reporter prints the two
// ratios of CPU times at the end (the machine is shared), next to the same ratio of the per-slot
// check done as written (the baseline).

#include "script/vmscript/text_expander.h"

#include <QMap>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace velmora::script::vms;

class FixedValues final : public ClientValues {
public:
    QString value(ClientValue name, const QString&, int) override {
        switch (name) {
        case ClientValue::Score: return QStringLiteral("7.5");
        case ClientValue::StudentName: return QStringLiteral("Ann");
        case ClientValue::TestName: return QStringLiteral("Algebra one");
        default: return {};
        }
    }
};

class NoDialogs final : public InputDialogs {
public:
    QString input(const QString&, const QString&, const std::optional<QString>&) override { return {}; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    int messageBox(const QString&, const QString&, int) override { return 1; }
};

// About 100 characters of a typical feedback text.
const QString kChunk = QStringLiteral(
    "Dear $STUDENT, your score is $SCORE (%V2% points) in $TEST.NAME.[BR]Note: %S1% and %S7% "
    "$_util.getday(12/25/2020) ok. ");

QString textOf(int bytes) {
    QString text;
    while (text.size() < bytes) text += kChunk;
    text.truncate(bytes);
    return text;
}

void expandText(benchmark::State& state) {
    ExpansionState expansion;
    expansion.setSlotCount(int(state.range(1)));
    for (int n = 1; n <= kSlotLimit; ++n) {
        expansion.setTextSlot(n, QStringLiteral("value ") + QString::number(n));
        expansion.setNumericSlot(n, n * 1.5);
    }
    FixedValues values;
    NoDialogs dialogs;
    const QString text = textOf(int(state.range(0)));
    for (auto _ : state) {
        TextExpander expander(expansion, values, dialogs);
        benchmark::DoNotOptimize(expander.ExpandText(text));
    }
}
BENCHMARK(expandText)
    ->ArgNames({"bytes", "SlotCount"})
    ->Args({10'000, 9})
    ->Args({10'000, 999})
    ->Args({100'000, 9})
    ->Args({1'000, 9})
    ->Args({1'000'000, 9})
    ->Unit(benchmark::kMicrosecond);

// Baseline: the slot check as written, every slot number at every position of the 10 KB text
// (the references themselves are prebuilt; nothing is replaced).
void literalSlotCheck(benchmark::State& state) {
    const int slotCount = int(state.range(0));
    std::vector<QString> numeric, text;
    for (int n = 1; n <= slotCount; ++n) {
        numeric.push_back(QStringLiteral("%V%1%").arg(n));
        text.push_back(QStringLiteral("%S%1%").arg(n));
    }
    const QString sample = textOf(10'000);
    for (auto _ : state) {
        int found = 0;
        for (qsizetype at = 0; at < sample.size(); ++at) {
            const QStringView rest = QStringView(sample).mid(at);
            for (int i = 0; i < slotCount; ++i)
                found += rest.startsWith(numeric[size_t(i)]) || rest.startsWith(text[size_t(i)]);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(literalSlotCheck)->ArgName("SlotCount")->Arg(9)->Arg(999)->Unit(benchmark::kMicrosecond);

// Prints the ratios after the table.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto ratio = [&](const char* a, const char* b) { return times_[a] / times_[b]; };
        std::printf("\nSlotCount 999 / 9 on 10 KB:   %.2f (target at most 1.5; as written: %.1f)\n",
                    ratio("expandText/bytes:10000/SlotCount:999", "expandText/bytes:10000/SlotCount:9"),
                    ratio("literalSlotCheck/SlotCount:999", "literalSlotCheck/SlotCount:9"));
        std::printf("100 KB / 10 KB at SlotCount 9: %.2f (target at most 12)\n",
                    ratio("expandText/bytes:100000/SlotCount:9", "expandText/bytes:10000/SlotCount:9"));
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
