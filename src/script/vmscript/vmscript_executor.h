#pragma once
// The VMScript side of the section runners: the text expansion and the conditional-block check
// over the lines the section runner reads. Statements themselves run through executeLine, which
// the statement executor provides by deriving from this class; until then a line runs nothing.

#include "script/line_executor.h"

namespace velmora::script::vms {

class VmsLineExecutor : public LineExecutor {
public:
    int checkConditionalBlock(const QStringList& lines, int index) override;
    QString expandText(const QString& text) override;

protected:
    // The statement executor reports a line it could not run: the conditional block that holds
    // it is left at that line.
    void reportLineFailure() { lineFailed_ = true; }
    // Runs a line of a true block; false when it failed.
    virtual bool runBlockLine(const QString& line);

private:
    bool lineFailed_ = false;
};

// Installs a VmsLineExecutor as the section runners' executor for the life of the process.
void installVmsLineExecutor();

} // namespace velmora::script::vms
