/*
 * Runs a bank through importBankContent in memory under the source name "bank", which is why every
 * finding the tests match begins with "bank:". The result's findings are always kept. Questions
 * and files are copied only when the import yields a source. The two flatteners turn a question's
 * filled choices and their correct flags into one string each, for plain comparisons.
 */
#include "import_test_support.h"

#include <QStringList>

namespace velmora::pack::test {

// Each finding is formatted on its own line, with no trailing newline, so an empty list gives "".
static std::string lines(const Findings& findings) {
    QStringList out;
    for (const auto& f : findings)
        out << f.format();
    return out.join(QLatin1Char('\n')).toStdString();
}

std::string Imported::warnings() const {
    return lines(result.warnings);
}

std::string Imported::errors() const {
    return lines(result.errors);
}

Imported importText(const QByteArray& bank, const QString& format, bool replace) {
    Imported out;
    ImportOptions options;
    options.format = format;
    options.replace = replace;
    // When importBankContent returns nothing, questions and files stay empty and only result tells
    // why.
    if (auto source = importBankContent(bank, QStringLiteral("bank"), options, out.result)) {
        out.questions = source->source.questions;
        out.files = source->files;
    }
    return out;
}

std::string choicesOf(const QuestionSource& q) {
    QStringList out;
    for (const QString& c : q.choices)
        if (!c.isEmpty()) out << c;
    return out.join(QLatin1Char('|')).toStdString();
}

std::string flagsOf(const QuestionSource& q) {
    std::string out;
    // Only the first 8 choices are looked at, and the flags of empty choices are skipped. So "100"
    // means the first of three filled choices is right, whatever follows in the arrays.
    for (int i = 0; i < 8; ++i)
        if (!q.choices[i].isEmpty()) out += q.correctFlags[i].toStdString();
    return out;
}

} // namespace velmora::pack::test
