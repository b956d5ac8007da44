#pragma once
// The review list: the listed questions in two columns, a help text, Review and either Cancel
// (opened by the Review button) or End Test (opened at the end of the test).

#include "delivery/review_items.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora::delivery {

enum class ReviewVariant { Cancel, EndTest };

inline constexpr char kReviewHelpCancel[] =
    "To review a question, double-click the question, or click the question, then click the "
    "\"Review\" button. Click \"Cancel\" to exit the review process.";
inline constexpr char kReviewHelpEnd[] =
    "To review a question, double-click the question, or click the question, then click the "
    "\"Review\" button. To end the test without reviewing, click the \"End Test\" button.";

class frmMarkedQuestions final : public QDialog {
    Q_OBJECT
public:
    frmMarkedQuestions(const QString& caption, const std::vector<ReviewItem>& items,
                       ReviewVariant variant, QWidget* parent = nullptr);
    ~frmMarkedQuestions() override;

    // The picked position (0 when none) after the window closed.
    int reviewTarget() const { return target_; }
    bool endTestPressed() const { return endTest_; }

    QTreeWidget* list() const { return list_; }

    // Esc stands for Cancel where the list has one; the end review has none, so Esc does nothing.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void pressReview();
    void pressCancel();
    void pressEnd();
    void layoutControls(int w, int h);

    QTreeWidget* list_;
    QLabel* help_;
    QPushButton* review_;
    QPushButton* cancel_;
    QPushButton* end_;
    int target_ = 0;
    bool endTest_ = false;
};

} // namespace velmora::delivery
