/*
 * Holds the process-wide test folder that statement paths resolve against and provides strict
 * number parsing for statement arguments. It also reads files into text and strips the ",noparse"
 * flag. The folder is a function-local static, so setTestFolder must run before the path helpers
 * give useful results.
 */
#include "data/text_reference.h"
#include "platform/paths.h"
#include "script/statements/statement_rows.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace velmora::script::statements {
namespace {

QString& testFolderPath() {
    static QString folder;
    return folder;
}

} // namespace

void setTestFolder(const QString& folder) {
    // Stored through withTrailingSlash, so the folder can be joined with a name directly.
    testFolderPath() = withTrailingSlash(folder);
}
const QString& testFolder() {
    return testFolderPath();
}

QString pathOrInTestFolder(const QString& name) {
    return resolvePackagePath(testFolderPath(), name);
}

QString inTestFolder(const QString& name) {
    return resolveQuestionFilePath(testFolderPath(), name);
}

std::optional<double> strictNumber(const QString& text) {
    const QString trimmed = data::trimBlanks(text);
    bool ok = false;
    // The system locale decides the format, so "1,5" parses only where the comma is the decimal
    // mark. Trailing text makes ok false.
    const double value = QLocale::system().toDouble(trimmed, &ok);
    // Infinity and NaN are rejected even when the locale parse accepts them.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> strictInt32(const QString& text) {
    const std::optional<double> value = strictNumber(text);
    if (!value) return std::nullopt;
    // With the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(*value); // halves to even, as the conversion rounds
    // The range is checked on the double before the cast, so 3e9 gives nothing instead of an
    // out-of-range conversion.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(rounded);
}

std::optional<QString> readFileLines(const QString& path) {
    bool ok = false;
    QString text = data::readTextFileLines(path, &ok);
    if (!ok) return std::nullopt;
    return text;
}

bool takeNoParse(QString& argument) {
    // Normalising to ",noparse" first lets one removal cover both spellings: "a.txt, NoParse"
    // becomes "a.txt" and returns true. Every occurrence is removed.
    argument.replace(QLatin1String(", noparse"), QLatin1String(",noparse"), Qt::CaseInsensitive);
    if (!argument.contains(QLatin1String(",noparse"), Qt::CaseInsensitive)) return false;
    argument.remove(QLatin1String(",noparse"), Qt::CaseInsensitive);
    return true;
}

} // namespace velmora::script::statements
