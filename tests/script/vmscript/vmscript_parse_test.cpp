/*
 * Checks that the command object's vmscript_parse method expands its argument through the
 * installed VMScript executor and the shared expansion state. With slot 1 set to "one",
 * "a[BR]%S1%" gives "a", CR LF, "one". The name matches in any case, and a call without an
 * argument fails.
 */
#include "data/test_data.h"
#include "script/host_objects.h"
#include "vbscript/engine.h"

#include <QDir>
#include "script/script_values.h"
#include "script/vmscript/expansion_state.h"
#include "script/vmscript/vmscript_executor.h"

#include <gtest/gtest.h>

namespace velmora::script::vms {
namespace {

// QSCommand.VMScript_Parse gives the text expanded by the executor the section runners use.
TEST(VMScriptParse, ReturnsTheExpandedText) {
    data::TestData data(QDir::tempPath());
    vbs::Engine engine;
    VMScriptExecutor executor;
    // The line executor and slot 1 are global, so both are set back at the end.
    LineExecutor* previous = setLineExecutor(&executor);
    expansionState().setTextSlot(1, "one");
    vbs::Ref<vbs::Object> command = makeCommandObject(data, engine);
    std::vector<vbs::Value> args{vbs::Value::string(u"a[BR]%S1%")};
    auto result = command->invoke(u"vmscript_parse", vbs::Invoke::Call, args);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(fromEngineText(vbs::toString(result.value()).value()), "a\r\none");
    std::vector<vbs::Value> none;
    EXPECT_FALSE(command->invoke(u"VMScript_Parse", vbs::Invoke::Call, none).ok());
    expansionState().setTextSlot(1, {});
    setLineExecutor(previous);
}

} // namespace
} // namespace velmora::script::vms
