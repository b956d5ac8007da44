#pragma once
// The family of small modal windows behind the client's messages and the scripts' input: the
// message box, the yes/no prompt, the one-line input, the list choice, the ordered list and the
// document input. They share the font ("Tahoma" 8.25), the read-only message text lblMessage
// (the face colour of buttons; key presses are dropped and the focus it gets goes on to a
// button), loading (appearance settings, centring, registration under the script name, "load"
// and the "msg.wav" cue), the caption they take on activation and the offered resize.

#include <QDialog>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace velmora::dialogs {

enum class FamilyMember { MessageBox, Prompt, Input, List, Order, Document };

// On activation a window takes the default message caption (gMsgBoxDefaultCaption) either when
// its own caption is empty or whenever the default is set.
enum class CaptionRule { WhenEmpty, WhenDefaultSet };

struct FamilyDesign {
    FamilyMember member;
    const char* scriptName; // event names ("input_cmdok_click") and appearance settings
    const char* caption;    // design caption
    int width, height;      // outer size, twips
    bool sizable;
    CaptionRule captionRule;
};

const FamilyDesign& familyDesign(FamilyMember member);

// OK, Yes, No and Reset, in twips.
inline constexpr int kButtonWidth = 1215;
inline constexpr int kButtonHeight = 375;

class FamilyWindow : public QDialog {
    Q_OBJECT
public:
    ~FamilyWindow() override;
    QString scriptName() const;
    // lblMessage's text (the document input has none).
    void setMessage(const QString& text);
    QPlainTextEdit* messageText() const { return message_; }

protected:
    FamilyWindow(FamilyMember member, const QString& testDataFolder, QWidget* parent);

    // lblMessage; clicking it or giving it the focus moves the focus to focusTarget.
    QPlainTextEdit* addMessageText(QWidget* focusTarget);
    QPushButton* addButton(const char* name, const char* caption);
    // Loading, once the controls exist: appearance settings, the design layout, centring,
    // registration, then (unless the window raises it itself) "load" and "msg.wav".
    void load(bool raiseLoadEvent = true);
    void raiseLoadEvent();
    void centre();
    // The window's own layout for an inner size in twips.
    virtual void layoutControls(int width, int height) = 0;
    // The caption rule; the ordered list adds its sizing.
    virtual void activate();
    // Offers scriptName + "_" + event to the scripts; true when the window's own action goes on.
    bool offer(const char* event, std::optional<int> index = std::nullopt);
    // scriptName + "_" + event for a change of an entry (not offered).
    void raiseChange(const char* event);
    // The message text and the button row of the message box, prompt, input and list choice:
    // the top of the row (twips) for an inner height, and the message above it.
    static int buttonRowTop(int height);
    void placeMessageAbove(int width, int rowTop);
    // OK 135 twips above the bottom and 120 from the right edge, an entry (when given) at its
    // height from the left margin to 180 before it, and the message above them.
    void placeOkRow(QPushButton* ok, QWidget* entry, int width, int height);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const FamilyDesign& design_;
    QString testDataFolder_;
    QPlainTextEdit* message_ = nullptr;
    QWidget* focusTarget_ = nullptr;
    bool activated_ = false;
};

} // namespace velmora::dialogs
