#include "script/vmscript/vmscript_executor.h"

#include "script/vmscript/conditional_block.h"
#include "script/vmscript/text_encoders.h"
#include "script/vmscript/text_expander.h"

namespace velmora::script::vms {

int VmsLineExecutor::checkConditionalBlock(const QStringList& lines, int index) {
    if (index < 1 || index > lines.size()) return index;
    QString line = trimSpaces(lines[index - 1]);
    const BlockContext context{
        lines,
        [this](const QString& l) { return runBlockLine(l); },
        [this](const QString& text) { return expandText(text); },
    };
    // A conditional line without an operator fails as a whole: none of its block runs.
    if (CheckBlock(line, index, context) == BlockOutcome::Failed) SkipBlock(line, index, context);
    return index;
}

QString VmsLineExecutor::expandText(const QString& text) {
    return ExpandText(text);
}

bool VmsLineExecutor::runBlockLine(const QString& line) {
    lineFailed_ = false;
    executeLine(line);
    return !std::exchange(lineFailed_, false);
}

void installVmsLineExecutor() {
    static VmsLineExecutor executor;
    setLineExecutor(&executor);
}

} // namespace velmora::script::vms
