#include "assembly/finalise.h"

#include "data/question_file.h"

#include <filesystem>
#include <sys/stat.h>

namespace velmora::assembly {
namespace {

namespace fs = std::filesystem;

fs::path fsPath(const QString& path) {
    return fs::path(path.toStdString());
}

QString reason(const QString& what, const std::error_code& ec) {
    return what + QStringLiteral(" (") + QString::fromStdString(ec.message()) + QLatin1Char(')');
}

// A file with no other hard link can be moved to its new name; one that shares its data with
// another name is copied, so that later writes to the pool copy stay in the pool copy.
// "Working.dat" may be a second name generation gave the question data file: it is not counted,
// as nothing writes it and the next generation removes it first.
bool hasOtherLinks(const fs::path& path, const fs::path& working) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    struct stat copy {};
    const bool workingIsSame = ::stat(working.c_str(), &copy) == 0 && copy.st_dev == info.st_dev &&
                               copy.st_ino == info.st_ino;
    return info.st_nlink > (workingIsSame ? 2u : 1u);
}

// The question data file becomes "OrigQ.dat": moved (true in *moved) or copied.
std::optional<QString> keepPool(const fs::path& questions, const fs::path& pool,
                                const fs::path& working, bool* moved) {
    std::error_code ec;
    fs::remove(pool, ec);
    if (ec) return reason(QStringLiteral("the old pool copy cannot be removed"), ec);
    *moved = !hasOtherLinks(questions, working);
    if (*moved)
        fs::rename(questions, pool, ec);
    else
        fs::copy_file(questions, pool, ec);
    if (ec) return reason(QStringLiteral("the question data file cannot be kept as OrigQ.dat"), ec);
    return std::nullopt;
}

} // namespace

std::optional<QString> finaliseTest(const QString& folder, PreparationProgress& progress) {
    progress.setStatus(QStringLiteral("Finalizing Test Prep ..."));
    StepBar bar(progress);
    bar.setRange(1, 4);
    bar.show(1);

    const fs::path test =
        fsPath(data::questionFilePath(folder, QString::fromLatin1(data::ToUseFileName)));
    const fs::path questions = fsPath(data::questionFilePath(folder));
    const fs::path pool =
        fsPath(data::questionFilePath(folder, QString::fromLatin1(data::PoolFileName)));
    const fs::path working =
        fsPath(data::questionFilePath(folder, QString::fromLatin1(data::WorkingFileName)));
    std::error_code ec;
    if (!fs::is_regular_file(test, ec))
        return QStringLiteral("no generated test exists (ToUse.dat is missing)");

    bool moved = false;
    if (auto error = keepPool(questions, pool, working, &moved)) return error;
    bar.show(2);
    bar.show(3);
    // Replaces the question data file in one step when it is still there.
    fs::rename(test, questions, ec);
    if (ec) {
        std::error_code restore;
        if (moved) fs::rename(pool, questions, restore);
        return reason(QStringLiteral("the generated test cannot become the question data file"),
                      ec);
    }
    bar.show(4);

    progress.showBox(false);
    progress.setBusyPointer(false);
    progress.shrinkHostIfNoBackground();
    return std::nullopt;
}

} // namespace velmora::assembly
