/*
 * Reads a package's menu files and test folders for scripts, and runs tests on a fresh play copy.
 * Package facts come from the menu files under appRoot_, with "-1" or -1 when they are missing;
 * category and question counts come from a test's question file. Each run first refuses while
 * another is running, then rebuilds the play folder from the test folder, may rewrite the copy's
 * test definition, and starts a program in the play folder and waits. Some runs then score the
 * copy's logs into a result record.
 */
#include "network/packdeck.h"

#include "data/menu_files.h"
#include "data/question_file.h"
#include "data/question_record.h"
#include "data/question_state.h"
#include "data/record_file.h"
#include "data/test_definition.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "scoring/score_keeper.h"
#include "scoring/score_rules.h"
#include "script/program_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <cmath>

namespace velmora::network {

namespace {

using data::DefinitionField;

// The whole file, nothing when it is not a readable regular file.
std::optional<QByteArray> readFile(const QString& path) {
    // A folder or a missing path gives nothing rather than an empty array, so callers can tell an
    // absent file from an empty one.
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

void tell(const QString& text) {
    ShowMessage(text, QLatin1String(PackageMenuTitle));
}

// The files a run leaves behind that the result must not be read from.
constexpr const char* kLogFiles[] = {"student.log", ".log", "session_score.htm"};

// Each log name is matched without regard to case, and only a regular file found by it is removed.
void clearLogs(const QString& folder) {
    for (const char* name : kLogFiles) {
        const QString path = findCaseInsensitive(folder + QLatin1String(name));
        if (QFileInfo(path).isFile()) QFile::remove(path);
    }
}

// Empties and removes folder; a link in its place is removed, never followed. Read-only files
// and folders are made writable first.
bool removeFolder(const QString& folder) {
    const QFileInfo info(folder);
    // A link or a file at the path is removed as itself, so the target of a link to a folder is
    // never emptied; a missing folder counts as removed.
    if (info.isSymLink() || info.isFile()) return QFile::remove(folder);
    if (!info.exists()) return true;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        // Links are skipped, so the permissions of their targets are left alone.
        if (entry.isSymLink()) continue;
        // Owner write and execute are added so that removeRecursively can delete read-only
        // entries, and can enter and empty read-only sub-folders.
        QFile::setPermissions(entry.filePath(), entry.permissions() | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner);
    }
    QFile::setPermissions(folder, info.permissions() | QFileDevice::WriteOwner);
    return QDir(folder).removeRecursively();
}

// Copies every file and sub-folder of from into to (which exists); links to folders are left
// out so a link can never pull a folder from outside the package into the copy.
bool copyFolder(const QString& from, const QString& to) {
    const QDir source(from);
    // Hidden and system entries are included, so the copy holds everything the test folder does.
    const auto entries =
        source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir()) {
            if (entry.isSymLink()) continue;
            if (!QDir().mkpath(target) || !copyFolder(entry.filePath(), target)) return false;
        } else if (!QFile::copy(entry.filePath(), target)) {
            return false;
        }
        // Copies keep the package's read-only permissions unless owner write is added, which lets
        // editDefinition rewrite the copy and the next removeFolder empty it.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return true;
}

// The play copy's test definition with fields set (each text scrambled); false after a message.
bool editDefinition(const QString& package,
                    const std::vector<std::pair<DefinitionField, QString>>& fields) {
    // The definition edited is always the one in the play copy's dep folder, whatever layout the
    // test folder had.
    const QString path = data::testDefinitionPath(package + QStringLiteral("dep/"));
    auto definition = data::tryReadTestDefinition(path);
    if (!definition) {
        tell(QStringLiteral("The test has no test definition that can be read: %1").arg(path));
        return false;
    }
    for (const auto& [field, text] : fields) {
        // Stops at the first field the definition rejects, before anything is written, so a failed
        // edit leaves the file as it was copied.
        if (!definition->setText(field, text)) {
            tell(QStringLiteral("The setting %1 does not fit the test definition.")
                     .arg(QLatin1String(data::DefinitionLayout[std::size_t(field)].name)));
            return false;
        }
    }
    if (!data::writeTestDefinition(path, *definition)) {
        tell(
            QStringLiteral("The test definition of the play copy cannot be written: %1").arg(path));
        return false;
    }
    return true;
}

QString flagText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The learning options and the definition fields they set.
struct LearningSwitch {
    bool LearningOptions::*option;
    DefinitionField field;
};
// One option can set more than one field: showFeedbackWhenCorrect sets both the grade field and
// the answer-and-explanation field, and showFeedbackWhenWrong does the same.
constexpr LearningSwitch kLearningSwitches[] = {
    {&LearningOptions::showCheatButtons, DefinitionField::AllowShowAnswersButton},
    {&LearningOptions::showBackButton, DefinitionField::AllowBackButton},
    {&LearningOptions::showMarkQuestionBox, DefinitionField::AllowMarkQuestion},
    {&LearningOptions::showScoreDuringTest, DefinitionField::AllowRealTimeScoreBar},
    {&LearningOptions::shuffleQuestions, DefinitionField::ShuffleQuestions},
    {&LearningOptions::showFeedbackWhenCorrect, DefinitionField::ShowGradeWhenCorrect},
    {&LearningOptions::showFeedbackWhenCorrect,
     DefinitionField::ShowAnswerAndExplanationWhenCorrect},
    {&LearningOptions::showFeedbackWhenWrong, DefinitionField::ShowGradeWhenInCorrect},
    {&LearningOptions::showFeedbackWhenWrong,
     DefinitionField::ShowAnswerAndExplanationWhenInCorrect},
};

QByteArray logRecords(const QString& folder, const char* name) {
    // A missing log reads as empty bytes.
    return readFile(findCaseInsensitive(folder + QLatin1String(name))).value_or(QByteArray());
}

} // namespace

QString testDataFolder(const QString& testFolder) {
    // A test folder with a "dep" sub-folder (in any case) keeps its data there; otherwise the
    // folder itself holds the data.
    const QString dep = findCaseInsensitive(testFolder + QStringLiteral("dep"));
    return QFileInfo(dep).isDir() ? withTrailingSlash(dep) : testFolder;
}

QString defaultTestClient() {
    // A test client beside this program takes priority over one found on the search path; when
    // neither exists the result is empty.
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(TestClientProgram));
    if (QFileInfo(beside).isExecutable()) return beside;
    return QStandardPaths::findExecutable(QLatin1String(TestClientProgram));
}

// Numbers are positions in the comma list counted before blanks are dropped: "a, ,b" gives (1,
// "a") and (3, "b").
std::vector<std::pair<int, QString>> popupEntries(const QString& items) {
    std::vector<std::pair<int, QString>> entries;
    const QStringList parts = items.split(u',');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString item = parts[i].trimmed();
        if (!item.isEmpty()) entries.emplace_back(int(i + 1), item);
    }
    return entries;
}

int logScore(const QString& testDataFolder) {
    const QString folder = withTrailingSlash(testDataFolder);
    QByteArray records = logRecords(folder, "student.log");
    // student.log is preferred; when its length gives a record count of 0, .log is read instead.
    if (data::recordCountForLength(records.size(), data::QuestionStateRecordSize) == 0)
        records = logRecords(folder, ".log");
    const auto table = data::QuestionStateTable::fromBytes(records);
    const float sum = scoring::RecomputeScore(scoring::scoredQuestions(table));
    // The sum is rounded to the nearest integer in the current rounding mode, which by default
    // sends ties to the even value: 2.5 gives 2.
    return static_cast<int>(std::nearbyint(double(sum)));
}

QString resultRecord(int score, const QString& testTitle, const QString& description) {
    // arg with two strings fills %2 and %3 in one pass, so a title holding "%3" is not replaced a
    // second time.
    return QStringLiteral("<record><score>%1</score><test>%2</test><desc>%3</desc></record>\r\n")
        .arg(score)
        .arg(testTitle, description);
}

clsPackdeck::clsPackdeck(QString appRoot, QString appResource, QString testClient)
    : appRoot_(withTrailingSlash(std::move(appRoot))),
      appResource_(withTrailingSlash(std::move(appResource))), testClient_(std::move(testClient)) {}

QString clsPackdeck::testFolder(int folder) const {
    // Test n lives in the folder named by its number: test 3 is appRoot_ + "3/".
    return appRoot_ + QString::number(folder) + u'/';
}

QString clsPackdeck::playFolder() const {
    return appRoot_ + QLatin1String(PlayFolderName) + u'/';
}

// ---------------------------------------------------------------- package and tests

void clsPackdeck::readConfig() {
    if (config_) return;
    const auto bytes = readFile(findCaseInsensitive(appRoot_ + data::MenuConfigFileName));
    if (!bytes) {
        config_.emplace(QStringLiteral("-"), QStringLiteral("-"));
        return;
    }
    const auto record = data::MenuConfigRecord::fromBytes(*bytes);
    config_.emplace(record.title(), record.copyright());
}

QString clsPackdeck::GetPackageTitle() {
    readConfig();
    return config_->first;
}

QString clsPackdeck::GetPackageCopyright() {
    readConfig();
    return config_->second;
}

int clsPackdeck::GetTestCount() const {
    const auto bytes = readFile(findCaseInsensitive(appRoot_ + data::MenuTestsFileName));
    if (!bytes) return -1;
    // -1 when the tests file is missing; otherwise the record count derived from its length.
    return int(data::recordCountForLength(bytes->size(), data::MenuTestRecordSize));
}

QString clsPackdeck::GetTestTitle(int folder) const {
    const auto bytes = readFile(findCaseInsensitive(appRoot_ + data::MenuTestsFileName));
    if (!bytes) return QStringLiteral("-1");
    const auto titles = data::menuTestTitles(*bytes);
    // Test numbers start at 1; 0, negative numbers and numbers past the list give "-1".
    if (folder < 1 || std::size_t(folder) > titles.size()) return QStringLiteral("-1");
    return titles[std::size_t(folder - 1)];
}

QString clsPackdeck::GetTestListing() const {
    const auto bytes = readFile(findCaseInsensitive(appRoot_ + data::MenuTestsFileName));
    const auto nonTest = readFile(findCaseInsensitive(appResource_ + data::MenuNonTestFileName));
    const QString nonTestText = nonTest ? fromAnsi(*nonTest) : QString();
    QStringList pairs;
    const auto titles = data::menuTestTitles(bytes.value_or(QByteArray()));
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Empty titles and titles named by the non-test list are left out but keep their number,
        // so numbers still match folders, as in "A\t1\tC\t3".
        if (titles[i].isEmpty() || data::namesNonTest(nonTestText, titles[i])) continue;
        pairs << titles[i] + u'\t' + QString::number(i + 1);
    }
    return pairs.join(u'\t');
}

std::optional<QString> clsPackdeck::questionFile(int folder) const {
    if (folder < 1) return std::nullopt;
    const QString path =
        findCaseInsensitive(testDataFolder(testFolder(folder)) + data::QuestionDataFileName);
    if (!QFileInfo(path).isFile()) return std::nullopt;
    return path;
}

QString clsPackdeck::GetQuestionCount(int folder) const {
    const auto path = questionFile(folder);
    if (!path) return QStringLiteral("-1");
    return QString::number(
        data::recordCountForLength(QFileInfo(*path).size(), data::QuestionRecordSize));
}

// The question file is read one record at a time: a large pool is never held whole.
QString clsPackdeck::GetCategoryListing(int folder) const {
    const auto path = questionFile(folder);
    QFile file(path.value_or(QString()));
    if (!path || !file.open(QIODevice::ReadOnly)) return QStringLiteral("-1");
    // A file too short to give a record count of at least 1 gives "-1"; otherwise each record is
    // read in turn and its category counted.
    const qint64 count = data::recordCountForLength(file.size(), data::QuestionRecordSize);
    if (count == 0) return QStringLiteral("-1");
    std::vector<std::pair<QString, int>> categories; // in order of first appearance
    QHash<QString, std::size_t> index;
    for (qint64 i = 0; i < count; ++i) {
        const auto record = data::QuestionRecord::fromBytes(file.read(data::QuestionRecordSize));
        const QString category = record.category();
        // Records without a category are not counted under any category.
        if (category.isEmpty()) continue;
        auto it = index.constFind(category);
        if (it == index.constEnd()) {
            // index maps a category to its slot in categories, so the output keeps the order of
            // first appearance while lookups stay hashed.
            it = index.insert(category, categories.size());
            categories.emplace_back(category, 0);
        }
        ++categories[it.value()].second;
    }
    QStringList pairs;
    for (const auto& [category, questions] : categories)
        pairs << category + u'\t' + QString::number(questions);
    return pairs.join(u'\t');
}

// ---------------------------------------------------------------- runs

bool clsPackdeck::preparePlayCopy(int folder) const {
    const QString source = testFolder(folder);
    if (!QFileInfo(source).isDir()) {
        tell(QStringLiteral("Test %1 cannot be run: its folder is missing: %2")
                 .arg(folder)
                 .arg(source));
        return false;
    }
    const QString play = playFolder();
    QDir().mkpath(play);
    // Clearing the play folder and making it again means nothing from an earlier run stays in the
    // copy.
    if (!removeFolder(QDir::cleanPath(play)) || !QDir().mkpath(play)) {
        tell(QStringLiteral("The play folder cannot be made afresh: %1").arg(play));
        return false;
    }
    // A test folder that holds its test files itself (no "dep") becomes the copy's "dep".
    const QString into = testDataFolder(source) == source ? play + QStringLiteral("dep/") : play;
    if (!QDir().mkpath(into) || !copyFolder(source, into)) {
        tell(
            QStringLiteral("Test %1 cannot be copied to the play folder %2").arg(folder).arg(play));
        return false;
    }
    // Logs are cleared at both levels, because the copy may hold them in either place and logScore
    // reads dep.
    clearLogs(play);
    clearLogs(play + QStringLiteral("dep/"));
    return true;
}

bool clsPackdeck::mayStart() const {
    // running_ is true only while run is waiting for its program, so a second start during that
    // wait is refused with a message.
    if (running_)
        tell(QStringLiteral("A test is already running. Finish it before you start another."));
    return !running_;
}

clsPackdeck::RunResult clsPackdeck::run(const QString& program, const QString& what) {
    if (program.isEmpty() || !QFileInfo(program).isFile()) {
        tell(QStringLiteral("The %1 cannot be started: %2 was not found.")
                 .arg(what, program.isEmpty() ? QLatin1String(TestClientProgram) : program));
        return RunResult::NotStarted;
    }
    // running_ is set around runAndWait and cleared whatever the outcome, before the outcome is
    // examined.
    running_ = true;
    const auto outcome = script::runAndWait(program, {playFolder()}, playFolder());
    running_ = false;
    using Kind = script::ProgramOutcome::Kind;
    switch (outcome.kind) {
    case Kind::FailedToStart:
        tell(QStringLiteral("The %1 cannot be started: %2").arg(what, outcome.errorText));
        return RunResult::NotStarted;
    case Kind::Crashed:
        tell(QStringLiteral("The %1 stopped unexpectedly. The test of the package is unchanged.")
                 .arg(what));
        return RunResult::Failed;
    case Kind::Finished:
        break;
    }
    // A normal exit with a non-zero status counts as a failure, so no result is read from the
    // copy.
    if (outcome.exitCode != 0) {
        tell(QStringLiteral("The %1 ended with an error (exit status %2).")
                 .arg(what)
                 .arg(outcome.exitCode));
        return RunResult::Failed;
    }
    return RunResult::Ran;
}

QString clsPackdeck::resultOfPlayCopy(int folder, const QString& description) const {
    QString title = GetTestTitle(folder);
    // A missing title becomes empty in the record rather than "-1".
    if (title == QLatin1String("-1")) title.clear();
    return resultRecord(logScore(playFolder() + QStringLiteral("dep/")), title, description);
}

bool clsPackdeck::RunPresentation(int folder) {
    if (folder < 1 || !mayStart() || !preparePlayCopy(folder)) return false;
    return run(testClient_, QStringLiteral("test client")) == RunResult::Ran;
}

std::optional<QString> clsPackdeck::RunSimulationMode(int folder) {
    if (folder < 1 || !mayStart() || !preparePlayCopy(folder)) return std::nullopt;
    // Three outcomes: nothing when the client never started, an empty string when it ran but
    // failed, and otherwise the result record.
    switch (run(testClient_, QStringLiteral("test client"))) {
    case RunResult::NotStarted:
        return std::nullopt;
    case RunResult::Failed:
        return QString();
    case RunResult::Ran:
        break;
    }
    return resultOfPlayCopy(folder, QLatin1String(SimulationDescription));
}

bool clsPackdeck::RunFlashcardMode(int folder, const QString& rules) {
    if (folder < 1 || !mayStart() || !preparePlayCopy(folder)) return false;
    // Rules that are blank or only spaces fall back to the flashcard defaults.
    const QString used = rules.trimmed().isEmpty() ? QLatin1String(FlashcardDefaultRules) : rules;
    // The copy's definition gets custom rules switched on, ChooseCount set to 0 and the rules to
    // use, all before the flashcard program starts.
    if (!editDefinition(playFolder(), {{DefinitionField::CustomRulesSwitch, QStringLiteral("1")},
                                       {DefinitionField::ChooseCount, QStringLiteral("0")},
                                       {DefinitionField::CustomRules, used}}))
        return false;
    // The flashcard program is looked for in the package root, matching its name without regard to
    // case.
    const QString program = findCaseInsensitive(appRoot_ + QLatin1String(FlashcardProgram));
    return run(program, QStringLiteral("flashcard program")) == RunResult::Ran;
}

QString clsPackdeck::RunLearningMode(int folder, const LearningOptions& options) {
    const QString failed = QStringLiteral("False");
    // Every failure gives the text "False", never an empty result.
    if (folder < 1 || !mayStart() || !preparePlayCopy(folder)) return failed;
    std::vector<std::pair<DefinitionField, QString>> fields = {
        {DefinitionField::CustomRulesSwitch, QStringLiteral("1")},
        {DefinitionField::CustomRules, options.rules},
        {DefinitionField::SecondsPerQuestion, QStringLiteral("0")},
    };
    // Adds one field per switch entry, "1" or "0", after the three fixed fields.
    for (const LearningSwitch& s : kLearningSwitches)
        fields.emplace_back(s.field, flagText(options.*(s.option)));
    if (!editDefinition(playFolder(), fields)) return failed;
    if (run(testClient_, QStringLiteral("test client")) != RunResult::Ran) return failed;
    return resultOfPlayCopy(folder, QLatin1String(LearningDescription));
}

} // namespace velmora::network
