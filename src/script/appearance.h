#pragma once
// The appearance settings blocks of the test script: the lines between "initialize" and
// "end initialize". Every reading window applies, while it loads, the interface defaults and
// then the keys of its own table (appearance_keys.cpp) found in the blocks; the main window also
// runs every setting line as a VMScript statement.

#include "script/line_executor.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class QObject;

namespace velmora::script {

// ---------------------------------------------------------------- value forms

// Text: the characters after the key and one separator (positions L + 2 to the end of the line).
QString settingText(const QString& line, qsizetype keyLength);
// Number: the text read loosely as a whole number (leading digits; unreadable text is 0).
int settingNumber(const QString& line, qsizetype keyLength);
// Colour: red, green and blue read from the three characters at L + 2, L + 6 and L + 10
// ("test.bordercolor 000,064,128"). A component above 255 counts as 255. Not a colour (nothing):
// the red component does not begin with a digit, or a component is negative.
std::optional<std::uint32_t> settingColour(const QString& line, qsizetype keyLength);
// Switch: the phrase compared, without regard to case, with the whole line or, when
// comparedLength is given, with the line's first comparedLength characters.
bool switchMatches(const QString& line, const QString& phrase, qsizetype comparedLength = -1);

// The text size control after "test.questiontextsize N": its value (at least 6) and its range
// (6 up to N + 2, but at least 16).
struct TextSizeRange {
    int smallest = 6;
    int largest = 16;
    int value = 6;
};
TextSizeRange questionTextSizeRange(int size);

// ---------------------------------------------------------------- blocks

// The setting lines of every block in order, trimmed. A block whose "end initialize" line is
// missing runs to the end of the script (unterminated is then true).
struct AppearanceSettings {
    QStringList lines;
    bool unterminated = false;
};
AppearanceSettings findAppearanceSettings(const QStringList& scriptLines);

// ---------------------------------------------------------------- applying

// What ApplyAppearance needs from the script host that owns the test script.
struct AppearanceContext {
    AppearanceContext(const QStringList& lines, bool legacy, LineExecutor& lineExecutor)
        : scriptLines(lines), legacyEnabled(legacy), executor(lineExecutor) {}

    const QStringList& scriptLines;                       // TestScriptLines
    bool legacyEnabled;                                   // LegacyScriptEnabled
    LineExecutor& executor;                               // ExecuteLine and ExpandText
    std::function<void()> confirmExitOff;                 // "app.confirmexit off"
    std::function<std::optional<QColor>()> hostBackColor; // the hidden host window's colour
};

// Applies the interface defaults and then the settings of the blocks for one window, named by
// its window word ("test", "scorereport", "correct", ...) or its script name ("message",
// "inputdoc", ...). A window word without a key table is left as it is. A setting whose value is
// not valid, or whose control the window does not have, is left unapplied.
void ApplyAppearance(const QString& windowWord, QObject* window, const AppearanceContext& context);

} // namespace velmora::script
