/*
 * Sets the default colours and keeps the single process-wide settings object, created on the first
 * call to interfaceSettings().
 */
#include "script/interface_settings.h"

#include "platform/twips.h"

namespace velmora::script {

InterfaceSettings::InterfaceSettings()
    : TextColor(rgbValue(0, 0, 0)), BackColor(rgbValue(240, 240, 240)),
      Titlebar_TextColor(rgbValue(250, 250, 0)), Titlebar_BackColor(rgbValue(0, 0, 100)) {}

InterfaceSettings& interfaceSettings() {
    static InterfaceSettings settings;
    return settings;
}

} // namespace velmora::script
