/*
 * Builds the statement executor the VMScript runners use by wiring the text expansion into it, all
 * on the process-wide expansion state: the expander, the rewriting of declared names, and the
 * statements that change the expansion's state. Every hook reads that shared state when it runs,
 * so a statement that declares names or changes the mode affects the next expansion made through
 * these hooks.
 */
#include "script/vmscript/vmscript_executor.h"

#include "script/vmscript/conditional_block.h"
#include "script/vmscript/expander_statements.h"
#include "script/vmscript/text_encoders.h"
#include "script/vmscript/text_expander.h"


namespace velmora::script::vms {

namespace {

QString expandNow(const QString& text) {
    return ExpandText(text);
}

statements::StatementExecutor::ExpanderStatements expansionStatements() {
    ExpansionState& state = expansionState();
    statements::StatementExecutor::ExpanderStatements statements;
    // Each handler captures the process-wide state by reference and gets expandNow to expand its
    // arguments.
    statements.declare = [&state](const QString& line) { return declareNames(state, line, expandNow); };
    statements.assign = [&state](const QString& line, bool* ok) {
        return assignSlot(state, line, ok, expandNow);
    };
    statements.setQuestionIndex = [&state](const QString& a) { return setQuestionIndex(state, a, expandNow); };
    statements.setSlotCount = [&state](const QString& a) { return setSlotCount(state, a, expandNow); };
    statements.setExpansionMode = [&state](const QString& a) { return setExpansionMode(state, a, expandNow); };
    statements.namedVariablesActive = [&state] { return state.namedVarsActive; };
    statements.setArrayValue = [&state](const QString& name, const QString& value) {
        return setArrayValue(state, name, value, expandNow);
    };
    statements.sortArray = [&state](const QString& argument) { sortArray(state, argument); };
    return statements;
}

} // namespace

VMScriptExecutor::VMScriptExecutor(ScriptHost* scripts) : StatementExecutor(scripts) {
    setExpander(expandNow);
    setNameTranslator([](const QString& text) { return TranslateVariableNames(text, expansionState()); });
    setExpanderStatements(expansionStatements());
}

int VMScriptExecutor::checkConditionalBlock(const QStringList& lines, int index) {
    const BlockContext context{
        lines,
        [this](const QString& line) {
            // execute works on a local copy, so nothing it does to its argument reaches lines.
            QString copy = line;
            return execute(copy);
        },
        expandNow,
    };
    return checkConditionalLine(context, index);
}

} // namespace velmora::script::vms
