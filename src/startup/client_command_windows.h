#pragma once
// The command object's windows in the running client: the script layer's debug windows and
// buttons, and, through the client's statement host, the main question window, the
// explanation and exhibit windows, the printer and the end of the test. Choose and Click keep
// the command object's own rules (the exact spellings of all and none, the typed answer as
// given, Next and Back at once, the correct option).

#include "client_statements.h"
#include "data/test_data.h"
#include "script/ui/script_command_windows.h"

class QAbstractButton;

namespace velmora {

class ClientCommandWindows final : public script::ScriptCommandWindows {
public:
    ClientCommandWindows(script::ScriptHost& host, data::TestData& data,
                         ClientStatements& statements)
        : ScriptCommandWindows(host), data_(data), statements_(statements) {}

    void choose(const QString& answer) override;
    void click(const QString& target) override;
    void jumpToQuestion(int number) override { statements_.jumpToQuestion(number); }
    void showDocument(const QString& text) override { statements_.showDocument(text); }
    bool showImage(const QString& path, int width, int height) override;
    void showHtml(const QString& source, const QString& caption, bool printButton) override;
    void showInlineHtml(const QString& url) override { statements_.showInlineHtml(url); }
    void setFormElement(const QString& name, const QString& value) override;
    bool printDocument(const QString& text) override { return statements_.printText(text); }
    void printText(const QString& text, bool lineBreak) override;
    void showScrollBar(int height) override;
    void endSoft() override { statements_.endTest(); }

private:
    QWidget* mainWindow() const;
    QAbstractButton* mainButton(const QString& name, int index = -1) const;
    void clickCorrectOption();

    data::TestData& data_;
    ClientStatements& statements_;
};

} // namespace velmora
