// The bytecode the interpreter runs: each procedure body (and the global code of a program) is
// compiled once into a flat list of instructions over the frame's slots. Every statement and
// expression kind has instructions of its own; the syntax node an instruction keeps (p) names
// what it works on (a variable, a member, a class) and where errors are.
#pragma once

#include "vbscript/core/ast.h"
#include "vbscript/core/value.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vbs {

struct GlobalVar;

// X(Name, operand layout, what it does): one table of instructions. The layout says what a, b
// and c hold: o an operand (see below), s a slot, j an instruction index, - nothing. n counts
// arguments, sub is a BinaryOp or a flag, p is the syntax node the instruction came from
// (errors, fallbacks). An instruction that begins a statement also records where the statement
// is (Instr::stmt).
#define VBS_ENUMERATE_OPCODES(X)                                                                   \
    X(Move, "oo-", "a <- operand b (a variable: as Let assigns)")                                  \
    X(Add, "ooo", "a <- b + c")                                                                    \
    X(Subtract, "ooo", "a <- b - c")                                                               \
    X(Multiply, "ooo", "a <- b * c")                                                               \
    X(AddInteger, "ooo", "a <- b + c, c an Integer constant (its value in imm)")                   \
    X(SubtractInteger, "ooo", "a <- b - c, c an Integer constant (its value in imm)")              \
    X(MultiplyInteger, "ooo", "a <- b * c, c an Integer constant (its value in imm)")              \
    X(Compare, "ooo", "a <- b (sub) c for = <> < > <= >=")                                         \
    X(Binary, "ooo", "a <- b (sub) c for the other operators")                                     \
    X(BinaryInteger, "ooo", "a <- b (sub) c, c an Integer constant (its value in imm)")            \
    X(Negate, "oo-", "a <- -b")                                                                    \
    X(Not, "oo-", "a <- Not b")                                                                    \
    X(Index1, "ooo", "a <- array b (subscript operand c)")                                         \
    X(IndexN, "oos", "a <- array b (n subscripts in slots from c)")                                \
    X(Ref, "s--", "slot a <- reference to the variable p (by value when it has none)")             \
    X(RefElement, "sos", "slot a <- reference to a copy of array b's element (subscripts from c)") \
    X(Call, "oos", "a <- script procedure of global b (n arguments in slots from c)")              \
    X(CallBuiltin, "oos", "a <- library function of global b (n arguments in slots from c)")       \
    X(CallMember, "oos", "a <- member p of object b (Me when none), n arguments from slot c")      \
    X(CallMemberOfMember, "oo-",                                                                   \
      "a <- member p (no arguments) of member p.object of object b (Me when none)")                \
    X(CallName, "o-s", "a <- name p with n arguments from slot c (sub: Invoke)")                   \
    X(Apply, "oos", "a <- value b applied to n arguments from slot c (element or default member)") \
    X(Me, "o--", "a <- Me")                                                                        \
    X(New, "o--", "a <- a new object of the class p names")                                        \
    X(WithObject, "o--", "a <- the object of the innermost With block")                            \
    X(Subject, "oo-", "a <- operand b, an object's default value (Select Case)")                   \
    X(Assign, "-os", "name p (n arguments from slot c) <- operand b (sub: Set)")                   \
    X(AssignMember, "oos",                                                                         \
      "member p (default: none) of a (Me: none), n args from c <- b (sub: Set)")                   \
    X(StoreIndex1, "ooo", "array a (subscript operand c) <- operand b")                            \
    X(StoreIndexN, "oos", "array a (n subscripts in slots from c) <- operand b")                   \
    X(Append, "-os", "variable or Me member p <- itself & b & the n-1 pieces in slots from c")     \
    X(Jump, "j--", "go to a")                                                                      \
    X(Loop, "j--", "go to a, checking the time-out")                                               \
    X(JumpUnless, "joo", "go to a unless b (sub) c")                                               \
    X(JumpUnlessInteger, "joo", "go to a unless b (sub) c, c an Integer constant (value in imm)")  \
    X(CaseUnless, "joo",                                                                           \
      "go to a unless b (sub) c; b, the Select Case subject, stays in its slot")                   \
    X(JumpIfFalse, "jo-", "go to a unless operand b is True")                                      \
    X(JumpIfTrue, "jo-", "go to a if operand b is True")                                           \
    X(ForInit, "sj-", "For loop state in slots a..a+2; go to b when the loop does not run")        \
    X(ForNext, "sjj", "next For step of the state in a; back to b, out to c")                      \
    X(ForEachInit, "soj",                                                                          \
      "For Each state in slot a over collection b, first item; go to c if none")                   \
    X(ForEachNext, "sjj", "next For Each item of the state in a; back to b, out to c")             \
    X(DimArray, "--s", "array variable p with the n upper bounds in slots from c (Dim)")           \
    X(ReDim, "--s", "ReDim variable p to n upper bounds from slot c (sub: Preserve, kFixedCheck)") \
    X(Erase, "---", "Erase the array variable p")                                                  \
    X(Const, "-o-", "constant p <- operand b")                                                     \
    X(Randomize, "-o-", "Randomize with seed b (sub 0: no seed, the time of day)")                 \
    X(OnError, "---", "On Error Resume Next (sub 1) or GoTo 0 (sub 0)")                            \
    X(WithBegin, "-o-", "enter a With block on object b (sub 1: Empty, after an error)")           \
    X(WithEnd, "---", "leave n With blocks")                                                       \
    X(Return, "---", "leave the procedure (sub: how)")                                             \
    X(End, "---", "end of the code")

enum class Op : uint8_t {
#define VBS_OPCODE_ENUM(name, layout, text) name,
    VBS_ENUMERATE_OPCODES(VBS_OPCODE_ENUM)
#undef VBS_OPCODE_ENUM
};
const char* opName(Op op);
const char* opLayout(Op op);

// An operand: the top three bits say where the value lives, the rest is an index. A variable that
// may hold a reference to the caller's (a parameter, every variable of code run by Execute or
// Eval in a procedure) is a RefSlot, read and written through the reference; other variables and
// the temporaries are Slots.
enum class OperandKind : uint32_t { Slot = 0, Constant = 1, Global = 2, Field = 3, RefSlot = 4 };
constexpr uint32_t kOperandIndexMask = 0x1FFFFFFFu;
constexpr uint32_t kNoTarget = 0xFFFFFFFFu; // no result wanted, no object given
constexpr uint32_t makeOperand(OperandKind kind, uint32_t index) {
    return (uint32_t(kind) << 29) | index;
}
constexpr OperandKind operandKind(uint32_t operand) {
    return OperandKind(operand >> 29);
}
constexpr uint32_t operandIndex(uint32_t operand) {
    return operand & kOperandIndexMask;
}

constexpr uint32_t kNoStmt = 0xFFFFFFFFu;
// The value of an argument left out (f(1, , 3)).
constexpr int32_t kParamNotFound = int32_t(0x80020004u);
// StoreIndexN after a call: the element copy held in slot c-2 goes back when slot c-1 says so.
constexpr uint8_t kWriteBack = 1;
// ReDim that only checks the array is not fixed (before a plain ReDim evaluates its bounds).
constexpr uint8_t kFixedCheck = 2;

struct Instr {
    Op op = Op::End;
    uint8_t sub = 0;
    uint16_t n = 0;
    uint32_t a = 0, b = 0, c = 0;
    uint32_t stmt = kNoStmt; // the statement this instruction begins (Code::stmts)
    int32_t imm = 0;         // the ...Integer instructions: the value of the constant c
    const void* p = nullptr;
};

// Where a statement is and where On Error Resume Next goes on after it fails.
struct StmtInfo {
    uint32_t line = 0, column = 0;
    uint32_t resume = 0;
};

// A global name used by the code, with the node to fall back on when it is not a variable.
struct GlobalUse {
    GlobalVar* var = nullptr;
    const NameExpr* name = nullptr;
};

struct Code {
    std::vector<Instr> instrs;
    std::vector<Value> constants;
    std::vector<GlobalUse> globals;
    std::vector<StmtInfo> stmts;
    uint32_t firstTemp = 0; // slots below are the procedure's parameters and variables
    uint32_t frameSize = 0; // variables and temporaries
};

// Compiles a procedure body or a program's global statements (names already bound). The first
// `referenceSlots` variables may hold references (parameters; all of them in code run by
// Execute in a procedure).
std::shared_ptr<Code> compileBody(const Block& body, uint32_t variableSlots,
                                  uint32_t referenceSlots);
// Compiles expressions (names already bound) whose values the code leaves in the temporaries
// from Code::firstTemp on, in order (Eval, the bounds of a class's array fields); every
// variable may hold a reference.
std::shared_ptr<Code> compileExpressions(std::span<const Expr* const> exprs,
                                         uint32_t variableSlots);

// One line per instruction (vbsrun --dump-code).
std::string dumpCode(const Code& code);

} // namespace vbs
