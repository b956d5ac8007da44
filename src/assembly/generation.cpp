#include "assembly/generation.h"

#include "assembly/draw.h"
#include "assembly/rules.h"
#include "data/question_file.h"
#include "platform/codepage.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <numeric>
#include <unistd.h>

namespace velmora::assembly {
namespace {

namespace fs = std::filesystem;

fs::path fsPath(const QString& path) {
    return fs::path(path.toStdString());
}

QString inFolder(const QString& folder, const char* name) {
    return data::questionFilePath(folder, QString::fromLatin1(name));
}

GenerationError fileError(const QString& reason) {
    return GenerationError{0, {}, reason};
}

GenerationError poolReadError(const data::RecordReader& pool) {
    return fileError(QStringLiteral("the pool copy %1 cannot be read (%2)")
                         .arg(pool.path(), pool.errorString()));
}

// "Working.dat" as the question data file's second name when the file system allows it, else a
// copy of its bytes. Nothing writes "Working.dat": generation only reads it and the next
// generation removes it first, so a second name holds the same pool as a copy without writing it
// again (finalise.cpp leaves that name out when it asks whether the pool has other names).
bool linkOrCopy(const fs::path& source, const fs::path& working, std::error_code& ec) {
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, working.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    return fs::copy_file(source, working, ec);
}

// A fresh copy of the question data file as "Working.dat".
std::optional<GenerationError> makeWorkingCopy(const QString& folder) {
    const QString source = data::questionFilePath(folder);
    const QString working = inFolder(folder, data::WorkingFileName);
    std::error_code ec;
    fs::remove(fsPath(working), ec);
    const fs::file_status status = fs::status(fsPath(source), ec);
    if (status.type() == fs::file_type::not_found) {
        QFile create(source); // a missing question data file is an empty pool
        if (!create.open(QIODevice::WriteOnly))
            return fileError(QStringLiteral("the question data file %1 cannot be created (%2)")
                                 .arg(source, create.errorString()));
    } else if (status.type() != fs::file_type::regular) {
        // A folder, a pipe or a link that leads nowhere cannot be a pool (and a pipe would
        // block the copy).
        return fileError(QStringLiteral("the question data file %1 is not a regular file%2")
                             .arg(source, ec ? QStringLiteral(" (") +
                                                   QString::fromStdString(ec.message()) +
                                                   QLatin1Char(')')
                                             : QString()));
    }
    if (!linkOrCopy(fsPath(source), fsPath(working), ec))
        return fileError(QStringLiteral("the question data file %1 cannot be copied to %2 (%3)")
                             .arg(source, working, QString::fromStdString(ec.message())));
    return std::nullopt;
}

std::optional<QStringList> readRuleLines(const QString& folder, QString* error) {
    QFile file(inFolder(folder, kRulesFileName));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the rules file %1 is missing or cannot be read (%2)")
                     .arg(file.fileName(), file.errorString());
        return std::nullopt;
    }
    return splitRuleLines(fromAnsi(file.readAll()));
}

// The rules run: every line in turn, with its progress, drawing into drawn.
class RulesRun {
public:
    RulesRun(const GenerationSettings& settings, data::RecordReader& pool,
             std::vector<PoolEntry>& drawn, std::vector<ChoiceFacts>& facts,
             PreparationProgress& progress, RandomSource& random)
        : settings_(settings), poolFile_(pool), drawn_(drawn), facts_(facts), progress_(progress),
          bar_(progress), random_(random), pool_(static_cast<std::size_t>(pool.count())) {
        std::iota(pool_.begin(), pool_.end(), PoolEntry{0});
        facts_.assign(pool_.size(), ChoiceFacts{});
    }

    std::optional<GenerationError> run(const QStringList& lines) {
        const qsizetype total = lines.size();
        for (qsizetype j = 0; j <= total; ++j) {
            const int percent = initializingPercent(j, total);
            progress_.setStatus(initializingStatus(percent));
            progress_.setPercentBar(percent);
            if (j == total) break;
            if (auto error = runLine(lines[j], static_cast<int>(j + 1))) return error;
        }
        return std::nullopt;
    }

private:
    std::optional<GenerationError> runLine(const QString& line, int number) {
        const RuleEffect effect = applyRuleLine(line, criteria_);
        if (const auto* fault = std::get_if<RuleFault>(&effect))
            return GenerationError{number, line.trimmed(), fault->reason};
        if (const auto* use = std::get_if<RuleUse>(&effect)) return draw(use->count);
        return std::nullopt;
    }

    // The candidates among the records still in the pool, found in one pass over the pool copy;
    // what choice shuffling needs is noted for each, as the draw takes only candidates.
    std::optional<std::vector<bool>> findCandidates() {
        std::vector<bool> inPool(facts_.size()), candidate(facts_.size());
        for (PoolEntry entry : pool_)
            inPool[entry] = true;
        const CandidateFilter filter(criteria_, settings_.resolveText, settings_.textsParsed);
        const bool read = poolFile_.forEach([&](qint64 index, QByteArrayView record) {
            const auto i = static_cast<std::size_t>(index);
            if (!inPool[i] || !filter(record)) return;
            candidate[i] = true;
            facts_[i] = choiceFacts(record);
        });
        if (!read) return std::nullopt;
        return candidate;
    }

    std::optional<GenerationError> draw(const QString& count) {
        const std::optional<std::vector<bool>> candidate = findCandidates();
        if (!candidate) return poolReadError(poolFile_);
        const auto isCandidate = [&](PoolEntry entry) { return bool((*candidate)[entry]); };
        const auto onCount = [&](int n) {
            bar_.setMaximum(n + 2);
            bar_.show(1);
        };
        const DrawResult result =
            drawFromPool(pool_, isCandidate, count, settings_.shuffleDraw, random_, onCount);
        drawn_.insert(drawn_.end(), result.drawn.begin(), result.drawn.end());
        return std::nullopt;
    }

    const GenerationSettings& settings_;
    data::RecordReader& poolFile_;
    std::vector<PoolEntry>& drawn_;
    std::vector<ChoiceFacts>& facts_;
    PreparationProgress& progress_;
    StepBar bar_;
    RandomSource& random_;
    std::vector<PoolEntry> pool_;
    Criteria criteria_;
};

GenerationError writeError(const QFile& out, const QString& reason) {
    return fileError(
        QStringLiteral("the generated test %1 cannot be written (%2)").arg(out.fileName(), reason));
}

// Writes length bytes to fd; false with the reason in *error when it cannot.
bool writeAll(int fd, const char* bytes, std::size_t length, QString* error) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            *error = QString::fromLocal8Bit(std::strerror(written < 0 ? errno : EIO));
            return false;
        }
        bytes += written;
        length -= std::size_t(written);
    }
    return true;
}

// Copies the pool, reads the rules and runs them, drawing into drawn; "ToUse.dat" is created
// empty first.
std::optional<GenerationError> runRules(const GenerationSettings& settings,
                                        PreparationProgress& progress, RandomSource& random,
                                        data::RecordReader& pool, std::vector<PoolEntry>& drawn,
                                        std::vector<ChoiceFacts>& facts, QFile& out) {
    const QString& folder = settings.testDataFolder;
    if (auto error = makeWorkingCopy(folder)) return error;
    out.setFileName(inFolder(folder, data::ToUseFileName));
    out.remove();

    QString readError;
    const std::optional<QStringList> lines = readRuleLines(folder, &readError);
    if (!lines) return fileError(readError);

    if (!pool.open(inFolder(folder, data::WorkingFileName))) return poolReadError(pool);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fileError(QStringLiteral("the generated test %1 cannot be created (%2)")
                             .arg(out.fileName(), out.errorString()));
    RulesRun run(settings, pool, drawn, facts, progress, random);
    return run.run(*lines);
}

// The pool records of positions first to first + n - 1 read into batch, neighbours in one read.
bool readPositions(data::RecordReader& pool, const std::vector<PoolEntry>& drawn,
                   const TestOrder& order, std::size_t first, std::size_t n, char* batch) {
    constexpr qint64 size = data::QuestionRecordSize;
    for (std::size_t i = 0; i < n;) {
        const PoolEntry start = drawn[std::size_t(order.from[first + i])];
        std::size_t run = 1;
        while (i + run < n && drawn[std::size_t(order.from[first + i + run])] == start + run)
            ++run;
        if (!pool.read(start, qint64(run), batch + qint64(i) * size)) return false;
        i += run;
    }
    return true;
}

// Lays out again, where they lie, the choices that move of the n records of a batch that holds
// positions first to first + n - 1.
void layOutBatch(const TestOrder& order, std::size_t first, std::size_t n, char* bytes) {
    constexpr qint64 size = data::QuestionRecordSize;
    std::array<char, kLayoutSourceBytes> original; // the choices and flags as they were
    for (std::size_t i = 0; i < n; ++i) {
        const int layout = order.layoutOf[std::size_t(order.from[first + i])];
        if (layout < 0) continue;
        char* record = bytes + qint64(i) * size;
        std::memcpy(original.data(), record, original.size());
        applyChoiceLayout(record, QByteArrayView(original.data(), original.size()),
                          order.layouts[std::size_t(layout)]);
    }
}

} // namespace

std::optional<GenerationError> GeneratedTest::write(const TestOrder& order) {
    // Records are read into a batch in their final order, neighbours of the pool together, and
    // written out batch by batch.
    constexpr qint64 size = data::QuestionRecordSize;
    const std::size_t batch = std::size_t(pool_.piece());
    std::vector<char> bytes(batch * std::size_t(size));
    QString error;
    for (std::size_t first = 0; first < order.from.size(); first += batch) {
        const std::size_t n = std::min(batch, order.from.size() - first);
        if (!readPositions(pool_, drawn_, order, first, n, bytes.data())) {
            out_.remove();
            return poolReadError(pool_);
        }
        layOutBatch(order, first, n, bytes.data());
        if (!writeAll(out_.handle(), bytes.data(), n * std::size_t(size), &error)) {
            out_.remove();
            return writeError(out_, error);
        }
    }
    out_.close();
    return std::nullopt;
}

std::optional<GenerationError> generateTest(const GenerationSettings& settings,
                                            PreparationProgress& progress, RandomSource& random,
                                            GeneratedTest& test) {
    progress.fitHostToBoxIfNoBackground();
    progress.showBox(true);
    progress.setBusyPointer(true);
    progress.setStatus(QStringLiteral("Formatting Questions ..."));

    std::optional<GenerationError> error =
        runRules(settings, progress, random, test.pool_, test.drawn_, test.facts_, test.out_);
    if (error) {
        test.out_.close();
        test.pool_.close();
        QFile::remove(inFolder(settings.testDataFolder, data::ToUseFileName));
        return error;
    }
    QFile::remove(inFolder(settings.testDataFolder, kRulesFileName));
    return std::nullopt;
}

std::optional<GenerationError> generateTest(const GenerationSettings& settings,
                                            PreparationProgress& progress, RandomSource& random) {
    GeneratedTest test;
    if (auto error = generateTest(settings, progress, random, test)) return error;
    return test.write(TestOrder::unchanged(test.count()));
}

QString GenerationError::message() const {
    QString text = QStringLiteral("The test could not be generated: ") + reason + QLatin1Char('.');
    if (lineNumber > 0)
        text += QStringLiteral("\r\n\r\nRule line %1: %2").arg(lineNumber).arg(line);
    return text + QStringLiteral("\r\n\r\nThe question data file has not been changed.");
}

bool writeRulesFile(const QString& testDataFolder, const QString& rulesText) {
    QFile file(inFolder(testDataFolder, kRulesFileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = toAnsi(QString(rulesText + QLatin1String("\r\n")));
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace velmora::assembly
