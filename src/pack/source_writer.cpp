/*
 * Builds the "package.yaml" text of a PackageSource with yaml-cpp. writeSourceText opens the top
 * map and hands each part to an emitter: the test block, the script file names, the optional
 * roster and menu, then every question. All of them write into one YAML::Emitter, so the order of
 * the calls is the order of the keys in the output. Field tables from source_fields drive most
 * keys, and a value equal to that of a default-built record is left out. Every text goes through
 * emitText, which picks a plain, double-quoted, literal-block or "exact"-tagged form so that
 * reading it back gives the same package text.
 */
#include "pack/source_writer.h"

#include "pack/qinfo_tags.h"
#include "pack/source_fields.h"
#include "pack/yaml_util.h"

#include <QStringList>
#include <yaml-cpp/yaml.h>

namespace velmora::pack {

// Only CR LF pairs shrink, so "a\r\nb" becomes "a\nb" while a lone CR stays; emitText checks
// hasOnlyCrLf first so that such texts never reach here.
QString toSourceLines(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

namespace {

// True when every CR is followed by LF and every LF follows a CR.
bool hasOnlyCrLf(const QString& text) {
    // A text without any line break passes. "a\r\nb" passes, "a\nb" fails at the LF (no CR before
    // it), and "a\r" fails at the CR (nothing after it).
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool cr = text[i] == QLatin1Char('\r');
        const bool lf = text[i] == QLatin1Char('\n');
        if (cr && (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n'))) return false;
        if (lf && (i == 0 || text[i - 1] != QLatin1Char('\r'))) return false;
    }
    return true;
}

// Refuses C0 controls other than LF (tab and CR included) and the range 0x7F to 0x9F; such texts
// are double-quoted so the emitter can write them as escapes.
bool printable(const QString& text) {
    for (QChar c : text)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\n')) ||
            (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            return false;
    return true;
}

// A block literal keeps the text exactly when it ends with one line break and no line carries
// blanks at its edges.
bool literalSafe(const QString& text) {
    // "x\n" passes, while "x" and "x\n\n" fail: the block's default chomping keeps exactly one
    // final line break, so any other ending would not come back the same.
    if (!text.endsWith(QLatin1Char('\n')) || text.endsWith(QStringLiteral("\n\n"))) return false;
    // A leading space would be read as part of the block's indentation, and a leading empty line
    // would change where the block's content is taken to start.
    if (text.startsWith(QLatin1Char(' ')) || text.startsWith(QLatin1Char('\n'))) return false;
    if (!printable(text)) return false;
    // The piece after the last LF is empty and passes; a line with a trailing space or any tab
    // sends the text to the double-quoted form.
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.endsWith(QLatin1Char(' ')) || line.contains(QLatin1Char('\t'))) return false;
    return true;
}

// Texts a YAML reader could take as null when written plain (empty, "~", "null" in any case) are
// quoted so they come back as text.
bool nullLike(const QString& s) {
    return s.isEmpty() || s == u"~" || s.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
}

// Tries the forms in order: exact tag, literal block, double quotes, plain. Example: "a\r\nb\r\n"
// becomes "a\nb\n", which is literal-safe and is written as a block holding "a" and "b".
void emitText(YAML::Emitter& out, const QString& packageText) {
    // Any LF without a CR or CR without an LF cannot survive the LF-to-CR-LF mapping on reading,
    // so the package text is written untouched, quoted and tagged "exact".
    if (!hasOnlyCrLf(packageText)) {
        out << YAML::LocalTag("exact") << YAML::DoubleQuoted << packageText.toStdString();
        return;
    }
    const QString text = toSourceLines(packageText);
    if (text.contains(QLatin1Char('\n')) && literalSafe(text))
        // The block's own final line break stands for the text's last one.
        out << YAML::Literal << text.chopped(1).toStdString();
    else if (nullLike(text) || !printable(text) || text.contains(QLatin1Char('\n')) ||
             text.trimmed() != text)
        out << YAML::DoubleQuoted << text.toStdString();
    else
        out << text.toStdString();
}

// Digits with no leading zero: "0" and "42" pass, while "007" is quoted so it comes back with its
// zeros.
bool plainNumber(const QString& s) {
    if (s.isEmpty() || (s.size() > 1 && s.startsWith(QLatin1Char('0')))) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// A Switch "1" or "0" becomes a YAML true or false and a Number that passes plainNumber goes out
// plain; any other value of those two styles is double-quoted so it is kept exactly as stored,
// e.g. Switch "2" is written as "2" in quotes.
void emitValue(YAML::Emitter& out, const QString& value, FieldStyle style) {
    if (style == FieldStyle::Switch && (value == u"1" || value == u"0"))
        out << (value == u"1");
    else if (style == FieldStyle::Number && plainNumber(value))
        out << value.toStdString();
    else if (style == FieldStyle::Switch || style == FieldStyle::Number)
        out << YAML::DoubleQuoted << value.toStdString();
    else
        emitText(out, value);
}

template <typename Record, typename Key>
void emitFields(YAML::Emitter& out, const Record& record, std::span<const Key> fields,
                bool always = false) {
    // One default-built record for each instantiation; a field is written only when its member
    // differs from this record's, unless always is set.
    static const Record defaults{};
    for (const auto& f : fields) {
        if (!always && record.*(f.member) == defaults.*(f.member)) continue;
        out << YAML::Key << f.key << YAML::Value;
        emitValue(out, record.*(f.member), f.style);
    }
}

// Writes nothing when empty, so no "raw" key appears; each offset maps to its bytes in base64.
void emitRaw(YAML::Emitter& out, const RawFields& raw) {
    if (raw.empty()) return;
    out << YAML::Key << "raw" << YAML::Value << YAML::BeginMap;
    for (const auto& [offset, bytes] : raw)
        out << YAML::Key << offset << YAML::Value << bytes.toBase64().toStdString();
    out << YAML::EndMap;
}

// The "test" map is always written, even when every field is default; the colours use formatRgb,
// the "r,g,b" form parseRgb reads back.
void emitTest(YAML::Emitter& out, const TestSource& test) {
    static const TestSource defaults{};
    out << YAML::Key << "test" << YAML::Value << YAML::BeginMap;
    emitFields(out, test, testFields());
    if (test.background != defaults.background)
        out << YAML::Key << "background-colour" << YAML::Value
            << formatRgb(test.background).toStdString();
    if (test.textColour != defaults.textColour)
        out << YAML::Key << "text-colour" << YAML::Value
            << formatRgb(test.textColour).toStdString();
    emitRaw(out, test.raw);
    out << YAML::EndMap;
}

// A code with a known name is written by its name. Any other code is double-quoted, so a digit
// code without a name stays text.
void emitKind(YAML::Emitter& out, const QString& code) {
    out << YAML::Key << "kind" << YAML::Value;
    if (auto name = kindName(code))
        out << name->toStdString();
    else
        out << YAML::DoubleQuoted << code.toStdString();
}

// Flags of "1" collect their choice letters, so the flags 1,0,1 give choiceLetter(0) and
// choiceLetter(2) joined. A flag that is neither "1" nor "0" switches to the full list of all
// kChoiceCount flags, quoted; when every flag is "0", neither key is written.
void emitCorrect(YAML::Emitter& out, const QuestionSource& q) {
    QString letters;
    bool canonical = true;
    for (int i = 0; i < kChoiceCount; ++i) {
        if (q.correctFlags[i] == u"1")
            letters += choiceLetter(i);
        else if (q.correctFlags[i] != u"0")
            canonical = false;
    }
    if (!canonical) {
        out << YAML::Key << "correct-flags" << YAML::Value << YAML::Flow << YAML::BeginSeq;
        for (const QString& f : q.correctFlags)
            out << YAML::DoubleQuoted << f.toStdString();
        out << YAML::EndSeq;
    } else if (!letters.isEmpty()) {
        out << YAML::Key << "correct" << YAML::Value << letters.toStdString();
    }
}

// Trailing empty choices are dropped, while inner empty ones stay as empty entries so the
// positions hold: choices x, "", y, "", "" give last 2 and three entries.
void emitChoices(YAML::Emitter& out, const QuestionSource& q) {
    int last = -1;
    for (int i = 0; i < kChoiceCount; ++i)
        if (!q.choices[i].isEmpty()) last = i;
    if (last < 0) return;
    // Kind "3" with only the first choice filled writes it under "answer" instead of a one-item
    // list.
    if (q.kind == u"3" && last == 0) {
        out << YAML::Key << "answer" << YAML::Value;
        emitText(out, q.choices[0]);
        return;
    }
    out << YAML::Key << "choices" << YAML::Value << YAML::BeginSeq;
    for (int i = 0; i <= last; ++i)
        emitText(out, q.choices[i]);
    out << YAML::EndSeq;
}

// A script whose first line is a tags comment: the tags apart, then the rest of the code.
void emitScript(YAML::Emitter& out, const QString& script) {
    // When splitQinfo finds a tags line, its name/value pairs go under "tags" and only the rest of
    // the code goes under "script"; an empty rest leaves out the "script" key.
    QString code = script;
    if (const auto split = splitQinfo(script)) {
        out << YAML::Key << "tags" << YAML::Value << YAML::BeginMap;
        for (const auto& [name, value] : split->first) {
            out << YAML::Key << name.toStdString() << YAML::Value;
            emitText(out, value);
        }
        out << YAML::EndMap;
        code = split->second;
    }
    if (code.isEmpty()) return;
    out << YAML::Key << "script" << YAML::Value;
    emitText(out, code);
}

// "id" and "kind" come first and are always written; all other keys follow the order of
// questionFields().
void emitQuestion(YAML::Emitter& out, const QuestionSource& q) {
    static const QuestionSource defaults{};
    out << YAML::BeginMap;
    out << YAML::Key << "id" << YAML::Value;
    emitText(out, q.id);
    emitKind(out, q.kind);
    for (const auto& f : questionFields()) {
        if (f.member == &QuestionSource::id || f.member == &QuestionSource::kind) continue;
        // Choices and correct flags are written just before the explanation's slot and ahead of
        // the default check, so they appear even when the explanation is empty.
        if (f.member == &QuestionSource::explanation) {
            emitChoices(out, q);
            emitCorrect(out, q);
        }
        if (q.*(f.member) == defaults.*(f.member)) continue;
        if (f.member == &QuestionSource::script) {
            emitScript(out, q.script);
            continue;
        }
        out << YAML::Key << f.key << YAML::Value;
        emitValue(out, q.*(f.member), f.style);
    }
    emitRaw(out, q.raw);
    out << YAML::EndMap;
}

// Passes always = true, so every student field is written even when it is default and each entry
// shows all its keys.
void emitRoster(YAML::Emitter& out, const std::vector<StudentSource>& roster) {
    out << YAML::Key << "roster" << YAML::Value << YAML::BeginSeq;
    for (const auto& s : roster) {
        out << YAML::BeginMap;
        emitFields(out, s, studentFields(), true);
        emitRaw(out, s.raw);
        out << YAML::EndMap;
    }
    out << YAML::EndSeq;
}

void emitMenu(YAML::Emitter& out, const MenuSource& menu) {
    out << YAML::Key << "menu" << YAML::Value << YAML::BeginMap;
    out << YAML::Key << "title" << YAML::Value;
    emitText(out, menu.title);
    out << YAML::Key << "copyright" << YAML::Value;
    emitText(out, menu.copyright);
    emitRaw(out, menu.raw);
    out << YAML::Key << "tests" << YAML::Value << YAML::BeginSeq;
    for (const auto& t : menu.tests) {
        out << YAML::BeginMap << YAML::Key << "title" << YAML::Value;
        emitText(out, t.title);
        emitRaw(out, t.raw);
        out << YAML::EndMap;
    }
    out << YAML::EndSeq;
    if (menu.nontest) {
        out << YAML::Key << "nontest" << YAML::Value;
        emitText(out, *menu.nontest);
    }
    out << YAML::EndMap;
}

} // namespace

// Only the script file names go into the YAML, never the script texts; an empty file name falls
// back to kDumpScriptName or kDumpTestScriptName.
QByteArray writeSourceText(const PackageSource& source) {
    YAML::Emitter out;
    out.SetIndent(2);
    out << YAML::BeginMap;
    out << YAML::Key << "format" << YAML::Value << 1;
    emitTest(out, source.test);
    if (source.runtimeScript) {
        const QString name = source.runtimeScriptFile.isEmpty()
                                 ? QString::fromLatin1(kDumpScriptName)
                                 : source.runtimeScriptFile;
        out << YAML::Key << "runtime-script" << YAML::Value << name.toStdString();
    }
    if (source.testScript) {
        const QString name = source.testScriptFile.isEmpty()
                                 ? QString::fromLatin1(kDumpTestScriptName)
                                 : source.testScriptFile;
        out << YAML::Key << "test-script" << YAML::Value << name.toStdString();
    }
    if (source.roster) emitRoster(out, *source.roster);
    if (source.menu) emitMenu(out, *source.menu);
    out << YAML::Key << "questions" << YAML::Value << YAML::BeginSeq;
    for (const auto& q : source.questions)
        emitQuestion(out, q);
    out << YAML::EndSeq;
    out << YAML::EndMap;
    // Adds a line break after the emitter's text so the file ends with one.
    return QByteArray(out.c_str()) + '\n';
}

} // namespace velmora::pack
