#pragma once
// The script object "Menudeck" (clsPackdeck): the package menu's members by name over
// network::clsPackdeck, with the two members that need windows: CreateWindow and ShowPopupMenu.

#include "network/packdeck.h"
#include "vbscript/object.h"

#include <QObject>
#include <functional>

namespace velmora::network {

// Makes a new window, loaded hidden and known to the scripts by name: type 1 a script-built
// form, any other type a canvas window; false when it cannot be made. Start-up gives the
// windows of its configuration.
using PackdeckWindowMaker = std::function<bool(const QString& name, int type)>;

// Shows the popup menu of the entries (number, text) at x, y (twips) over the active window and
// returns the chosen entry's number, 0 when none was chosen.
int showPopupMenu(const std::vector<std::pair<int, QString>>& entries, double x, double y);

vbs::Ref<vbs::Object> makeMenudeckObject(std::shared_ptr<clsPackdeck> deck,
                                         PackdeckWindowMaker makeWindow);

} // namespace velmora::network
