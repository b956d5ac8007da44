/*
 * Reads and writes whole files as text in the package code page for the script stores.
 */
#include "script/stores/text_file.h"

#include "platform/codepage.h"
#include "platform/durable_file.h"

#include <QFile>
#include <QFileInfo>

namespace velmora::script::stores {

std::optional<QString> readExistingTextFile(const QString& path) {
    const QFileInfo info(path);
    // A dangling symlink does not exist but is a link, so it passes here and then fails isFile,
    // counting as unreadable instead of missing.
    if (!info.exists() && !info.isSymLink()) return QString();
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return fromAnsi(bytes);
}

QString ReadTextFile(const QString& path) {
    return readExistingTextFile(path).value_or(QString());
}

bool WriteTextFile(const QString& path, const QString& text) {
    if (path.isEmpty()) return false;
    QByteArray bytes = toAnsi(text);
    bytes.append("\r\n");
    return replaceFileDurably(path, bytes);
}

} // namespace velmora::script::stores
