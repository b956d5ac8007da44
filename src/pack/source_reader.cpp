/*
 * Reads the YAML package source into a PackageSource. readSourceFolder loads the source file from
 * a folder and passes its bytes to readSourceText, which runs a SourceReader; read sends each
 * top-level key to a reader for the test, questions, roster, menu or scripts, and these walk their
 * keys through the field tables or by hand. Problems go to errors through fail with file, line and
 * question, and reading continues after them, so one pass reports as many as it can. Any recorded
 * problem makes the result empty. Texts are decoded from UTF-8 and given CR LF line breaks unless
 * tagged exact.
 */
#include "pack/source_reader.h"

#include "pack/qinfo_tags.h"
#include "pack/source_fields.h"
#include "pack/yaml_util.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <yaml-cpp/yaml.h>

namespace velmora::pack {

// Puts a CR before each LF that lacks one and leaves existing CR LF pairs alone: "a\nb\r\nc"
// becomes "a\r\nb\r\nc". The reserve counts one added CR per LF, an upper bound.
QString toPackageLines(const QString& text) {
    QString out;
    out.reserve(text.size() + text.count(QLatin1Char('\n')));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n') && (i == 0 || text[i - 1] != QLatin1Char('\r')))
            out += QLatin1Char('\r');
        out += text[i];
    }
    return out;
}

// A text with any CR is taken as already in package form and kept whole, so a file mixing both
// kinds of break keeps its lone LFs.
QString scriptFromFile(const QString& text) {
    return text.contains(QLatin1Char('\r')) ? text : toPackageLines(text);
}

namespace {

// Where the reader is: the question being read, for messages.
struct Place {
    // 1-based position in the "questions" list; 0 for messages outside a question.
    int question = 0;
    QString id;
};

// One instance reads one document; file_ names it in messages and base_ is the folder that script
// files and menu test sources are resolved against.
class SourceReader {
public:
    SourceReader(QString fileName, QString baseFolder)
        : file_(std::move(fileName)), base_(std::move(baseFolder)) {}

    std::optional<PackageSource> read(const QByteArray& yaml);
    // Problems in the order met; read returns a source only when this stays empty.
    Findings errors;

private:
    // Records the problem at the node's YAML line with the question number and id from place; the
    // caller decides whether to go on.
    void fail(const YAML::Node& at, const Place& place, const QString& message) {
        errors.push_back({file_, yamlLine(at), place.question, place.id, message});
    }
    bool text(const YAML::Node& node, const Place& place, const QString& key, QString& out);
    bool scalarWithStyle(const YAML::Node& node, const Place& place, const QString& key,
                         FieldStyle style, QString& out);
    template <typename Record, typename Key>
    bool tableField(std::span<const Key> fields, const QString& key, const YAML::Node& value,
                    const Place& place, Record& record);
    void readRaw(const YAML::Node& node, const Place& place, RawFields& raw);
    void readColour(const YAML::Node& node, const Place& place, const QString& key, Rgb& out);
    void readTest(const YAML::Node& node, TestSource& test);
    void readQuestion(const YAML::Node& node, int number, QuestionSource& q);
    void readTags(const YAML::Node& node, const Place& place, QinfoTags& tags);
    void readChoices(const YAML::Node& node, const Place& place, QuestionSource& q);
    void readCorrect(const YAML::Node& node, const Place& place, QuestionSource& q);
    void readCorrectFlags(const YAML::Node& node, const Place& place, QuestionSource& q);
    void readRoster(const YAML::Node& node, std::vector<StudentSource>& roster);
    void readMenu(const YAML::Node& node, MenuSource& menu);
    void readTestSource(const YAML::Node& node, MenuSource::Test& test);
    void readScript(const YAML::Node& node, const QString& key, std::optional<QString>& script,
                    QString& fileName);
    bool isMapping(const YAML::Node& node, const Place& place, const QString& what);
    bool isSequence(const YAML::Node& node, const Place& place, const QString& what);

    QString file_;
    // Empty when text is read without a folder, which makes script files and menu test sources
    // fail.
    QString base_;
};

bool SourceReader::isMapping(const YAML::Node& node, const Place& place, const QString& what) {
    if (node.IsMap()) return true;
    fail(node, place, what + QStringLiteral(" must be a mapping of keys and values"));
    return false;
}

bool SourceReader::isSequence(const YAML::Node& node, const Place& place, const QString& what) {
    if (node.IsSequence()) return true;
    fail(node, place, what + QStringLiteral(" must be a list"));
    return false;
}

bool SourceReader::text(const YAML::Node& node, const Place& place, const QString& key,
                        QString& out) {
    // A key with nothing after it gives null, which clears the field to empty text instead of
    // failing.
    if (node.IsNull()) {
        out.clear();
        return true;
    }
    if (!node.IsScalar()) {
        fail(node, place, QStringLiteral("\"%1\" must be a text").arg(key));
        return false;
    }
    bool ok = true;
    QString value = fromUtf8Checked(node.Scalar(), &ok);
    if (!ok) {
        fail(node, place, QStringLiteral("\"%1\" is not valid UTF-8").arg(key));
        return false;
    }
    // A value tagged kExactTag keeps its line breaks as written; any other gets CR LF.
    out = node.Tag() == kExactTag ? value : toPackageLines(value);
    return true;
}

bool SourceReader::scalarWithStyle(const YAML::Node& node, const Place& place, const QString& key,
                                   FieldStyle style, QString& out) {
    if (!text(node, place, key, out)) return false;
    // Only a plain untagged scalar carries the "?" tag, so an unquoted true becomes "1" while a
    // quoted value keeps its text; a plain value plainBoolean does not recognise is kept as read.
    if (style == FieldStyle::Switch && node.IsScalar() && node.Tag() == "?") {
        if (auto b = plainBoolean(node.Scalar()))
            out = *b ? QStringLiteral("1") : QStringLiteral("0");
    }
    return true;
}

template <typename Record, typename Key>
bool SourceReader::tableField(std::span<const Key> fields, const QString& key,
                              const YAML::Node& value, const Place& place, Record& record) {
    for (const auto& f : fields) {
        if (key != QLatin1String(f.key)) continue;
        // The result is dropped on purpose: a bad value is already recorded by fail, and returning
        // true tells the caller the key was known so it is not also reported as unknown.
        scalarWithStyle(value, place, key, f.style, record.*(f.member));
        return true;
    }
    return false;
}

// Keys must be byte offsets of 0 or more and values base64; a failing entry is reported and
// skipped while later ones are still read. Keys "10" and "010" both name offset 10, and the later
// one wins.
void SourceReader::readRaw(const YAML::Node& node, const Place& place, RawFields& raw) {
    if (!isMapping(node, place, QStringLiteral("\"raw\""))) return;
    for (const auto& kv : node) {
        bool ok = false;
        const int offset = QString::fromStdString(kv.first.as<std::string>("")).toInt(&ok);
        QString value;
        if (!ok || offset < 0) {
            fail(kv.first, place, QStringLiteral("a raw field is named by its byte offset"));
            continue;
        }
        if (!text(kv.second, place, QStringLiteral("raw"), value)) continue;
        auto bytes = QByteArray::fromBase64Encoding(value.toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes) {
            fail(kv.second, place,
                 QStringLiteral("raw field at offset %1 is not valid base64").arg(offset));
            continue;
        }
        raw[offset] = *bytes;
    }
}

// On a bad value the colour keeps what it held, the TestSource default unless set before.
void SourceReader::readColour(const YAML::Node& node, const Place& place, const QString& key,
                              Rgb& out) {
    QString value;
    if (!text(node, place, key, value)) return;
    if (auto rgb = parseRgb(value)) {
        out = *rgb;
        return;
    }
    fail(node, place,
         QStringLiteral("\"%1\" must be three numbers red,green,blue (0 to 255)").arg(key));
}

void SourceReader::readTest(const YAML::Node& node, TestSource& test) {
    const Place place;
    // The origin is set before the mapping check so even a malformed "test" has a line; keyLines
    // maps each key to the line of its value for later messages.
    test.origin = Origin{file_, yamlLine(node), 0, {}};
    if (!isMapping(node, place, QStringLiteral("\"test\""))) return;
    for (const auto& kv : node) {
        const QString key = QString::fromStdString(kv.first.as<std::string>(""));
        test.origin.keyLines[key] = yamlLine(kv.second);
        if (tableField(testFields(), key, kv.second, place, test)) continue;
        if (key == QLatin1String("background-colour"))
            readColour(kv.second, place, key, test.background);
        else if (key == QLatin1String("text-colour"))
            readColour(kv.second, place, key, test.textColour);
        else if (key == QLatin1String("raw"))
            readRaw(kv.second, place, test.raw);
        else
            fail(kv.first, place, QStringLiteral("unknown key \"%1\" in \"test\"").arg(key));
    }
    // Rules given without the switch mean: use them.
    if (node["rules"] && !node["use-custom-rules"]) test.customRulesSwitch = QStringLiteral("1");
}

void SourceReader::readChoices(const YAML::Node& node, const Place& place, QuestionSource& q) {
    if (!isSequence(node, place, QStringLiteral("\"choices\""))) return;
    // More than eight entries rejects the whole list; fewer fill from A upward and the rest keep
    // their empty default.
    if (node.size() > kChoiceCount) {
        fail(node, place, QStringLiteral("at most 8 choices (A to H)"));
        return;
    }
    for (std::size_t i = 0; i < node.size(); ++i) {
        text(node[i], place, QStringLiteral("choices"), q.choices[i]);
        q.origin.keyLines[QStringLiteral("choice ") + choiceLetter(int(i))] = yamlLine(node[i]);
    }
}

// Takes a text such as "A, c" or a list such as [A, C]; list items are joined, spaces and commas
// skipped and letters upper-cased, so both set the flags of A and C.
void SourceReader::readCorrect(const YAML::Node& node, const Place& place, QuestionSource& q) {
    QString letters;
    if (node.IsSequence()) {
        for (const auto& item : node)
            letters += QString::fromStdString(item.as<std::string>(""));
    } else if (!text(node, place, QStringLiteral("correct"), letters)) {
        return;
    }
    // Cleared first, so only the letters given end as "1".
    q.correctFlags.fill(QStringLiteral("0"));
    for (QChar c : letters) {
        if (c == QLatin1Char(' ') || c == QLatin1Char(',')) continue;
        const int i = c.toUpper().unicode() - u'A';
        // The first letter outside A to H stops reading with one message; flags of letters before
        // it stay set.
        if (i < 0 || i >= kChoiceCount) {
            fail(node, place,
                 QStringLiteral("\"correct\" takes the letters A to H, not \"%1\"").arg(c));
            return;
        }
        q.correctFlags[i] = QStringLiteral("1");
    }
}

// Exactly eight entries, copied as texts in order A to H.
void SourceReader::readCorrectFlags(const YAML::Node& node, const Place& place, QuestionSource& q) {
    if (!isSequence(node, place, QStringLiteral("\"correct-flags\""))) return;
    if (node.size() != kChoiceCount) {
        fail(node, place, QStringLiteral("\"correct-flags\" lists exactly 8 values"));
        return;
    }
    for (std::size_t i = 0; i < node.size(); ++i)
        text(node[i], place, QStringLiteral("correct-flags"), q.correctFlags[i]);
}

// Valid pairs are kept in the order given; a pair whose name or value breaks the tag rules is
// reported and left out.
void SourceReader::readTags(const YAML::Node& node, const Place& place, QinfoTags& tags) {
    if (!isMapping(node, place, QStringLiteral("\"tags\""))) return;
    for (const auto& kv : node) {
        const QString name = QString::fromStdString(kv.first.as<std::string>(""));
        QString value;
        if (!text(kv.second, place, QStringLiteral("tags"), value)) continue;
        if (validTagText(name, true) && validTagText(value, false))
            tags.emplace_back(name, value);
        else
            fail(kv.first, place,
                 QStringLiteral("tag \"%1\": names and values hold no \"<\", \">\" or line break")
                     .arg(name));
    }
}

// Keys outside the question table are handled here by hand, and the rules that involve two keys
// are checked after the loop.
void SourceReader::readQuestion(const YAML::Node& node, int number, QuestionSource& q) {
    Place place{number, {}};
    QinfoTags tags;
    q.origin = Origin{file_, yamlLine(node), 0, {}};
    if (!isMapping(node, place, QStringLiteral("a question"))) return;
    // Taken before the loop so messages about keys placed before "id" still name the question.
    if (node["id"] && node["id"].IsScalar()) place.id = QString::fromStdString(node["id"].Scalar());
    for (const auto& kv : node) {
        const QString key = QString::fromStdString(kv.first.as<std::string>(""));
        q.origin.keyLines[key] = yamlLine(kv.second);
        // Matched before the table, which also lists "kind", so a readable name is stored as its
        // code and not as written.
        if (key == QLatin1String("kind")) {
            QString kind;
            if (!text(kv.second, place, key, kind)) continue;
            if (auto code = kindCode(kind))
                q.kind = *code;
            else
                fail(kv.second, place,
                     QStringLiteral("unknown kind \"%1\" (multiple-choice, true-false, typed or "
                                    "a number)")
                         .arg(kind));
        } else if (tableField(questionFields(), key, kv.second, place, q)) {
        } else if (key == QLatin1String("choices")) {
            readChoices(kv.second, place, q);
        } else if (key == QLatin1String("answer")) {
            // The single expected text is kept as choice A, and its line is recorded under "choice
            // A" so messages point to it as they would to a first choice.
            text(kv.second, place, key, q.choices[0]);
            q.origin.keyLines[QStringLiteral("choice A")] = yamlLine(kv.second);
        } else if (key == QLatin1String("correct")) {
            readCorrect(kv.second, place, q);
        } else if (key == QLatin1String("correct-flags")) {
            readCorrectFlags(kv.second, place, q);
        } else if (key == QLatin1String("raw")) {
            readRaw(kv.second, place, q.raw);
        } else if (key == QLatin1String("tags")) {
            readTags(kv.second, place, tags);
        } else {
            fail(kv.first, place, QStringLiteral("unknown key \"%1\" in a question").arg(key));
        }
    }
    // Tags are gathered over the whole question and the line built from them goes in front of any
    // script, whatever the order of the keys.
    if (!tags.empty()) q.script = qinfoLine(tags) + q.script;
    // Reported after all keys are read; both keys' values were already applied, but the error
    // keeps the source from being returned.
    if (node["answer"] && node["choices"])
        fail(node, place, QStringLiteral("give either \"answer\" or \"choices\", not both"));
    if (node["correct"] && node["correct-flags"])
        fail(node, place, QStringLiteral("give either \"correct\" or \"correct-flags\", not both"));
    // A typed answer is right by its key, a true/false question has two fixed choices.
    if (!node["kind"] && node["answer"]) q.kind = QStringLiteral("3");
}

// An entry that is not a mapping is reported and left out; key lines are stored as "roster " plus
// the key, e.g. "roster name".
void SourceReader::readRoster(const YAML::Node& node, std::vector<StudentSource>& roster) {
    if (!isSequence(node, {}, QStringLiteral("\"roster\""))) return;
    for (const auto& item : node) {
        StudentSource s;
        s.origin = Origin{file_, yamlLine(item), 0, {}};
        if (!isMapping(item, {}, QStringLiteral("a roster entry"))) continue;
        for (const auto& kv : item) {
            const QString key = QString::fromStdString(kv.first.as<std::string>(""));
            s.origin.keyLines[QStringLiteral("roster ") + key] = yamlLine(kv.second);
            if (tableField(studentFields(), key, kv.second, {}, s)) continue;
            if (key == QLatin1String("raw"))
                readRaw(kv.second, {}, s.raw);
            else
                fail(kv.first, {}, QStringLiteral("unknown key \"%1\" in a roster entry").arg(key));
        }
        roster.push_back(std::move(s));
    }
}

void SourceReader::readMenu(const YAML::Node& node, MenuSource& menu) {
    menu.origin = Origin{file_, yamlLine(node), 0, {}};
    if (!isMapping(node, {}, QStringLiteral("\"menu\""))) return;
    for (const auto& kv : node) {
        const QString key = QString::fromStdString(kv.first.as<std::string>(""));
        if (key == QLatin1String("title")) {
            text(kv.second, {}, key, menu.title);
        } else if (key == QLatin1String("copyright")) {
            text(kv.second, {}, key, menu.copyright);
        } else if (key == QLatin1String("raw")) {
            readRaw(kv.second, {}, menu.raw);
        } else if (key == QLatin1String("nontest")) {
            QString value;
            if (text(kv.second, {}, key, value)) menu.nontest = value;
        } else if (key == QLatin1String("tests") && isSequence(kv.second, {}, key)) {
            for (const auto& item : kv.second) {
                MenuSource::Test t;
                if (item.IsMap()) {
                    if (item["title"]) text(item["title"], {}, QStringLiteral("title"), t.title);
                    if (item["raw"]) readRaw(item["raw"], {}, t.raw);
                    if (item["source"]) readTestSource(item["source"], t);
                } else {
                    text(item, {}, QStringLiteral("tests"), t.title);
                }
                menu.tests.push_back(std::move(t));
            }
        } else if (key != QLatin1String("tests")) {
            fail(kv.first, {}, QStringLiteral("unknown key \"%1\" in \"menu\"").arg(key));
        }
    }
}

// A menu test's "source": a source folder beside this one, built into the test's folder.
void SourceReader::readTestSource(const YAML::Node& node, MenuSource::Test& test) {
    QString folder;
    if (!text(node, {}, QStringLiteral("source"), folder)) return;
    // Text read without a base folder, or a blank name, is reported. The trimmed name is resolved
    // against the base folder, so a name such as other becomes that folder's path joined with
    // other.
    if (base_.isEmpty() || folder.trimmed().isEmpty()) {
        fail(node, {},
             QStringLiteral("\"source\" of a menu test names a source folder beside "
                            "package.yaml"));
        return;
    }
    test.source = QDir(base_).absoluteFilePath(folder.trimmed());
}

// "runtime-script" or "test-script": a file of the source folder, UTF-8 with LF line breaks.
void SourceReader::readScript(const YAML::Node& node, const QString& key,
                              std::optional<QString>& script, QString& fileName) {
    QString name;
    // An empty name leaves the script absent. The file name is stored before the checks below, so
    // it is known even when the file cannot be read.
    if (!text(node, {}, key, name) || name.isEmpty()) return;
    fileName = name;
    const QString what = QString(key).replace(QLatin1Char('-'), QLatin1Char(' '));
    if (base_.isEmpty()) {
        fail(node, {}, QStringLiteral("a %1 file needs a source folder").arg(what));
        return;
    }
    QFile f(QDir(base_).filePath(name));
    if (!f.open(QIODevice::ReadOnly)) {
        fail(node, {}, QStringLiteral("%1 file \"%2\" cannot be read").arg(what, name));
        return;
    }
    bool ok = true;
    const QString content = fromUtf8Checked(f.readAll().toStdString(), &ok);
    if (!ok) {
        fail(node, {}, QStringLiteral("%1 file \"%2\" is not valid UTF-8").arg(what, name));
        return;
    }
    // Converted to CR LF only when the file holds no CR at all.
    script = scriptFromFile(content);
}

std::optional<PackageSource> SourceReader::read(const QByteArray& yaml) {
    YAML::Node root;
    try {
        root = YAML::Load(yaml.toStdString());
    } catch (const YAML::Exception& e) {
        // yaml-cpp counts mark lines from 0, hence the +1; a document that does not parse gives
        // this single message.
        errors.push_back({file_, e.mark.line + 1, 0, {}, QString::fromStdString(e.msg)});
        return std::nullopt;
    }
    PackageSource source;
    source.sourceFile = file_;
    // A root that is not a mapping ends reading at once, before any key is looked at.
    if (!isMapping(root, {}, QStringLiteral("the package source"))) return std::nullopt;
    for (const auto& kv : root) {
        const QString key = QString::fromStdString(kv.first.as<std::string>(""));
        // Compared as text, so both 1 and "1" are accepted.
        if (key == QLatin1String("format")) {
            if (kv.second.as<std::string>("") != "1")
                fail(kv.second, {}, QStringLiteral("unknown source format (this tool reads 1)"));
        } else if (key == QLatin1String("test")) {
            readTest(kv.second, source.test);
        } else if (key == QLatin1String("questions")) {
            if (!isSequence(kv.second, {}, key)) continue;
            int n = 0;
            // emplace_back adds the question before it is read, so positions in the list match the
            // numbers in messages even when an item is not a mapping.
            for (const auto& item : kv.second)
                readQuestion(item, ++n, source.questions.emplace_back());
        } else if (key == QLatin1String("roster")) {
            // The roster becomes present as soon as the key appears, even when it holds no valid
            // entry.
            readRoster(kv.second, source.roster.emplace());
        } else if (key == QLatin1String("menu")) {
            readMenu(kv.second, source.menu.emplace());
        } else if (key == QLatin1String("runtime-script")) {
            readScript(kv.second, key, source.runtimeScript, source.runtimeScriptFile);
        } else if (key == QLatin1String("test-script")) {
            readScript(kv.second, key, source.testScript, source.testScriptFile);
        } else {
            fail(kv.first, {}, QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }
    // Checked after the loop because "test" may come anywhere among the keys.
    if (!root["test"]) fail(root, {}, QStringLiteral("the key \"test\" is missing"));
    if (!errors.empty()) return std::nullopt;
    return source;
}

// Lists files under folder, subfolders and hidden files included, as a path relative to folder
// plus the full path; a missing folder gives an empty list. Sorting by relative path compares
// UTF-16 code units, so "Z.png" comes before "a.png" and the order does not depend on the file
// system.
std::vector<MediaFile> listFiles(const QString& folder) {
    std::vector<MediaFile> files;
    if (!QFileInfo(folder).isDir()) return files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.push_back({QDir(folder).relativeFilePath(path), path});
    }
    std::sort(files.begin(), files.end(), [](const MediaFile& a, const MediaFile& b) {
        return a.relativePath < b.relativePath;
    });
    return files;
}

} // namespace

// The source is empty whenever errors is not; an empty baseFolder makes script files and menu test
// sources fail.
SourceReadResult readSourceText(const QByteArray& yaml, const QString& fileName,
                                const QString& baseFolder) {
    SourceReader reader(fileName, baseFolder);
    auto source = reader.read(yaml);
    return {std::move(source), std::move(reader.errors)};
}

SourceReadResult readSourceFolder(const QString& sourceFolder) {
    const QString folder = QFileInfo(sourceFolder).absoluteFilePath();
    const QString path = QDir(folder).filePath(QLatin1String(kSourceFileName));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {std::nullopt,
                {{path, 0, 0, {}, QStringLiteral("cannot be read: ") + f.errorString()}}};
    auto result = readSourceText(f.readAll(), path, folder);
    // The media and root folder paths are set even when those folders do not exist; listFiles then
    // returns empty lists.
    if (!result.source) return result;
    PackageSource& s = *result.source;
    s.mediaFolder = QDir(folder).filePath(QLatin1String(kMediaFolderName));
    s.rootFolder = QDir(folder).filePath(QLatin1String(kRootFolderName));
    s.media = listFiles(s.mediaFolder);
    s.rootFiles = listFiles(s.rootFolder);
    return result;
}

} // namespace velmora::pack
