#pragma once
// What the hotspot and drag-and-drop windows decide, without pixels: the requests they are
// opened with, the hotspot selection and the drag-and-drop board with its grid. Every position
// is in twips; objects stand relative to the background picture.

#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

namespace velmora::dialogs {

inline constexpr char kOnTheMark[] = "On the Mark";
inline constexpr char kOffTheMark[] = "Off the Mark";
inline constexpr char kCorrectPositions[] = "Correct Positions";
inline constexpr int kMaxDragObjects = 8;

// "picture,left,top,width,height": the picture (relative to the test data folder) and the
// correct area on it.
struct HotSpotRequest {
    QString picture;
    QRect area;
};

struct DragObject {
    QString picture;
    QPoint start;
    QPoint target;
};

// "background,grid,then per object: picture,start left,start top,target left,target top".
struct DragAndDropRequest {
    QString background;
    int gridStep = 0; // pixels
    std::vector<DragObject> objects;
};

// One trailing line break is removed and the text split at ","; file names are trimmed and
// numbers read like Val (a missing or non-numeric part is 0). Only whole groups of five make
// objects, at most eight.
HotSpotRequest parseHotSpotRequest(const QString& request);
DragAndDropRequest parseDragAndDropRequest(const QString& request);

// One coordinate of a dropped object on a grid of g twips: to the nearer grid line (a remainder
// of exactly half a step goes down), never below g, and when beyond extent (the background's
// width or height) to the last grid line at or before extent - 60. A grid of 0 or less does no
// rounding: the coordinate is only kept between 0 and extent - 60.
int snapCoordinate(int value, int g, int extent);

// The hotspot window's selection: the first click selects (inside the area or not), the next
// one undoes it.
class HotSpotSelection {
public:
    explicit HotSpotSelection(const QRect& area) : area_(area) {}
    void click(QPoint point);
    bool selected() const { return selected_; }
    // "On the Mark", "Off the Mark", or empty before the first click. An undo keeps the text;
    // the window cannot be submitted until the next click.
    const QString& result() const { return result_; }
    QString status() const;
    QPoint point() const { return point_; }
    QRect area() const { return area_; }

private:
    QRect area_;
    bool selected_ = false;
    QString result_;
    QPoint point_;
};

// The drag-and-drop window's objects on a background of backgroundSize.
class DragAndDropBoard {
public:
    DragAndDropBoard(const DragAndDropRequest& request, QSize backgroundSize);
    int objectCount() const { return int(objects_.size()); }
    // The grid in twips (grid step x 15).
    int grid() const { return grid_; }
    QPoint position(int index) const { return positions_[std::size_t(index)]; }
    const DragObject& object(int index) const { return objects_[std::size_t(index)]; }
    // Where the object stands after a release at point; the position is kept.
    QPoint drop(int index, QPoint point);
    // Every object back at its start.
    void reset();
    // The indexes of the objects that do not stand exactly on their targets.
    std::vector<int> misplaced() const;
    // "Correct Positions" or "[Incorrect Positions for Objects 0 2 ]".
    QString result() const;

private:
    std::vector<DragObject> objects_;
    std::vector<QPoint> positions_;
    int grid_;
    QSize background_;
};

} // namespace velmora::dialogs
