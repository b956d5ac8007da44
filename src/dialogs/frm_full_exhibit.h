#pragma once
// The exhibit window: the exhibit picture at its own size under a Close button, no caption.
// Pressing the mouse on the picture or the background drags the window.

#include <QDialog>
#include <QImage>
#include <QPoint>

class QLabel;
class QPushButton;

namespace velmora::dialogs {

class frmFullExhibit final : public QDialog {
    Q_OBJECT
public:
    // closeCaption: the caption set by a "buttoncaption" statement, empty for "Close".
    frmFullExhibit(const QImage& picture, const QString& closeCaption, QWidget* parent = nullptr);
    ~frmFullExhibit() override;
    static void run(const QImage& picture, const QString& closeCaption, QWidget* parent = nullptr);

    QLabel* picture() const { return image_; }
    QPushButton* closeButton() const { return close_; }
    // Esc stands for Close, with its offered event.
    void reject() override;

    static constexpr int kPictureTop = 465; // twips: the picture sits under the Close button

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pressClose();
    QLabel* image_;
    QPushButton* close_;
    QPoint dragOffset_;
};

} // namespace velmora::dialogs
