#pragma once
// The VMScript statement executor (ExecuteLine): a line is recognised by a chain of prefix tests
// in a fixed order (the table in statement_table.cpp); the first that matches runs its
// statement, a line that matches nothing is tried as a slot assignment, and a common tail runs
// after every line.

#include "script/line_executor.h"

#include <QString>
#include <functional>

namespace velmora::script {
class ScriptHost;
}

namespace velmora::script::statements {

class StatementExecutor : public LineExecutor {
public:
    using TextFunction = std::function<QString(const QString&)>;

    // The statements work in the test folder of scripts (when given).
    explicit StatementExecutor(ScriptHost* scripts = nullptr);

    // LineExecutor
    void executeLine(const QString& line) override;
    QString expandText(const QString& text) override;

    // Runs one line; false when the statement failed (a conditional block is then left). The
    // line may be rewritten (a statement that expands the whole line first).
    bool execute(QString& line);

    // The expansion used for arguments (identity until one is installed) and the rewriting of
    // declared variable names.
    void setExpander(TextFunction expand) { expand_ = std::move(expand); }
    void setNameTranslator(TextFunction translate) { translate_ = std::move(translate); }
    // Slot assignment and the expander's settings, owned by the expansion component: each
    // returns whether the line was taken (assignment) or succeeded (settings).
    struct ExpanderStatements {
        std::function<bool(const QString& line)> declare;          // "dim"
        std::function<bool(const QString& line, bool* ok)> assign; // slot assignment
        std::function<bool(const QString& argument)> setQuestionIndex;
        std::function<bool(const QString& argument)> setSlotCount;
        std::function<bool(const QString& argument)> setExpansionMode;
        std::function<bool()> namedVariablesActive;
        // "$_array.setvalue(" (name and value expanded) and "$_array.sort(" (unexpanded).
        std::function<bool(const QString& name, const QString& value)> setArrayValue;
        std::function<void(const QString& argument)> sortArray;
    };
    void setExpanderStatements(ExpanderStatements statements) { expander_ = std::move(statements); }
    const ExpanderStatements& expanderStatements() const { return expander_; }

    QString expand(const QString& text) const { return expand_ ? expand_(text) : text; }
    ScriptHost* scripts() const { return scripts_; }

private:
    void commonTail(const QString& line);
    ScriptHost* scripts_;
    TextFunction expand_;
    TextFunction translate_;
    ExpanderStatements expander_;
};

} // namespace velmora::script::statements
