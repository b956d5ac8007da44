#pragma once
// The command line of velmora-pack: build, dump, check and their help texts.

#include <QStringList>
#include <QTextStream>

namespace velmora::pack {

// Exit status: 0 success (check: no finding), 1 check findings, 2 unusable input or usage.
enum ExitStatus { ExitOk = 0, ExitFindings = 1, ExitUnusable = 2 };

// args without the program name.
int runPackTool(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace velmora::pack
