// The client (as `velmora`), ending once its main question window has painted the first question.

#include "first_paint.h"
#include "startup/client_main.h"

#include <QCoreApplication>

namespace {

void watchForTheFirstQuestion() {
    velmora::bench::endAtFirstPaint(*QCoreApplication::instance(), "velmora::delivery::frmMain");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForTheFirstQuestion)

int main(int argc, char** argv) {
    return velmora::clientMain(argc, argv, velmora::Configuration::TestClient);
}
