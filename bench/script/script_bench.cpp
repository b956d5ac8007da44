// A control property read through the late-bound path (main.cmdNext.Caption in a script loop)
// against the same string read through a script class's Property Get, in the same engine. The
// ratio is printed at the end: a control read should cost no more than the Property Get.

#include "script/control_adaptor.h"
#include "script/script_values.h"
#include "vbscript/engine.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace velmora::script;

constexpr int kReads = 10000;

const char16_t kScript[] = uR"(
Class CaptionHolder
    Private mCaption
    Private Sub Class_Initialize()
        mCaption = "Next"
    End Sub
    Public Property Get Caption()
        Caption = mCaption
    End Property
End Class
Dim holder : Set holder = New CaptionHolder
Sub ReadControl(n)
    Dim i, s
    For i = 1 To n : s = main.cmdNext.Caption : Next
End Sub
Sub ReadClass(n)
    Dim i, s
    For i = 1 To n : s = holder.Caption : Next
End Sub
)";

struct Fixture {
    Fixture() {
        window.setObjectName("frmMain");
        for (int i = 0; i < 40; ++i) // a window of a realistic size
            (new QLabel(&window))->setObjectName(QString("lbl%1").arg(i));
        auto* next = new QPushButton("Next", &window);
        next->setObjectName("cmdNext");
        engine.setLanguage(u"VBScript");
        engine.addNamedObject(u"main", vbs::makeObject<QtObjectAdaptor>(&window), false);
        if (!engine.addCode(kScript)) std::fprintf(stderr, "script does not compile\n");
    }
    QWidget window;
    vbs::Engine engine;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void run(benchmark::State& state, const char16_t* procedure) {
    vbs::Engine& engine = fixture().engine;
    const vbs::Value args[] = {vbs::Value::long_(kReads)};
    for (auto _ : state)
        if (engine.run(procedure, args) != vbs::RunResult::Ok) {
            state.SkipWithError(velmora::script::fromEngineText(engine.error().description)
                                    .toStdString()
                                    .c_str());
            break;
        }
    state.SetItemsProcessed(state.iterations() * kReads);
}

void BM_ControlCaption(benchmark::State& state) {
    run(state, u"ReadControl");
}
BENCHMARK(BM_ControlCaption)->Unit(benchmark::kMicrosecond);

void BM_ClassPropertyGet(benchmark::State& state) {
    run(state, u"ReadClass");
}
BENCHMARK(BM_ClassPropertyGet)->Unit(benchmark::kMicrosecond);

// Keeps the per-read times to print the ratio after the run.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "mean") continue;
            (r.benchmark_name().find("Control") != std::string::npos ? control_ : class_) =
                r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (class_ > 0)
            std::printf("control read / Property Get read (CPU time): %.2f\n", control_ / class_);
    }

private:
    double control_ = 0, class_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
