#pragma once
// One print job in layout units (twips, 1440 per inch) with the printer's current position, and
// the printer text-flow routine PrintText. The same class lays text out without drawing on an
// invisible surface of the page size, to measure how high a block will be.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

class QPainter;
class QPagedPaintDevice;

namespace velmora::scoring {

// Page geometry of the client's printed pages.
inline constexpr int PrintLeftMargin = 400;
inline constexpr int PrintRightMargin = 400;
inline constexpr int HeaderRightMargin = 800;
inline constexpr int PrintTopLimit = 500;        // text never starts above this
inline constexpr int QuestionBottomSpace = 1600; // a question must end above page height less this
inline constexpr int TabStopTwips = 720;

// Font of one piece of printed text; size in points.
struct PrintFont {
    QString name;
    double size = 0;
    bool bold = false;
};

// A font of that name and size in twips (1 point = 20 twips), with the defaults of the flow
// routine: an empty name means "Arial", size 0 means 10.
QFont printFont(const PrintFont& font);

// The lines the flow routine prints for text between left and the right margin.
QStringList flowLines(const QString& text, const QFont& font, int availableWidth);
// Width of one line in twips; tabs advance to the next multiple of TabStopTwips from left.
double lineWidth(const QString& line, const QFont& font, double left = 0);

class PrintJob {
public:
    // A job on printer (which must stay alive until end()).
    explicit PrintJob(QPagedPaintDevice& printer);
    // A surface of the given page size that lays out without drawing.
    PrintJob(int pageWidth, int pageHeight);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    bool isActive() const { return measuring_ || painter_ != nullptr; }
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }
    int pageCount() const { return pages_; }
    double currentY() const { return y_; }
    void setCurrentY(double y) { y_ = y; }

    // PrintText: flows text between left and rightMargin in the font (the defaults above; left
    // 0 and rightMargin 0 mean 1000). startY 0 keeps the current position, another value moves
    // there; a position above 500 is moved down to 500. Every printed line ends the line.
    void PrintText(const QString& text, int left, int rightMargin, const PrintFont& font,
                   int startY = 0);
    // An empty printed line in the font.
    void blankLine(const PrintFont& font);
    // Draws text at x on the current line without moving to the next line; returns its width.
    double printAt(const QString& text, double x, const PrintFont& font);
    // Moves down one line of the font.
    void lineFeed(const PrintFont& font);
    // Equation markup drawn by the equation renderer at x on the current line; the position
    // moves below what it covered.
    void printEquation(const QString& markup, double x, const PrintFont& font);

    // A filled rectangle (rules, bars) and a frame, in twips.
    void fillRect(double x, double y, double width, double height, const QColor& colour);
    void frameRect(double x, double y, double width, double height);

    void newPage();
    // End of document; false when the printer reported a failure.
    bool end();

private:
    void drawLine(const QString& line, double x, const QFont& font);
    void ensureRoomFor(double height);

    std::unique_ptr<QPainter> painter_;
    QPagedPaintDevice* printer_ = nullptr;
    bool measuring_ = false;
    int pageWidth_ = 12240;
    int pageHeight_ = 15840;
    int pages_ = 1;
    double y_ = 0;
};

} // namespace velmora::scoring
