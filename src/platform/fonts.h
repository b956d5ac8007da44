#pragma once
// The windows name Windows fonts ("Tahoma", "Arial", "Courier New", "Times New Roman",
// "Symbol", "Marlett"). Arial, Times New Roman and Courier New resolve through fontconfig to
// the metric-compatible Liberation fonts; Tahoma, Symbol and Marlett come from the Wine font
// folder, which fontconfig does not scan, and are added to the application here.

#include <QString>
#include <QStringList>

namespace velmora {

// Adds the fonts of the Wine font folder (or VELMORA_FONT_DIR when set) to the application.
// Returns the families added. Call once after the application object exists.
QStringList registerWindowsFonts();

// Text in the Symbol font's byte codes turned into the Unicode characters it draws.
QString symbolFontToUnicode(const QString& text);

} // namespace velmora
