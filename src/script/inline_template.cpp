/*
 * Expands "<% expression %>" markers in a text. It copies the text before the first "<%", then
 * evaluates each marker's trimmed contents with the engine and appends the value's string form and
 * the literal text up to the next marker. Scanning resumes after each "%>", so inserted values are
 * never rescanned.
 */
#include "script/inline_template.h"

#include "script/script_values.h"
#include "vbscript/engine.h"

namespace velmora::script {

namespace {

const QLatin1String kOpen("<%");
const QLatin1String kClose("%>");

} // namespace

QString ExpandTemplate(vbs::Engine& engine, const QString& text) {
    qsizetype open = text.indexOf(kOpen);
    if (open < 0) return text;
    QString result = text.left(open);
    qsizetype from = open;
    while (open >= 0) {
        // The "%>" search starts after the "<%", so a "%>" that comes before it is never taken as
        // its close.
        const qsizetype close = text.indexOf(kClose, open + 2);
        if (close < 0) break;
        const QString expression = text.mid(open + 2, close - open - 2).trimmed();
        vbs::Value value;
        if (!engine.evaluate(toEngineText(expression), value)) {
            // Clears the engine error so a failed expression leaves nothing pending. `from` still
            // points at this "<%", so the marker and everything after it are appended unchanged.
            engine.clearError();
            break;
        }
        const auto written = vbs::toString(value.deref());
        if (!written) break;
        result += fromEngineText(written.value());
        from = close + 2;
        open = text.indexOf(kOpen, from);
        // For "a<%1+1%>b", result is "a", then "a2", then "a2b". open is -1, so from becomes the
        // text size and the final append adds nothing.
        result += text.mid(from, open < 0 ? -1 : open - from);
        if (open >= 0) from = open;
        else from = text.size();
    }
    return result + text.mid(from);
}

} // namespace velmora::script
