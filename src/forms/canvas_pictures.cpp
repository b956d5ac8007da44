/*
 * Loads a control's picture by trying each known extension in the test data folder, and builds the
 * message that lists the files that did not load.
 */
#include "forms/canvas_pictures.h"

#include "platform/paths.h"

#include <QFileInfo>
#include <QImageReader>

namespace velmora::forms {

NamedPicture loadNamedPicture(const QString& folder, const QString& name) {
    NamedPicture result;
    if (name.isEmpty()) return result;
    for (const char* extension : kPictureExtensions) {
        const QString path = resolvePackagePath(folder, name + QLatin1String(extension));
        if (!QFileInfo(path).isFile()) continue;
        QImageReader reader(path);
        // The format comes from the file's content, so a picture saved under the wrong extension
        // still loads.
        reader.setDecideFormatFromContent(true);
        const QImage picture = reader.read();
        if (picture.isNull()) {
            result.failed << path;
            continue;
        }
        // There is no break here: a later extension that also loads replaces this picture.
        result.picture = picture;
        result.file = path;
    }
    return result;
}

QString pictureFailureText(const QStringList& files) {
    QString text = QStringLiteral("These pictures of the application window cannot be loaded "
                                  "(not a picture, or damaged) and are left out:");
    for (const QString& file : files)
        text += QStringLiteral("\r\n") + file;
    return text;
}

} // namespace velmora::forms
