// The WScript object of the console script host: Echo, Arguments, Quit, StdOut, StdErr,
// StdIn, ScriptName, Sleep, CreateObject.
#pragma once

#include "vbscript/core/builtins.h"
#include "vbscript/core/engine.h"
#include "vbscript/core/host.h"
#include "vbscript/core/object.h"

#include <string>
#include <vector>

namespace vbsrun {

vbs::Ref<vbs::Object> makeWScript(const std::string& scriptPath,
                                  const std::vector<std::string>& args, vbs::Engine* engine);

// MsgBox and InputBox on the terminal.
class TerminalUI final : public vbs::HostUI {
public:
    int msgBox(const std::u16string& prompt, int buttons, const std::u16string& title) override;
    std::optional<std::u16string> inputBox(const std::u16string& prompt,
                                           const std::u16string& title,
                                           const std::u16string& defaultText) override;
};

} // namespace vbsrun
