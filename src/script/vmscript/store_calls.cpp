// Table E, the store calls: "$_var" (the record store), "$_array" (arrays of declared names),
// "$_session" (the session store) and "$_form" (the last posted browser form).
#include "script/vmscript/builtin_calls.h"

#include "data/text_helpers.h"
#include "script/stores/script_stores.h"
#include "script/vmscript/array_elements.h"
#include "script/vmscript/text_encoders.h"
#include "script/vmscript/text_expander.h"

#include <QStringList>

namespace velmora::script::vms {

namespace {

// Every call here works on the one store set returned by stores::scriptStores().
stores::ScriptStores& st() {
    return stores::scriptStores();
}

QString number(int n) {
    return QString::number(n);
}

QString truth(bool on) {
    return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// A non-numeric argument, or one outside the int range once rounded, gives nullopt; "2.5" rounds
// to 2.
std::optional<int> indexArgument(const QString& argument) {
    const auto value = wholeNumber(argument);
    return value ? roundedInt(*value) : std::nullopt;
}

QString elementText(const ExpansionState& state, bool numeric, int slot) {
    // Numeric slots are formatted through data::formatNumber with 15 and true; text slots are
    // returned as stored.
    return numeric ? data::formatNumber(state.numericSlot(slot), 15, true) : state.textSlot(slot);
}

} // namespace

// ---- "$_var"

QString varValue(TextExpander&, const QString& field) {
    // The field is passed to the record store unexpanded.
    return st().record.getValue(field);
}

QString varMatch(TextExpander& expander, const QString& argument) {
    // The argument is split into a name and a value, both are expanded, and the record store's
    // match result is returned as a number.
    const stores::Assignment parts = stores::splitAssignment(argument);
    return number(st().record.matchExact(expander.expand(parts.name), expander.expand(parts.value)));
}

QString varDataSource(TextExpander&, const QString&) {
    return st().record.dataSource();
}

QString varRecordNumber(TextExpander&, const QString&) {
    return number(st().record.recordNumber());
}

QString varRecordCount(TextExpander&, const QString& field) {
    // Counting first sets a record number of 0 to 1, so this call can change the record store's
    // state.
    if (st().record.recordNumber() == 0) st().record.setRecordNumber(1);
    return number(st().record.recordCount(field));
}

// ---- "$_array"

QString arrayValue(TextExpander& expander, const QString& element) {
    // Declared names in the element text become slot references before the text is expanded.
    return expander.expand(TranslateVariableNames(element, expander.state()));
}

QString arrayCount(TextExpander& expander, const QString& name) {
    return number(int(arrayElements(expander.state(), name).slots.size()));
}

QString arrayUbound(TextExpander& expander, const QString& name) {
    const int count = int(arrayElements(expander.state(), name).slots.size());
    // An empty array and a one-element array both give "0".
    return number(count > 0 ? count - 1 : 0);
}

QString arrayJoin(TextExpander& expander, const QString& argument) {
    // The parts are neither trimmed nor expanded, so in "names, " the separator is the single
    // space after the comma; a missing separator is empty.
    const QStringList parts = argument.split(u',');
    const QString separator = parts.value(1);
    const ArrayElements elements = arrayElements(expander.state(), parts.value(0));
    QString joined;
    for (int slot : elements.slots)
        joined += elementText(expander.state(), elements.numeric, slot) + separator;
    // The separator added after the last element is chopped, but only when there was one: a, b, c
    // with "-" give "a-b-c".
    joined.chop(elements.slots.empty() ? 0 : separator.size());
    return joined;
}

// ---- "$_session"

QString sessionValue(TextExpander&, const QString& name) {
    return st().session.value(name);
}

QString sessionIsSet(TextExpander&, const QString& name) {
    return truth(st().session.isSet(name));
}

QString sessionSerialize(TextExpander&, const QString&) {
    return st().session.serialize();
}

QString sessionCount(TextExpander&, const QString&) {
    return number(st().session.count());
}

QString sessionVarName(TextExpander&, const QString& index) {
    const auto n = indexArgument(index);
    // An index that is not a number gives empty text without asking the session store.
    return n ? st().session.nameAt(*n) : QString();
}

QString compiledScript(TextExpander& expander, const QString&) {
    // Returns the client's compiled-script value rather than anything from the session store.
    return expander.value(ClientValue::CompiledScript);
}

// ---- "$_form"

QString formValue(TextExpander&, const QString& name) {
    return st().form.value(name);
}

QString formIsSet(TextExpander&, const QString& name) {
    return truth(st().form.isSet(name));
}

QString formSerialize(TextExpander&, const QString&) {
    return st().form.serialize();
}

QString formCount(TextExpander&, const QString&) {
    return number(st().form.count());
}

QString formVarName(TextExpander&, const QString& index) {
    const auto n = indexArgument(index);
    // An index that is not a number gives empty text without asking the form store.
    return n ? st().form.nameAt(*n) : QString();
}

} // namespace velmora::script::vms
