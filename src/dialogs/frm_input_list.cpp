/*
 * Builds the list choice window: a non-editable combo box and OK on the family base. pressOk,
 * reached by OK or Esc, keeps the chosen entry's text, or empty when there is none.
 */
#include "dialogs/frm_input_list.h"

#include <QComboBox>
#include <QPushButton>

namespace velmora::dialogs {

frmInputList::frmInputList(const QString& testDataFolder, QWidget* parent)
    : FamilyWindow(FamilyMember::List, testDataFolder, parent) {
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->setAccessibleName(QStringLiteral("Choice"));
    combo_->setEditable(false);
    ok_ = addButton("cmdOK", "&OK");
    ok_->setDefault(true);
    addMessageText(ok_);
    connect(ok_, &QPushButton::clicked, this, &frmInputList::pressOk);
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 means no entry is chosen, as after clear, and it raises no change.
        if (index >= 0) raiseChange("combo1_change");
    });
    load();
    combo_->setFocus();
}

void frmInputList::setEntries(const QStringList& entries) {
    combo_->clear();
    combo_->addItems(entries);
    // Index -1 leaves the list with no choice until the student picks one.
    combo_->setCurrentIndex(-1);
}

void frmInputList::layoutControls(int width, int height) {
    placeOkRow(ok_, combo_, width, height);
}

void frmInputList::reject() {
    pressOk();
}

void frmInputList::pressOk() {
    if (!offer("cmdok_click")) return;
    // With index -1 the result is empty, whatever text the combo shows.
    result_ = combo_->currentIndex() >= 0 ? combo_->currentText() : QString();
    accept();
}

} // namespace velmora::dialogs
