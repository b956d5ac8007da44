/*
 * Splits text into printed lines. It repeatedly binary-searches the longest prefix whose every
 * line fits the width, backs up to the last blank inside it, and splits each resulting piece at
 * line breaks with pieceLines.
 */
#include "delivery/text_flow.h"

#include <algorithm>

namespace velmora::delivery {

QStringList pieceLines(QStringView piece) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const QChar c = piece[i];
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
            // CR LF counts as one break, and a lone LF also ends the line.
            if (c == u'\r' && i + 1 < piece.size() && piece[i + 1] == u'\n') ++i;
        } else {
            line += c;
        }
    }
    // The last line is always appended, so empty input gives one empty line and "a\r\n" gives "a"
    // and "".
    lines << line;
    return lines;
}

namespace {

bool fits(QStringView text, int width, const MeasureText& measure) {
    // A piece with line breaks fits only when each of its lines fits.
    for (const QString& line : pieceLines(text))
        if (measure(line) > width) return false;
    return true;
}

// Longest prefix length that fits; widths only grow as characters are added.
qsizetype longestFittingPrefix(QStringView text, int width, const MeasureText& measure) {
    // This is called only after the whole rest failed to fit, so high starts as a non-fitting
    // length and the invariant holds from the start.
    qsizetype low = 0, high = text.size(); // low fits (empty), high does not
    while (high - low > 1) {
        const qsizetype mid = (low + high) / 2;
        if (fits(text.left(mid), width, measure))
            low = mid;
        else
            high = mid;
    }
    return low;
}

} // namespace

QStringList flowText(const QString& text, int availableWidth, const MeasureText& measure) {
    QStringList lines;
    QStringView rest(text);
    while (!rest.isEmpty()) {
        if (fits(rest, availableWidth, measure)) {
            lines << pieceLines(rest);
            break;
        }
        const qsizetype fitting = longestFittingPrefix(rest, availableWidth, measure);
        const qsizetype blank = rest.left(fitting).lastIndexOf(u' ');
        // Cutting after the blank makes the blank end the piece: if "hello wo" fits, the blank is
        // at 5 and the cut at 6, giving "hello " then "world". Without a blank, at least one
        // character is taken, so rest always shrinks.
        const qsizetype cut = blank >= 0 ? blank + 1 : std::max<qsizetype>(fitting, 1);
        lines << pieceLines(rest.left(cut));
        rest = rest.mid(cut);
    }
    return lines;
}

FlowRequest withFlowDefaults(FlowRequest request) {
    // Zero and empty are treated as unset, so an explicit margin or size of 0 cannot be requested.
    if (request.fontName.isEmpty()) request.fontName = QStringLiteral("Arial");
    if (request.pointSize == 0) request.pointSize = 10;
    if (request.left == 0) request.left = 1000;
    if (request.rightMargin == 0) request.rightMargin = 1000;
    return request;
}

} // namespace velmora::delivery
