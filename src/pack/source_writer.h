#pragma once
// Writes the readable source form of a package ("package.yaml"): only values that differ from
// the defaults, texts with their line breaks as LF, unread fields as base64 under "raw".

#include "pack/source_model.h"

#include <QByteArray>

namespace velmora::pack {

inline constexpr const char* kDumpScriptName = "script.vbs";
inline constexpr const char* kDumpTestScriptName = "test-script.vms";

// The "package.yaml" text of a source. The runtime script, when present, is referred to as
// runtimeScriptFile (or "script.vbs").
QByteArray writeSourceText(const PackageSource& source);

// Package text to source text: CR LF becomes LF.
QString toSourceLines(const QString& text);

} // namespace velmora::pack
