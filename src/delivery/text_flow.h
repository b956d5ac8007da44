#pragma once
// The text-flow routine that lays question text out between two margins (shared by the question
// window and printing). It works on a measuring function, so it needs no pixels.
//
// The whole text is printed when it fits; otherwise it is cut back to the last blank at which
// the part before fits, that part (up to and including the blank) becomes one printed piece and
// the rest is flowed the same way. A carriage return in a printed piece ends the line and the
// line feed after it is skipped. A word wider than the whole width is broken where it stops
// fitting (at least one character per line), so the routine always ends.

#include <QString>
#include <QStringList>
#include <functional>

namespace velmora::delivery {

// Width of one line of text (without line breaks), in twips.
using MeasureText = std::function<double(QStringView)>;

// Lines of one printed piece: split at carriage returns (a line feed after one is skipped, a
// line feed alone also ends the line).
QStringList pieceLines(QStringView piece);

// The lines the routine prints for text within availableWidth twips.
QStringList flowText(const QString& text, int availableWidth, const MeasureText& measure);

// The routine's inputs with their defaults: an empty font name means "Arial", size 0 means 10,
// left 0 and right 0 mean 1000.
struct FlowRequest {
    QString fontName;
    int pointSize = 0;
    bool bold = false;
    int left = 0;
    int rightMargin = 0;
    int startY = 0;
};
FlowRequest withFlowDefaults(FlowRequest request);

} // namespace velmora::delivery
