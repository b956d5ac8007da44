#pragma once
// The readable form of a package in memory: the test definition, the questions, the roster, the
// runtime script and the media files, each text already decoded (Unicode, lines joined by CR LF
// as the package holds them). Fields the client never reads travel as raw bytes by offset.

#include <QByteArray>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace velmora::pack {

// Bytes of fields the client never reads, by their offset in the record.
using RawFields = std::map<int, QByteArray>;

// Where an item came from: a source file and line, or a package file and record number.
struct Origin {
    QString file;
    int line = 0;   // 1-based line in a source file, 0 when unknown
    int record = 0; // 1-based record number in a package file, 0 when not from a package
    std::map<QString, int> keyLines; // line of each key's value ("text", "choice B" ...)

    int lineOf(const QString& key) const {
        auto it = keyLines.find(key);
        return it == keyLines.end() ? line : it->second;
    }
};

struct QuestionSource {
    Origin origin;
    QString id;
    QString kind = QStringLiteral("1");
    std::array<QString, 8> correctFlags; // "1"/"0" by letter A..H
    QString shuffleChoices = QStringLiteral("0");
    QString weight = QStringLiteral("1");
    QString exhibit = QStringLiteral("NONE");
    QString answeredMark = QStringLiteral("0");
    QString category;
    QString partialCredit = QStringLiteral("1");
    std::array<QString, 8> choices;
    QString text;
    QString explanation;
    QString script;
    RawFields raw;

    QuestionSource();
};

struct Rgb {
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct TestSource {
    Origin origin;
    QString compileType;
    QString scoreSystem = QStringLiteral("100");
    QString passingScore = QStringLiteral("75");
    QString instructions;
    QString customRules;
    QString customRulesSwitch = QStringLiteral("0");
    QString preset = QStringLiteral("Questions from any category or weight");
    QString secondsPerQuestion = QStringLiteral("0");
    QString showScoreReport = QStringLiteral("1");
    QString allowBackButton = QStringLiteral("1");
    QString allowMarkQuestion = QStringLiteral("1");
    QString allowPrinting = QStringLiteral("0");
    QString chooseCount = QStringLiteral("0");
    QString allowExit = QStringLiteral("1");
    QString allowRealTimeScoreBar = QStringLiteral("1");
    QString allowShowAnswersButton = QStringLiteral("0");
    QString allowRevealNumberOfCorrectChoices = QStringLiteral("1");
    QString showAnswerAndExplanationWhenCorrect = QStringLiteral("0");
    QString showGradeWhenCorrect = QStringLiteral("1");
    QString correctSound = QStringLiteral("0");
    QString showAnswerAndExplanationWhenInCorrect = QStringLiteral("1");
    QString showGradeWhenInCorrect = QStringLiteral("1");
    QString wrongSound = QStringLiteral("0");
    QString shuffleQuestions = QStringLiteral("1");
    QString questionCount = QStringLiteral("0");
    QString title;
    Rgb background{255, 255, 255};
    Rgb textColour{0, 0, 0};
    QString fontName = QStringLiteral("Arial");
    QString bold = QStringLiteral("0");
    RawFields raw;
};

struct StudentSource {
    Origin origin;
    QString name;
    QString password;
    QString progress;
    QString state = QStringLiteral("PERMIT");
    RawFields raw;
};

// The package menu files of a multi-test package: "lpcfg.dat" (package title and copyright),
// "xlptest.dat" (one title per test folder) and "nontest.dat" (titles that are not tests).
struct MenuSource {
    Origin origin;
    QString title;
    QString copyright;
    RawFields raw; // of "lpcfg.dat"
    struct Test {
        QString title;
        RawFields raw;
        QString source; // a source folder built into test folder n (absolute); empty: none
        friend bool operator==(const Test&, const Test&) = default;
    };
    std::vector<Test> tests;
    std::optional<QString> nontest; // the whole text of "nontest.dat"
};

// A file copied unchanged into the package: path relative to the test data folder ("files") or
// to the package folder ("root"), and the file it comes from.
struct MediaFile {
    QString relativePath;
    QString sourcePath;
};

struct PackageSource {
    QString sourceFile;  // the file the definition and questions came from (for messages)
    QString mediaFolder; // folder whose files go into the test data folder ("" if none)
    QString rootFolder;  // folder whose files go into the package folder ("" if none)
    TestSource test;
    std::vector<QuestionSource> questions;
    std::optional<std::vector<StudentSource>> roster;
    std::optional<QString> runtimeScript; // decoded "SCR_" text; nothing when absent
    QString runtimeScriptFile;            // source file name of the runtime script
    std::optional<QString> testScript;    // "TestScript.vms" text; nothing when absent
    QString testScriptFile;               // source file name of the test script
    std::optional<MenuSource> menu;
    std::vector<MediaFile> media;     // into the test data folder
    std::vector<MediaFile> rootFiles; // into the package folder
};

// Content equality of everything that ends up in the package (origins and paths ignored).
bool sameContent(const QuestionSource& a, const QuestionSource& b);
bool sameContent(const TestSource& a, const TestSource& b);
bool sameContent(const StudentSource& a, const StudentSource& b);
bool sameContent(const MenuSource& a, const MenuSource& b);

// Letter of choice i (0..7): 'A'..'H'.
inline QChar choiceLetter(int i) {
    return QChar(u'A' + i);
}

} // namespace velmora::pack
