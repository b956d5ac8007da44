#pragma once
// The command object's windows in the running client: the script layer's debug windows and
// buttons, and the windows of the layers above it (the explanation window for documents, the
// exhibit window for pictures, the printer, the main window's end routine).

#include "script/ui/script_command_windows.h"

namespace velmora {

class ClientCommandWindows final : public script::ScriptCommandWindows {
public:
    using ScriptCommandWindows::ScriptCommandWindows;

    void showDocument(const QString& text) override;
    bool showImage(const QString& path, int width, int height) override;
    bool printDocument(const QString& text) override;
    void endSoft() override;
};

} // namespace velmora
