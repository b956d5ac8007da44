/*
 * A message box with one default OK button. Enter (through the default button) and Esc (through
 * reject) both reach pressOk, which closes the box only when offer("cmdok_click") returns true.
 */
#include "dialogs/frm_amsgbox.h"

#include <QPushButton>

namespace velmora::dialogs {

frmaMsgBox::frmaMsgBox(const QString& testDataFolder, QWidget* parent)
    : FamilyWindow(FamilyMember::MessageBox, testDataFolder, parent) {
    ok_ = addButton("cmdOK", "&OK");
    ok_->setDefault(true);
    addMessageText(ok_);
    connect(ok_, &QPushButton::clicked, this, &frmaMsgBox::pressOk);
    load();
    ok_->setFocus();
}

void frmaMsgBox::layoutControls(int width, int height) {
    placeOkRow(ok_, nullptr, width, height);
}

void frmaMsgBox::reject() {
    pressOk();
}

void frmaMsgBox::pressOk() {
    if (offer("cmdok_click")) accept();
}

} // namespace velmora::dialogs
