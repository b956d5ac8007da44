#pragma once
// The embedded browser (QtWebEngine, with Chromium behind it) lives in a plugin of its own,
// libvelmora-browser.so, loaded the first time a document or a browser control is shown, so a
// test that never shows a web page never maps the browser. The plugin exports the entries
// below; the client reaches them through these functions only.

#include <QString>

class QWidget;

namespace velmora {

inline constexpr char kBrowserPluginFile[] = "libvelmora-browser.so";
inline constexpr char kCreateHtmlCanvasEntry[] = "velmoraCreateHtmlCanvas";

// A browser control for script-built windows (its Url property applies the package path rule
// against testDataFolder and navigates; Navigate and the other browser members pass to the
// browser). Owned by parent.
using CreateHtmlCanvas = QWidget* (*)(const QString& testDataFolder, QWidget* parent);

// The browser control, or nullptr when the browser plugin cannot be loaded (the caller shows
// its own message or leaves the control empty).
QWidget* createHtmlCanvas(const QString& testDataFolder, QWidget* parent);

} // namespace velmora
