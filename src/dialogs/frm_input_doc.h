#pragma once
// The document input: a sizable window whose caption is the request, the multi-line entry Text1
// and OK. Tab leaves the entry; Ctrl+Enter, or Esc (the window has no cancel), presses OK. The
// text keeps its line breaks as CR LF.

#include "dialogs/input_family_window.h"

namespace velmora::dialogs {

class frmInputDoc final : public FamilyWindow {
    Q_OBJECT
public:
    explicit frmInputDoc(const QString& testDataFolder, QWidget* parent = nullptr);
    QString result() const { return result_; }
    QPlainTextEdit* entry() const { return text_; }
    QPushButton* okButton() const { return ok_; }
    void reject() override;

protected:
    void layoutControls(int width, int height) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressOk();
    QPlainTextEdit* text_;
    QPushButton* ok_;
    QString result_;
};

} // namespace velmora::dialogs
