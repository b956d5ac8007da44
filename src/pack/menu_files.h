#pragma once
// The package menu files between the readable source and their bytes; the record layouts are
// the data layer's (data/menu_files.h), which the client's package menu reads too.

#include "data/menu_files.h"
#include "pack/diagnostics.h"
#include "pack/source_model.h"

#include <QByteArray>

namespace velmora::pack {

inline constexpr const char* kMenuConfigFileName = data::MenuConfigFileName;
inline constexpr const char* kMenuTestsFileName = data::MenuTestsFileName;
inline constexpr const char* kMenuNonTestFileName = data::MenuNonTestFileName;

struct MenuFiles {
    QByteArray config; // "lpcfg.dat"
    QByteArray tests;  // "xlptest.dat"
};

std::optional<MenuFiles> encodeMenu(const MenuSource& menu, Findings& errors);

// Reads the two record files (either may be empty when missing).
MenuSource decodeMenu(QByteArrayView config, QByteArrayView tests);

} // namespace velmora::pack
