#include "platform/ui/browser_plugin.h"

#include "platform/plugins.h"

namespace velmora {

QWidget* createHtmlCanvas(const QString& testDataFolder, QWidget* parent) {
    const auto create = reinterpret_cast<CreateHtmlCanvas>(
        pluginEntry(QString::fromLatin1(kBrowserPluginFile), kCreateHtmlCanvasEntry));
    return create ? create(testDataFolder, parent) : nullptr;
}

} // namespace velmora
