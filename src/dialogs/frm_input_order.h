#pragma once
// The ordered list: the message and up to nine toggle buttons chk(0..8), each with its order
// label lblOrder beside it, Reset and OK. Pressing the buttons one after another numbers them
// 1, 2, 3... and builds the order string, " " and the button's number (1-based) for each press
// ("third, first, second" gives " 3 1 2"); a pressed button is disabled until Reset. OK (or
// Esc: the window has no cancel) keeps the order string as the answer.

#include "dialogs/input_family_window.h"

#include <array>

class QFrame;
class QLabel;

namespace velmora::dialogs {

class frmInputOrder final : public FamilyWindow {
    Q_OBJECT
public:
    static constexpr int kEntries = 9;

    explicit frmInputOrder(const QString& testDataFolder, QWidget* parent = nullptr);
    // The captions of the first buttons (at most nine); the other buttons stay hidden.
    void setEntries(const QStringList& captions);
    QString answer() const { return answer_; }
    QPushButton* toggle(int index) const { return toggles_[index]; }
    QLabel* orderLabel(int index) const { return labels_[index]; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* okButton() const { return ok_; }
    void reject() override;

protected:
    void layoutControls(int width, int height) override;
    // The caption rule, then the height for the buttons shown, centring and "load".
    void activate() override;

private:
    void pressToggle(int index);
    void pressReset();
    void pressOk();

    QFrame* frame_;
    std::array<QPushButton*, kEntries> toggles_{};
    std::array<QLabel*, kEntries> labels_{};
    QPushButton* reset_;
    QPushButton* ok_;
    int count_ = 0;
    QString order_;
    QString answer_;
};

} // namespace velmora::dialogs
