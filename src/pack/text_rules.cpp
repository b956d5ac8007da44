/*
 * Walks every text of a PackageSource and checks it against the package's storage rules.
 * forEachTextField builds one TextField per text (file, source line, question number and id, a
 * readable key, a pointer to the text and its capacity) and hands it to a callback. checkTexts
 * passes checkOne as that callback to collect findings. The text pointers point into the source,
 * so they hold only while that source lives. A finding about a character names its line and column
 * within the text and its code point.
 */
#include "pack/text_rules.h"

#include "pack/source_fields.h"
#include "platform/codepage.h"

namespace velmora::pack {

Finding findingAt(const Origin& origin, int question, const QString& id, const QString& message) {
    return {origin.file, origin.line, question, id, message};
}

namespace {

// base is a copy; only key, line, text and capacity change per field, so file, question and id
// come from the caller. The line is looked up by the field's key in the record's origin.
template <typename Record, typename Key>
void visitTable(const Record& record, std::span<const Key> fields, TextField base,
                const std::function<void(const TextField&)>& fn) {
    for (const auto& f : fields) {
        base.key = QLatin1String(f.key);
        base.line = record.origin.lineOf(base.key);
        base.text = &(record.*(f.member));
        base.capacity = textCapacity(f.width);
        fn(base);
    }
}

TextField placeOf(const Origin& origin, int question = 0, const QString& id = {}) {
    TextField t;
    t.file = origin.file;
    t.line = origin.line;
    t.question = question;
    t.questionId = id;
    return t;
}

// The question number is origin.record when positive, else the 1-based position: a question with
// record 0 at position 3 is reported as question 3.
void visitQuestion(const QuestionSource& q, int number,
                   const std::function<void(const TextField&)>& fn) {
    const int n = q.origin.record > 0 ? q.origin.record : number;
    TextField base = placeOf(q.origin, n, q.id);
    visitTable(q, questionFields(), base, fn);
    for (int i = 0; i < kChoiceCount; ++i) {
        base.key = QStringLiteral("choice ") + choiceLetter(i);
        base.line = q.origin.lineOf(base.key);
        base.text = &q.choices[i];
        base.capacity = textCapacity(kChoiceWidth);
        fn(base);
        base.key = QStringLiteral("correct flag ") + choiceLetter(i);
        // Every correct flag points at the "correct" key's line, since that one key holds all
        // flags.
        base.line = q.origin.lineOf(QStringLiteral("correct"));
        base.text = &q.correctFlags[i];
        base.capacity = textCapacity(kCorrectFlagWidth);
        fn(base);
    }
}

// Menu texts keep the menu's own line, since no key lookup is made here. Capacities are the widths
// as they stand, and the nontest text gets 0, which means no limit.
void visitMenu(const MenuSource& menu, const std::function<void(const TextField&)>& fn) {
    TextField base = placeOf(menu.origin);
    const std::pair<const char*, const QString*> plain[] = {{"menu title", &menu.title},
                                                            {"menu copyright", &menu.copyright}};
    const int widths[] = {kMenuTitleWidth, kMenuCopyrightWidth};
    for (int i = 0; i < 2; ++i) {
        base.key = QLatin1String(plain[i].first);
        base.text = plain[i].second;
        base.capacity = widths[i];
        base.scrambled = false;
        fn(base);
    }
    for (const auto& t : menu.tests) {
        base.key = QStringLiteral("menu test title");
        base.text = &t.title;
        base.capacity = kMenuTestTitleWidth;
        base.scrambled = false;
        fn(base);
    }
    if (menu.nontest) {
        base.key = QStringLiteral("menu nontest");
        base.text = &*menu.nontest;
        base.capacity = 0;
        base.scrambled = false;
        fn(base);
    }
}

// Line and column (1-based) of index i in text.
std::pair<int, int> lineColumn(const QString& text, qsizetype i) {
    int line = 1, column = 1;
    for (qsizetype k = 0; k < i; ++k) {
        if (text[k] == QLatin1Char('\n')) {
            ++line;
            column = 1;
        } else if (text[k] != QLatin1Char('\r')) {
            ++column;
        }
    }
    return {line, column};
}

// Joins a surrogate pair into one code point; a character below 0x20 is shown only as its code.
// Example: é gives "é" (U+00E9), and the hex is padded to at least four digits.
QString describeChar(const QString& text, qsizetype i) {
    char32_t cp = text[i].unicode();
    QString shown = text.mid(i, 1);
    if (text[i].isHighSurrogate() && i + 1 < text.size()) {
        cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
        shown = text.mid(i, 2);
    }
    if (cp < 0x20) shown.clear();
    const QString out =
        QStringLiteral("U+") + QString::number(uint(cp), 16).toUpper().rightJustified(4, u'0');
    return shown.isEmpty() ? out : QStringLiteral("\"%1\" (%2)").arg(shown, out);
}

// A non-zero ASCII character is skipped at once; anything else goes to isAnsiRepresentable,
// passing the whole surrogate pair when one starts here.
void checkOne(const TextField& f, Findings& out) {
    const QString& text = *f.text;
    auto add = [&](const QString& message) {
        out.push_back({f.file, f.line, f.question, f.questionId, message});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A byte 0 inside a text cannot be stored (it ends the text for every reader).
        const bool control = c == 0;
        if (!control && c < 0x80) continue; // ASCII: always writable, the common case
        if (!control && isAnsiRepresentable(QStringView(text).mid(i, text[i].isHighSurrogate() ? 2 : 1)))
            continue;
        const auto [line, column] = lineColumn(text, i);
        add(QStringLiteral("\"%1\": the character %2 at line %3, column %4 of the text %5")
                .arg(f.key, describeChar(text, i))
                .arg(line)
                .arg(column)
                .arg(control ? QStringLiteral("is a byte 0, which cannot be stored")
                             : QStringLiteral("cannot be written in Windows-1252")));
        // Skips the low half of a reported pair so that one character gives one finding.
        if (text[i].isHighSurrogate()) ++i;
    }
    // Length counts UTF-16 units: with capacity 10, a 12-unit text gives "is 12 characters long;
    // the field holds at most 10".
    if (f.capacity > 0 && text.size() > f.capacity)
        add(QStringLiteral("\"%1\" is %2 characters long; the field holds at most %3")
                .arg(f.key)
                .arg(text.size())
                .arg(f.capacity));
}

} // namespace

// Order: test fields, questions numbered from 1, roster entries, menu, runtime script, test
// script.
void forEachTextField(const PackageSource& source,
                      const std::function<void(const TextField&)>& fn) {
    visitTable(source.test, testFields(), placeOf(source.test.origin), fn);
    int n = 0;
    for (const auto& q : source.questions)
        visitQuestion(q, ++n, fn);
    if (source.roster) {
        for (const auto& s : *source.roster) {
            TextField base = placeOf(s.origin);
            for (const auto& f : studentFields()) {
                base.key = QStringLiteral("roster ") + QLatin1String(f.key);
                base.line = s.origin.lineOf(base.key);
                base.text = &(s.*(f.member));
                base.capacity = textCapacity(f.width);
                fn(base);
            }
        }
    }
    if (source.menu) visitMenu(*source.menu, fn);
    if (source.runtimeScript) {
        TextField script;
        // Scripts name their own file when one is set, else the source file; the line stays 0 and
        // the capacity 0 (no limit).
        script.file =
            source.runtimeScriptFile.isEmpty() ? source.sourceFile : source.runtimeScriptFile;
        script.key = QStringLiteral("runtime script");
        script.text = &*source.runtimeScript;
        script.scrambled = false;
        fn(script);
    }
    if (source.testScript) {
        TextField script;
        script.file = source.testScriptFile.isEmpty() ? source.sourceFile : source.testScriptFile;
        script.key = QStringLiteral("test script");
        script.text = &*source.testScript;
        script.scrambled = false;
        fn(script);
    }
}

Findings checkTexts(const PackageSource& source) {
    Findings out;
    forEachTextField(source, [&](const TextField& f) { checkOne(f, out); });
    return out;
}

} // namespace velmora::pack
