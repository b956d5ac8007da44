/*
 * Looks up an exported function in a plugin library, trying the installed folder beside the
 * application and then the build tree. The first folder whose library loads and exports the entry
 * wins.
 */
#include "platform/plugins.h"

#include <QCoreApplication>
#include <QLibrary>

namespace velmora {

QFunctionPointer pluginEntry(const QString& fileName, const char* entry) {
    const QString folders[] = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/" VELMORA_PLUGINS_INSTALLED),
        QStringLiteral(VELMORA_PLUGINS_BUILT),
    };
    for (const QString& folder : folders) {
        QLibrary plugin(folder + QLatin1Char('/') + fileName);
        if (!plugin.load()) continue; // stays loaded: the library is not unloaded on destruction
        // A library that loads but lacks the entry stays loaded, and the next folder is tried.
        if (const QFunctionPointer found = plugin.resolve(entry)) return found;
    }
    return nullptr;
}

} // namespace velmora
