/*
 * Builds the yes/no prompt, where Yes is the default button and takes the first focus. Each press
 * is offered first; it then sets answer_ and closes, Yes as accepted and No as rejected.
 */
#include "dialogs/frm_question.h"

#include "dialogs/window_text.h"

#include <QPushButton>

namespace velmora::dialogs {

frmQuestion::frmQuestion(const QString& testDataFolder, QWidget* parent)
    : FamilyWindow(FamilyMember::Prompt, testDataFolder, parent) {
    yes_ = addButton("cmdYes", "&Yes");
    no_ = addButton("cmdNo", "&No");
    yes_->setDefault(true);
    addMessageText(no_);
    connect(yes_, &QPushButton::clicked, this, &frmQuestion::pressYes);
    connect(no_, &QPushButton::clicked, this, &frmQuestion::pressNo);
    load();
    yes_->setFocus();
}

// Yes ends 30 twips left of the middle and No starts 30 right of it.
void frmQuestion::layoutControls(int width, int height) {
    const int top = buttonRowTop(height);
    // With width 4800, Yes ends at 2370 and No starts at 2430.
    placeTwips(yes_, width / 2 - 30 - kButtonWidth, top, kButtonWidth, kButtonHeight);
    placeTwips(no_, width / 2 + 30, top, kButtonWidth, kButtonHeight);
    placeMessageAbove(width, top);
}

void frmQuestion::reject() {
    // Esc and the window's close take the No path, so a refused No offer keeps the window open.
    pressNo();
}

void frmQuestion::pressYes() {
    if (!offer("cmdyes_click")) return;
    answer_ = QStringLiteral("YES");
    accept();
}

void frmQuestion::pressNo() {
    if (!offer("cmdno_click")) return;
    answer_ = QStringLiteral("NO");
    done(QDialog::Rejected);
}

} // namespace velmora::dialogs
