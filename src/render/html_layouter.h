#pragma once
// The layout pass of the HTML label (internal): one walk over the element list, which keeps
// the open elements as a stack, so an end tag ends the innermost open element.

#include "render/html_layout.h"

#include <QFontMetricsF>
#include <QHash>
#include <memory>
#include <optional>

namespace velmora::render::detail {

enum class Align { Left, Center, Right };

struct TextStyle {
    QString family;
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
};

struct CellState {
    int element = -1;
    double left = 0;  // frame left
    double right = 0; // frame right (left + width + b)
    Align savedAlign = Align::Left;
};

struct TableState {
    int element = -1;
    bool nested = false;
    double b = 0, s = 2, p = 2;
    double width = 0, left = 0, top = 0, height = 0;
    QList<double> columns;
    double savedLeft = 0, savedRight = 0;
    Align savedAlign = Align::Left;
    // the current row
    int row = -1;
    bool firstRow = true;
    double rowTop = 0, rowHeight = 0, lastRowTop = 0, lastRowHeight = 0;
    double cellOffset = 0;
    int column = 0;
    QList<QRectF> rowCells;
    std::optional<CellState> cell;
};

class Layouter {
public:
    Layouter(const HtmlDocument& document, const HtmlLayoutOptions& options);
    HtmlLayout run();

private:
    // text flow (html_layout.cpp)
    void startTag(int index);
    void endElement(int index);
    void standaloneTag(int index);
    void placeText(int index);
    void placeWord(const QString& word, int element);
    void placeImage(int index);
    void placeBox(HtmlBox box, double width, double height, double space);
    void newLine();
    void finishLine();
    void setFont(const TextStyle& style);
    void setStyle(const TextStyle& style) { setFont(style); }
    double spaceBefore(const QString& word) const;
    double fontHeight() const;
    double textWidth(const QString& text) const;
    void readBody(const HtmlElement& element);
    void startFont(const HtmlElement& element);
    void startList(bool ordered);
    void listItem(int index);
    void startHeading(int level);
    void startAnchor(const HtmlElement& element);
    void horizontalRule(int index);
    void setAlign(Align align);
    int addImage(const QImage& image);
    void note(int index);
    // tables (html_table.cpp)
    void startTable(int index);
    void startRow(int index);
    void startCell(int index);
    void endCell();
    void endRow();
    void endTable();
    bool isRowOfOpenTable(int index) const;
    bool isCellOfOpenRow(int index) const;
    QList<double> columnWidths(const HtmlElement& table, double width, double b, double s) const;
    double cellWidth(const TableState& table, int column, int span) const;
    void frame(BoxKind kind, const QRectF& rect);

    const HtmlDocument& doc_;
    const HtmlLayoutOptions& options_;
    HtmlLayout out_;

    // the line
    double x_ = 4, y_ = 0, lineHeight_ = 0;
    double left_ = 4, right_ = 0;
    bool lineEmpty_ = true, noSpace_ = true, placedAny_ = false;
    int lineStart_ = 0; // first box of the current line
    Align align_ = Align::Left;
    QList<Align> alignStack_;

    // the font
    TextStyle style_;
    TextStyle defaultStyle_;
    QList<TextStyle> styleStack_; // BIG, SMALL and headings return to the size before them
    QFont font_;
    std::optional<QFontMetricsF> metrics_;
    // Fonts and their metrics by style: a document switches among a few styles many times.
    struct FontEntry {
        QFont font;
        QFontMetricsF metrics;
    };
    QHash<QString, std::shared_ptr<const FontEntry>> fonts_;

    int link_ = -1;
    bool hidden_ = false;
    bool inTitle_ = false;
    struct List {
        bool ordered;
        int number;
    };
    QList<List> lists_;
    QList<double> indents_; // left edges to return to at /UL, /OL, /BLOCKQUOTE
    QList<TableState> tables_;
    QList<int> open_; // open container elements, innermost last
};

} // namespace velmora::render::detail
