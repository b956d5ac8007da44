// FileBrowser (clsFileBrowser): drives, the subfolders of the current folder and its files, as
// three linked lists read afresh at every call. A drive letter names the folder that the
// platform's drive rule gives it (VELMORA_DRIVE_X, otherwise "/"); the drives listed are "c:"
// and every letter whose variable is set. Failures give the empty text, 0 or false.

#include "platform/paths.h"
#include "script/host_objects.h"
#include "script/member_table.h"

#include <QDir>
#include <QProcessEnvironment>

namespace velmora::script {

namespace {

using R = vbs::Result<vbs::Value>;

QStringList drives() {
    QStringList letters{QStringLiteral("c:")};
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (char letter = 'a'; letter <= 'z'; ++letter)
        if (letter != 'c' && environment.contains(QStringLiteral("VELMORA_DRIVE_") +
                                                  QChar(letter).toUpper()))
            letters << QString(QChar(letter)) + QLatin1Char(':');
    return letters;
}

class FileBrowserObject final : public TableObject<FileBrowserObject> {
public:
    std::u16string typeName() const override { return u"clsFileBrowser"; }
    static std::span<const Member<FileBrowserObject>> members();

    QStringList folders() const {
        QStringList list;
        for (const QString& name :
             QDir(directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            list << withTrailingSlash(directory) + name;
        return list;
    }
    QStringList files() const { return QDir(directory).entryList(QDir::Files, QDir::Name); }

    QString drive = QStringLiteral("c:");
    QString directory = driveRoot(QLatin1Char('c'));
};

using B = FileBrowserObject;

R setDrive(B& b, const Call& call) {
    VELMORA_ARG(letter, call.text(0));
    const QString wanted = letter.left(1).toLower() + QLatin1Char(':');
    if (letter.isEmpty() || !drives().contains(wanted)) return vbs::Value::boolean(false);
    b.drive = wanted;
    b.directory = driveRoot(wanted[0]);
    return vbs::Value::boolean(true);
}

R setDirectory(B& b, const Call& call) {
    VELMORA_ARG(path, call.text(0));
    const QString folder = findCaseInsensitive(nativePath(path));
    if (path.isEmpty() || !QDir(folder).exists()) return vbs::Value::boolean(false);
    if (hasDriveLetter(path)) b.drive = path.left(2).toLower();
    b.directory = QDir(folder).absolutePath();
    return vbs::Value::boolean(true);
}

// The entry at an index of a list; empty outside it.
R entry(const QStringList& list, const Call& call) {
    VELMORA_ARG(index, call.integer(0));
    return textValue(index >= 0 && index < list.size() ? list[index] : QString());
}

const Member<B> kBrowserMembers[] = {
    {u"SetDrive", setDrive},
    {u"SetDirectory", setDirectory},
    {u"GetCurrentDrive", [](B& b, const Call& c) { return readOnly(c, textValue(b.drive)); }},
    {u"GetCurrentDirectory",
     [](B& b, const Call& c) { return readOnly(c, textValue(b.directory)); }},
    {u"DriveCount",
     [](B&, const Call& c) { return readOnly(c, vbs::Value::long_(int(drives().size()))); }},
    {u"DirectoryCount",
     [](B& b, const Call& c) { return readOnly(c, vbs::Value::long_(int(b.folders().size()))); }},
    {u"FileCount",
     [](B& b, const Call& c) { return readOnly(c, vbs::Value::long_(int(b.files().size()))); }},
    {u"Drive", [](B&, const Call& c) { return entry(drives(), c); }},
    {u"Directory", [](B& b, const Call& c) { return entry(b.folders(), c); }},
    {u"File", [](B& b, const Call& c) { return entry(b.files(), c); }},
};

std::span<const Member<B>> FileBrowserObject::members() {
    return kBrowserMembers;
}

} // namespace

vbs::Ref<vbs::Object> makeFileBrowserObject() {
    return vbs::makeObject<FileBrowserObject>();
}

} // namespace velmora::script
