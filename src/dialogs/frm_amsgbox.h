#pragma once
// The client's message box: the message and OK (Enter and Esc press OK).

#include "dialogs/input_family_window.h"

namespace velmora::dialogs {

class frmaMsgBox final : public FamilyWindow {
    Q_OBJECT
public:
    explicit frmaMsgBox(const QString& testDataFolder, QWidget* parent = nullptr);
    QPushButton* okButton() const { return ok_; }
    void reject() override;

protected:
    void layoutControls(int width, int height) override;

private:
    void pressOk();
    QPushButton* ok_;
};

} // namespace velmora::dialogs
