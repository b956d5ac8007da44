/*
 * Checks a package source for what a build would refuse or a test client would show wrongly, and
 * returns the findings in the order found. Checker keeps a reference to the source and one
 * findings list. run starts with the text checks and encodes the package only when they found
 * nothing. It then checks the test's sound and script files, each question, duplicate IDs, how
 * many questions the rules select, and the test script's sections. File references are judged
 * against the media folder and may not climb out of it.
 */
#include "pack/check.h"

#include "assembly/selection_count.h"
#include "data/text_reference.h"
#include "data/runtime_script_file.h"
#include "pack/package_builder.h"
#include "pack/record_mapping.h"
#include "pack/source_fields.h"
#include "pack/text_rules.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "render/equation.h"
#include "render/markup_check.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

namespace velmora::pack {
namespace {

// A "\\file:" reference in a text, or empty.
QString fileReference(const QString& text) {
    // Example: "  \\file: intro.txt " gives "intro.txt"; the seven characters skipped are the
    // marker, matched in any case.
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1String("\\\\file:"), Qt::CaseInsensitive)) return {};
    return t.mid(7).trimmed();
}

// True when a file name leaves the test data folder: a drive letter, a leading separator, or a
// ".." that climbs above the folder.
bool pointsOutside(const QString& name) {
    if (isAbsolutePackagePath(name)) return true;
    // Backslashes count as separators; "." leaves the depth as it is, and each other part adds
    // one. Example: "a/../../b" goes 1, 0, -1 and points outside; "a/b/.." ends at 1 and stays
    // inside.
    int depth = 0;
    for (const QString& part : QString(name)
                                   .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                   .split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == u"..") {
            if (--depth < 0) return true;
        } else if (part != u".") {
            ++depth;
        }
    }
    return false;
}

// The question records as the package stores them; nothing when a question cannot be encoded
// (the text checks say why).
std::optional<std::vector<QByteArray>> questionRecords(const std::vector<QuestionSource>& qs) {
    // Findings of the encoding are dropped here, since the text checks report the same causes.
    // Questions are numbered from 1 in source order.
    Findings ignored;
    std::vector<QByteArray> records;
    int n = 0;
    for (const auto& q : qs) {
        auto record = encodeQuestion(q, ++n, ignored);
        if (!record) return std::nullopt;
        records.push_back(std::move(*record));
    }
    return records;
}

// Script lines and calls that name a file: VMScript "inlineimage x", "play x",
// "command.playsound x"; QuillScript InlineImage "x" and PlaySound "x".
struct ScriptPattern {
    const char* what;
    const char* pattern;
};
// Each of the three VMScript patterns matches a whole line and takes the rest of that line,
// trimmed, provided it does not start with a quote or a blank. The two QuillScript calls take a
// quoted name, with or without an opening parenthesis. All patterns match in any case.
const ScriptPattern kScriptPatterns[] = {
    {"inline image", R"re(^\s*inlineimage ([^"\s].*?)\s*$)re"},
    {"sound", R"re(^\s*play ([^"\s].*?)\s*$)re"},
    {"sound", R"re(^\s*command\.playsound ([^"\s].*?)\s*$)re"},
    {"inline image", R"re(\bInlineImage\s*\(?\s*"([^"]+)")re"},
    {"sound", R"re(\bPlaySound\s*\(?\s*"([^"]+)")re"},
};

void scriptReferences(const QString& script, std::vector<FileReference>& out) {
    for (const auto& p : kScriptPatterns) {
        // Each pattern is compiled once per thread, keyed by the address of its pattern text.
        static thread_local std::map<const char*, QRegularExpression> cache;
        auto [it, fresh] = cache.try_emplace(p.pattern);
        if (fresh)
            it->second = QRegularExpression(QLatin1String(p.pattern),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::MultilineOption);
        auto matches = it->second.globalMatch(script);
        while (matches.hasNext()) {
            const QString name = matches.next().captured(1).trimmed();
            // Names holding '$' or '%' are not reported.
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
    // The source's own record number is used when it has one; otherwise the finding uses the
    // question's position n.
    void add(const QuestionSource& q, int n, const QString& message) {
        out_.push_back(
            findingAt(q.origin, q.origin.record > 0 ? q.origin.record : n, q.id, message));
    }
    void addTest(const QString& message) {
        out_.push_back(findingAt(s_.test.origin, 0, {}, message));
    }
    bool exists(const QString& name) const;
    // "" when the referenced file is there, else what is wrong with the reference.
    QString referenceProblem(const FileReference& ref) const;
    assembly::TextResolver textResolver() const;
    void checkQuestion(const QuestionSource& q, int n);
    void checkMarkup(const QuestionSource& q, int n);
    void checkTestFiles();
    void checkSelection();
    void checkDuplicateIds();
    void checkTestScript();

    const PackageSource& s_;
    Findings out_;
};

bool Checker::exists(const QString& name) const {
    // Without a media folder, every referenced file counts as missing.
    if (s_.mediaFolder.isEmpty()) return false;
    return QFileInfo(resolvePackagePath(withTrailingSlash(s_.mediaFolder), name)).isFile();
}

QString Checker::referenceProblem(const FileReference& ref) const {
    // Checked before existence, so "..\x.wav" is reported as outside even if such a file exists.
    if (pointsOutside(ref.name))
        return QStringLiteral("%1 \"%2\" points outside the package").arg(ref.what, ref.name);
    if (!exists(ref.name)) return QStringLiteral("%1 \"%2\" is missing").arg(ref.what, ref.name);
    return {};
}

// The client's reading of "\\file:" texts, kept inside the package.
assembly::TextResolver Checker::textResolver() const {
    // A "\\file:" text that points outside, or that has no media folder to read from, yields
    // QuestionTextFileNotFound instead of being read; every other text goes to
    // data::resolveTextReference.
    return [this](const QString& text) {
        const QString name = fileReference(text);
        if (!name.isEmpty() && (s_.mediaFolder.isEmpty() || pointsOutside(name)))
            return QString::fromLatin1(data::QuestionTextFileNotFound);
        return data::resolveTextReference(text, withTrailingSlash(s_.mediaFolder));
    };
}

void Checker::checkQuestion(const QuestionSource& q, int n) {
    for (const auto& ref : questionReferences(q))
        if (const QString problem = referenceProblem(ref); !problem.isEmpty()) add(q, n, problem);
    // Kinds "1" and "2" are choice questions; kind "3" is a typed answer whose key is choice 0.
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
    // The weight must be exactly one digit character: "10", "" and " 5" all fail.
    const bool digit = q.weight.size() == 1 && q.weight[0].isDigit();
    if (!digit) add(q, n, QStringLiteral("weight \"%1\" is outside 0 to 9").arg(q.weight));
    checkMarkup(q, n);
}

// Equation markup in the question text and choices; the explanation's own HTML (marked
// "[link]") as the feedback and explanation windows lay it out.
void Checker::checkMarkup(const QuestionSource& q, int n) {
    const auto equation = [&](const QString& where, const QString& text) {
        // Only the text after the first equation marker is checked.
        const qsizetype at = text.indexOf(render::kEquationMarker, 0, Qt::CaseInsensitive);
        if (at < 0) return;
        for (const QString& problem : render::equationProblems(text.mid(at + render::kEquationMarker.size())))
            add(q, n, QStringLiteral("equation in the %1: %2").arg(where, problem));
    };
    equation(QStringLiteral("question text"), q.text);
    for (int i = 0; i < kChoiceCount; ++i)
        equation(QStringLiteral("choice %1").arg(choiceLetter(i)), q.choices[i]);
    // The explanation's HTML is checked only when it holds "[link]", in any case.
    if (!q.explanation.contains(QLatin1String("[link]"), Qt::CaseInsensitive)) return;
    for (const QString& problem : render::htmlLayoutProblems(q.explanation))
        add(q, n, QStringLiteral("HTML of the explanation: %1").arg(problem));
}

void Checker::checkTestFiles() {
    if (s_.test.correctSound == u"1" && !exists(QStringLiteral("Correct.wav")))
        addTest(QStringLiteral("correct sound is on but \"Correct.wav\" is missing"));
    if (s_.test.wrongSound == u"1" && !exists(QStringLiteral("Wrong.wav")))
        addTest(QStringLiteral("wrong sound is on but \"Wrong.wav\" is missing"));
    if (s_.runtimeScript) {
        const QString file = s_.runtimeScriptFile.isEmpty() ? s_.sourceFile : s_.runtimeScriptFile;
        // Include names that hold a backslash are not checked here.
        for (const QString& name : scriptIncludes(*s_.runtimeScript))
            if (!name.contains(QLatin1Char('\\')) && !exists(name))
                out_.push_back(
                    {file, 0, 0, {}, QStringLiteral("include \"%1\" is missing").arg(name)});
        std::vector<FileReference> refs;
        scriptReferences(*s_.runtimeScript, refs);
        for (const auto& ref : refs)
            if (const QString problem = referenceProblem(ref); !problem.isEmpty())
                out_.push_back({file, 0, 0, {}, problem});
    }
}

void Checker::checkSelection() {
    const QString type = s_.test.compileType.trimmed().toUpper();
    // Application builds skip the selection check.
    if (type == u"APPLICATION") return;
    if (type == u"NETWORK") {
        // A networked test is checked for a roster with students and for at least 2 questions; its
        // rules are not evaluated.
        if (!s_.roster)
            addTest(QStringLiteral("a networked test has no roster (student.dat): no student can "
                                   "log in"));
        else if (s_.roster->empty())
            addTest(QStringLiteral("the roster of a networked test has no students: no student "
                                   "can log in"));
        if (s_.questions.size() < 2)
            addTest(QStringLiteral("a networked test has %1 question(s); a test needs at least 2")
                        .arg(s_.questions.size()));
        return;
    }
    const auto records = questionRecords(s_.questions);
    // Questions that cannot be encoded are left to the text checks, which already say why.
    if (!records) return;
    const bool custom = s_.test.customRulesSwitch == u"1";
    // Custom rules apply when the switch is "1". Otherwise the preset's rules are used for the
    // wanted and available question counts, and nothing comes back when the preset is unknown.
    const auto rules = custom ? std::optional(s_.test.customRules)
                              : assembly::presetRulesFor(s_.test.preset, s_.test.questionCount,
                                                         int(records->size()));
    if (!rules) {
        addTest(QStringLiteral("the preset \"%1\" is not a known preset").arg(s_.test.preset));
        return;
    }
    const auto count =
        assembly::countSelection(*rules, {records->begin(), records->end()}, textResolver());
    const QString what = custom ? QStringLiteral("the custom rules select")
                                : QStringLiteral("the preset \"%1\" selects").arg(s_.test.preset);
    // Example: a preset "Quick" that selects one question gives "the preset "Quick" selects 1
    // question; a test needs at least 2".
    if (count.error)
        addTest(what + QStringLiteral(" nothing: rule line %1 \"%2\": %3")
                           .arg(count.error->lineNumber)
                           .arg(count.error->line, count.error->reason));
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
        // IDs are compared trimmed, so " A" repeats "A", and blank IDs repeat each other. Each
        // later use is reported against the position of the first question with that ID.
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
        // Tabs are removed, blanks trimmed and case dropped, so "\tOnStart " opens "onstart".
        const QString line = QString(lines[i]).remove(QLatin1Char('\t')).trimmed().toLower();
        // Only one section is open at a time; a section name met while one is open neither opens a
        // section nor is reported.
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
    // Reported at the line where the unclosed section opened.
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
    // encodePackage runs only on a source whose texts passed, and adds what a build would refuse
    // in the raw fields.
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
    // An exhibit ending in "NONE" (case counts) is no file; any other non-blank exhibit is
    // reported as a reference, trimmed.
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
    // Window sections such as "login_load" or "onbutton3click" are matched by pattern; the line is
    // expected in lower case.
    static const QRegularExpression windowSection(
        QStringLiteral("^([a-z]+_(load|resize|eventtimer)|onbutton[0-9]+click)$"));
    return sections.contains(line) || windowSection.match(line).hasMatch();
}

QStringList scriptIncludes(const QString& script) {
    QStringList names;
    // Lines are split on CR LF, and data::includeFileName decides which line names an include.
    for (const QString& line : script.split(QStringLiteral("\r\n")))
        if (const auto name = data::includeFileName(line)) names << *name;
    return names;
}

Findings checkPackageSource(const PackageSource& source) {
    return Checker(source).run();
}

} // namespace velmora::pack
