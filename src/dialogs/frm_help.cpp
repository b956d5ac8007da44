/*
 * Shows the instructions text in a message-area window under the script's instructions caption,
 * after storing the text in the shared script state and before firing Load.
 */
#include "dialogs/frm_help.h"

#include "script/events.h"

namespace velmora::dialogs {

frmHelp::frmHelp(const QString& instructions, QWidget* parent)
    : MessageAreaWindow(QStringLiteral("help"), QStringLiteral("Help"), 6855, 4215, parent) {
    setWindowTitle(QStringLiteral("Help"));
    script::events().applyAppearance(QStringLiteral("instructions"), this);
    // The caption from the script state replaces "Help" whatever its value, even an empty one.
    setWindowTitle(script::scriptState().instructionsCaption);
    script::scriptState().instructionsText = instructions;
    setMessage(instructions, false);
    fireLoad();
}

void frmHelp::run(const QString& instructions, QWidget* parent) {
    frmHelp window(instructions, parent);
    window.exec();
}

} // namespace velmora::dialogs
