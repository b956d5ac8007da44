#pragma once
// The command object's windows that this layer owns: the debug windows (one trace window, a new
// watch window for every Watch) and the script buttons of the registered windows. The other
// window commands stay with the default until their windows' layers provide them.

#include "script/command_windows.h"
#include "script/ui/debug_windows.h"

#include <QPointer>

namespace velmora::script {

class ScriptCommandWindows : public CommandWindows {
public:
    explicit ScriptCommandWindows(ScriptHost& host);
    ~ScriptCommandWindows() override;

    int createButtonOn(const QString& windowWord, const NewButton& button) override;
    void trace(const QString& text) override;
    void watch(const QString& expression) override;
    void fade(const QString& control, int speed, bool in) override;

    frmTrace* traceWindow() const { return trace_; }

protected:
    ScriptHost& host() const { return host_; }

private:
    ScriptHost& host_;
    QPointer<frmTrace> trace_;
    CommandWindows* previous_ = nullptr;
};

} // namespace velmora::script
