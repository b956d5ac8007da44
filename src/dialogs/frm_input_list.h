#pragma once
// The list choice: the message, the drop-down list Combo1 (its entries only; nothing typed) and
// OK. OK (Enter, or Esc: the window has no cancel) keeps the chosen entry, empty when none.

#include "dialogs/input_family_window.h"

class QComboBox;

namespace velmora::dialogs {

class frmInputList final : public FamilyWindow {
    Q_OBJECT
public:
    explicit frmInputList(const QString& testDataFolder, QWidget* parent = nullptr);
    // The entries in the given order, none chosen.
    void setEntries(const QStringList& entries);
    QString result() const { return result_; }
    QComboBox* list() const { return combo_; }
    QPushButton* okButton() const { return ok_; }
    void reject() override;

protected:
    void layoutControls(int width, int height) override;

private:
    void pressOk();
    QComboBox* combo_;
    QPushButton* ok_;
    QString result_;
};

} // namespace velmora::dialogs
