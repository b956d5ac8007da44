/*
 * Gives each named client value when no other source is installed. A reader registered for the
 * name wins; next come the system readers, which need no test data; last come the data-layer
 * readers, which give an empty text while no test data is current. The window texts listed in
 * kTrimmedValues lose their surrounding blanks on the way out. The question readers pick their
 * record through questionIndex: 9999 means the record on screen, and any other value means that
 * record of the question file in the test folder. setClientValues swaps the source that
 * clientValues() returns, and this default object is the fallback.
 */
#include "script/vmscript/client_values.h"

#include "data/question_file.h"
#include "data/test_data.h"
#include "data/text_reference.h"
#include "platform/system_folders.h"
#include "script/script_state.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QTime>
#include <algorithm>
#include <array>
#include <cmath>

namespace velmora::script::vms {

namespace {

// Each list entry expands to "+1", so kValueCount equals the number of ClientValue members and any
// enum value cast to size_t is a valid index into readers().
constexpr int kValueCount = 0
#define VELMORA_X(name) +1
    VELMORA_CLIENT_VALUES(VELMORA_X)
#undef VELMORA_X
    ;

// The table is a function-local static, so it exists on first use whatever the order of static
// initialisation. Its entries start as empty std::function objects, which test false in
// untrimmedValue.
std::array<ClientValueReader, kValueCount>& readers() {
    static std::array<ClientValueReader, kValueCount> table;
    return table;
}

data::TestData* testData() {
    return data::currentTestData();
}

// The record the "$Q." names read, and its number.
struct QuestionAt {
    data::QuestionRecord record;
    int number = 0;
};

// With no current test data this gives an empty record and number 0. Index 9999 gives the
// on-screen record with its current number; any other index reads that record from the folder and
// uses the index itself as the number.
QuestionAt question(int questionIndex) {
    data::TestData* data = testData();
    if (!data) return {};
    if (questionIndex == 9999) return {data->currentRecord(), data->currentNumber()};
    return {data::readQuestionRecord(data->folder(), questionIndex), questionIndex};
}

QString number(int n) {
    return QString::number(n);
}

// Gives one line per correct choice in choice order, each ended by CR LF; the result is empty when
// no choice is marked correct.
QString correctAnswer(const data::QuestionRecord& record) {
    QString out;
    for (int i = 0; i < data::ChoiceCount; ++i)
        if (record.isCorrectChoice(i)) out += record.choice(i) + QLatin1String("\r\n");
    return out;
}

// The number is preceded by a space, so a 1920-pixel-wide screen gives " 1920". The result is
// empty when there is no primary screen.
QString screenPixels(bool width) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return u' ' + number(width ? screen->size().width() : screen->size().height());
}

// In a Qt format string 't' is the time zone, so " t" and any remaining 't' are removed from the
// long format before trimming. The time is then shown without a zone.
QString timeNow() {
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1String(" t")).remove(u't');
    return QLocale::system().toString(QTime::currentTime(), format.trimmed());
}

// A clipboard needs a QGuiApplication, so the result is empty when the running application is not
// one, for example a plain QCoreApplication.
QString clipboardText() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    return QGuiApplication::clipboard()->text();
}

// With k the questions viewed at least once and j those of them answered correctly:
// j / k * 100 + 0.1, rounded ties to even; 0 when j or k is 0.
QString progressivePercent(const data::QuestionStateTable& states) {
    int viewed = 0, correct = 0;
    // Question numbers run from 1 to size() inclusive.
    for (int n = 1; n <= states.size(); ++n) {
        if (states.timesViewed(n) == 0) continue;
        ++viewed;
        if (states.answerStatus(n) == data::StatusCorrect) ++correct;
    }
    if (viewed == 0 || correct == 0) return QStringLiteral("0");
    // For 3 questions viewed and 2 correct: 2/3*100 + 0.1 = 66.77, which nearbyint rounds to 67.
    return number(int(std::nearbyint(double(correct) / viewed * 100.0 + 0.1)));
}

using Reader = QString (*)(const QString& argument, int questionIndex);

// Each entry pairs a value name with a lambda that captures nothing, so the tables can be constant
// arrays of plain function pointers.
struct DataReader {
    ClientValue name;
    Reader read;
};

// The values the data layer holds (question fields, definition, states, session, folders).
const DataReader kDataReaders[] = {
    {ClientValue::QuestionNumber, [](const QString&, int q) { return number(question(q).number); }},
    {ClientValue::QuestionScoreWeight,
     [](const QString&, int q) { return question(q).record.text(data::QuestionField::ScoreWeight); }},
    {ClientValue::QuestionText,
     [](const QString&, int q) {
         // untrimmedValue calls these readers only after checking that testData() is not null, so
         // the dereference here relies on that check.
         return data::resolveTextReference(question(q).record.questionText(), testData()->folder());
     }},
    {ClientValue::QuestionChoice,
     [](const QString& letter, int q) { return question(q).record.choice(data::choiceIndex(letter)); }},
    {ClientValue::QuestionExplanation,
     [](const QString&, int q) {
         return data::resolveTextReference(question(q).record.explanation(), testData()->folder());
     }},
    {ClientValue::QuestionCorrectAnswer,
     [](const QString&, int q) { return correctAnswer(question(q).record); }},
    {ClientValue::QuestionCategory, [](const QString&, int q) { return question(q).record.category(); }},
    {ClientValue::QuestionId, [](const QString&, int q) { return question(q).record.shortId(); }},
    {ClientValue::QuestionAnswerStatus,
     [](const QString&, int q) {
         // The state is looked up by question number, so for index 9999 it belongs to the question
         // on screen.
         return number(testData()->questionStates().answerStatus(question(q).number));
     }},
    {ClientValue::QuestionViews,
     [](const QString&, int q) {
         return number(testData()->questionStates().timesViewed(question(q).number));
     }},
    {ClientValue::QuestionPointValue,
     [](const QString&, int q) {
         const QString points = testData()->questionStates().pointsText(question(q).number);
         // When no points text is stored, the result is "-1".
         return points.isEmpty() ? QStringLiteral("-1") : points;
     }},
    {ClientValue::LastQuestionNumber,
     [](const QString&, int) { return number(testData()->questionStates().lastNumber()); }},
    {ClientValue::LastQuestionId,
     [](const QString&, int) {
         // Left-pads the last id with zeros and keeps the last six characters, so "42" gives
         // "000042" and a longer id keeps only its last six.
         return QString(QLatin1String("000000") + testData()->questionStates().lastId()).right(6);
     }},
    {ClientValue::ScreenQuestionId, [](const QString&, int) { return testData()->currentRecord().id(); }},
    {ClientValue::QuestionCount,
     [](const QString&, int) { return number(data::countQuestionRecords(testData()->folder())); }},
    {ClientValue::StudentName,
     [](const QString&, int) {
         const QString name = testData()->session().studentName();
         // An empty or whitespace-only name gives "Student"; any other name is returned as stored,
         // with its blanks kept.
         return name.trimmed().isEmpty() ? QStringLiteral("Student") : name;
     }},
    {ClientValue::StudentPassword,
     [](const QString&, int) { return testData()->session().studentPassword(); }},
    {ClientValue::TestName, [](const QString&, int) { return testData()->definition().title(); }},
    {ClientValue::PassingScore,
     [](const QString&, int) {
         return testData()->definition().text(data::DefinitionField::PassingScore);
     }},
    {ClientValue::ScoreSystem,
     [](const QString&, int) { return testData()->definition().text(data::DefinitionField::ScoreSystem); }},
    {ClientValue::CompileType, [](const QString&, int) { return testData()->definition().compileType(); }},
    {ClientValue::TestPath, [](const QString&, int) { return testData()->folder(); }},
    {ClientValue::TestFolder, [](const QString&, int) { return testData()->folder(); }},
    {ClientValue::TestDrive, [](const QString&, int) { return driveOfPath(testData()->folder()); }},
    {ClientValue::TimeElapsed,
     [](const QString&, int) {
         // The callable member is tested before it is called; when it is empty, the result is
         // "00:00:00".
         return testData()->elapsedTime ? testData()->elapsedTime() : QStringLiteral("00:00:00");
     }},
    {ClientValue::ProgressivePercent,
     [](const QString&, int) { return progressivePercent(testData()->questionStates()); }},
    {ClientValue::CompiledScript,
     [](const QString&, int) {
         // The same guard applies here, giving an empty text when no script text provider is set.
         return testData()->quillScriptText ? testData()->quillScriptText() : QString();
     }},
};

// Values that need no test data.
const DataReader kSystemReaders[] = {
    {ClientValue::Date,
     [](const QString&, int) {
         return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
     }},
    {ClientValue::Time, [](const QString&, int) { return timeNow(); }},
    {ClientValue::ScreenWidth, [](const QString&, int) { return screenPixels(true); }},
    {ClientValue::ScreenHeight, [](const QString&, int) { return screenPixels(false); }},
    {ClientValue::WindowsFolder, [](const QString&, int) { return windowsFolder(); }},
    {ClientValue::WindowsSystemFolder, [](const QString&, int) { return windowsSystemFolder(); }},
    {ClientValue::TempFolder, [](const QString&, int) { return systemTempFolder(); }},
    {ClientValue::WindowsUserName, [](const QString&, int) { return networkUserName(); }},
    {ClientValue::Clipboard, [](const QString&, int) { return clipboardText(); }},
    {ClientValue::ExplanationText, [](const QString&, int) { return scriptState().explanationText; }},
    {ClientValue::InstructionsText,
     [](const QString&, int) { return scriptState().instructionsText; }},
    {ClientValue::CorrectText, [](const QString&, int) { return scriptState().lastCorrectFeedback; }},
    {ClientValue::MessageBoxText,
     [](const QString&, int) { return scriptState().messageBoxText; }},
    {ClientValue::BrowserHtmlSource, [](const QString&, int) { return scriptState().browserSource; }},
    {ClientValue::MailServer, [](const QString&, int) { return scriptState().mailServer; }},
    {ClientValue::MailTo, [](const QString&, int) { return scriptState().mailTo; }},
    {ClientValue::MailFrom, [](const QString&, int) { return scriptState().mailFrom; }},
    {ClientValue::IncorrectText,
     [](const QString&, int) { return scriptState().lastIncorrectFeedback; }},
};

// A linear search in table order that returns the first entry with the name, or nullptr.
template <size_t N>
const DataReader* find(const DataReader (&table)[N], ClientValue name) {
    for (const DataReader& entry : table)
        if (entry.name == name) return &entry;
    return nullptr;
}

// currentValues is only a stored pointer with no ownership; while it is null, clientValues() falls
// back to defaultValues.
DefaultClientValues defaultValues;
ClientValues* currentValues = nullptr;

// Window texts are given without their leading and trailing blanks.
constexpr ClientValue kTrimmedValues[] = {
    ClientValue::ScoreReportSummary, ClientValue::ExplanationText, ClientValue::IncorrectText,
    ClientValue::CorrectText,        ClientValue::MessageBoxText,  ClientValue::BrowserHtmlSource,
    ClientValue::InstructionsText,
};

// A registered reader can override any value, including those in both tables. The data table is
// consulted only while test data exists; otherwise the result is an empty text.
QString untrimmedValue(ClientValue name, const QString& argument, int questionIndex) {
    if (const ClientValueReader& reader = readers()[size_t(name)])
        return reader(argument, questionIndex);
    if (const DataReader* entry = find(kSystemReaders, name))
        return entry->read(argument, questionIndex);
    const DataReader* entry = find(kDataReaders, name);
    return entry && testData() ? entry->read(argument, questionIndex) : QString();
}

} // namespace

// Names in kTrimmedValues pass through data::trimBlanks; every other name is returned exactly as
// read.
QString DefaultClientValues::value(ClientValue name, const QString& argument, int questionIndex) {
    const QString text = untrimmedValue(name, argument, questionIndex);
    return std::find(std::begin(kTrimmedValues), std::end(kTrimmedValues), name) !=
                   std::end(kTrimmedValues)
               ? data::trimBlanks(text)
               : text;
}

// The enum value is the index. A new reader replaces the previous one, and an empty reader clears
// the slot so the tables answer again.
void setClientValueReader(ClientValue name, ClientValueReader reader) {
    readers()[size_t(name)] = std::move(reader);
}

// The previous source is returned so a caller can restore it later; nullptr brings back the
// default.
ClientValues* setClientValues(ClientValues* values) {
    ClientValues* previous = currentValues;
    currentValues = values;
    return previous;
}

ClientValues& clientValues() {
    return currentValues ? *currentValues : defaultValues;
}

} // namespace velmora::script::vms
