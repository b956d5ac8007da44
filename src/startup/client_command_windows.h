#pragma once
// The command object's windows in the running client: the script layer's debug windows and
// buttons, and the windows of the layers above it (the explanation window for documents, the
// exhibit window for pictures, the printer, the main window's end routine).

#include "data/test_data.h"
#include "script/ui/script_command_windows.h"

class QAbstractButton;

namespace velmora {

class ClientCommandWindows final : public script::ScriptCommandWindows {
public:
    ClientCommandWindows(script::ScriptHost& host, data::TestData& data)
        : ScriptCommandWindows(host), data_(data) {}

    // Choose and Click on the main question window's controls; nothing while it is not loaded.
    void choose(const QString& answer) override;
    void click(const QString& target) override;
    void showDocument(const QString& text) override;
    bool showImage(const QString& path, int width, int height) override;
    bool printDocument(const QString& text) override;
    void endSoft() override;

private:
    QWidget* mainWindow() const;
    QAbstractButton* mainButton(const QString& name, int index = -1) const;
    void clickCorrectOption();

    data::TestData& data_;
};

} // namespace velmora
