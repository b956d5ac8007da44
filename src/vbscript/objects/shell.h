#pragma once
// WScript.Shell: Run (a command line through /bin/sh, optionally waiting for its exit code),
// ExpandEnvironmentStrings, Environment and CurrentDirectory.

#include "vbscript/core/object.h"

#include <string>

namespace vbs {

class ShellObject final : public Object {
public:
    std::u16string typeName() const override { return u"IWshShell3"; }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override;
    bool hasMember(std::u16string_view name) const override;
};

// "%NAME%" replaced by the variable's value; unknown names stay as written.
std::u16string expandEnvironmentStrings(std::u16string_view text);

// Runs a command line with /bin/sh -c; with wait, returns its exit code, otherwise 0 once it
// has started. -1 when it could not be started.
int runCommand(const std::string& commandLine, bool wait);

} // namespace vbs
