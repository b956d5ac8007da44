// Test assembly, start-up and velmora-pack build, each against a floor measured in the same run:
//   - the client's whole preparation of a test from a pool of 50,000 questions (about 460 MB,
//     warm page cache) against `cat` of the pool, for three rule sets;
//   - start-up of the client to its first question painted, and its peak resident set, against a
//     bare Qt Widgets program showing one window;
//   - the peak resident set of velmora-pack build for a tenth of the pool and the whole pool.
// Rounds alternate floor and measure, so both see the same load; every figure is a range over
// the rounds. Everything is made under /tmp and removed at the end.
// Usage: velmora_assembly_bench [--rounds N] [--questions N] [--pool PACKAGE_DIR]
// --pool takes the pool and test definition of an existing package instead of building one (the
// velmora-pack figures are then left out).

#include "assembly/preparation.h"
#include "bench_pool.h"
#include "bench_process.h"
#include "data/test_data.h"
#include "scoring/score_keeper.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace velmora::bench {
namespace {

namespace fs = std::filesystem;

class NoProgress final : public assembly::PreparationProgress {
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

struct Range {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    double low() const { return *std::min_element(values.begin(), values.end()); }
    double high() const { return *std::max_element(values.begin(), values.end()); }
    double median() const {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

// Wall time and processor time (user and system) of one run.
struct Timing {
    double seconds = 0;
    double cpu = 0;
};

// One row of the table: the floor, the measure and their ratio in every round; for timed rows
// also the ratio of processor times, which a loaded machine disturbs less.
struct Row {
    const char* name;
    const char* unit;
    double goal;
    Range floor, measure, ratio, cpuRatio;
    void add(double f, double m) {
        floor.add(f);
        measure.add(m);
        ratio.add(m / f);
    }
    void add(const Timing& f, const Timing& m) {
        add(f.seconds, m.seconds);
        if (f.cpu > 0) cpuRatio.add(m.cpu / f.cpu);
    }
};

struct AssemblyCase {
    const char* name;
    const char* rules;
    double goal;
};

constexpr AssemblyCase kAssemblyCases[] = {
    {"100 by weight rule / cat", "RULE 10\r\nmatch weight range 2-8\r\nuse 100", 2},
    {"100 by question-text rule / cat", "RULE 10\r\nmatch question >about geometry<\r\nuse 100", 3},
    {"all shuffled (default path) / cat", "RULE 10\r\nuse all", 5},
};

const std::vector<std::string> kGuiEnvironment = {"QT_QPA_PLATFORM=offscreen",
                                                  "VELMORA_UNATTENDED=1"};

// A sequential read() pass over the file into one reused buffer.
double readPass(const std::string& path) {
    static std::vector<char> buffer(1 << 20);
    const double start = now();
    const int fd = ::open(path.c_str(), O_RDONLY);
    while (fd >= 0 && ::read(fd, buffer.data(), buffer.size()) > 0) {
    }
    if (fd >= 0) ::close(fd);
    return now() - start;
}

// The client's preparation from the pool through its first question: the definition, the rules,
// generation, shuffling, finalising, the point values of the main window and the first record.
Timing preparation(const QString& dep, const char* rules) {
    NoProgress progress;
    assembly::PreparationHooks hooks;
    const double start = now();
    const double cpuStart = cpuNow();
    data::TestData data(dep);
    if (data.readDefinition()) return {};
    data.definition().setText(data::DefinitionField::CustomRulesSwitch, QStringLiteral("1"));
    data.definition().setText(data::DefinitionField::CustomRules, QString::fromLatin1(rules));
    data.definition().setText(data::DefinitionField::ShuffleQuestions, QStringLiteral("1"));
    if (assembly::prepareStandaloneTest(data, progress, hooks) !=
        assembly::PreparationResult::Ready)
        return {};
    data.questionStates().reset(data.questionCount());
    scoring::ScoreKeeper keeper(data);
    keeper.ComputePointValues();
    data.readCurrentRecord(1);
    return {now() - start, cpuNow() - cpuStart};
}

// The test data folder back to the untouched pool, written out to the disk: neither the floor nor
// the measure then waits for the write-back of the copy (or of the last measure's files).
void freshPool(const std::string& pool, const std::string& dep) {
    for (const char* name : {"vmqd.dat", "OrigQ.dat", "Working.dat", "ToUse.dat", "RS.tmp"})
        fs::remove(dep + "/" + name);
    fs::copy_file(pool, dep + "/vmqd.dat");
    ::sync();
}

// Builds a package of questions questions from a fresh source; false when velmora-pack failed.
bool buildPackage(const std::string& base, const std::string& name, int questions,
                  ProcessRun* run) {
    const std::string source = base + "/" + name + "-source";
    fs::create_directories(source);
    if (!writePoolSource(source, questions)) return false;
    *run = runProcess(VELMORA_PACK_PATH, {"build", source, base + "/" + name});
    fs::remove_all(source);
    return run->status == 0;
}

void printMappedStacks(const std::string& mapsFile) {
    std::FILE* f = std::fopen(mapsFile.c_str(), "r");
    if (!f) return;
    std::map<std::string, bool> stacks = {
        {"Multimedia", false}, {"PrintSupport", false}, {"Network", false}, {"WebEngine", false}};
    char line[4096];
    while (std::fgets(line, sizeof line, f))
        for (auto& [stack, mapped] : stacks)
            mapped = mapped || std::strstr(line, ("libQt6" + stack).c_str());
    std::fclose(f);
    std::printf("client at its first question maps:");
    for (const auto& [stack, mapped] : stacks)
        std::printf(" Qt6%s %s;", stack.c_str(), mapped ? "yes" : "no");
    std::printf("\n");
}

void printRow(const Row& row) {
    std::printf("%-36s floor %7.3f-%7.3f %s  measure %7.3f-%7.3f %s  ratio %6.2f-%6.2f x "
                "(median %.2f)  goal <= %.1f\n",
                row.name, row.floor.low(), row.floor.high(), row.unit, row.measure.low(),
                row.measure.high(), row.unit, row.ratio.low(), row.ratio.high(), row.ratio.median(),
                row.goal);
    if (!row.cpuRatio.values.empty())
        std::printf("%-36s processor time ratio %6.2f-%6.2f x (median %.2f)\n", "",
                    row.cpuRatio.low(), row.cpuRatio.high(), row.cpuRatio.median());
}

// Builds the pool package (and one of a tenth of its size, for comparison) with velmora-pack and
// prints their build time and peak memory; false when velmora-pack failed.
bool buildPool(const std::string& base, int questions) {
    ProcessRun tenth, whole;
    if (!buildPackage(base, "tenth", questions / 10, &tenth) ||
        !buildPackage(base, "pool", questions, &whole))
        return false;
    fs::remove_all(base + "/tenth");
    std::printf("velmora-pack build: %d questions %.1f s, peak RSS %.0f MB; %d questions %.1f s, "
                "peak RSS %.0f MB\n",
                questions / 10, tenth.seconds, tenth.peakMegabytes, questions, whole.seconds,
                whole.peakMegabytes);
    return true;
}

// The pool and test definition of an existing package, copied in as base/pool.
bool copyPool(const std::string& base, const std::string& package) {
    std::error_code ec;
    fs::create_directories(base + "/pool/dep", ec);
    fs::copy_file(package + "/dep/vmqd.dat", base + "/pool/dep/vmqd.dat", ec);
    if (!ec) fs::copy_file(package + "/dep/Test.dat", base + "/pool/dep/Test.dat", ec);
    return !ec;
}

int run(int rounds, int questions, const char* ownPool) {
    QTemporaryDir dir(QStringLiteral("/tmp/velmora-bench-XXXXXX"));
    if (!dir.isValid()) return 2;
    const std::string base = dir.path().toStdString();
    std::printf("pool in %s, %d rounds\n", base.c_str(), rounds);

    ProcessRun small;
    if (ownPool ? !copyPool(base, ownPool) : !buildPool(base, questions))
        return std::fprintf(stderr, "the pool could not be made\n"), 2;
    if (!buildPackage(base, "small", 20, &small))
        return std::fprintf(stderr, "velmora-pack build failed\n"), 2;

    const std::string dep = base + "/pool/dep";
    const std::string pool = base + "/pool.dat";
    fs::rename(dep + "/vmqd.dat", pool);
    std::printf("pool: %jd bytes\n", std::intmax_t(fs::file_size(pool)));
    std::vector<Row> rows;
    for (const AssemblyCase& c : kAssemblyCases)
        rows.push_back({c.name, "s", c.goal, {}, {}, {}, {}});
    rows.push_back({"start-up to first question / bare Qt", "s", 1.5, {}, {}, {}, {}});
    rows.push_back({"peak RSS at first question / bare Qt", "MB", 1.3, {}, {}, {}, {}});
    Range readFloor;

    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < std::size(kAssemblyCases); ++i) {
            freshPool(pool, dep);
            const ProcessRun catRun = runProcess("/bin/cat", {dep + "/vmqd.dat"});
            const Timing cat{catRun.seconds, catRun.cpuSeconds};
            readFloor.add(readPass(dep + "/vmqd.dat"));
            const Timing prepared =
                preparation(QString::fromStdString(dep), kAssemblyCases[i].rules);
            if (prepared.seconds <= 0) return std::fprintf(stderr, "preparation failed\n"), 2;
            rows[i].add(cat, prepared);
        }
        const std::string play = base + "/play";
        fs::remove_all(play);
        fs::copy(base + "/small", play, fs::copy_options::recursive);
        std::vector<std::string> env = kGuiEnvironment;
        if (round == 0) env.push_back("VELMORA_BENCH_MAPS=" + base + "/maps.txt");
        const ProcessRun bare = runProcess(VELMORA_BARE_WINDOW_PATH, {}, kGuiEnvironment);
        const ProcessRun client = runProcess(VELMORA_FIRST_QUESTION_PATH, {play}, env);
        if (bare.status != 0 || client.status != 0)
            return std::fprintf(stderr, "start-up run failed (%d, %d)\n", bare.status,
                                client.status),
                   2;
        rows[3].add(Timing{bare.seconds, bare.cpuSeconds},
                    Timing{client.seconds, client.cpuSeconds});
        rows[4].add(bare.peakMegabytes, client.peakMegabytes);
    }
    std::printf("sequential read() of the pool into one buffer: %.3f-%.3f s\n", readFloor.low(),
                readFloor.high());
    printMappedStacks(base + "/maps.txt");
    for (const Row& row : rows)
        printRow(row);
    return 0;
}

const char* option(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return nullptr;
}

int number(const char* text, int fallback) {
    return text ? std::max(1, std::atoi(text)) : fallback;
}

} // namespace
} // namespace velmora::bench

int main(int argc, char** argv) {
    using velmora::bench::number;
    using velmora::bench::option;
    return velmora::bench::run(number(option(argc, argv, "--rounds"), 5),
                               number(option(argc, argv, "--questions"), 50'000),
                               option(argc, argv, "--pool"));
}
