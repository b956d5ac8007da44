#pragma once
// The equation markup renderer: a word-based markup for formulas (Greek letters and symbols,
// fractions, subscripts and superscripts, style switches, line breaks) drawn on a surface at a
// position, reporting the rectangle the drawing covered.

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QPaintDevice;

namespace velmora::render {

struct EquationRecord {
    QString text;
    double startX = 0; // set from the current x when drawing begins
    double left = 0, top = 0, right = 0, bottom = 0;
    double centreOffsetX = 0, centreOffsetY = 0; // start position minus the covered centre
};

// A picture box or the printer: its font, text colour, line width and current position.
struct EquationSurface {
    QPainter* painter = nullptr;   // may be null while only measuring
    QPaintDevice* device = nullptr; // for the font metrics; the painter's device when null
    QFont font;
    QColor color = Qt::black;
    double lineWidth = 1;
    double currentX = 0;
    double currentY = 0; // top of the text line
    double width = 0;    // size of the surface: the empty covered rectangle lies outside it
    double height = 0;
    // Device units per point when the surface's fonts are sized in pixels (a printer laid out in
    // twips has 20); 0 when they are sized in points.
    double unitsPerPoint = 0;
};

// Renders record.text at (x, y). With draw off nothing is drawn but the position advances and
// the covered rectangle is the same. The surface keeps the font of the last restore.
void DrawEquation(EquationSurface& surface, EquationRecord& record, double x, double y, bool draw);

// Question texts and choices that hold this marker (any case) are equation markup after it.
inline const QString kEquationMarker = QStringLiteral("\\\\equation:");
bool isEquation(const QString& text);
QString withoutEquationMarker(QString text);

// The Unicode character a symbol word draws ("alpha", "sqrt", "&#176&"), or a null character.
QChar equationSymbol(const QString& word);

} // namespace velmora::render
