#pragma once
// The design shared by the feedback, explanation and instructions windows: a read-only message
// area (Text1 0), its scrolling copy (Text1 1) shown over it when the text is longer than the
// area, the HTML label (HTMLLabel1) shown instead when the text holds links, and OK.

#include "dialogs/label_link_host.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace velmora::render {
class HTMLLabel;
}

namespace velmora::dialogs {

class MessageAreaWindow : public QDialog {
    Q_OBJECT
public:
    // word: the window's name in its event names ("feedback"); scriptName: its name in control
    // events ("Feedback"); the design size is the outer size in twips.
    MessageAreaWindow(const QString& word, const QString& scriptName, int designWidth,
                      int designHeight, QWidget* parent = nullptr);
    ~MessageAreaWindow() override;

    void setMessage(const QString& text, bool linksAllowed);
    QString message() const { return text_; }
    // True while the scrolling copy is shown.
    bool showsScrollingCopy() const;
    QPushButton* okButton() const { return ok_; }
    QPlainTextEdit* messageArea(int index) const { return index == 0 ? area_ : copy_; }
    render::HTMLLabel* htmlLabel() const { return label_; }
    // True while the HTML label shows the message.
    bool showsHtmlLabel() const;
    // Esc stands for OK, with OK's offered event.
    void reject() override;

protected:
    // The area above OK and the buttons; subclasses add their own parts.
    virtual void layoutControls(int innerWidthTwips, int innerHeightTwips);
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void chooseScrollingCopy();
    // "load" for the window, after the subclass finished loading.
    void fireLoad();
    const QString& word() const { return word_; }

private:
    void pressOk();

    QString word_;
    QString scriptName_;
    QString text_;
    QPlainTextEdit* area_;
    QPlainTextEdit* copy_;
    render::HTMLLabel* label_;
    WindowLinkHost linkHost_{this};
    QPushButton* ok_;
};

} // namespace velmora::dialogs
