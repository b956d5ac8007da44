#include "pack/check.h"

#include "data/runtime_script_file.h"
#include "pack/package_builder.h"
#include "pack/selection.h"
#include "pack/source_fields.h"
#include "pack/text_rules.h"
#include "platform/codepage.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

namespace velmora::pack {
namespace {

// A "\\file:" reference in a text, or empty.
QString fileReference(const QString& text) {
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1String("\\\\file:"), Qt::CaseInsensitive)) return {};
    return t.mid(7).trimmed();
}

// Script lines and calls that name a file: VMScript "inlineimage x", "play x",
// "command.playsound x"; QuillScript InlineImage "x" and PlaySound "x".
struct ScriptPattern {
    const char* what;
    const char* pattern;
};
const ScriptPattern kScriptPatterns[] = {
    {"inline image", R"re(^\s*inlineimage ([^"\s].*?)\s*$)re"},
    {"sound", R"re(^\s*play ([^"\s].*?)\s*$)re"},
    {"sound", R"re(^\s*command\.playsound ([^"\s].*?)\s*$)re"},
    {"inline image", R"re(\bInlineImage\s*\(?\s*"([^"]+)")re"},
    {"sound", R"re(\bPlaySound\s*\(?\s*"([^"]+)")re"},
};

void scriptReferences(const QString& script, std::vector<FileReference>& out) {
    for (const auto& p : kScriptPatterns) {
        static thread_local std::map<const char*, QRegularExpression> cache;
        auto [it, fresh] = cache.try_emplace(p.pattern);
        if (fresh)
            it->second = QRegularExpression(QLatin1String(p.pattern),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::MultilineOption);
        auto matches = it->second.globalMatch(script);
        while (matches.hasNext()) {
            const QString name = matches.next().captured(1).trimmed();
            if (!name.contains(QLatin1Char('$')) && !name.contains(QLatin1Char('%')))
                out.push_back({QLatin1String(p.what), name});
        }
    }
}

class Checker {
public:
    explicit Checker(const PackageSource& source) : s_(source) {}
    Findings run();

private:
    void add(const QuestionSource& q, int n, const QString& message) {
        out_.push_back(
            findingAt(q.origin, q.origin.record > 0 ? q.origin.record : n, q.id, message));
    }
    void addTest(const QString& message) {
        out_.push_back(findingAt(s_.test.origin, 0, {}, message));
    }
    bool exists(const QString& name) const;
    std::optional<QString> fileText(const QString& name) const;
    void checkQuestion(const QuestionSource& q, int n);
    void checkTestFiles();
    void checkSelection();
    void checkDuplicateIds();
    void checkTestScript();

    const PackageSource& s_;
    Findings out_;
};

bool Checker::exists(const QString& name) const {
    if (hasDriveLetter(name)) return true; // outside the package: cannot be checked here
    if (s_.mediaFolder.isEmpty()) return false;
    return QFileInfo(resolvePackagePath(withTrailingSlash(s_.mediaFolder), name)).isFile();
}

std::optional<QString> Checker::fileText(const QString& name) const {
    if (s_.mediaFolder.isEmpty()) return std::nullopt;
    QFile f(resolvePackagePath(withTrailingSlash(s_.mediaFolder), name));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return fromAnsi(f.readAll());
}

void Checker::checkQuestion(const QuestionSource& q, int n) {
    for (const auto& ref : questionReferences(q))
        if (!exists(ref.name))
            add(q, n, QStringLiteral("%1 \"%2\" is missing").arg(ref.what, ref.name));
    const bool choiceKind = q.kind == u"1" || q.kind == u"2";
    if (choiceKind && std::none_of(q.correctFlags.begin(), q.correctFlags.end(),
                                   [](const QString& f) { return f == u"1"; }))
        add(q, n, QStringLiteral("no choice is marked correct"));
    for (int i = 0; choiceKind && i < kChoiceCount; ++i)
        if (q.correctFlags[i] == u"1" && q.choices[i].trimmed().isEmpty())
            add(q, n,
                QStringLiteral("choice %1 is marked correct but has no text").arg(choiceLetter(i)));
    if (q.kind == u"3" && q.choices[0].trimmed().isEmpty())
        add(q, n, QStringLiteral("typed-answer question without an answer key"));
    if (q.kind != u"1" && q.kind != u"2" && q.kind != u"3")
        add(q, n, QStringLiteral("unknown answer kind \"%1\"").arg(q.kind));
    if (q.exhibit.trimmed().isEmpty())
        add(q, n,
            QStringLiteral("the exhibit name is empty: the client shows a Show Exhibit button "
                           "without a picture (\"NONE\" means no exhibit)"));
    const bool digit = q.weight.size() == 1 && q.weight[0].isDigit();
    if (!digit) add(q, n, QStringLiteral("weight \"%1\" is outside 0 to 9").arg(q.weight));
}

void Checker::checkTestFiles() {
    if (s_.test.correctSound == u"1" && !exists(QStringLiteral("Correct.wav")))
        addTest(QStringLiteral("correct sound is on but \"Correct.wav\" is missing"));
    if (s_.test.wrongSound == u"1" && !exists(QStringLiteral("Wrong.wav")))
        addTest(QStringLiteral("wrong sound is on but \"Wrong.wav\" is missing"));
    if (s_.runtimeScript) {
        const QString file = s_.runtimeScriptFile.isEmpty() ? s_.sourceFile : s_.runtimeScriptFile;
        for (const QString& name : scriptIncludes(*s_.runtimeScript))
            if (!name.contains(QLatin1Char('\\')) && !exists(name))
                out_.push_back(
                    {file, 0, 0, {}, QStringLiteral("include \"%1\" is missing").arg(name)});
        std::vector<FileReference> refs;
        scriptReferences(*s_.runtimeScript, refs);
        for (const auto& ref : refs)
            if (!exists(ref.name))
                out_.push_back({file,
                                0,
                                0,
                                {},
                                QStringLiteral("%1 \"%2\" is missing").arg(ref.what, ref.name)});
    }
}

void Checker::checkSelection() {
    const QString type = s_.test.compileType.trimmed().toUpper();
    if (type == u"APPLICATION") return;
    if (type == u"NETWORK") {
        if (s_.questions.size() < 2)
            addTest(QStringLiteral("a networked test has %1 question(s); a test needs at least 2")
                        .arg(s_.questions.size()));
        return;
    }
    const bool custom = s_.test.customRulesSwitch == u"1";
    const auto rules = effectiveRules(s_.test);
    if (!rules) {
        addTest(QStringLiteral("the preset \"%1\" is not a known preset").arg(s_.test.preset));
        return;
    }
    const auto count = countSelection(*rules, s_.questions,
                                      [this](const QString& name) { return fileText(name); });
    const QString what = custom ? QStringLiteral("the custom rules select")
                                : QStringLiteral("the preset \"%1\" selects").arg(s_.test.preset);
    if (!count.error.isEmpty())
        addTest(what + QStringLiteral(" nothing: ") + count.error);
    else if (count.selected < 2)
        addTest(QStringLiteral("%1 %2 question%3; a test needs at least 2")
                    .arg(what)
                    .arg(count.selected)
                    .arg(count.selected == 1 ? QString() : QStringLiteral("s")));
}

void Checker::checkDuplicateIds() {
    std::map<QString, int> first;
    int n = 0;
    for (const auto& q : s_.questions) {
        ++n;
        auto [it, fresh] = first.try_emplace(q.id.trimmed(), n);
        if (!fresh)
            add(q, n,
                QStringLiteral("the ID \"%1\" is also used by question %2")
                    .arg(q.id)
                    .arg(it->second));
    }
}

// Every section of the test script opens with its name on a line and closes with "end " and
// the name; a section left open runs to the end of the script, a stray end line closes nothing.
void Checker::checkTestScript() {
    if (!s_.testScript) return;
    const QString file = s_.testScriptFile.isEmpty() ? s_.sourceFile : s_.testScriptFile;
    QString open;
    int openedAt = 0;
    const QStringList lines = s_.testScript->split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = QString(lines[i]).remove(QLatin1Char('\t')).trimmed().toLower();
        if (open.isEmpty() && isTestScriptSection(line)) {
            open = line;
            openedAt = i + 1;
        } else if (!open.isEmpty() && line == QString(QStringLiteral("end ") + open)) {
            open.clear();
        } else if (line.startsWith(QLatin1String("end ")) && isTestScriptSection(line.mid(4))) {
            out_.push_back(
                {file, i + 1, 0, {}, QStringLiteral("\"%1\" closes no open section").arg(line)});
        }
    }
    if (!open.isEmpty())
        out_.push_back(
            {file,
             openedAt,
             0,
             {},
             QStringLiteral("section \"%1\" is never closed with \"end %1\"").arg(open)});
}

Findings Checker::run() {
    out_ = checkTexts(s_);
    if (out_.empty()) encodePackage(s_, out_); // what else build would refuse (raw fields)
    checkTestFiles();
    int n = 0;
    for (const auto& q : s_.questions)
        checkQuestion(q, ++n);
    checkDuplicateIds();
    checkSelection();
    checkTestScript();
    return std::move(out_);
}

} // namespace

std::vector<FileReference> questionReferences(const QuestionSource& q) {
    std::vector<FileReference> refs;
    if (!q.exhibit.trimmed().isEmpty() && !q.exhibit.endsWith(QLatin1String("NONE")))
        refs.push_back({QStringLiteral("exhibit"), q.exhibit.trimmed()});
    auto textRef = [&](const QString& what, const QString& text) {
        const QString name = fileReference(text);
        if (!name.isEmpty()) refs.push_back({what + QStringLiteral(" file"), name});
    };
    textRef(QStringLiteral("question text"), q.text);
    textRef(QStringLiteral("explanation"), q.explanation);
    for (int i = 0; i < kChoiceCount; ++i)
        textRef(QStringLiteral("choice ") + choiceLetter(i), q.choices[i]);
    scriptReferences(q.script, refs);
    return refs;
}

bool isTestScriptSection(const QString& line) {
    static const QStringList sections = {
        "initialize",        "onstart",          "onend",
        "onshowquestion",    "onselectquestion", "onshowhelp",
        "onshowexplanation", "onshowexhibit",    "onprintquestion",
        "ontextsizechange",  "onsubmitform",     "onshowhtmldocument",
        "onshowreport",      "onscore"};
    static const QRegularExpression windowSection(
        QStringLiteral("^([a-z]+_(load|resize|eventtimer)|onbutton[0-9]+click)$"));
    return sections.contains(line) || windowSection.match(line).hasMatch();
}

QStringList scriptIncludes(const QString& script) {
    QStringList names;
    for (const QString& line : script.split(QStringLiteral("\r\n")))
        if (const auto name = data::includeFileName(line)) names << *name;
    return names;
}

Findings checkPackageSource(const PackageSource& source) {
    return Checker(source).run();
}

} // namespace velmora::pack
