// The text object Str (clsString) and the file objects File (clsFile) and FileTemplate
// (clsFileTemplate). Paths are taken as given; true/false results are false on any failure.

#include "data/scramble.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "script/host_objects.h"
#include "script/inline_template.h"
#include "script/member_table.h"
#include "script/program_start.h"
#include "script/wildcard_match.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::script {

namespace {

using R = vbs::Result<vbs::Value>;

// ---------------------------------------------------------------- Str

class StringObject final : public TableObject<StringObject> {
public:
    std::u16string typeName() const override { return u"clsString"; }
    static std::span<const Member<StringObject>> members();
};

using S = StringObject;

// Tag and text are inserted as given: ToXML("5", "score") gives "<score>5</score>".
R toXml(S&, const Call& call) {
    VELMORA_ARG(text, call.text(0));
    VELMORA_ARG(tag, call.text(1));
    return textValue(QLatin1Char('<') + tag + QLatin1Char('>') + text + QLatin1String("</") + tag +
                     QLatin1Char('>'));
}

R toHtml(S&, const Call& call) {
    VELMORA_ARG(text, call.text(0));
    // Only CR LF pairs become <br>, so "a\r\nb" gives "a<br>b", while a lone LF or CR is kept.
    return textValue(text.replace(QLatin1String("\r\n"), QLatin1String("<br>")));
}

R encrypt(S&, const Call& call) {
    VELMORA_ARG(text, call.text(0));
    VELMORA_ARG(key, call.text(1));
    const std::optional<QString> stored = data::scrambleKeyedText(text, key);
    // A failed scramble becomes an InvalidProcedureCall error. Decrypt below has no failure case
    // and returns whatever unscrambleKeyedText gives.
    if (!stored) return vbs::makeError(vbs::ErrorCode::InvalidProcedureCall);
    return textValue(*stored);
}

R decrypt(S&, const Call& call) {
    VELMORA_ARG(text, call.text(0));
    VELMORA_ARG(key, call.text(1));
    return textValue(data::unscrambleKeyedText(text, key));
}

R wildcardCompare(S&, const Call& call) {
    VELMORA_ARG(text, call.text(0));
    VELMORA_ARG(pattern, call.text(1));
    // The text comes first and the pattern second.
    return vbs::Value::boolean(matchesWildcard(text, pattern));
}

const Member<S> kStringMembers[] = {
    {u"ToXML", toXml},           {u"ToHTML", toHtml},
    {u"Encrypt", encrypt},       {u"Decrypt", decrypt},
    {u"WildcardCompare", wildcardCompare},
};

std::span<const Member<S>> StringObject::members() {
    return kStringMembers;
}

// ---------------------------------------------------------------- File

QString local(const QString& path) {
    // Every path that must already exist goes through nativePath and then findCaseInsensitive.
    return findCaseInsensitive(nativePath(path));
}

// Backslash and slash both count, so paths written either way split alike.
bool isSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

qsizetype firstSeparator(const QString& path) {
    for (qsizetype i = 0; i < path.size(); ++i)
        if (isSeparator(path[i])) return i;
    return -1;
}

qsizetype lastSeparator(const QString& path) {
    // The later of the two kinds of separator, or -1 when neither occurs: for c:\a/b.txt it is 4.
    return qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

class FileObject final : public TableObject<FileObject> {
public:
    std::u16string typeName() const override { return u"clsFile"; }
    static std::span<const Member<FileObject>> members();
};

using F = FileObject;

// A member over one path giving true/false.
template <bool (*test)(const QString& path)> R pathTest(F&, const Call& call) {
    VELMORA_ARG(path, call.text(0));
    return vbs::Value::boolean(test(local(path)));
}

// A member over two paths giving true/false.
template <bool (*action)(const QString& from, const QString& to)> R pathPair(F&, const Call& call) {
    VELMORA_ARG(from, call.text(0));
    VELMORA_ARG(to, call.text(1));
    // Only the source is resolved through local. The destination may not exist yet and only gets
    // nativePath.
    return vbs::Value::boolean(action(local(from), nativePath(to)));
}

// A member giving a part of the path text.
template <QString (*part)(const QString& path)> R pathPart(F&, const Call& call) {
    VELMORA_ARG(path, call.text(0));
    // The parts come from the path text as the script gave it, not from the resolved local path.
    return textValue(part(path));
}

bool canRead(const QString& path) {
    QFile file(path);
    // True only for a regular file that can also be opened for reading, so FileExists treats a
    // folder or an unreadable file as absent.
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

bool createFile(const QString& path) {
    QFile file(path);
    // Append mode creates a missing file and keeps an existing file's contents, so an existing
    // writable file also gives true.
    return file.open(QIODevice::Append);
}

bool copyOver(const QString& from, const QString& to) {
    if (!QFileInfo(from).isFile()) return false;
    // An existing destination is removed first because QFile::copy will not overwrite a file. If
    // the removal fails, the copy is not tried.
    if (QFileInfo::exists(to) && !QFile::remove(to)) return false;
    return QFile::copy(from, to);
}

// A whole-day serial of the engine (days since 30 December 1899) for a file time.
R fileDateTime(F&, const Call& call) {
    VELMORA_ARG(path, call.text(0));
    const QFileInfo info(local(path));
    // A missing file gives the text False, not a boolean, and a time that makeDate rejects does
    // the same.
    if (!info.exists()) return textValue(QStringLiteral("False"));
    const QDateTime when = info.lastModified();
    vbs::DateParts parts{when.date().year(), when.date().month(), when.date().day(),
                         when.time().hour(), when.time().minute(), when.time().second()};
    double serial = 0;
    if (!vbs::makeDate(parts, serial)) return textValue(QStringLiteral("False"));
    // The result is the serial formatted by formatDate and returned as a string.
    return vbs::Value::string(vbs::formatDate(serial));
}

QString driveOf(const QString& path) {
    // Everything up to and including the first separator: c:\a\b.txt gives c:\, and a path without
    // a separator gives the empty text.
    const qsizetype at = firstSeparator(path);
    return at < 0 ? QString() : path.left(at + 1);
}
QString folderOf(const QString& path) {
    // c:\a\b.txt gives c:\a\. Without a separator lastSeparator is -1, so the result is empty.
    return path.left(lastSeparator(path) + 1);
}
QString nameOf(const QString& path) {
    // c:\a\b.txt gives b.txt. Without a separator the whole path is the name.
    return path.mid(lastSeparator(path) + 1);
}
QString extensionOf(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // The dot is kept, so b.txt gives .txt; no dot gives the empty text.
    return dot < 0 ? QString() : path.mid(dot);
}

// The file without its first and its last 100 characters (each only when there is more than
// that), written over the file, which ends where the text ends.
bool unscrambleFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadWrite)) return false;
    QByteArray bytes = file.readAll();
    // For 250 bytes the first step leaves 150 and the second leaves 50. For 150 bytes the first
    // step leaves 50 and the second does nothing, since 50 is not over 100.
    if (bytes.size() > 100) bytes.remove(0, 100);
    if (bytes.size() > 100) bytes.chop(100);
    // The shorter text is written from the start, and resize cuts off what remains of the old
    // content.
    return file.seek(0) && file.write(bytes) == bytes.size() && file.resize(bytes.size());
}

// The single-path members resolve their path through local; CopyFile and RenameFile resolve only
// the source, and the path-part members use the text as given.
const Member<F> kFileMembers[] = {
    {u"FileExists", pathTest<canRead>},
    {u"CreateFile", pathTest<createFile>},
    {u"DeleteFile", pathTest<[](const QString& p) { return QFile::remove(p); }>},
    {u"CopyFile", pathPair<copyOver>},
    {u"RenameFile", pathPair<[](const QString& a, const QString& b) { return QFile::rename(a, b); }>},
    {u"CreateDirectory", pathTest<[](const QString& p) { return QDir().mkdir(p); }>},
    {u"DeleteDirectory", pathTest<[](const QString& p) { return QDir().rmdir(p); }>},
    {u"GetFileDateTime", fileDateTime},
    {u"GetFileDrive", pathPart<driveOf>},
    {u"GetFilePath", pathPart<folderOf>},
    {u"getFileName", pathPart<nameOf>},
    {u"GetFileExtention", pathPart<extensionOf>},
    {u"UnScramble", pathTest<unscrambleFile>},
};

std::span<const Member<F>> FileObject::members() {
    return kFileMembers;
}

// ---------------------------------------------------------------- FileTemplate

class FileTemplateObject final : public TableObject<FileTemplateObject> {
public:
    // Only a reference to the engine is kept, for template expansion, so the engine must outlive
    // this object.
    explicit FileTemplateObject(vbs::Engine& engine) : engine_(engine) {}
    std::u16string typeName() const override { return u"clsFileTemplate"; }
    static std::span<const Member<FileTemplateObject>> members();

    std::optional<QString> load(const QString& path, bool parse) {
        std::optional<QString> text = readWholeFile(path);
        // Expansion runs only when asked for and only on text that was read; a failed read stays
        // nullopt.
        if (text && parse) text = ExpandTemplate(engine_, *text);
        return text;
    }

private:
    vbs::Engine& engine_;
};

using T = FileTemplateObject;

R loadFile(T& self, const Call& call) {
    VELMORA_ARG(path, call.text(0));
    // The parse flag is the optional second argument and is false when omitted. A failed load
    // returns the text ERROR.
    return textValue(self.load(path, call.flagOr(1, false)).value_or(QStringLiteral("ERROR")));
}

R copyFile(T& self, const Call& call) {
    VELMORA_ARG(from, call.text(0));
    VELMORA_ARG(to, call.text(1));
    // The source path is used as given, and false comes back when either the read or the write
    // fails.
    const std::optional<QString> text = self.load(from, call.flagOr(2, false));
    return vbs::Value::boolean(text && writeWholeFile(to, *text));
}

R appendFile(T&, const Call& call) {
    VELMORA_ARG(path, call.text(0));
    VELMORA_ARG(text, call.text(1));
    QFile file(local(path));
    // Each call adds one line ending in CR LF, converted by toAnsi before writing; Append mode
    // creates a missing file.
    const QByteArray bytes = toAnsi(QString(text + QLatin1String("\r\n")));
    return vbs::Value::boolean(file.open(QIODevice::Append) && file.write(bytes) == bytes.size());
}

// Same shape as pathTest for this object: the path goes through local and the action's result is
// returned as a boolean.
template <bool (*action)(const QString& path)> R pathAction(T&, const Call& call) {
    VELMORA_ARG(path, call.text(0));
    return vbs::Value::boolean(action(local(path)));
}

const Member<T> kTemplateMembers[] = {
    {u"LoadFile", loadFile},
    {u"CopyFile", copyFile},
    {u"AppendFile", appendFile},
    {u"MakeFile", pathAction<createFile>},
    {u"ClearFile", pathAction<[](const QString& p) {
         QFile file(p);
         // Truncate empties an existing file, and WriteOnly creates a missing one.
         return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
     }>},
    {u"DeleteFile", pathAction<[](const QString& p) { return QFile::remove(p); }>},
    {u"MakeDir", pathAction<[](const QString& p) { return QDir().mkdir(p); }>},
};

std::span<const Member<T>> FileTemplateObject::members() {
    return kTemplateMembers;
}

} // namespace

// Str and File have no fields, so each factory call makes an independent object. FileTemplate
// needs the engine.
vbs::Ref<vbs::Object> makeStringObject() {
    return vbs::makeObject<StringObject>();
}

vbs::Ref<vbs::Object> makeFileObject() {
    return vbs::makeObject<FileObject>();
}

vbs::Ref<vbs::Object> makeFileTemplateObject(vbs::Engine& engine) {
    return vbs::makeObject<FileTemplateObject>(engine);
}

} // namespace velmora::script
