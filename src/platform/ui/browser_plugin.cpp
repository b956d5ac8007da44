/*
 * Forwards each browser call to the matching export of the browser plugin, resolving it through
 * pluginEntry on every call. When the plugin or the entry is missing, each function falls back to
 * a result the caller can test: null, false, or a PageBody carrying a reason.
 */
#include "platform/ui/browser_plugin.h"

#include "platform/plugins.h"

namespace velmora {

namespace {
template <typename Entry>
Entry browserEntry(const char* name) {
    // Casts the untyped entry to the function type the caller names.
    return reinterpret_cast<Entry>(pluginEntry(QString::fromLatin1(kBrowserPluginFile), name));
}
} // namespace

QWidget* createHtmlCanvas(const QString& testDataFolder, QWidget* parent) {
    const auto create = browserEntry<CreateHtmlCanvas>(kCreateHtmlCanvasEntry);
    return create ? create(testDataFolder, parent) : nullptr;
}

bool showHtmlDocument(DocumentWindowEvents& events, const QString& source, const QString& title,
                      bool showPrint, QWidget* parent) {
    const auto show = browserEntry<ShowHtmlDocument>(kShowHtmlDocumentEntry);
    if (show) show(events, source, title, showPrint, parent);
    // The result reports only whether the entry was found, not how the document window ended.
    return show != nullptr;
}

bool setFormElement(const QString& name, const QString& value) {
    const auto set = browserEntry<SetFormElement>(kSetFormElementEntry);
    // False both when the entry is missing and when the plugin reports no open document window.
    return set && set(name, value);
}

PageBody loadPageBody(const QString& address, int timeoutMs) {
    const auto load = browserEntry<LoadPageBody>(kLoadPageBodyEntry);
    if (!load)
        return {false, QStringLiteral("The browser (%1) could not be loaded.")
                           .arg(QString::fromLatin1(kBrowserPluginFile))};
    PageBody page;
    page.loaded = load(address, timeoutMs, &page.text);
    return page;
}

} // namespace velmora
