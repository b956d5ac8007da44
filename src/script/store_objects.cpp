/*
 * Exposes the record store and the session store to the VBScript engine as objects whose members
 * are rows of static tables. Each row pairs a name with an exact argument count, a read-or-call
 * function and an optional assignment function. StoreObject finds the row by case-insensitive name
 * on every invoke and dispatches to it. Every member function acts on the process-wide
 * scriptStores(), so an object keeps only its type name and table, and two objects of one kind see
 * the same data.
 */
#include "script/store_objects.h"

#include "script/script_values.h"
#include "script/stores/script_stores.h"
#include "script/stores/text_file.h"

#include <span>

namespace velmora::script {
namespace {

using stores::scriptStores;
using vbs::Invoke;
using vbs::Result;
using vbs::Value;

// One member of a store object: its name, how many arguments a read or call takes, what a
// read or call gives and, for a property that may be assigned, what an assignment does.
struct StoreMember {
    const char16_t* name;
    // The exact count invoke demands for a read or call; a mismatch gives WrongNumberOfArguments
    // before get runs.
    std::size_t arguments;
    Result<Value> (*get)(std::span<Value> args);
    // Null for members that cannot be assigned; invoke then answers an assignment with
    // NotSupported.
    Result<Value> (*let)(const Value& value) = nullptr;
};

// Dereferences before converting, so a variable reference yields its contents; a conversion error
// is passed back unchanged.
Result<QString> textArgument(const Value& value) {
    auto text = vbs::toString(value.deref());
    if (!text) return text.takeError();
    return fromEngineText(text.value());
}

Value text(const QString& value) {
    return Value::string(toEngineText(value));
}

// Calls get with the text of the one argument.
template <class F> Result<Value> withText(std::span<Value> args, F get) {
    // Indexing args[0] relies on invoke having checked the count; every member that uses this
    // helper declares one argument.
    auto argument = textArgument(args[0]);
    if (!argument) return argument.takeError();
    return get(argument.value());
}

const StoreMember kVarDBMembers[] = {
    {u"DataSource", 0,
     [](std::span<Value>) -> Result<Value> { return text(scriptStores().record.dataSource()); },
     [](const Value& value) -> Result<Value> {
         auto path = textArgument(value);
         if (!path) return path.takeError();
         scriptStores().record.setDataSource(path.value());
         return Value();
     }},
    {u"RecordNumber", 0,
     [](std::span<Value>) -> Result<Value> {
         return Value::long_(scriptStores().record.recordNumber());
     },
     [](const Value& value) -> Result<Value> {
         auto number = vbs::toLong(value.deref());
         if (!number) return number.takeError();
         scriptStores().record.setRecordNumber(number.value());
         return Value();
     }},
    {u"GetValue", 1,
     [](std::span<Value> args) {
         return withText(args, [](const QString& field) -> Result<Value> {
             return text(scriptStores().record.getValue(field));
         });
     }},
    {u"SetValue", 1,
     [](std::span<Value> args) {
         return withText(args, [](const QString& assignment) -> Result<Value> {
             scriptStores().record.setValue(assignment);
             return Value::long_(0);
         });
     }},
    {u"Match", 1,
     [](std::span<Value> args) {
         return withText(args, [](const QString& assignment) -> Result<Value> {
             // Gives the 1-based record number of the first match, or 0 when no record matches;
             // the store trims both sides of the "=".
             return Value::long_(scriptStores().record.match(assignment));
         });
     }},
    {u"GetRecordCount", 1,
     [](std::span<Value> args) {
         return withText(args, [](const QString& field) -> Result<Value> {
             return Value::long_(scriptStores().record.recordCount(field));
         });
     }},
};

const StoreMember kSessionVarMembers[] = {
    {u"SetValue", 1,
     [](std::span<Value> args) {
         return withText(args, [](const QString& assignment) -> Result<Value> {
             // For "user = bob" the name "user " is trimmed by set to "user", while the value
             // keeps its leading space as " bob".
             const stores::Assignment parts = stores::splitAssignment(assignment);
             scriptStores().session.set(parts.name, parts.value);
             return Value();
         });
     }},
    {u"Remove", 1,
     [](std::span<Value> args) {
         return withText(args, [](const QString& names) -> Result<Value> {
             // A list such as "a, b" removes "a" and then " b", which remove trims to "b"; names
             // that are not stored are ignored.
             for (const QString& name : names.split(u','))
                 scriptStores().session.remove(name);
             return Value();
         });
     }},
    {u"Populate", 1,
     [](std::span<Value> args) {
         return withText(args, [](const QString& path) -> Result<Value> {
             // Existing entries are kept: the file's pairs are added or overwrite by name, and a
             // missing file reads as empty and adds nothing.
             scriptStores().session.loadElements(stores::ReadTextFile(path));
             return Value();
         });
     }},
    {u"Clear", 0,
     [](std::span<Value>) -> Result<Value> {
         scriptStores().session.clear();
         return Value();
     }},
    {u"IsSet", 1,
     [](std::span<Value> args) {
         return withText(args, [](const QString& name) -> Result<Value> {
             return Value::boolean(scriptStores().session.isSet(name));
         });
     }},
    {u"Serialize", 0,
     [](std::span<Value>) -> Result<Value> { return text(scriptStores().session.serialize()); }},
    {u"Count", 0,
     [](std::span<Value>) -> Result<Value> {
         return Value::long_(scriptStores().session.count());
     }},
    {u"GetVarName", 1,
     [](std::span<Value> args) -> Result<Value> {
         auto index = vbs::toLong(args[0].deref());
         if (!index) return index.takeError();
         return text(scriptStores().session.nameAt(index.value()));
     }},
    {u"GetValue", 1,
     [](std::span<Value> args) {
         return withText(args, [](const QString& name) -> Result<Value> {
             return text(scriptStores().session.value(name));
         });
     }},
};

class StoreObject final : public vbs::Object {
public:
    StoreObject(const char16_t* type, std::span<const StoreMember> members)
        : type_(type), members_(members) {}

    std::u16string typeName() const override { return type_; }
    bool hasMember(std::u16string_view name) const override { return find(name) != nullptr; }

    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override {
        const StoreMember* member = find(name);
        // Set is object assignment, which no member supports; a name not in the table fails the
        // same way.
        if (!member || kind == Invoke::Set) return vbs::makeError(vbs::ErrorCode::NotSupported);
        if (kind == Invoke::Let) {
            if (!member->let) return vbs::makeError(vbs::ErrorCode::NotSupported);
            if (args.size() != 1) return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
            // Property assignment ignores the declared argument count and always takes the single
            // assigned value.
            return member->let(args.back());
        }
        // Any other kind is a read or call checked against the declared count, so a 0-argument
        // property read with arguments fails.
        if (args.size() != member->arguments)
            return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
        return member->get(args);
    }

private:
    const StoreMember* find(std::u16string_view name) const {
        // Linear scan with case-insensitive comparison, so a script's getvalue finds GetValue; the
        // first matching row wins.
        for (const StoreMember& member : members_)
            if (vbs::equalsNoCase(name, member.name)) return &member;
        return nullptr;
    }
    // Both members point at namespace-scope literals and arrays that live for the whole program,
    // so the object owns neither.
    const char16_t* type_;
    std::span<const StoreMember> members_;
};

} // namespace

// Each call makes a fresh object, but every one reads and writes the same scriptStores().record.
vbs::Ref<vbs::Object> makeVarDBObject() {
    return vbs::Ref<vbs::Object>(new StoreObject(u"clsVarDB", kVarDBMembers));
}

vbs::Ref<vbs::Object> makeSessionVarObject() {
    return vbs::Ref<vbs::Object>(new StoreObject(u"clsSessionVar", kSessionVarMembers));
}

} // namespace velmora::script
