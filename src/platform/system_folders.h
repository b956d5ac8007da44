#pragma once
// Folder and user values that a Windows client takes from the system, with their Linux
// meanings (the README lists them):
//   windir                the environment variable "windir" when set, else /usr/share/velmora
//   system folder         windir + "/SYSTEM32" when the environment variable "OS" is non-empty,
//                         else windir + "/SYSTEM"
//   drive of a path       the root of the drive letter (see paths.h) that holds the path, else "/"
//   temporary folder      $TMPDIR, else /tmp
//   network user name     the login name of the user running the client

#include <QString>

namespace velmora {

QString windowsFolder();       // ends in "/"
QString windowsSystemFolder(); // ends in "/"
QString driveOfPath(const QString& path);
QString systemTempFolder(); // ends in "/"
QString networkUserName();

} // namespace velmora
