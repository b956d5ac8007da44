/*
 * Builds the document input window: a multi-line entry with a permanent vertical scroll bar, OK,
 * and a key filter on the entry. OK, Ctrl+Enter and Esc all end in pressOk, which converts the
 * line breaks before accepting.
 */
#include "dialogs/frm_input_doc.h"

#include "dialogs/window_text.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velmora::dialogs {

frmInputDoc::frmInputDoc(const QString& testDataFolder, QWidget* parent)
    : FamilyWindow(FamilyMember::Document, testDataFolder, parent) {
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setAccessibleName(QStringLiteral("Document"));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setTabChangesFocus(true);
    // The window watches the entry's keys so that Ctrl+Enter can press OK before the entry turns
    // it into a new line.
    text_->installEventFilter(this);
    ok_ = addButton("cmdOK", "&OK");
    connect(ok_, &QPushButton::clicked, this, &frmInputDoc::pressOk);
    connect(text_, &QPlainTextEdit::textChanged, this, [this] { raiseChange("text1_change"); });
    setMinimumSize(200, 120);
    load();
    text_->setFocus();
}

// The text fills the width less 240 twips and the height above OK less 240.
void frmInputDoc::layoutControls(int width, int height) {
    const int okTop = buttonRowTop(height);
    placeTwips(ok_, width - 120 - kButtonWidth, okTop, kButtonWidth, kButtonHeight);
    // If buttonRowTop gives 3000 for a 4800-wide window, the text sits at 120,120 and is 4560 wide
    // and 2760 high.
    placeTwips(text_, 120, 120, width - 240, okTop - 240);
}

bool frmInputDoc::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && key->modifiers().testFlag(Qt::ControlModifier)) {
            pressOk();
            // The key is consumed even when the offer is refused, so Ctrl+Enter never adds a line.
            return true;
        }
    }
    return FamilyWindow::eventFilter(watched, event);
}

void frmInputDoc::reject() {
    pressOk();
}

void frmInputDoc::pressOk() {
    if (!offer("cmdok_click")) return;
    // QPlainTextEdit gives line breaks as a bare LF, so "a\nb" is kept as "a\r\nb".
    result_ = text_->toPlainText().replace(u'\n', QLatin1String("\r\n"));
    accept();
}

} // namespace velmora::dialogs
