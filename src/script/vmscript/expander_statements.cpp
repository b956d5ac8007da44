/*
 * Carries out the statements that change the expansion state, each through the caller's expand
 * function. assignSlot is the core. For each slot number from 1 up to the smaller of slotCount and
 * 999, it tries the line as that slot's numeric or text assignment. It then resolves any marker
 * left in that slot's text, so one assignment line also rewrites markers sitting in other slots.
 * Numeric values come from a left-to-right evaluator; text values come from expansion or a "str."
 * function table.
 */
#include "script/vmscript/expander_statements.h"

#include "data/scramble.h"
#include "data/text_helpers.h"
#include "data/text_reference.h"
#include "platform/codepage.h"
#include "script/statements/statement_rows.h"
#include "script/vmscript/array_elements.h"
#include "script/vmscript/text_encoders.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace velmora::script::vms {

namespace {

using statements::strictNumber;

// ---- numeric assignment: left to right, no precedence

std::optional<double> combine(QChar op, double left, double right) {
    switch (op.unicode()) {
    case u'+': return left + right;
    case u'-': return left - right;
    case u'*': return left * right;
    case u'/':
        if (right == 0) return std::nullopt;
        return left / right;
    default: { // "\": whole numbers, remainder dropped
        const double divisor = std::nearbyint(right);
        if (divisor == 0) return std::nullopt;
        return std::trunc(std::nearbyint(left) / divisor);
    }
    }
}

// Tokens are split at spaces. An operator token only sets the operator for the next number, and
// the value starts at 0 with '+'. So "2 + 3 * 4" gives (0+2+3)*4 = 20, "2 3" reuses '+' and gives
// 5, and an empty expression gives 0.
std::optional<double> evaluate(const QString& expression) {
    double value = 0;
    QChar op = u'+';
    for (const QString& token : expression.split(u' ', Qt::SkipEmptyParts)) {
        if (token.size() == 1 && QStringView(u"+-*/\\").contains(token[0])) {
            op = token[0];
            continue;
        }
        const std::optional<double> number = strictNumber(token);
        if (!number) return std::nullopt;
        const std::optional<double> combined = combine(op, value, *number);
        if (!combined) return std::nullopt;
        value = *combined;
    }
    return value;
}

// ---- "str." text functions

using TextFunction = std::optional<QString> (*)(const QStringList& arguments);

std::optional<int> integer(const QString& text) {
    return statements::strictInt32(text);
}

// One "str." function: its lower-case spelling including "(", the fewest arguments it needs (extra
// ones are ignored) and its body. A nullopt from the body leaves the slot unchanged.
struct StrFunction {
    QLatin1String spelling;
    int arguments;
    TextFunction run;
};

const StrFunction kStrFunctions[] = {
    {QLatin1String("str.replace("), 3,
     [](const QStringList& a) -> std::optional<QString> {
         return replaceMarked(trimSpaces(a[0]), a[1], a[2]);
     }},
    {QLatin1String("str.locate("), 2,
     [](const QStringList& a) -> std::optional<QString> {
         // Positions are 1-based: locating "c" in "abc" gives 3. A missing text gives -1 + 1 = 0,
         // and so does an empty first argument.
         return QString::number(a[0].isEmpty() ? 0 : a[0].indexOf(a[1]) + 1);
     }},
    {QLatin1String("str.substring("), 3,
     [](const QStringList& a) -> std::optional<QString> {
         const auto start = integer(a[1]), length = integer(a[2]);
         // Start is 1-based and mid clips past the end, so "hello", 2, 3 gives "ell". A start
         // below 1, a negative length or a non-integer fails.
         if (!start || !length || *start < 1 || *length < 0) return std::nullopt;
         return a[0].mid(*start - 1, *length);
     }},
    {QLatin1String("str.toxml("), 2,
     [](const QStringList& a) -> std::optional<QString> { return xmlElement(trimSpaces(a[0]), a[1]); }},
    {QLatin1String("str.tohtml("), 1,
     [](const QStringList& a) -> std::optional<QString> {
         return QString(a[0]).replace(QLatin1String("\r\n"), QLatin1String("<br>"));
     }},
    {QLatin1String("str.touppercase("), 1,
     [](const QStringList& a) -> std::optional<QString> { return a[0].toUpper(); }},
    {QLatin1String("str.tolowercase("), 1,
     [](const QStringList& a) -> std::optional<QString> { return a[0].toLower(); }},
    {QLatin1String("str.len("), 1,
     [](const QStringList& a) -> std::optional<QString> {
         return QString::number(trimSpaces(a[0]).size());
     }},
    {QLatin1String("str.charcode("), 1,
     [](const QStringList& a) -> std::optional<QString> {
         if (a[0].isEmpty()) return std::nullopt;
         return QString::number(ansiCodeOf(a[0].front()));
     }},
    {QLatin1String("str.fromcharcode("), 1,
     [](const QStringList& a) -> std::optional<QString> {
         const auto code = integer(a[0]);
         if (!code || *code < 0 || *code > 255) return std::nullopt;
         return QString(QChar(ansiToUnicode(std::uint8_t(*code))));
     }},
    {QLatin1String("str.encrypt("), 2,
     [](const QStringList& a) -> std::optional<QString> { return data::scrambleKeyedText(a[0], a[1]); }},
    {QLatin1String("str.decrypt("), 2,
     [](const QStringList& a) -> std::optional<QString> {
         return data::unscrambleKeyedText(a[0], a[1]);
     }},
};

// The arguments split at commas, the last without its closing character, each expanded.
QStringList functionArguments(const QString& text, const Expand& expand) {
    // split always yields at least one piece, so back() exists. chop drops the closing
    // parenthesis, so "a, b)" gives "a" and " b" before expansion. A comma inside an argument
    // splits it too.
    QStringList arguments = text.split(u',');
    arguments.back().chop(1);
    for (QString& argument : arguments) argument = expand(argument);
    return arguments;
}

// Matching uses the lower-cased copy, but the arguments come from the original text, so their case
// is kept. The first spelling that starts the value wins. Too few arguments, or no matching
// spelling, gives nullopt.
std::optional<QString> textFunction(const QString& value, const Expand& expand) {
    const QString lower = value.toLower();
    for (const StrFunction& function : kStrFunctions) {
        if (!lower.startsWith(function.spelling)) continue;
        const QStringList arguments = functionArguments(value.mid(function.spelling.size()), expand);
        if (arguments.size() < function.arguments) return std::nullopt;
        return function.run(arguments);
    }
    return std::nullopt;
}

// ---- markers of text slots

QString fileLines(const QString& path) {
    bool ok = false;
    return data::readTextFileLines(path, &ok);
}

struct Marker {
    QLatin1String spelling;
    std::optional<QString> (*resolve)(const QString& rest, const Expand& expand);
};

const Marker kMarkers[] = {
    {QLatin1String("file.loadfile "),
     [](const QString& rest, const Expand& expand) -> std::optional<QString> {
         const QStringList pieces = rest.split(u',');
         const QString path = statements::pathOrInTestFolder(expand(pieces[0]));
         // A missing file is created empty, because opening a temporary QFile for writing creates
         // it. A second comma piece "noparse" keeps the text unexpanded; pieces.value(1) is empty
         // when there is no comma.
         if (!QFile::exists(path)) QFile(path).open(QIODevice::WriteOnly);
         const QString text = fileLines(path);
         const bool noParse = pieces.value(1).trimmed().compare(QLatin1String("noparse"),
                                                                Qt::CaseInsensitive) == 0;
         return noParse ? text : expand(text);
     }},
    {QLatin1String("\\\\file:"),
     [](const QString& rest, const Expand& expand) -> std::optional<QString> {
         return expand(fileLines(statements::inTestFolder(expand(trimSpaces(rest)))));
     }},
    {QLatin1String("\\\\rawfile:"),
     [](const QString& rest, const Expand& expand) -> std::optional<QString> {
         return fileLines(statements::inTestFolder(expand(trimSpaces(rest))));
     }},
    {QLatin1String("[empty]"),
     [](const QString&, const Expand&) -> std::optional<QString> { return QString(); }},
    {QLatin1String("\"\""), [](const QString&, const Expand&) -> std::optional<QString> { return QString(); }},
};

// Empty slots are skipped. The first marker that starts the lower-cased text replaces the slot. No
// further marker is tried, even if the replacement itself starts with one.
void resolveMarkers(ExpansionState& state, int n, const Expand& expand) {
    const QString value = state.textSlot(n);
    if (value.isEmpty()) return;
    const QString lower = value.toLower();
    for (const Marker& marker : kMarkers) {
        if (!lower.startsWith(marker.spelling)) continue;
        if (const auto text = marker.resolve(value.mid(marker.spelling.size()), expand))
            state.setTextSlot(n, *text);
        return;
    }
}

// 'V' and 12 give "%V12% =". The closing percent sign stops "%V1% =" from matching a line for slot
// 12.
QString slotSpelling(char kind, int n) {
    return QStringLiteral("%") + QLatin1Char(kind) + QString::number(n) + QLatin1String("% =");
}

// The assignment of slot n, when the line is one; false when it failed.
bool assignOne(ExpansionState& state, int n, const QString& line, const Expand& expand, bool* taken) {
    // A line that matches neither spelling returns true and leaves taken as it was. mid(size + 1)
    // also skips the character after "=". The expression is expanded before evaluation, so names
    // in it become numbers first.
    const QString numeric = slotSpelling('V', n);
    if (line.startsWith(numeric)) {
        *taken = true;
        const std::optional<double> value = evaluate(expand(line.mid(numeric.size() + 1)));
        if (!value) return false;
        state.setNumericSlot(n, *value);
        return true;
    }
    const QString text = slotSpelling('S', n);
    if (!line.startsWith(text)) return true;
    *taken = true;
    const QString value = line.mid(text.size() + 1);
    // A "str." value (any case) is not expanded whole, because the function expands its own
    // arguments. A failed function leaves the slot as it was but still counts as success.
    if (!value.startsWith(QLatin1String("str."), Qt::CaseInsensitive))
        state.setTextSlot(n, trimSpaces(expand(value)));
    else if (const auto result = textFunction(value, expand))
        state.setTextSlot(n, trimSpaces(*result));
    return true;
}

} // namespace

bool declareNames(ExpansionState& state, const QString& line, const Expand& expand) {
    // mid(4) drops the statement word and its space, and pieces starting with neither "$" nor "#"
    // are ignored. "$list[2]" declares "$list[0]" through "$list[2]". The bound is expanded,
    // rounded and clamped to -1..990, so -1 declares nothing. The loop stops once a full table
    // returns 0.
    for (const QString& raw : trimSpaces(QStringView(line).mid(4)).split(u',')) {
        const QString piece = trimSpaces(raw);
        const bool text = piece.startsWith(u'$');
        if (!text && !piece.startsWith(u'#')) continue;
        const auto declare = [&](const QString& name) {
            return text ? state.declareTextName(name) : state.declareNumericName(name);
        };
        const qsizetype open = piece.indexOf(u'[');
        if (!piece.endsWith(u']') || open < 0) {
            declare(piece);
            continue;
        }
        const double bound = data::leadingValue(expand(piece.mid(open + 1, piece.size() - open - 2)));
        const int last = int(std::clamp(std::nearbyint(bound), -1.0, double(kNameLimit)));
        for (int i = 0; i <= last; ++i)
            if (declare(piece.left(open) + u'[' + QString::number(i) + u']') == 0) break;
    }
    return true;
}

bool assignSlot(ExpansionState& state, const QString& line, bool* ok, const Expand& expand) {
    bool taken = false;
    // When slotCount is zero or negative, nothing is tried and false is returned. A failed numeric
    // assignment stops the loop, so higher slots keep unresolved markers. It still returns true,
    // so the line counts as handled.
    const int limit = std::min(state.slotCount, kSlotLimit);
    for (int n = 1; n <= limit; ++n) {
        if (!assignOne(state, n, line, expand, &taken)) {
            if (ok) *ok = false;
            return true;
        }
        resolveMarkers(state, n, expand);
    }
    if (ok) *ok = true;
    return taken;
}

bool setQuestionIndex(ExpansionState& state, const QString& argument, const Expand& expand) {
    // Text that is not a strict integer, or a value outside the 16-bit signed range, returns false
    // and leaves questionIndex as it was.
    const std::optional<int> index = statements::strictInt32(expand(argument));
    if (!index || *index < std::numeric_limits<short>::min() || *index > std::numeric_limits<short>::max())
        return false;
    state.questionIndex = *index;
    return true;
}

bool setSlotCount(ExpansionState& state, const QString& argument, const Expand& expand) {
    // Always succeeds: the leading value is rounded and clamped to 16 bits, so 12.6 becomes 13.
    const double count = data::leadingValue(trimSpaces(expand(argument)));
    state.setSlotCount(int(std::clamp(std::nearbyint(count), -32768.0, 32767.0)));
    return true;
}

bool setExpansionMode(ExpansionState& state, const QString& argument, const Expand& expand) {
    state.setModeWord(expand(argument));
    return true;
}

bool setArrayValue(ExpansionState& state, const QString& name, const QString& value,
                   const Expand& expand) {
    bool ok = true;
    // The value goes through assignSlot, so it gets the same evaluation, "str." functions and
    // markers as a written assignment. Only the ok flag is returned.
    assignSlot(state, TranslateVariableNames(name, state) + QLatin1String(" = ") + value, &ok, expand);
    return ok;
}

void sortArray(ExpansionState& state, const QString& argument) {
    const ArrayElements elements = arrayElements(state, argument);
    // Numeric arrays are left as they are. The stable sort keeps values that differ only in case
    // in their old order, and the results go back into the slots in the order arrayElements listed
    // them.
    if (elements.numeric) return;
    QStringList values;
    for (int slot : elements.slots) values.append(state.textSlot(slot));
    std::stable_sort(values.begin(), values.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (size_t i = 0; i < elements.slots.size(); ++i) state.setTextSlot(elements.slots[i], values[qsizetype(i)]);
}

} // namespace velmora::script::vms
