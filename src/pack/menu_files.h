#pragma once
// The package menu files: "lpcfg.dat" (one 230-byte record: copyright line and package title),
// "xlptest.dat" (650-byte records, record n names test folder n) and "nontest.dat" (a text of
// "<nontest>" + title + "</nontest>" entries). Plain single-byte text, not scrambled.

#include "pack/diagnostics.h"
#include "pack/source_model.h"

#include <QByteArray>

namespace velmora::pack {

inline constexpr const char* kMenuConfigFileName = "lpcfg.dat";
inline constexpr const char* kMenuTestsFileName = "xlptest.dat";
inline constexpr const char* kMenuNonTestFileName = "nontest.dat";

struct MenuFiles {
    QByteArray config; // "lpcfg.dat"
    QByteArray tests;  // "xlptest.dat"
};

std::optional<MenuFiles> encodeMenu(const MenuSource& menu, Findings& errors);

// Reads the two record files (either may be empty when missing).
MenuSource decodeMenu(QByteArrayView config, QByteArrayView tests);

} // namespace velmora::pack
