#pragma once
// Parts of the client that bring large libraries (QtMultimedia for the sound cues, QtPrintSupport
// for printing) live in plugins of their own, loaded the first time they are needed, so that a
// run that never plays a cue or prints never maps those libraries. A plugin is looked for in the
// installed layout (velmora/ of the library folder beside the programs' folder) and then in the
// build tree.

#include <QFunctionPointer>
#include <QString>

namespace velmora {

// The entry point of a plugin file (its file name, for example "libvelmora-audio.so"), loading
// the plugin when it is not loaded yet; nullptr when the plugin or the entry is not found.
QFunctionPointer pluginEntry(const QString& fileName, const char* entry);

} // namespace velmora
