#pragma once
// The instructions window: the test definition's instructions text under the instructions
// caption (default "Instructions").

#include "dialogs/message_area_window.h"

namespace velmora::dialogs {

class frmHelp final : public MessageAreaWindow {
    Q_OBJECT
public:
    explicit frmHelp(const QString& instructions, QWidget* parent = nullptr);
    static void run(const QString& instructions, QWidget* parent = nullptr);
};

} // namespace velmora::dialogs
