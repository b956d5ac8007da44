#pragma once
// The yes/no prompt: the message, Yes and No. The answer is "YES" after Yes and "NO" otherwise
// (Esc answers No).

#include "dialogs/input_family_window.h"

namespace velmora::dialogs {

class frmQuestion final : public FamilyWindow {
    Q_OBJECT
public:
    explicit frmQuestion(const QString& testDataFolder, QWidget* parent = nullptr);
    QString answer() const { return answer_; }
    QPushButton* yesButton() const { return yes_; }
    QPushButton* noButton() const { return no_; }
    void reject() override;

protected:
    void layoutControls(int width, int height) override;

private:
    void pressYes();
    void pressNo();
    QPushButton* yes_;
    QPushButton* no_;
    QString answer_ = QStringLiteral("NO");
};

} // namespace velmora::dialogs
