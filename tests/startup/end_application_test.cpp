// "endapp" in a script-driven application: the canvas closes first, so the script's OnEnd runs
// before the program ends.
#include "forms/frm_canvas.h"
#include "script_fixture.h"
#include "startup/client_statements.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::script::testing;

// The runtime script is loaded before the canvas exists; endApplication closes the shown canvas,
// and that close is what runs OnEnd, so log reads "end;" and the canvas is hidden afterwards.
TEST(EndApplication, ClosesTheCanvasWhichRunsOnEnd) {
    ScriptPackage package;
    package.writeRuntimeScript("Dim log\r\nSub OnEnd()\r\n  log = log & \"end;\"\r\nEnd Sub\r\n");
    ScriptHostOn host(package);
    host.host.LoadRuntimeScript();
    forms::frmCanvas canvas(package.folder());
    canvas.show();
    ClientStatements(host.host).endApplication();
    EXPECT_EQ(host.value("log"), "end;");
    EXPECT_FALSE(canvas.isVisible());
}

// The canvas is built but never shown, so endApplication has nothing to close, OnEnd never runs
// and log stays empty.
TEST(EndApplication, AHiddenCanvasRunsNothing) {
    ScriptPackage package;
    package.writeRuntimeScript("Dim log\r\nSub OnEnd()\r\n  log = log & \"end;\"\r\nEnd Sub\r\n");
    ScriptHostOn host(package);
    host.host.LoadRuntimeScript();
    forms::frmCanvas canvas(package.folder());
    ClientStatements(host.host).endApplication();
    EXPECT_EQ(host.value("log"), "");
}

} // namespace
