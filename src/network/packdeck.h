#pragma once
// clsPackdeck, the package menu behind the script object "Menudeck": the package title and
// copyright ("lpcfg.dat"), the tests of the package ("xlptest.dat", "nontest.dat"), question and
// category counts of a test folder, and the four ways of running a test.
//
// A package holds its tests in numbered test folders under the application root folder; each
// is a package folder of its own (its files in "dep/"; a test folder that holds its files
// itself is run with them in the copy's "dep/"). Every run works on a play copy, the
// application root folder + "play/": the test client consumes the folder it is given, so the
// test folder itself is never written. The test client is started as a separate program with
// an argument list and waited for while the windows keep being painted.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::network {

inline constexpr char PlayFolderName[] = "play";
inline constexpr char FlashcardProgram[] = "dep/flash.exe";
inline constexpr char TestClientProgram[] = "velmora";
inline constexpr char SimulationDescription[] = "Simulation";
inline constexpr char LearningDescription[] = "Learning/Practice Mode";
// The rules of a flashcard run without rules of its own.
inline constexpr char FlashcardDefaultRules[] = "Rule\r\nUse All\r\n";
// Script error of a simulation whose test client cannot be run.
inline constexpr int SimulationErrorNumber = 999990;
inline constexpr char SimulationErrorText[] = "Unable to locate application database.";
// Title of the messages of the menu's runs.
inline constexpr char PackageMenuTitle[] = "Package Menu";

// The folder of a test folder's test files: its "dep" sub-folder, as in every package; a test
// folder without one holds them itself. testFolder ends in "/".
QString testDataFolder(const QString& testFolder);

// The test client: TestClientProgram beside the running program, otherwise found on PATH.
QString defaultTestClient();

// The settings a learning run gives the play copy's test definition.
struct LearningOptions {
    QString rules; // strRSQuery
    bool showCheatButtons = false;
    bool showBackButton = false;
    bool showMarkQuestionBox = false;
    bool showScoreDuringTest = false;
    bool showFeedbackWhenCorrect = false;
    bool showFeedbackWhenWrong = false;
    bool shuffleQuestions = false;
};

// The entries of a popup menu's item text: the items separated by commas and trimmed, each
// with its 1-based number; empty items are left out but keep their number.
std::vector<std::pair<int, QString>> popupEntries(const QString& items);

// The score of the student log in a test data folder: "student.log", or ".log" when that holds
// no record; status 1 adds the points, status 2 the points times the share of its partial-credit
// mode; the sum rounded to a whole number, halves to the even neighbour. 0 without a log.
int logScore(const QString& testDataFolder);
// "<record><score>..</score><test>..</test><desc>..</desc></record>" + CR LF.
QString resultRecord(int score, const QString& testTitle, const QString& description);

class clsPackdeck {
public:
    // appRoot: the application root folder (the package folder: "lpcfg.dat", "xlptest.dat", the
    // test folders); appResource: the application resource folder ("nontest.dat"); testClient:
    // the program runs start.
    clsPackdeck(QString appRoot, QString appResource, QString testClient = defaultTestClient());

    QString GetPackageTitle();
    QString GetPackageCopyright();
    int GetTestCount() const;
    QString GetTestTitle(int folder) const;
    QString GetTestListing() const;
    QString GetQuestionCount(int folder) const;
    QString GetCategoryListing(int folder) const;

    bool RunPresentation(int folder);
    // nullopt: the test client could not be run (the caller raises the script error).
    std::optional<QString> RunSimulationMode(int folder);
    bool RunFlashcardMode(int folder, const QString& rules);
    QString RunLearningMode(int folder, const LearningOptions& options);

    // Test folder n and the play folder, each ending in "/".
    QString testFolder(int folder) const;
    QString playFolder() const;

private:
    enum class RunResult { Ran, NotStarted, Failed };
    void readConfig();
    std::optional<QString> questionFile(int folder) const;
    // The play copy of test folder n, its old logs cleared; false (after a message) when it
    // cannot be made.
    bool preparePlayCopy(int folder) const;
    // False (after a message) while a run is going on: its play copy must stay as it is.
    bool mayStart() const;
    RunResult run(const QString& program, const QString& what);
    QString resultOfPlayCopy(int folder, const QString& description) const;

    QString appRoot_;
    QString appResource_;
    QString testClient_;
    std::optional<std::pair<QString, QString>> config_; // title, copyright
    bool running_ = false;
};

} // namespace velmora::network
