// Tables of the HTML label. b is BORDER, s CELLSPACING and p CELLPADDING.
#include "render/html_layouter.h"

#include <algorithm>
#include <cmath>

namespace velmora::render::detail {

namespace {
// With nothing placed yet, y_ equal to this counts as the top of the label, where an outer table
// needs no new line first.
constexpr double kTopMargin = 4;
constexpr int kMaxSpan = 1000;

double numberOr(const QString& text, double fallback) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : fallback;
}

// A missing, non-numeric, zero or negative COLSPAN reads as 1, since toInt gives 0 on failure;
// 5000 becomes 1000.
int span(const HtmlElement& cell) {
    const int value = attributeValue(cell, QLatin1String("COLSPAN")).toInt();
    return std::clamp(value, 1, kMaxSpan);
}

// A width attribute: a fraction for "n%", pixels otherwise; nothing when open.
struct WidthValue {
    double value = 0;
    bool percent = false;
    bool given = false;
};

// "50%" gives percent with value 50, and "120px" and "120" both give 120 pixels. A value that does
// not parse or is not positive leaves given false.
WidthValue readWidth(QString text) {
    text = text.trimmed();
    WidthValue width;
    width.percent = text.endsWith(QLatin1Char('%'));
    if (width.percent) text.chop(1);
    if (text.endsWith(QLatin1String("px"), Qt::CaseInsensitive)) text.chop(2);
    bool ok = false;
    width.value = text.toDouble(&ok);
    width.given = ok && width.value > 0;
    return width;
}
} // namespace

// An element starts a row only as a direct child of the innermost open table, and only while that
// table has no open row (row < 0).
bool Layouter::isRowOfOpenTable(int index) const {
    return !tables_.isEmpty() && doc_.elements[index].parent == tables_.last().element &&
           tables_.last().row < 0;
}

bool Layouter::isCellOfOpenRow(int index) const {
    return !tables_.isEmpty() && tables_.last().row >= 0 &&
           doc_.elements[index].parent == tables_.last().row && !tables_.last().cell;
}

void Layouter::startTable(int index) {
    const HtmlElement& element = doc_.elements[index];
    TableState t;
    t.element = index;
    // A missing BORDER gives 0, and a missing CELLSPACING or CELLPADDING gives 2; negative values
    // become 0.
    t.b = std::max(0.0, numberOr(attributeValue(element, QLatin1String("BORDER")), 0));
    t.s = std::max(0.0, numberOr(attributeValue(element, QLatin1String("CELLSPACING")), 2));
    t.p = std::max(0.0, numberOr(attributeValue(element, QLatin1String("CELLPADDING")), 2));
    t.nested = !tables_.isEmpty() && tables_.last().cell.has_value();
    const bool atTop = !placedAny_ && y_ == kTopMargin;
    // An outer table after content always starts a new line. Otherwise a new line starts only when
    // the current line holds something, and an empty line is just finished.
    if (tables_.isEmpty() && !atTop) {
        newLine();
    } else if (!lineEmpty_) {
        newLine();
    } else {
        finishLine();
    }
    const WidthValue width = readWidth(attributeValue(element, QLatin1String("WIDTH")));
    // With margins 400 wide, b 1 and s 2, room is 400 - 2 - 2 - 8 = 388.
    const double room = right_ - left_ - 2 * t.b - t.s - 8;
    const bool pixels = width.given && !width.percent && width.value > 1;
    // WIDTH="300" gives 300 and "50%" gives 194 of that 388. A missing width, or "1", gives all
    // 388.
    t.width = pixels ? width.value : (width.given && width.percent ? width.value / 100 : 1) * room;
    const double centred = left_ + (right_ - left_ - t.width) / 2;
    const bool centre =
        attributeValue(element, QLatin1String("ALIGN")).compare(QLatin1String("CENTER"), Qt::CaseInsensitive) == 0;
    // ALIGN=CENTER centres the table only when it fits between the margins; a nested table moves
    // right by its own padding.
    t.left = (centre && centred >= left_ ? centred : left_) + (t.nested ? t.p : 0);
    t.top = y_;
    t.height = t.b;
    t.columns = columnWidths(element, t.width, t.b, t.s);
    t.savedLeft = left_;
    t.savedRight = right_;
    t.savedAlign = align_;
    tables_ += t;
    placedAny_ = true;
}

QList<double> Layouter::columnWidths(const HtmlElement& table, double width, double b,
                                     double s) const {
    if (table.children.isEmpty()) return {std::max(0.0, width - 4 * b - s)};
    int count = 0;
    for (int cell : doc_.elements[table.children.first()].children)
        count += span(doc_.elements[cell]);
    count = std::max(count, 1);
    // Width 388, b 1, s 2 and 3 columns give 388 - 2 - 6 - 6 = 374, or 124.67 per column.
    const double content = std::max(0.0, width - 2 * b - 2 * b * count - s * count);
    const HtmlElement* reference = nullptr;
    // Widths are read only from the first row whose cells all span one column; without such a row
    // the even split stays.
    for (int row : table.children) {
        const QList<int>& cells = doc_.elements[row].children;
        if (std::all_of(cells.begin(), cells.end(),
                        [this](int c) { return span(doc_.elements[c]) == 1; })) {
            reference = &doc_.elements[row];
            break;
        }
    }
    QList<double> columns(count, content / count);
    if (!reference) return columns;
    QList<bool> open(count, true);
    double given = 0;
    for (int j = 0; j < count && j < reference->children.size(); ++j) {
        const WidthValue w =
            readWidth(attributeValue(doc_.elements[reference->children[j]], QLatin1String("WIDTH")));
        const bool whole = w.percent ? w.value == 100 : w.value == 1;
        if (!w.given || whole) continue;
        columns[j] = w.percent ? w.value / 100 * content : w.value;
        open[j] = false;
        given += columns[j];
    }
    const int openCount = static_cast<int>(std::count(open.begin(), open.end(), true));
    // Open columns share what the given ones leave, floored. From 374, one column of 100 leaves
    // 137 for each of two open columns.
    const double share = openCount ? std::max(0.0, std::floor((content - given) / openCount)) : 0;
    double sum = 0;
    for (int j = 0; j < count; ++j) {
        if (open[j]) columns[j] = share;
        sum += columns[j];
    }
    // When the columns total more than zero but less than the table width, they are scaled to the
    // content width. Two given columns of 100 with content 374 become 187 each.
    if (sum > 0 && sum < width)
        for (double& column : columns)
            column *= content / sum;
    return columns;
}

double Layouter::cellWidth(const TableState& t, int column, int count) const {
    double width = 0;
    const double fallback = t.columns.isEmpty() ? 0 : t.columns.last();
    for (int k = column; k < column + count; ++k)
        width += k < t.columns.size() ? t.columns[k] : fallback;
    // Each inner boundary of a span adds two borders and a spacing. Two columns of 124.67 at b 1
    // and s 2 give 249.33 + 4, rounded to 253.
    return std::round(width + (count - 1) * (2 * t.b + t.s));
}

void Layouter::startRow(int index) {
    TableState& t = tables_.last();
    t.row = index;
    // The first row starts below the top border. Each later row starts where the previous one
    // ended, since lastRowHeight already holds its spacing and border.
    t.rowTop = t.firstRow ? t.top + t.b : t.lastRowTop + t.lastRowHeight;
    t.firstRow = false;
    t.rowHeight = t.s / 2;
    t.cellOffset = 2 * t.b + t.s / 2;
    t.column = 0;
    t.rowCells.clear();
}

void Layouter::startCell(int index) {
    // Any pending line is finished at the old margins before they narrow to the cell.
    finishLine();
    TableState& t = tables_.last();
    const HtmlElement& element = doc_.elements[index];
    const int count = span(element);
    const double width = cellWidth(t, t.column, count);
    CellState cell;
    cell.element = index;
    cell.left = t.left + t.cellOffset;
    cell.right = cell.left + width + t.b;
    cell.savedAlign = align_;
    t.cell = cell;
    t.column += count;
    // A cell wider than planned widens the table, so the outer frame still covers it.
    t.width = std::max(t.width, cell.right + t.s / 2 + t.b - t.left);
    left_ = cell.left + t.p;
    right_ = cell.left + width - t.p;
    x_ = left_;
    y_ = t.rowTop + t.s / 2 + t.b + t.p;
    lineHeight_ = fontHeight() + 4;
    lineEmpty_ = noSpace_ = true;
    const QString align = attributeValue(element, QLatin1String("ALIGN")).toUpper();
    align_ = align == QLatin1String("CENTER") ? Align::Center
             : align == QLatin1String("RIGHT") ? Align::Right
                                               : Align::Left;
}

void Layouter::endCell() {
    finishLine();
    TableState& t = tables_.last();
    const CellState cell = *t.cell;
    const double bottom = y_ + lineHeight_;
    t.rowHeight = std::max(t.rowHeight, bottom + t.p / 2 + t.b - t.rowTop);
    t.cellOffset = cell.right + t.s + t.b - t.left;
    // Only the horizontal extent is kept; endRow adds the top and bottom once the row height is
    // known.
    t.rowCells += QRectF(QPointF(cell.left, 0), QPointF(cell.right, 0));
    align_ = cell.savedAlign;
    t.cell.reset();
    left_ = t.savedLeft;
    right_ = t.savedRight;
}

void Layouter::endRow() {
    // An open cell is closed first, so a row without an end cell tag still counts its last cell.
    if (tables_.last().cell) endCell();
    TableState& t = tables_.last();
    t.height += t.rowHeight + t.s / 2 + t.b;
    if (t.b >= 1) {
        const double top = t.rowTop + t.s / 2, bottom = t.rowTop + t.rowHeight;
        for (const QRectF& cell : std::as_const(t.rowCells))
            frame(BoxKind::SunkenFrame, QRectF(QPointF(cell.left(), top), QPointF(cell.right(), bottom)));
    }
    t.lastRowTop = t.rowTop;
    t.lastRowHeight = t.rowHeight + t.s / 2 + t.b;
    t.row = -1;
}

void Layouter::endTable() {
    if (tables_.last().row >= 0) endRow();
    const TableState t = tables_.takeLast();
    if (t.b >= 1) frame(BoxKind::RaisedFrame, QRectF(t.left, t.top, t.width, t.height));
    y_ = t.top + t.height;
    if (t.nested) {
        left_ = tables_.last().left;
        right_ = t.savedRight;
    } else {
        left_ = t.savedLeft;
        right_ = t.savedRight;
        align_ = t.savedAlign;
    }
    x_ = left_;
    lineHeight_ = 0;
    lineEmpty_ = noSpace_ = true;
    lineStart_ = static_cast<int>(out_.boxes.size());
}

void Layouter::frame(BoxKind kind, const QRectF& rect) {
    HtmlBox box;
    box.kind = kind;
    box.rect = rect;
    out_.boxes += box;
    lineStart_ = static_cast<int>(out_.boxes.size());
}

} // namespace velmora::render::detail
