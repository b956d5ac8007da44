/*
 * Parses the hotspot and drag-and-drop requests and holds the state those windows decide on. Both
 * parsers split the request with requestParts and read its parts by position: names are trimmed,
 * and numbers are read with leadingNumber and clamped to plus or minus one billion.
 * DragAndDropBoard converts the grid step from pixels to twips once, puts each object at its
 * start, snaps each drop with snapCoordinate and compares positions with targets for its result
 * text. HotSpotSelection flips between selected and unselected on each click.
 */
#include "dialogs/picture_board.h"

#include "data/field_record.h"
#include "data/text_reference.h"
#include "dialogs/input_dialog_driver.h"
#include "platform/twips.h"

#include <QStringList>
#include <algorithm>

namespace velmora::dialogs {

namespace {

constexpr int kEdgeMargin = 60;         // twips kept free at the right and bottom of the background
constexpr int kLargestGridStep = 10000; // pixels: far beyond any picture, and no overflow in twips

int numberPart(const QStringList& parts, qsizetype index) {
    if (index >= parts.size()) return 0;
    const long long value = data::leadingNumber(parts[index]);
    // The clamp keeps each coordinate within int range whatever digits the request holds.
    return int(std::clamp<long long>(value, -1'000'000'000, 1'000'000'000));
}

QString namePart(const QStringList& parts, qsizetype index) {
    return index < parts.size() ? data::trimBlanks(parts[index]) : QString();
}

} // namespace

HotSpotRequest parseHotSpotRequest(const QString& request) {
    const QStringList parts = requestParts(request);
    return {namePart(parts, 0), QRect(numberPart(parts, 1), numberPart(parts, 2),
                                      numberPart(parts, 3), numberPart(parts, 4))};
}

DragAndDropRequest parseDragAndDropRequest(const QString& request) {
    const QStringList parts = requestParts(request);
    DragAndDropRequest parsed;
    parsed.background = namePart(parts, 0);
    parsed.gridStep = numberPart(parts, 1);
    // Groups start at part 2; for example, 13 parts make objects from parts 2-6 and 7-11, and the
    // lone part 12 is dropped.
    for (qsizetype first = 2; first + 5 <= parts.size(); first += 5) {
        if (int(parsed.objects.size()) == kMaxDragObjects) break;
        parsed.objects.push_back({namePart(parts, first),
                                  {numberPart(parts, first + 1), numberPart(parts, first + 2)},
                                  {numberPart(parts, first + 3), numberPart(parts, first + 4)}});
    }
    return parsed;
}

// With g = 15, value 52 has a remainder of 7, and since 14 is not more than 15 it goes down to 45;
// value 53 has a remainder of 8 and goes up to 60. With extent 300, value 360 becomes 240.
int snapCoordinate(int value, int g, int extent) {
    if (g > 0) {
        const int remainder = value % g;
        value -= remainder;
        if (2 * remainder > g) value += g;
    }
    // With a grid, the lowest position is the first grid line g, not 0; a negative value such as
    // -7 rounds to 0 and is then raised to 15.
    const int low = std::max(g, 0);
    if (value < low) value = low;
    if (value > extent) {
        value = extent - kEdgeMargin;
        if (g > 0) value -= value % g;
        // A background narrower than 60 twips would give a negative position, so it is held at 0.
        value = std::max(value, 0);
    }
    return value;
}

void HotSpotSelection::click(QPoint point) {
    // An undo keeps result_ and point_ from the earlier click.
    if (selected_) {
        selected_ = false;
        return;
    }
    selected_ = true;
    point_ = point;
    // The area is half-open: a point at left + width or top + height counts as outside.
    const bool inside = point.x() >= area_.left() && point.y() >= area_.top() &&
                        point.x() < area_.left() + area_.width() &&
                        point.y() < area_.top() + area_.height();
    result_ = QLatin1String(inside ? kOnTheMark : kOffTheMark);
}

QString HotSpotSelection::status() const {
    return QLatin1String(selected_ ? "To undo selection, click anywhere on image."
                                   : "Click proper area on image.");
}

DragAndDropBoard::DragAndDropBoard(const DragAndDropRequest& request, QSize backgroundSize)
    : objects_(request.objects),
      grid_(std::clamp(request.gridStep, 0, kLargestGridStep) * kTwipsPerPixel),
      background_(backgroundSize) {
    reset();
}

QPoint DragAndDropBoard::drop(int index, QPoint point) {
    const QPoint snapped(snapCoordinate(point.x(), grid_, background_.width()),
                         snapCoordinate(point.y(), grid_, background_.height()));
    // The index must be below objectCount().
    positions_[std::size_t(index)] = snapped;
    return snapped;
}

void DragAndDropBoard::reset() {
    positions_.clear();
    for (const DragObject& object : objects_)
        positions_.push_back(object.start);
}

std::vector<int> DragAndDropBoard::misplaced() const {
    std::vector<int> indexes;
    for (int i = 0; i < objectCount(); ++i)
        if (positions_[std::size_t(i)] != objects_[std::size_t(i)].target) indexes.push_back(i);
    return indexes;
}

QString DragAndDropBoard::result() const {
    const std::vector<int> wrong = misplaced();
    if (wrong.empty()) return QLatin1String(kCorrectPositions);
    QString text = QStringLiteral("[Incorrect Positions for Objects ");
    for (int index : wrong)
        text += QString::number(index) + u' ';
    return text + u']';
}

} // namespace velmora::dialogs
