/*
 * Exposes Qt meta-object members as script members for objects whose class info kScriptMembersInfo
 * is "meta". Names match without regard to case, properties before methods, and only from the
 * class carrying that info and its subclasses. Values cross through QVariant conversion. Methods
 * are chosen by argument count and invoked synchronously with at most four arguments.
 */
#include "script/meta_members.h"

#include "script/script_values.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <array>

namespace velmora::script {

namespace {

// QMetaMethod::invoke is called with exactly four generic argument slots, so calls with more
// arguments are rejected.
constexpr int kMaxArguments = 4;

bool sameName(const char* member, std::u16string_view name) {
    return QString::fromLatin1(member).compare(fromEngineText(name), Qt::CaseInsensitive) == 0;
}

// The class that declares the script members: its members and those of its subclasses count,
// those of Qt's own base classes (objectName, geometry ...) do not.
const QMetaObject& declaringClass(const QMetaObject& meta) {
    // For QWidget → A (has the info) → B, starting from B stops at A. A's superclass lacks the
    // info, so QWidget's members fall below A's offsets.
    const QMetaObject* declaring = &meta;
    while (declaring->superClass() &&
           declaring->superClass()->indexOfClassInfo(kScriptMembersInfo) >= 0)
        declaring = declaring->superClass();
    return *declaring;
}

std::optional<QMetaProperty> findProperty(const QMetaObject& meta, std::u16string_view name) {
    // The scan starts at the declaring class's property offset. The first property whose name
    // matches wins.
    for (int i = declaringClass(meta).propertyOffset(); i < meta.propertyCount(); ++i)
        if (sameName(meta.property(i).name(), name)) return meta.property(i);
    return std::nullopt;
}

bool isScriptMethod(const QMetaMethod& method) {
    // Only public invokable methods qualify. Signals, slots and constructors have other method
    // types.
    return method.methodType() == QMetaMethod::Method && method.access() == QMetaMethod::Public;
}

// The invokable method of that name taking argumentCount arguments; any such method when
// argumentCount is negative.
std::optional<QMetaMethod> findMethod(const QMetaObject& meta, std::u16string_view name,
                                      int argumentCount) {
    for (int i = declaringClass(meta).methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (!isScriptMethod(method) || !sameName(method.name().constData(), name)) continue;
        // Overloads with the same parameter count are not told apart by type. The first in
        // meta-object order is taken.
        if (argumentCount < 0 || method.parameterCount() == argumentCount) return method;
    }
    return std::nullopt;
}

// The script's value as the C++ type the member takes.
std::optional<QVariant> argumentAs(const vbs::Value& value, QMetaType type) {
    QVariant variant = fromEngineValue(value.deref());
    // No valid QVariant, or a failed conversion to the parameter type, gives nullopt, which
    // callers turn into TypeMismatch.
    if (!variant.isValid() || !variant.convert(type)) return std::nullopt;
    return variant;
}

vbs::Result<vbs::Value> property(QObject& object, const QMetaProperty& property, vbs::Invoke kind,
                                 std::span<vbs::Value> args) {
    // Only Let writes. Every other kind reads and must carry no arguments.
    if (kind != vbs::Invoke::Let) {
        if (!args.empty()) return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
        return toEngineValue(property.read(&object));
    }
    if (args.size() != 1) return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
    // A property that is not writable gives NotSupported rather than TypeMismatch.
    if (!property.isWritable()) return vbs::makeError(vbs::ErrorCode::NotSupported);
    const auto value = argumentAs(args[0], property.metaType());
    if (!value) return vbs::makeError(vbs::ErrorCode::TypeMismatch);
    property.write(&object, *value);
    return vbs::Value();
}

vbs::Result<vbs::Value> call(QObject& object, const QMetaMethod& method,
                             std::span<vbs::Value> args) {
    // The converted QVariants live in `values` so the QGenericArguments, which only point at their
    // data, stay valid until invoke returns. Unused slots stay default.
    std::array<QVariant, kMaxArguments> values;
    std::array<QGenericArgument, kMaxArguments> generic{};
    for (int i = 0; i < method.parameterCount(); ++i) {
        // Indexing args is within range because the method was chosen with parameterCount equal to
        // args.size().
        const auto value = argumentAs(args[std::size_t(i)], method.parameterMetaType(i));
        if (!value) return vbs::makeError(vbs::ErrorCode::TypeMismatch);
        values[i] = *value;
        generic[i] = QGenericArgument(method.parameterMetaType(i).name(), values[i].constData());
    }
    QVariant result;
    QGenericReturnArgument returned;
    if (method.returnMetaType().id() != QMetaType::Void) {
        // A non-void method gets a default value of its return type to write into. A void method
        // leaves `result` invalid, which returns Empty.
        result = QVariant(method.returnMetaType());
        returned = QGenericReturnArgument(method.typeName(), result.data());
    }
    // DirectConnection runs the method at once on the calling thread. A failed invoke gives
    // NotSupported.
    if (!method.invoke(&object, Qt::DirectConnection, returned, generic[0], generic[1], generic[2],
                       generic[3]))
        return vbs::makeError(vbs::ErrorCode::NotSupported);
    return result.isValid() ? toEngineValue(result) : vbs::Value();
}

} // namespace

bool hasMetaMembers(const QObject& object) {
    const QMetaObject* meta = object.metaObject();
    const int info = meta->indexOfClassInfo(kScriptMembersInfo);
    // The info may come from the class or an ancestor, and its value must be exactly "meta".
    return info >= 0 && qstrcmp(meta->classInfo(info).value(), "meta") == 0;
}

bool hasMetaMember(const QObject& object, std::u16string_view name) {
    if (!hasMetaMembers(object)) return false;
    const QMetaObject& meta = *object.metaObject();
    // True for a property or for a method of that name with any argument count.
    return findProperty(meta, name) || findMethod(meta, name, -1);
}

std::optional<vbs::Result<vbs::Value>> invokeMetaMember(QObject& object, std::u16string_view name,
                                                        vbs::Invoke kind,
                                                        std::span<vbs::Value> args) {
    // nullopt means this mechanism does not handle the name, so the caller can try another lookup.
    // An error result means the name matched but the call failed.
    if (!hasMetaMembers(object)) return std::nullopt;
    const QMetaObject& meta = *object.metaObject();
    // A property shadows a method of the same name.
    if (const auto found = findProperty(meta, name)) return property(object, *found, kind, args);
    if (!findMethod(meta, name, -1)) return std::nullopt;
    // Assigning to a method, or passing more than four arguments, gives WrongNumberOfArguments.
    if (args.size() > std::size_t(kMaxArguments) || kind == vbs::Invoke::Let)
        return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
    const auto method = findMethod(meta, name, int(args.size()));
    // A name that exists with no overload of this arity also gives WrongNumberOfArguments, for
    // example a two-parameter method called with one argument.
    if (!method) return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
    return call(object, *method, args);
}

} // namespace velmora::script
