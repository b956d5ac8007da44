#pragma once
// The tall canvas the question is drawn on (picQuestionArea): flowed text and pictures kept as
// a list of drawing items in twips, painted on every repaint, with the answer controls as its
// child widgets.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <vector>

namespace velmora::delivery {

struct CanvasText {
    int left, top; // twips
    QString text;
    QFont font;
    QColor color;
};

// Equation markup drawn by the equation renderer.
struct CanvasEquation {
    int left, top; // twips
    QString markup;
    QFont font;
    QColor color;
};

struct CanvasImage {
    int left, top; // twips
    QImage image;
};

class QuestionCanvas final : public QWidget {
    Q_OBJECT
public:
    explicit QuestionCanvas(QWidget* parent = nullptr);

    void clearDrawing();
    void addText(int left, int top, const QString& text, const QFont& font, const QColor& color);
    void addImage(int left, int top, const QImage& image);
    // Equation markup at (left, top); returns the bottom of what it covers, in twips.
    int addEquation(int left, int top, const QString& markup, const QFont& font, const QColor& color);
    void setBackground(const QColor& color);

    const std::vector<CanvasText>& texts() const { return texts_; }
    const std::vector<CanvasImage>& images() const { return images_; }
    const std::vector<CanvasEquation>& equations() const { return equations_; }
    // Every drawn text line, top to bottom, joined with line breaks (for tests and readers).
    QString drawnText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<CanvasText> texts_;
    std::vector<CanvasImage> images_;
    std::vector<CanvasEquation> equations_;
};

} // namespace velmora::delivery
