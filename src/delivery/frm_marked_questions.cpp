/*
 * Builds the modal review list: a two-column list of review items, a help text, Review, and either
 * Cancel or End Test chosen by the variant. The constructor applies the script appearance and
 * registers the window as ReviewQ, which the destructor undoes. It fires Load last, after the
 * rows, the first selection, the tab order and the size are set. Every button first raises its
 * control event and acts only when that returns true. Review stores the position of the current
 * row, while Cancel and End Test store 0, and End Test also sets the end flag. The caller reads
 * reviewTarget and endTestPressed once the dialog has closed.
 */
#include "delivery/frm_marked_questions.h"

#include "dialogs/window_text.h"
#include "platform/twips.h"
#include "script/event_names.h"
#include "script/events.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace velmora::delivery {

using dialogs::placeTwips;

frmMarkedQuestions::frmMarkedQuestions(const QString& caption, const std::vector<ReviewItem>& items,
                                       ReviewVariant variant, QWidget* parent)
    : QDialog(parent) {
    setModal(true);
    // The title bar gets no close button, so the window closes only through its buttons or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(caption);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("lvwQuestions"));
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("Question"), QStringLiteral("Answer")});
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->setAccessibleName(QStringLiteral("Questions to review"));
    help_ = new QLabel(variant == ReviewVariant::Cancel ? QString::fromLatin1(kReviewHelpCancel)
                                                        : QString::fromLatin1(kReviewHelpEnd),
                       this);
    help_->setObjectName(QStringLiteral("lblHelp"));
    help_->setWordWrap(true);
    review_ = new QPushButton(QStringLiteral("Review"), this);
    review_->setObjectName(QStringLiteral("cmdReview"));
    review_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    end_ = new QPushButton(QStringLiteral("End Test"), this);
    end_->setObjectName(QStringLiteral("cmdEnd"));
    // Cancel and End Test are placed at the same spot in layoutControls, so only the one for this
    // variant is shown.
    cancel_->setVisible(variant == ReviewVariant::Cancel);
    end_->setVisible(variant == ReviewVariant::EndTest);
    connect(review_, &QPushButton::clicked, this, &frmMarkedQuestions::pressReview);
    connect(cancel_, &QPushButton::clicked, this, &frmMarkedQuestions::pressCancel);
    connect(end_, &QPushButton::clicked, this, &frmMarkedQuestions::pressEnd);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &frmMarkedQuestions::pressReview);

    script::events().applyAppearance(QStringLiteral("reviewq"), this);
    script::events().registerWindow(QStringLiteral("ReviewQ"), this);
    for (const ReviewItem& item : items) {
        auto* row = new QTreeWidgetItem(list_, {item.label, item.detail});
        // Screen readers get both columns as one text, "label, detail".
        row->setData(0, Qt::AccessibleTextRole,
                     QString(item.label + QStringLiteral(", ") + item.detail));
    }
    // The first row is made current so Review works without a click; with an empty list there is
    // no current item and Review gives 0.
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    setTabOrder(list_, review_);
    setTabOrder(review_, variant == ReviewVariant::Cancel ? cancel_ : end_);
    // The size is worked out in twips, less the dialogs' border and title allowances, then turned
    // into pixels.
    resize(twipsToPixels(7725 - dialogs::kBorderTwips),
           twipsToPixels(5250 - dialogs::kTitleAndBorderTwips));
    script::events().fireWindowEvent(QStringLiteral("reviewq"), script::WindowEventKind::Load);
}

frmMarkedQuestions::~frmMarkedQuestions() {
    script::events().unregisterWindow(QStringLiteral("ReviewQ"), this);
}

void frmMarkedQuestions::pressReview() {
    // When a handler returns false, the window stays open and the target is unchanged.
    if (!script::events().fireControlEvent(QString(script::event::ReviewQCmdReviewClick))) return;
    const QTreeWidgetItem* item = list_->currentItem();
    // reviewItemPosition turns the first column's label back into a position.
    target_ = item ? reviewItemPosition(item->text(0)) : 0;
    accept();
}

void frmMarkedQuestions::pressCancel() {
    if (!script::events().fireControlEvent(QString(script::event::ReviewQCmdCancelClick))) return;
    target_ = 0;
    // QDialog::reject is called directly because this class's own reject override would lead back
    // to pressCancel.
    QDialog::reject();
}

void frmMarkedQuestions::pressEnd() {
    if (!script::events().fireControlEvent(QString(script::event::ReviewQCmdEndClick))) return;
    target_ = 0;
    endTest_ = true;
    // QDialog::reject is needed here, since the override does nothing while Cancel is hidden in
    // the End Test variant.
    QDialog::reject();
}

void frmMarkedQuestions::reject() {
    // isHidden reflects setVisible(false) even before the dialog is shown; in the End Test variant
    // Esc does nothing.
    if (!cancel_->isHidden()) pressCancel();
}

void frmMarkedQuestions::layoutControls(int w, int h) {
    // w and h are in twips. With h = 4500 the list is 2190 tall, the help text starts at 2400 and
    // is 1200 tall, and the buttons' top is 4500 - 180 - 375 = 3945.
    const int listHeight = h - 2310;
    placeTwips(list_, 120, 120, w - 240, listHeight);
    const int listWidth = w - 240;
    const int first = 1800;
    list_->setColumnWidth(0, twipsToPixels(first));
    // The second column takes the rest of the list width less 300; w = 7000 gives a list 6760 wide
    // and a second column 4660 wide.
    list_->setColumnWidth(1, twipsToPixels(listWidth - 300 - first));
    placeTwips(help_, 120, 120 + listHeight + 90, listWidth, 1200);
    const int buttonWidth = 1215, buttonHeight = 375;
    const int top = h - 180 - buttonHeight;
    const int reviewLeft = w - 120 - buttonWidth;
    placeTwips(review_, reviewLeft, top, buttonWidth, buttonHeight);
    // Cancel and End Test share the slot 90 twips left of Review.
    placeTwips(cancel_, reviewLeft - 90 - buttonWidth, top, buttonWidth, buttonHeight);
    placeTwips(end_, reviewLeft - 90 - buttonWidth, top, buttonWidth, buttonHeight);
}

void frmMarkedQuestions::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The flag is set before the Resize event so a handler can clear it to keep its own layout;
    // the controls are placed only while the flag stays set.
    script::scriptState().handlerDefault = true;
    script::events().fireWindowEvent(QStringLiteral("reviewq"), script::WindowEventKind::Resize);
    if (script::scriptState().handlerDefault)
        layoutControls(pixelsToTwips(width()), pixelsToTwips(height()));
}

} // namespace velmora::delivery
