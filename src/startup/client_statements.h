#pragma once
// What the VMScript statements do to the client's windows: the main question window, printing,
// the exhibit and explanation windows, ending the test or the program.

#include "script/statements/statement_host.h"

namespace velmora::script {
class ScriptHost;
}

namespace velmora::delivery {
class frmMain;
}

namespace velmora {

class ClientStatements final : public script::statements::StatementHost {
public:
    explicit ClientStatements(script::ScriptHost& scripts) : scripts_(scripts) {}

    bool printText(const QString& text) override;
    void endTest() override;
    void endApplication() override;
    void clickMainButton(const QString& target) override;
    bool choose(const QString& choice) override;
    void jumpToQuestion(int number) override;
    std::optional<int> questionNumberOfId(const QString& id) const override;
    void moveMainWindow(int left, int top, int width, int height) override;
    bool showPicture(const QString& path, std::optional<script::statements::PictureSize> width,
                     std::optional<script::statements::PictureSize> height) override;
    void showDocument(const QString& text) override;
    void showHtml(const QString& location) override;
    void showInlineHtml(const QString& location) override;
    bool loadPageBody(const QString& address, QString& text) override;
    bool showSplash(const QString& path, int seconds) override;
    void setQuestionTextColour(std::uint32_t colour) override;
    void refresh() override;
    void trace(const QString& text) override;
    bool sendMail(const mail::MailMessage& message) override;

    // The main question window, or nullptr while it is not loaded.
    delivery::frmMain* mainWindow() const;

private:
    script::ScriptHost& scripts_;
};

} // namespace velmora
