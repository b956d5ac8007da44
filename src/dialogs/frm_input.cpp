/*
 * Builds the one-line input window on the family base and sends every way out, OK or Esc, through
 * pressOk.
 */
#include "dialogs/frm_input.h"

#include <QLineEdit>
#include <QPushButton>

namespace velmora::dialogs {

frmInput::frmInput(const QString& testDataFolder, QWidget* parent)
    : FamilyWindow(FamilyMember::Input, testDataFolder, parent) {
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setAccessibleName(QStringLiteral("Answer"));
    ok_ = addButton("cmdOK", "&OK");
    ok_->setDefault(true);
    addMessageText(ok_);
    connect(ok_, &QPushButton::clicked, this, &frmInput::pressOk);
    connect(text_, &QLineEdit::textChanged, this, [this] { raiseChange("text1_change"); });
    load();
    text_->setFocus();
}

void frmInput::layoutControls(int width, int height) {
    placeOkRow(ok_, text_, width, height);
}

void frmInput::reject() {
    pressOk();
}

void frmInput::pressOk() {
    // A refused offer leaves result_ as it was and keeps the window open.
    if (!offer("cmdok_click")) return;
    result_ = text_->text();
    accept();
}

} // namespace velmora::dialogs
