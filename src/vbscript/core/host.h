// How the engine reaches the user: MsgBox and InputBox call back into the host, which shows
// its own windows (the client) or uses the terminal (the runner).
#pragma once

#include <optional>
#include <string>

namespace vbs {

class HostUI {
public:
    virtual ~HostUI() = default;
    // Shows a message; buttons is MsgBox's second argument (vbOKOnly, vbYesNo + vbQuestion,
    // ...). Returns the button pressed (vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7, ...).
    virtual int msgBox(const std::u16string& prompt, int buttons, const std::u16string& title) = 0;
    // Asks for a line of text; std::nullopt when the user cancels (InputBox then returns "").
    virtual std::optional<std::u16string> inputBox(const std::u16string& prompt,
                                                   const std::u16string& title,
                                                   const std::u16string& defaultText) = 0;
};

} // namespace vbs
