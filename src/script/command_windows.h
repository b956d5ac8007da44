#pragma once
// What the command object (QSCommand) asks of the windows. The layers that own the windows
// install their implementation; the default one does what can be done without them: nothing for
// the main-window commands (as while the main window is not loaded), -1 for a new button, false
// for printing, and a plain exit for the two ends.

#include <QRect>
#include <QString>
#include <QStringList>

namespace velmora::script {

struct NewButton {
    QString caption;
    bool visible = true;
    QRect twips; // left, top, width, height
};

class CommandWindows {
public:
    virtual ~CommandWindows() = default;

    // The explanation window, caption "Document", modal.
    virtual void showDocument(const QString& text);
    // The HTML document window: caption (kept when empty), Print button, source; modal.
    virtual void showHtml(const QString& source, const QString& caption, bool printButton);
    // The main window's embedded browser navigates to url.
    virtual void showInlineHtml(const QString& url);
    // The full-size exhibit window with the picture stretched to width x height pixels (0: the
    // natural size, a negative value: that percentage of it); false when it cannot be loaded.
    virtual bool showImage(const QString& path, int width, int height);
    // ShowScrollBar, Choose, Click, SetFormElement, JumpToQuestionNumber.
    virtual void showScrollBar(int height);
    virtual void choose(const QString& answer);
    virtual void click(const QString& target);
    virtual void setFormElement(const QString& name, const QString& value);
    virtual void jumpToQuestion(int number);
    // A button of the window's script button array; its index, or -1 for an unknown window.
    virtual int createButtonOn(const QString& windowWord, const NewButton& button);
    // Printing on the default printer: a whole document (font size 12, margins of 400 twips),
    // or text at the print position with or without a line break after it.
    virtual bool printDocument(const QString& text);
    virtual void printText(const QString& text, bool lineBreak);
    // The debug windows.
    virtual void trace(const QString& text);
    virtual void watch(const QString& expression);
    // A control of the canvas window fades in or out.
    virtual void fade(const QString& control, int speed, bool in);
    // The normal end of the test; closing the program at once.
    virtual void endSoft();
    virtual void endHard();
};

// The implementation in use; nullptr restores the default. Returns the previous one.
CommandWindows* setCommandWindows(CommandWindows* windows);
CommandWindows& commandWindows();

} // namespace velmora::script
