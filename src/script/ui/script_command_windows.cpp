#include "script/ui/script_command_windows.h"

#include "script/ui/control_fade.h"
#include "script/ui/script_buttons.h"

#include <QWidget>

namespace velmora::script {

ScriptCommandWindows::ScriptCommandWindows(ScriptHost& host) : host_(host) {
    previous_ = setCommandWindows(this);
}

ScriptCommandWindows::~ScriptCommandWindows() {
    setCommandWindows(previous_);
    delete trace_;
}

// Only a window that is open has a button array to add to.
int ScriptCommandWindows::createButtonOn(const QString& windowWord, const NewButton& button) {
    auto* window = qobject_cast<QWidget*>(host_.registeredWindow(windowWord));
    if (!window) return -1;
    return addScriptButton(*window, windowWord, {button.caption, button.visible, button.twips});
}

void ScriptCommandWindows::trace(const QString& text) {
    if (!trace_) trace_ = new frmTrace(host_);
    trace_->trace(text);
}

// The canvas window's control; nothing happens while the canvas is not open or has no such control.
void ScriptCommandWindows::fade(const QString& control, int speed, bool in) {
    auto* canvas = qobject_cast<QWidget*>(host_.registeredWindow(QStringLiteral("frmcanvas")));
    if (QWidget* target = canvas ? namedControl(*canvas, control) : nullptr)
        fadeControl(*target, speed, in);
}

void ScriptCommandWindows::watch(const QString& expression) {
    auto* window = new frmWatch(host_);
    if (!expression.isEmpty()) {
        window->setExpression(expression);
        window->toggleWatch();
    }
    window->show();
}

} // namespace velmora::script
