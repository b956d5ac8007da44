#pragma once
// The VMScript executor the section runners use: the statement executor with the text
// expansion, the rewriting of declared names, the statements that change the expansion's state,
// and the conditional-block check.

#include "script/statements/statement_executor.h"

namespace velmora::script::vms {

class VMScriptExecutor final : public statements::StatementExecutor {
public:
    explicit VMScriptExecutor(ScriptHost* scripts = nullptr);
    int checkConditionalBlock(const QStringList& lines, int index) override;
};

} // namespace velmora::script::vms
