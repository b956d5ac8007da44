// Runtime and syntax error numbers of the engine, their messages, and the error value that
// fallible operations return instead of throwing.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace vbs {

// X(Name, number, message): every error the engine raises, in one table.
#define VBS_ENUMERATE_ERRORS(X)                                                                    \
    X(ReturnWithoutGoSub, 3, "Return without GoSub")                                               \
    X(InvalidProcedureCall, 5, "Invalid procedure call or argument")                               \
    X(Overflow, 6, "Overflow")                                                                     \
    X(OutOfMemory, 7, "Out of memory")                                                             \
    X(SubscriptOutOfRange, 9, "Subscript out of range")                                            \
    X(ArrayFixedOrLocked, 10, "This array is fixed or temporarily locked")                         \
    X(DivisionByZero, 11, "Division by zero")                                                      \
    X(TypeMismatch, 13, "Type mismatch")                                                           \
    X(OutOfStringSpace, 14, "Out of string space")                                                 \
    X(CantPerformOperation, 17, "Can't perform requested operation")                               \
    X(OutOfStackSpace, 28, "Out of stack space")                                                   \
    X(SubNotDefined, 35, "Sub or Function not defined")                                            \
    X(BadFileNameOrNumber, 52, "Bad file name or number")                                          \
    X(FileNotFound, 53, "File not found")                                                          \
    X(BadFileMode, 54, "Bad file mode")                                                            \
    X(FileAlreadyOpen, 55, "File already open")                                                    \
    X(DeviceIOError, 57, "Device I/O error")                                                       \
    X(FileAlreadyExists, 58, "File already exists")                                                \
    X(DiskFull, 61, "Disk full")                                                                   \
    X(InputPastEnd, 62, "Input past end of file")                                                  \
    X(TooManyFiles, 67, "Too many files")                                                          \
    X(DeviceUnavailable, 68, "Device unavailable")                                                 \
    X(PermissionDenied, 70, "Permission denied")                                                   \
    X(DiskNotReady, 71, "Disk not ready")                                                          \
    X(RenameAcrossDisks, 74, "Can't rename with different drive")                                  \
    X(PathFileAccessError, 75, "Path/File access error")                                           \
    X(PathNotFound, 76, "Path not found")                                                          \
    X(ObjectVariableNotSet, 91, "Object variable not set")                                         \
    X(ForLoopNotInitialized, 92, "For loop not initialized")                                       \
    X(InvalidUseOfNull, 94, "Invalid use of Null")                                                 \
    X(CantCreateTempFile, 322, "Can't create necessary temporary file")                            \
    X(CantCreateObject, 429, "ActiveX component can't create object")                              \
    X(NoAutomation, 430, "Class doesn't support Automation")                                       \
    X(FileNameNotFound, 432, "File name or class name not found during Automation operation")      \
    X(ObjectRequired, 424, "Object required")                                                      \
    X(NotSupported, 438, "Object doesn't support this property or method")                         \
    X(NamedArgsNotSupported, 446, "Object doesn't support named arguments")                        \
    X(CurrentLocaleNotSupported, 447, "Object doesn't support current locale setting")             \
    X(NamedArgNotFound, 448, "Named argument not found")                                           \
    X(ArgumentNotOptional, 449, "Argument not optional")                                           \
    X(WrongNumberOfArguments, 450, "Wrong number of arguments or invalid property assignment")     \
    X(NotACollection, 451, "Object not a collection")                                              \
    X(SpecifiedDllNotFound, 453, "Specified DLL function not found")                               \
    X(VariableUsesUnsupportedType, 458,                                                            \
      "Variable uses an Automation type not supported in VBScript")                                \
    X(RemoteServerUnavailable, 462, "The remote server machine does not exist or is unavailable")  \
    X(InvalidPictureType, 481, "Invalid picture")                                                  \
    X(VariableUndefined, 500, "Variable is undefined")                                             \
    X(IllegalAssignment, 501, "Illegal assignment")                                                \
    X(NotSafeForScripting, 502, "Object not safe for scripting")                                   \
    X(NotSafeForInit, 503, "Object not safe for initializing")                                     \
    X(NotSafeForCreate, 504, "Object not safe for creating")                                       \
    X(InvalidOrUnqualifiedReference, 505, "Invalid or unqualified reference")                      \
    X(ClassNotDefined, 506, "Class not defined")                                                   \
    X(ExceptionOccurred, 507, "An exception occurred")                                             \
    X(TimeOut, -2147467260, "Script execution timed out") /* E_ABORT */                            \
    /* syntax (compilation) errors */                                                              \
    X(SyntaxError, 1002, "Syntax error")                                                           \
    X(ExpectedColon, 1003, "Expected ':'")                                                         \
    X(ExpectedLParen, 1005, "Expected '('")                                                        \
    X(ExpectedRParen, 1006, "Expected ')'")                                                        \
    X(ExpectedRBracket, 1007, "Expected ']'")                                                      \
    X(ExpectedIdentifier, 1010, "Expected identifier")                                             \
    X(ExpectedEqual, 1011, "Expected '='")                                                         \
    X(ExpectedIf, 1012, "Expected 'If'")                                                           \
    X(ExpectedTo, 1013, "Expected 'To'")                                                           \
    X(ExpectedEnd, 1014, "Expected 'End'")                                                         \
    X(ExpectedFunction, 1015, "Expected 'Function'")                                               \
    X(ExpectedSub, 1016, "Expected 'Sub'")                                                         \
    X(ExpectedThen, 1017, "Expected 'Then'")                                                       \
    X(ExpectedWend, 1018, "Expected 'Wend'")                                                       \
    X(ExpectedLoop, 1019, "Expected 'Loop'")                                                       \
    X(ExpectedNext, 1020, "Expected 'Next'")                                                       \
    X(ExpectedCase, 1021, "Expected 'Case'")                                                       \
    X(ExpectedSelect, 1022, "Expected 'Select'")                                                   \
    X(ExpectedExpression, 1023, "Expected expression")                                             \
    X(ExpectedStatement, 1024, "Expected statement")                                               \
    X(ExpectedEndOfStatement, 1025, "Expected end of statement")                                   \
    X(ExpectedInteger, 1026, "Expected integer constant")                                          \
    X(ExpectedWhileOrUntil, 1027, "Expected 'While', 'Until' or end of statement")                 \
    X(ExpectedWith, 1029, "Expected 'With'")                                                       \
    X(IdentifierTooLong, 1030, "Identifier too long")                                              \
    X(InvalidNumber, 1031, "Invalid number")                                                       \
    X(InvalidCharacter, 1032, "Invalid character")                                                 \
    X(UnterminatedString, 1033, "Unterminated string constant")                                    \
    X(NameRedefined, 1041, "Name redefined")                                                       \
    X(MustBeFirstStatement, 1042, "Must be first statement on the line")                           \
    X(CannotUseParensCallingSub, 1044, "Cannot use parentheses when calling a Sub")                \
    X(ExpectedLiteralConstant, 1045, "Expected literal constant")                                  \
    X(ExpectedIn, 1046, "Expected 'In'")                                                           \
    X(ExpectedClass, 1047, "Expected 'Class'")                                                     \
    X(MustBeInsideClass, 1048, "Must be defined inside a Class")                                   \
    X(ExpectedLetSetGet, 1049, "Expected Let or Set or Get in property declaration")               \
    X(ExpectedProperty, 1050, "Expected 'Property'")                                               \
    X(InconsistentPropertyArgs, 1051,                                                              \
      "Number of arguments must be consistent across properties specification")                    \
    X(MultipleDefaults, 1052, "Cannot have multiple default property/method in a Class")           \
    X(ClassInitNoArgs, 1053, "Class initialize or terminate do not have arguments")                \
    X(PropertySetLetNeedsArg, 1054, "Property set or let must have at least one argument")         \
    X(UnexpectedNext, 1055, "Unexpected 'Next'")                                                   \
    X(DefaultOnlyOnPublic, 1057, "'Default' specification must also specify 'Public'")             \
    X(DefaultOnlyOnPropertyGet, 1058, "'Default' specification can only be on Property Get")       \
    X(InvalidUseOfMe, 1037, "Invalid use of 'Me' keyword")                                         \
    X(InvalidExitStatement, 1039, "Invalid 'exit' statement")                                      \
    X(InvalidForLoopControl, 1040, "Invalid 'for' loop control variable")                          \
    X(TooDeeplyNested, 1099, "Expression or statement nested too deeply")

// VBS_ENUMERATE_ERRORS is one X-macro table of name, number and message. It is expanded here into
// ErrorCode, whose values are the numbers themselves, and in errorMessage into switch cases.
// Adding a row therefore gives both the enumerator and its message. Each number must be unique,
// because duplicate case labels in errorMessage would not compile; rows need not be in order,
// since both expansions key on the number. Fallible operations return Result<T>, which holds a
// value or a heap-allocated ScriptError. guardedCall wraps library and member calls so that
// allocation failures become an "Out of memory" Result instead of an exception.
enum class ErrorCode : int32_t {
// This expansion uses the name and number and discards the message.
#define VBS_ERROR_ENUM(name, number, message) name = number,
    VBS_ENUMERATE_ERRORS(VBS_ERROR_ENUM)
#undef VBS_ERROR_ENUM
};

// The number a script sees in Err.Number for this code.
constexpr int32_t errorNumber(ErrorCode code) {
    // A plain cast: the enum's underlying type is int32_t, so every number in the table, including
    // negative ones, comes back unchanged.
    return static_cast<int32_t>(code);
}

// The standard message of an error number, or an empty string for numbers not in the table.
const char* errorMessage(int32_t number);

// One raised error: number, description and source as a script sees them in Err.
struct ScriptError {
    // The value Err.Number shows; makeError takes it from the table or from the caller as given.
    int32_t number = 0;
    std::u16string description;
    std::u16string source;
    std::u16string detail; // the name involved, shown in the error record ("Type mismatch: 'x'")
};

// An error with the standard description of its number.
ScriptError makeError(ErrorCode code);
// Accepts any number. The description comes from errorMessage, or "Unknown runtime error" when the
// table has no entry. The source is always the runtime-error text, whatever the number.
ScriptError makeError(int32_t number);
// An error with its own description (host objects, Err.Raise).
ScriptError makeError(int32_t number, std::u16string description, std::u16string source = {});

// The outcome of a fallible operation: a value or an error. Cheap on success (no allocation).
template <class T> class [[nodiscard]] Result {
public:
    // The three constructors are implicit. A function returning Result<T> can therefore end with
    // return value;, return makeError(...); or return ErrorCode::X; without naming the Result
    // type.
    Result(T value) : value_(std::move(value)) {}
    // The error lives on the heap, so a successful result carries only a null pointer beside the
    // value and allocates nothing.
    Result(ScriptError error) : error_(std::make_unique<ScriptError>(std::move(error))) {}
    // Builds the standard description of the code through makeError, so ErrorCode and table entry
    // must agree.
    Result(ErrorCode code) : error_(std::make_unique<ScriptError>(makeError(code))) {}

    // Success is decided only by whether an error is stored; value_ says nothing about it.
    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    // On an error result these return the default-built T and carry no meaning, so callers check
    // ok() first.
    T& value() { return value_; }
    const T& value() const { return value_; }
    // Moves the value out; calling value() afterwards sees a moved-from T.
    T take() { return std::move(value_); }
    // error() and takeError() dereference the stored error, so both require !ok().
    ScriptError& error() { return *error_; }
    // Moves the error's fields out while the pointer stays set, so ok() remains false after the
    // call.
    ScriptError takeError() { return std::move(*error_); }

private:
    // Built even when the result holds an error, so T must be default-constructible.
    T value_{};
    // A unique_ptr member deletes the copy operations, so a Result can only be moved, for example
    // returned or passed on with std::move.
    std::unique_ptr<ScriptError> error_;
};

// A result with no value: success or an error.
struct Ok {};
using Status = Result<Ok>;

// Runs a library function or an object's member: an allocation that fails inside it (a text
// or list too big for memory) becomes "Out of memory" instead of ending the process.
template <class F> auto guardedCall(F&& call) -> decltype(call()) {
    // The return type is whatever call returns. Each catch returns an ErrorCode, so that type must
    // be constructible from ErrorCode, as Result and Status are. Other exceptions pass through to
    // the caller.
    try {
        return call();
    } catch (const std::bad_alloc&) {
        // std::bad_alloc is thrown when operator new fails, for example when a string or vector
        // grows past the available memory.
        return ErrorCode::OutOfMemory;
    } catch (const std::length_error&) {
        // Standard strings and containers throw std::length_error when a requested size exceeds
        // max_size(), so an oversized text also ends as "Out of memory".
        return ErrorCode::OutOfMemory;
    }
}

} // namespace vbs
