#pragma once
// The command object's windows in the running client: the script layer's debug windows and
// buttons, and the windows of the layers above it (the explanation window for documents, the
// exhibit window for pictures, the printer, the main window's end routine).

#include "data/test_data.h"
#include "script/statements/statement_host.h"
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

    bool mainWindowLoaded() const { return mainWindow() != nullptr; }

private:
    QWidget* mainWindow() const;
    QAbstractButton* mainButton(const QString& name, int index = -1) const;
    void clickCorrectOption();

    data::TestData& data_;
};

// The VMScript statements reach the same windows: the statement host of the client.
class ClientStatementHost final : public script::statements::StatementHost {
public:
    explicit ClientStatementHost(ClientCommandWindows& windows);
    ~ClientStatementHost() override;

    bool printText(const QString& text) override { return windows_.printDocument(text); }
    void endTest() override { windows_.endSoft(); }
    void endApplication() override { windows_.endHard(); }
    void clickMainButton(const QString& target) override { windows_.click(target); }
    bool choose(const QString& choice) override;
    void showDocument(const QString& text) override { windows_.showDocument(text); }
    bool showPicture(const QString& path, std::optional<script::statements::PictureSize> width,
                     std::optional<script::statements::PictureSize> height) override;
    void trace(const QString& text) override { windows_.trace(text); }

private:
    ClientCommandWindows& windows_;
    script::statements::StatementHost* previous_ = nullptr;
};

} // namespace velmora
