#include "assembly/generation.h"

#include "assembly/draw.h"
#include "assembly/record_map.h"
#include "assembly/rules.h"
#include "data/question_file.h"
#include "platform/codepage.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <numeric>
#include <sys/uio.h>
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
    RulesRun(const GenerationSettings& settings, const RecordMap& pool,
             std::vector<PoolEntry>& drawn, PreparationProgress& progress, RandomSource& random)
        : settings_(settings), poolFile_(pool), drawn_(drawn), progress_(progress),
          bar_(progress), random_(random), pool_(static_cast<std::size_t>(pool.count())) {
        std::iota(pool_.begin(), pool_.end(), PoolEntry{0});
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
        if (const auto* use = std::get_if<RuleUse>(&effect)) draw(use->count);
        return std::nullopt;
    }

    void draw(const QString& count) {
        const CandidateFilter filter(criteria_, settings_.resolveText, settings_.textsParsed);
        const auto isCandidate = [&](PoolEntry entry) {
            return filter(poolFile_.record(static_cast<int>(entry)));
        };
        const auto onCount = [&](int n) {
            bar_.setMaximum(n + 2);
            bar_.show(1);
        };
        const DrawResult result =
            drawFromPool(pool_, isCandidate, count, settings_.shuffleDraw, random_, onCount);
        drawn_.insert(drawn_.end(), result.drawn.begin(), result.drawn.end());
    }

    const GenerationSettings& settings_;
    const RecordMap& poolFile_;
    std::vector<PoolEntry>& drawn_;
    PreparationProgress& progress_;
    StepBar bar_;
    RandomSource& random_;
    std::vector<PoolEntry> pool_;
    Criteria criteria_;
};

GenerationError writeError(const QFile& out, const QString& reason) {
    return fileError(QStringLiteral("the generated test %1 cannot be written (%2)")
                         .arg(out.fileName(), reason));
}

// Writes all pieces to fd with as few calls as possible, then empties pieces.
bool writeAll(int fd, std::vector<iovec>& pieces, QString* error) {
    std::size_t first = 0;
    while (first < pieces.size()) {
        const int n = static_cast<int>(std::min<std::size_t>(pieces.size() - first, IOV_MAX));
        const ssize_t written = ::writev(fd, pieces.data() + first, n);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            *error = QString::fromLocal8Bit(std::strerror(written < 0 ? errno : EIO));
            return false;
        }
        // Skips the pieces written whole and trims the one written in part.
        std::size_t left = std::size_t(written);
        while (first < pieces.size() && left >= pieces[first].iov_len)
            left -= pieces[first++].iov_len;
        if (left > 0) {
            pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + left;
            pieces[first].iov_len -= left;
        }
    }
    pieces.clear();
    return true;
}

// Copies the pool, reads the rules and runs them, drawing into drawn; "ToUse.dat" is created
// empty first.
std::optional<GenerationError> runRules(const GenerationSettings& settings,
                                        PreparationProgress& progress, RandomSource& random,
                                        RecordMap& pool, std::vector<PoolEntry>& drawn,
                                        QFile& out) {
    const QString& folder = settings.testDataFolder;
    if (auto error = makeWorkingCopy(folder)) return error;
    out.setFileName(inFolder(folder, data::ToUseFileName));
    out.remove();

    QString readError;
    const std::optional<QStringList> lines = readRuleLines(folder, &readError);
    if (!lines) return fileError(readError);

    if (!pool.open(inFolder(folder, data::WorkingFileName), RecordMap::Mode::Read))
        return fileError(QStringLiteral("the pool copy %1 cannot be read (%2)")
                             .arg(inFolder(folder, data::WorkingFileName), pool.errorString()));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fileError(QStringLiteral("the generated test %1 cannot be created (%2)")
                             .arg(out.fileName(), out.errorString()));
    RulesRun run(settings, pool, drawn, progress, random);
    return run.run(*lines);
}

} // namespace

std::optional<GenerationError> GeneratedTest::write(const TestOrder& order) {
    // Records go out in batches straight from the pool copy; a record whose choices move is put
    // together in the batch's scratch space first.
    constexpr std::size_t kBatch = 256;
    std::vector<char> scratch(kBatch * RecordMap::kSize);
    std::vector<iovec> pieces;
    pieces.reserve(kBatch);
    QString error;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < order.from.size(); ++i) {
        const int k = order.from[i];
        const QByteArrayView stored = record(k);
        const int layout = order.layoutOf[std::size_t(k)];
        void* bytes = const_cast<char*>(stored.data());
        if (layout >= 0) {
            char* copy = scratch.data() + changed++ * RecordMap::kSize;
            std::memcpy(copy, stored.data(), RecordMap::kSize);
            applyChoiceLayout(copy, stored, order.layouts[std::size_t(layout)]);
            bytes = copy;
        }
        pieces.push_back(iovec{bytes, std::size_t(RecordMap::kSize)});
        if (pieces.size() == kBatch || i + 1 == order.from.size()) {
            if (!writeAll(out_.handle(), pieces, &error)) {
                out_.remove();
                return writeError(out_, error);
            }
            changed = 0;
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

    std::optional<GenerationError> error = runRules(settings, progress, random, test.pool_, test.drawn_, test.out_);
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
