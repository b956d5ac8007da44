#pragma once
// Positions of the main window's controls in twips and the rules that move them when the
// window's inner size changes. No pixels: the window applies the result.

#include <QHash>
#include <QString>
#include <optional>

namespace velmora::delivery {

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

class MainGeometry {
public:
    MainGeometry(); // the design positions
    TwipsRect& operator[](const QString& name) { return rects_[name]; }
    TwipsRect at(const QString& name) const { return rects_.value(name); }

    // The resize rules for inner size width x height.
    void resize(int width, int height, bool printVisible);
    // The time panel takes the place of a hidden score panel.
    void moveTimeToScorePlace();

private:
    QHash<QString, TwipsRect> rects_;
};

// The new inner width (or height) while the resize grip is dragged: pointer + 15 + grip size +
// grip position, when that lies strictly between the limits; nothing otherwise.
std::optional<int> gripDragWidth(int pointerX, int gripLeft, int gripWidth);
std::optional<int> gripDragHeight(int pointerY, int gripTop, int gripHeight);

} // namespace velmora::delivery
