// Fuzzes the engine with arbitrary script text: every input must end in a result or an error
// record, within the time-out, without a crash. Objects that reach the file system or start
// programs are replaced by ones that refuse to be created.
#include "vbscript/core/engine.h"
#include "vbscript/core/interp.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

vbs::Result<vbs::Value> refuse(vbs::BuiltinContext&) {
    return vbs::ErrorCode::PermissionDenied;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::u16string text =
        vbs::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    vbs::Engine engine;
    for (const char* progId : {"Scripting.FileSystemObject", "WScript.Shell", "Shell.Application"})
        engine.builtins().addCreatable(progId, refuse);
    engine.setAllowUI(false);
    engine.setTimeoutMs(200);
    engine.interpreter().setStackBudget(256u << 10);
    engine.addCode(text);
    size_t eol = text.find(u'\n');
    vbs::Value result;
    engine.evaluate(std::u16string_view(text).substr(0, eol), result);
    engine.run(u"main", {});
    engine.reset();
    return 0;
}
