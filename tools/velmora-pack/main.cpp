// velmora-pack: builds, dumps and checks Velmora packages (see docs/package-format.md).
#include "pack/cli.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = velmora::pack::runPackTool(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
