#pragma once
// What the statements need from the windows above the script layer: the main question window,
// printing, the exhibit, explanation and document windows, ending the test. The client installs
// its own; the default one does nothing, so a statement that needs a window nobody installed
// has no effect (and says so where the statement reports failures).

#include "mail/mail_message.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

namespace velmora::script::statements {

// A picture size of "command.showimage": pixels, or a percentage of the natural size.
struct PictureSize {
    double value = 0;
    bool percent = false;
};

class StatementHost {
public:
    virtual ~StatementHost() = default;

    // Prints text on the default printer (font size 12, margins of 400 twips); false when no
    // printer could be reached.
    virtual bool printText(const QString& text);
    // The normal end of the test (scoring, reports).
    virtual void endTest() {}
    // Closes every window and ends the program at once.
    virtual void endApplication() {}
    // A button of the main question window: "print", "help", "hint", "show", "end", "review",
    // "mark", "qbutton", "optiona" to "optioni" (lower case).
    virtual void clickMainButton(const QString& target) { Q_UNUSED(target) }
    // The choice statements while the main question window is loaded ("a" to "h", "all",
    // "none" or a typed answer); false when the main window is not loaded.
    virtual bool choose(const QString& choice);
    // The main window goes on from question number.
    virtual void jumpToQuestion(int number) { Q_UNUSED(number) }
    // The number of the question with that ID in the working question file.
    virtual std::optional<int> questionNumberOfId(const QString& id) const;
    // Places the main window (twips).
    virtual void moveMainWindow(int left, int top, int width, int height);
    // The full-size exhibit window shows a picture (stretched when sizes are given), modally.
    // False when the picture cannot be loaded.
    virtual bool showPicture(const QString& path, std::optional<PictureSize> width,
                             std::optional<PictureSize> height);
    // The explanation window shows text as the message text with the caption "Document".
    virtual void showDocument(const QString& text) { Q_UNUSED(text) }
    // The HTML document window navigates to location and is shown modally.
    virtual void showHtml(const QString& location) { Q_UNUSED(location) }
    // The main window's embedded browser navigates to location.
    virtual void showInlineHtml(const QString& location) { Q_UNUSED(location) }
    // The outer HTML of the body of the page at address, loaded by a hidden browser (waiting
    // while the windows keep working); false with the reason in text when it cannot be loaded.
    virtual bool loadPageBody(const QString& address, QString& text);
    // The splash window shows a picture for seconds.
    virtual bool showSplash(const QString& path, int seconds);
    // The trace window shows text (followed by CR LF) at the end of its output.
    virtual void trace(const QString& text);
    // Sends a message through the e-mail status window; true when the server took it.
    virtual bool sendMail(const mail::MailMessage& message);
    // The main window's question area takes colour (0xBBGGRR) as its text colour.
    virtual void setQuestionTextColour(std::uint32_t colour) { Q_UNUSED(colour) }
    // Opens a document with its associated program (the result is not checked).
    virtual void openDocument(const QString& path);
    // Repaints the active window.
    virtual void refresh() {}
};

// Pauses on the pause timer for milliseconds (1 to 65535) while the windows keep working;
// false (no wait) outside that range.
bool waitOnPauseTimer(int milliseconds);

// The host the executor uses; nullptr restores the default. Returns the previous one.
StatementHost* setStatementHost(StatementHost* host);
StatementHost& statementHost();

} // namespace velmora::script::statements
