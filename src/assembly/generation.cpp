#include "assembly/generation.h"

#include "assembly/draw.h"
#include "assembly/record_map.h"
#include "assembly/rules.h"
#include "data/question_file.h"
#include "platform/codepage.h"

#include <QFile>
#include <filesystem>
#include <numeric>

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
    if (!fs::copy_file(fsPath(source), fsPath(working), ec))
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

// The rules run: every line in turn, with its progress, drawing into out.
class RulesRun {
public:
    RulesRun(const GenerationSettings& settings, const RecordMap& pool, QFile& out,
             PreparationProgress& progress, RandomSource& random)
        : settings_(settings), poolFile_(pool), out_(out), progress_(progress), bar_(progress),
          random_(random), pool_(static_cast<std::size_t>(pool.count())) {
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
        if (const auto* use = std::get_if<RuleUse>(&effect)) return draw(use->count);
        return std::nullopt;
    }

    std::optional<GenerationError> draw(const QString& count) {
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
        for (PoolEntry entry : result.drawn) {
            const QByteArrayView bytes = poolFile_.record(static_cast<int>(entry));
            if (out_.write(bytes.data(), bytes.size()) != bytes.size())
                return fileError(QStringLiteral("the generated test %1 cannot be written (%2)")
                                     .arg(out_.fileName(), out_.errorString()));
        }
        return std::nullopt;
    }

    const GenerationSettings& settings_;
    const RecordMap& poolFile_;
    QFile& out_;
    PreparationProgress& progress_;
    StepBar bar_;
    RandomSource& random_;
    std::vector<PoolEntry> pool_;
    Criteria criteria_;
};

std::optional<GenerationError> runRules(const GenerationSettings& settings,
                                        PreparationProgress& progress, RandomSource& random) {
    const QString& folder = settings.testDataFolder;
    if (auto error = makeWorkingCopy(folder)) return error;
    QFile out(inFolder(folder, data::ToUseFileName));
    out.remove();

    QString readError;
    const std::optional<QStringList> lines = readRuleLines(folder, &readError);
    if (!lines) return fileError(readError);

    RecordMap pool;
    if (!pool.open(inFolder(folder, data::WorkingFileName), RecordMap::Mode::Read))
        return fileError(QStringLiteral("the pool copy %1 cannot be read (%2)")
                             .arg(inFolder(folder, data::WorkingFileName), pool.errorString()));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fileError(QStringLiteral("the generated test %1 cannot be created (%2)")
                             .arg(out.fileName(), out.errorString()));
    RulesRun run(settings, pool, out, progress, random);
    if (auto error = run.run(*lines)) return error;
    if (!out.flush())
        return fileError(QStringLiteral("the generated test %1 cannot be written (%2)")
                             .arg(out.fileName(), out.errorString()));
    return std::nullopt;
}

} // namespace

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

std::optional<GenerationError> generateTest(const GenerationSettings& settings,
                                            PreparationProgress& progress, RandomSource& random) {
    progress.fitHostToBoxIfNoBackground();
    progress.showBox(true);
    progress.setBusyPointer(true);
    progress.setStatus(QStringLiteral("Formatting Questions ..."));

    std::optional<GenerationError> error = runRules(settings, progress, random);
    if (error) {
        QFile::remove(inFolder(settings.testDataFolder, data::ToUseFileName));
        return error;
    }
    QFile::remove(inFolder(settings.testDataFolder, kRulesFileName));
    return std::nullopt;
}

} // namespace velmora::assembly
