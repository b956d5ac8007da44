#pragma once
// The one-line input: the message, the entry Text1 and OK. OK (Enter, or Esc: the window has no
// cancel) keeps the entry's text, empty allowed, as the result.

#include "dialogs/input_family_window.h"

class QLineEdit;

namespace velmora::dialogs {

class frmInput final : public FamilyWindow {
    Q_OBJECT
public:
    explicit frmInput(const QString& testDataFolder, QWidget* parent = nullptr);
    QString result() const { return result_; }
    QLineEdit* entry() const { return text_; }
    QPushButton* okButton() const { return ok_; }
    void reject() override;

protected:
    void layoutControls(int width, int height) override;

private:
    void pressOk();
    QLineEdit* text_;
    QPushButton* ok_;
    QString result_;
};

} // namespace velmora::dialogs
