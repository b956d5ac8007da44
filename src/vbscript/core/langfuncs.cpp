// Functions that belong to the language engine rather than the library: arrays, type
// inspection, conversions, MsgBox/InputBox, CreateObject, Eval/Execute, GetRef; and the
// language's named constants.
#include "vbscript/core/builtins.h"
#include "vbscript/core/host.h"
#include "vbscript/core/interp.h"

#include <array>
#include <cmath>

namespace vbs {

namespace {

// The Error value that stands for an optional argument left out; given() treats an argument
// holding it as absent.
constexpr int32_t kParamNotFound = int32_t(0x80020004u);
// True only when position i exists in args and does not hold that marker, so a short argument list
// and an explicitly omitted argument both read as not given.
bool given(std::span<Value> args, size_t i) {
    return i < args.size() && !(args[i].tag() == Tag::Error && args[i].asInt() == kParamNotFound);
}

// Builds a one-dimensional array whose upper bound is the argument count minus one, then copies
// the arguments in order. For example, Array(1, 2, 3) gives upper 2 and items 0 to 2. With no
// arguments the upper bound passed is -1.
Result<Value> fnArray(BuiltinContext&, std::span<Value> args) {
    std::array<int32_t, 1> upper{int32_t(args.size()) - 1};
    ArrayData* a = ArrayData::create(upper);
    for (size_t i = 0; i < args.size(); ++i)
        a->items[i] = args[i];
    return Value::array(a);
}

// Shared by UBound and LBound. The first argument must be an array, or the call fails with Type
// mismatch. The dimension is optional, defaults to 1 and is converted with toLong, so a failed
// conversion returns that error.
Result<Value> bound(std::span<Value> args, bool upper) {
    if (!args[0].isArray()) return ErrorCode::TypeMismatch;
    const ArrayData* a = args[0].asArray();
    int32_t dim = 1;
    if (given(args, 1)) {
        auto d = toLong(args[1]);
        if (!d.ok()) return d.takeError();
        dim = d.value();
    }
    // Dimensions count from 1, so 0, a negative number, or a number past the array's dimension
    // count raises Subscript out of range.
    if (dim < 1 || size_t(dim) > a->bounds.size()) return ErrorCode::SubscriptOutOfRange;
    const ArrayBound& b = a->bounds[size_t(dim - 1)];
    // The upper bound is derived from the lower bound and the element count. For example, lower 0
    // with count 3 gives 2, and a count of 0 gives lower minus 1.
    return Value::long_(upper ? b.lower + b.count - 1 : b.lower);
}
Result<Value> fnUBound(BuiltinContext&, std::span<Value> args) {
    return bound(args, true);
}
Result<Value> fnLBound(BuiltinContext&, std::span<Value> args) {
    return bound(args, false);
}

Result<Value> fnIsArray(BuiltinContext&, std::span<Value> a) {
    return Value::boolean(a[0].isArray());
}
Result<Value> fnIsObject(BuiltinContext&, std::span<Value> a) {
    return Value::boolean(a[0].isObject());
}
Result<Value> fnIsEmpty(BuiltinContext&, std::span<Value> a) {
    return Value::boolean(a[0].isEmpty());
}
Result<Value> fnIsNull(BuiltinContext&, std::span<Value> a) {
    return Value::boolean(a[0].isNull());
}
// Numbers, Booleans and Empty are always True. A string is True only when parseNumber accepts it,
// and its parsed value is discarded. Every other value is False.
Result<Value> fnIsNumeric(BuiltinContext&, std::span<Value> a) {
    const Value& v = a[0];
    if (v.isNumber() || v.tag() == Tag::Boolean || v.isEmpty()) return Value::boolean(true);
    if (v.isString()) {
        double d;
        return Value::boolean(parseNumber(v.asString(), d));
    }
    return Value::boolean(false);
}
// The variant type code comes from the value itself and is returned narrowed to an Integer.
Result<Value> fnVarType(BuiltinContext&, std::span<Value> a) {
    return Value::integer(int16_t(a[0].varType()));
}
Result<Value> fnTypeName(BuiltinContext&, std::span<Value> a) {
    return Value::string(typeName(a[0]));
}

// Every C* conversion below passes through here. Null raises Invalid use of Null before the
// conversion lambda runs, and any other value, Empty included, goes to f.
template <class F> Result<Value> convert(const Value& v, F f) {
    if (v.isNull()) return ErrorCode::InvalidUseOfNull;
    return f(v);
}
Result<Value> fnCBool(BuiltinContext&, std::span<Value> a) {
    return convert(a[0], [](const Value& v) -> Result<Value> {
        auto r = toBool(v);
        if (!r.ok()) return r.takeError();
        return Value::boolean(r.value());
    });
}
Result<Value> fnCByte(BuiltinContext&, std::span<Value> a) {
    return convert(a[0], [](const Value& v) -> Result<Value> {
        // True is all bits set: the Byte 255 (CByte(True) = 255, not an overflow).
        if (v.tag() == Tag::Boolean) return Value::byte(v.asBool() ? 255 : 0);
        auto r = toByte(v);
        if (!r.ok()) return r.takeError();
        return Value::byte(r.value());
    });
}
Result<Value> fnCCur(BuiltinContext&, std::span<Value> a) {
    return convert(a[0], [](const Value& v) -> Result<Value> {
        auto r = toCurrency(v);
        if (!r.ok()) return r.takeError();
        return Value::currency(r.value());
    });
}
Result<Value> fnCDbl(BuiltinContext&, std::span<Value> a) {
    return convert(a[0], [](const Value& v) -> Result<Value> {
        auto r = toDouble(v);
        if (!r.ok()) return r.takeError();
        return Value::double_(r.value());
    });
}
// Converts through Double and then rejects any magnitude above the largest finite Single. For
// example, 1e39 raises Overflow, while 1.5 narrows to 1.5 through the float cast.
Result<Value> fnCSng(BuiltinContext&, std::span<Value> a) {
    return convert(a[0], [](const Value& v) -> Result<Value> {
        auto r = toDouble(v);
        if (!r.ok()) return r.takeError();
        if (std::fabs(r.value()) > 3.402823466e38) return ErrorCode::Overflow;
        return Value::single(float(r.value()));
    });
}
Result<Value> fnCInt(BuiltinContext&, std::span<Value> a) {
    return convert(a[0], [](const Value& v) -> Result<Value> {
        auto r = toInteger(v);
        if (!r.ok()) return r.takeError();
        return Value::integer(r.value());
    });
}
Result<Value> fnCLng(BuiltinContext&, std::span<Value> a) {
    return convert(a[0], [](const Value& v) -> Result<Value> {
        auto r = toLong(v);
        if (!r.ok()) return r.takeError();
        return Value::long_(r.value());
    });
}
Result<Value> fnCStr(BuiltinContext&, std::span<Value> a) {
    return convert(a[0], [](const Value& v) -> Result<Value> {
        auto r = toString(v);
        if (!r.ok()) return r.takeError();
        return Value::string(r.take());
    });
}
Result<Value> fnCDate(BuiltinContext&, std::span<Value> a) {
    return convert(a[0], [](const Value& v) -> Result<Value> {
        auto r = toDate(v);
        if (!r.ok()) return r.takeError();
        return Value::date(r.value());
    });
}

// Fails with Permission denied unless the host allows UI and has set a UI object. A Null prompt is
// shown as Empty's string form. Buttons default to 0 and the title defaults to empty. The host's
// answer is narrowed to an Integer.
Result<Value> fnMsgBox(BuiltinContext& ctx, std::span<Value> args) {
    if (!ctx.uiAllowed || !ctx.ui) return ErrorCode::PermissionDenied;
    // Null would make toString fail, so it is swapped for an Empty value before conversion.
    auto prompt = toString(args[0].isNull() ? Value() : args[0]);
    if (!prompt.ok()) return prompt.takeError();
    int32_t buttons = 0;
    if (given(args, 1)) {
        auto b = toLong(args[1]);
        if (!b.ok()) return b.takeError();
        buttons = b.value();
    }
    std::u16string title;
    if (given(args, 2)) {
        auto t = toString(args[2]);
        if (!t.ok()) return t.takeError();
        title = t.take();
    }
    return Value::integer(int16_t(ctx.ui->msgBox(prompt.value(), buttons, title)));
}

// Has the same UI gate as MsgBox. The first three arguments are converted to strings in order, and
// any omitted one stays empty. When the host gives no answer, the result is an empty string.
Result<Value> fnInputBox(BuiltinContext& ctx, std::span<Value> args) {
    if (!ctx.uiAllowed || !ctx.ui) return ErrorCode::PermissionDenied;
    std::array<std::u16string, 3> text;
    for (size_t i = 0; i < 3; ++i) {
        if (!given(args, i)) continue;
        auto s = toString(args[i]);
        if (!s.ok()) return s.takeError();
        text[i] = s.take();
    }
    auto answer = ctx.ui->inputBox(text[0], text[1], text[2]);
    return Value::string(answer ? *answer : std::u16string());
}

// The name is converted to a string and looked up among the creatable factories in the
// interpreter's registry. An unknown name raises error 429 with the name quoted in the
// description. A found factory builds the object with the same context.
Result<Value> fnCreateObject(BuiltinContext& ctx, std::span<Value> args) {
    auto name = toString(args[0]);
    if (!name.ok()) return name.takeError();
    ObjectFactory f = ctx.interpreter->builtins().findCreatable(name.value());
    if (!f)
        return makeError(429, u"ActiveX component can't create object: '" + name.value() + u"'");
    return f(ctx);
}

// Fails with CantCreateObject whatever arguments it receives.
Result<Value> fnGetObject(BuiltinContext&, std::span<Value>) {
    return ErrorCode::CantCreateObject;
}

// Converts its argument to a string and hands it to the interpreter's evalString. Conversion
// errors and evaluation errors are both returned as the call's error.
Result<Value> fnEval(BuiltinContext& ctx, std::span<Value> args) {
    auto code = toString(args[0]);
    if (!code.ok()) return code.takeError();
    return ctx.interpreter->evalString(code.value());
}

// Shared by Execute and ExecuteGlobal: the global flag is passed to executeString to choose the
// scope. On success the call yields Empty, and a failing status is passed on as the call's error.
Result<Value> execute(BuiltinContext& ctx, std::span<Value> args, bool global) {
    auto code = toString(args[0]);
    if (!code.ok()) return code.takeError();
    auto r = ctx.interpreter->executeString(code.value(), global);
    if (!r.ok()) return r.takeError();
    return Value();
}
Result<Value> fnExecute(BuiltinContext& ctx, std::span<Value> args) {
    return execute(ctx, args, false);
}
Result<Value> fnExecuteGlobal(BuiltinContext& ctx, std::span<Value> args) {
    return execute(ctx, args, true);
}

// makeProcRef returns Empty when the name does not give a procedure reference, and that case
// becomes Invalid procedure call.
Result<Value> fnGetRef(BuiltinContext& ctx, std::span<Value> args) {
    auto name = toString(args[0]);
    if (!name.ok()) return name.takeError();
    Value v = ctx.interpreter->makeProcRef(name.value());
    if (v.isEmpty()) return ErrorCode::InvalidProcedureCall;
    return v;
}

// Fixed identity values that do not depend on the host or the script.
Result<Value> fnScriptEngine(BuiltinContext&, std::span<Value>) {
    return Value::string(u"VBScript");
}
Result<Value> fnMajor(BuiltinContext&, std::span<Value>) {
    return Value::long_(5);
}
Result<Value> fnMinor(BuiltinContext&, std::span<Value>) {
    return Value::long_(8);
}
Result<Value> fnBuild(BuiltinContext&, std::span<Value>) {
    return Value::long_(16384);
}

// isLong chooses Long; otherwise the value is cast to int16_t for an Integer, so an entry without
// the flag must fit in 16 bits. For example, 4096 stays an Integer and 65536 needs the flag.
struct NamedNumber {
    const char* name;
    int32_t value;
    bool isLong = false; // Long (colours, message box flags past 16 bits); else Integer
};

// The language's named constants.
const NamedNumber kNumberConstants[] = {
    {"vbBinaryCompare", 0},
    {"vbTextCompare", 1},
    {"vbDatabaseCompare", 2},
    {"vbOKOnly", 0},
    {"vbOKCancel", 1},
    {"vbAbortRetryIgnore", 2},
    {"vbYesNoCancel", 3},
    {"vbYesNo", 4},
    {"vbRetryCancel", 5},
    {"vbCritical", 16},
    {"vbQuestion", 32},
    {"vbExclamation", 48},
    {"vbInformation", 64},
    {"vbDefaultButton1", 0},
    {"vbDefaultButton2", 256},
    {"vbDefaultButton3", 512},
    {"vbDefaultButton4", 768},
    {"vbApplicationModal", 0},
    {"vbSystemModal", 4096},
    {"vbMsgBoxHelpButton", 16384, true},
    {"vbMsgBoxSetForeground", 65536, true},
    {"vbMsgBoxRight", 524288, true},
    {"vbMsgBoxRtlReading", 1048576, true},
    {"vbOK", 1},
    {"vbCancel", 2},
    {"vbAbort", 3},
    {"vbRetry", 4},
    {"vbIgnore", 5},
    {"vbYes", 6},
    {"vbNo", 7},
    {"vbEmpty", 0},
    {"vbNull", 1},
    {"vbInteger", 2},
    {"vbLong", 3},
    {"vbSingle", 4},
    {"vbDouble", 5},
    {"vbCurrency", 6},
    {"vbDate", 7},
    {"vbString", 8},
    {"vbObject", 9},
    {"vbError", 10},
    {"vbBoolean", 11},
    {"vbVariant", 12},
    {"vbDataObject", 13},
    {"vbDecimal", 14},
    {"vbByte", 17},
    {"vbArray", 8192},
    {"vbUseDefault", -2},
    {"vbTrue", -1},
    {"vbFalse", 0},
    {"vbSunday", 1},
    {"vbMonday", 2},
    {"vbTuesday", 3},
    {"vbWednesday", 4},
    {"vbThursday", 5},
    {"vbFriday", 6},
    {"vbSaturday", 7},
    {"vbUseSystemDayOfWeek", 0},
    {"vbUseSystem", 0},
    {"vbFirstJan1", 1},
    {"vbFirstFourDays", 2},
    {"vbFirstFullWeek", 3},
    {"vbGeneralDate", 0},
    {"vbLongDate", 1},
    {"vbShortDate", 2},
    {"vbLongTime", 3},
    {"vbShortTime", 4},
    {"vbObjectError", int32_t(0x80040000u), true},
    {"vbBlack", 0x000000, true},
    {"vbRed", 0x0000FF, true},
    {"vbGreen", 0x00FF00, true},
    {"vbYellow", 0x00FFFF, true},
    {"vbBlue", 0xFF0000, true},
    {"vbMagenta", 0xFF00FF, true},
    {"vbCyan", 0xFFFF00, true},
    {"vbWhite", 0xFFFFFF, true},
};

// A text constant: a name paired with a null-terminated UTF-16 literal.
struct NamedText {
    const char* name;
    const char16_t* value;
};

// vbNullString is registered here as an ordinary empty string.
const NamedText kTextConstants[] = {
    {"vbCr", u"\r"},          {"vbLf", u"\n"},       {"vbCrLf", u"\r\n"},
    {"vbNewLine", u"\r\n"},   {"vbTab", u"\t"},      {"vbFormFeed", u"\f"},
    {"vbVerticalTab", u"\v"}, {"vbNullString", u""}, {"vbBack", u"\b"},
};

// A library entry: its name, its function, and the smallest and largest argument counts, which are
// handed to the registry together with the function.
struct FunctionEntry {
    const char* name;
    BuiltinFn fn;
    int minArgs, maxArgs;
};

// Array takes 0 to 255 arguments. Optional arguments absent at the call site reach the functions
// as shorter spans, which given() handles.
const FunctionEntry kFunctions[] = {
    {"Array", fnArray, 0, 255},
    {"UBound", fnUBound, 1, 2},
    {"LBound", fnLBound, 1, 2},
    {"IsArray", fnIsArray, 1, 1},
    {"IsObject", fnIsObject, 1, 1},
    {"IsEmpty", fnIsEmpty, 1, 1},
    {"IsNull", fnIsNull, 1, 1},
    {"IsNumeric", fnIsNumeric, 1, 1},
    {"VarType", fnVarType, 1, 1},
    {"TypeName", fnTypeName, 1, 1},
    {"CBool", fnCBool, 1, 1},
    {"CByte", fnCByte, 1, 1},
    {"CCur", fnCCur, 1, 1},
    {"CDbl", fnCDbl, 1, 1},
    {"CSng", fnCSng, 1, 1},
    {"CInt", fnCInt, 1, 1},
    {"CLng", fnCLng, 1, 1},
    {"CStr", fnCStr, 1, 1},
    {"CDate", fnCDate, 1, 1},
    {"MsgBox", fnMsgBox, 1, 5},
    {"InputBox", fnInputBox, 1, 7},
    {"CreateObject", fnCreateObject, 1, 2},
    {"GetObject", fnGetObject, 0, 2},
    {"Eval", fnEval, 1, 1},
    {"Execute", fnExecute, 1, 1},
    {"ExecuteGlobal", fnExecuteGlobal, 1, 1},
    {"GetRef", fnGetRef, 1, 1},
    {"ScriptEngine", fnScriptEngine, 0, 0},
    {"ScriptEngineMajorVersion", fnMajor, 0, 0},
    {"ScriptEngineMinorVersion", fnMinor, 0, 0},
    {"ScriptEngineBuildVersion", fnBuild, 0, 0},
};

} // namespace

// Registers every numeric constant as Long or Integer according to its flag, then the text
// constants, then vbNullChar, and finally each function with its argument range.
void registerLanguageFunctions(BuiltinRegistry& registry) {
    for (const auto& c : kNumberConstants)
        registry.addConstant(c.name,
                             c.isLong ? Value::long_(c.value) : Value::integer(int16_t(c.value)));
    for (const auto& c : kTextConstants)
        registry.addConstant(c.name, Value::string(c.value));
    // Built with an explicit length of one, because the text table holds bare pointers whose
    // strings end at their first null character.
    registry.addConstant("vbNullChar", Value::string(std::u16string(1, u'\0')));
    for (const auto& f : kFunctions)
        registry.addFunction(f.name, f.fn, f.minArgs, f.maxArgs);
}

} // namespace vbs
