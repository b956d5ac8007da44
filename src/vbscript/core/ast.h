// The syntax tree. The compiler binds every name in it (local slot, global variable, field of
// Me), after which the code generator compiles it to bytecode without name lookups.
#pragma once

#include "vbscript/core/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vbs {

struct BuiltinFunction;
struct Code;
struct GlobalVar;
struct ClassDecl;
struct ProcDecl;

// X(Name, text, left priority, right priority): binary operators, one priority table
// (higher binds tighter; right < left makes an operator right-associative).
#define VBS_ENUMERATE_BINARY_OPS(X)                                                                \
    X(Imp, "Imp", 1, 1)                                                                            \
    X(Eqv, "Eqv", 2, 2)                                                                            \
    X(Xor, "Xor", 3, 3)                                                                            \
    X(Or, "Or", 4, 4)                                                                              \
    X(And, "And", 5, 5)                                                                            \
    X(Eq, "=", 7, 7)                                                                               \
    X(Ne, "<>", 7, 7)                                                                              \
    X(Lt, "<", 7, 7)                                                                               \
    X(Gt, ">", 7, 7)                                                                               \
    X(Le, "<=", 7, 7)                                                                              \
    X(Ge, ">=", 7, 7)                                                                              \
    X(Is, "Is", 7, 7)                                                                              \
    X(Concat, "&", 8, 8)                                                                           \
    X(Add, "+", 9, 9)                                                                              \
    X(Sub, "-", 9, 9)                                                                              \
    X(Mod, "Mod", 10, 10)                                                                          \
    X(IntDiv, "\\", 11, 11)                                                                        \
    X(Mul, "*", 12, 12)                                                                            \
    X(Div, "/", 12, 12)                                                                            \
    X(Pow, "^", 14, 14)

enum class BinaryOp : uint8_t {
#define VBS_BINOP_ENUM(name, text, l, r) name,
    VBS_ENUMERATE_BINARY_OPS(VBS_BINOP_ENUM)
#undef VBS_BINOP_ENUM
};
constexpr int kNotPriority = 6;    // unary Not
constexpr int kUnaryPriority = 14; // unary minus: binds its operand before ^ (-3^2 is 9)
const char* binaryOpText(BinaryOp op);

enum class ExprKind : uint8_t {
    Literal,
    Name,
    Member,
    Call,
    Unary,
    Binary,
    New,
    Me,
    Paren,
    Missing
};

struct Expr {
    explicit Expr(ExprKind k) : kind(k) {}
    virtual ~Expr() = default;
    ExprKind kind;
    uint32_t line = 0, column = 0;
};
using ExprPtr = std::unique_ptr<Expr>;

struct LiteralExpr final : Expr {
    LiteralExpr() : Expr(ExprKind::Literal) {}
    Value value;
};

enum class Binding : uint8_t {
    Unbound,
    Local,       // slot of the current frame
    Global,      // a GlobalVar (variable, procedure, class, constant or named object)
    Field,       // field of Me (inside a class)
    ClassMember, // method or property of Me (inside a class)
    Implicit,    // undeclared in a procedure: the global of that name once it exists, else
                 // a local slot
};

struct NameExpr final : Expr {
    NameExpr() : Expr(ExprKind::Name) {}
    std::u16string name;
    Binding binding = Binding::Unbound;
    uint32_t index = 0; // local slot or field index or member index
    GlobalVar* global = nullptr;
};

struct MemberExpr final : Expr {
    MemberExpr() : Expr(ExprKind::Member) {}
    ExprPtr object; // nullptr: the object of the innermost With
    std::u16string name;
    // inline caches: the member of a script class, the member a host object keeps
    mutable const void* cacheClass = nullptr;
    mutable int32_t cacheMember = -1;
    mutable int32_t keptMember = -1;
    mutable uint64_t keptObject = 0; // Object::keptKey() of the object keptMember is of
};

struct CallExpr final : Expr {
    CallExpr() : Expr(ExprKind::Call) {}
    ExprPtr target; // NameExpr, MemberExpr, or any expression for a default-member call
    std::vector<ExprPtr> args;
};

struct UnaryExpr final : Expr {
    UnaryExpr() : Expr(ExprKind::Unary) {}
    bool isNot = false; // Not, otherwise negation
    ExprPtr operand;
};

struct BinaryExpr final : Expr {
    BinaryExpr() : Expr(ExprKind::Binary) {}
    BinaryOp op = BinaryOp::Add;
    ExprPtr left, right;
};

struct NewExpr final : Expr {
    NewExpr() : Expr(ExprKind::New) {}
    std::u16string className;
    GlobalVar* global = nullptr;
    bool builtin = false; // a library class (RegExp): it wins over a script class of that name
};

struct MeExpr final : Expr {
    MeExpr() : Expr(ExprKind::Me) {}
};

// (expr): an argument in parentheses is passed by value.
struct ParenExpr final : Expr {
    ParenExpr() : Expr(ExprKind::Paren) {}
    ExprPtr inner;
};

// An argument left out: f(1, , 3).
struct MissingExpr final : Expr {
    MissingExpr() : Expr(ExprKind::Missing) {}
};

// ------------------------------------------------------------------ statements

#define VBS_ENUMERATE_STATEMENTS(X)                                                                \
    X(Call)                                                                                        \
    X(Assign)                                                                                      \
    X(Dim)                                                                                         \
    X(ReDim)                                                                                       \
    X(Erase)                                                                                       \
    X(Const)                                                                                       \
    X(If)                                                                                          \
    X(Select)                                                                                      \
    X(For)                                                                                         \
    X(ForEach)                                                                                     \
    X(Do)                                                                                          \
    X(While)                                                                                       \
    X(Exit)                                                                                        \
    X(OnError)                                                                                     \
    X(With)                                                                                        \
    X(Randomize)                                                                                   \
    X(Nop)

enum class StmtKind : uint8_t {
#define VBS_STMT_ENUM(name) name,
    VBS_ENUMERATE_STATEMENTS(VBS_STMT_ENUM)
#undef VBS_STMT_ENUM
};
const char* stmtKindName(StmtKind kind);

struct Stmt {
    explicit Stmt(StmtKind k) : kind(k) {}
    virtual ~Stmt() = default;
    StmtKind kind;
    uint32_t line = 0, column = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

// A procedure call used as a statement: foo a, b / Call foo(a, b) / obj.m a
struct CallStmt final : Stmt {
    CallStmt() : Stmt(StmtKind::Call) {}
    ExprPtr call; // CallExpr, NameExpr or MemberExpr
};

struct AssignStmt final : Stmt {
    AssignStmt() : Stmt(StmtKind::Assign) {}
    bool isSet = false;
    ExprPtr target; // NameExpr, MemberExpr or CallExpr (indexed / property with arguments)
    ExprPtr value;
};

struct VarDecl {
    ExprPtr name;              // NameExpr
    std::vector<ExprPtr> dims; // upper bounds; empty with isArray = dynamic array "x()"
    bool isArray = false;
};

struct DimStmt final : Stmt {
    DimStmt() : Stmt(StmtKind::Dim) {}
    std::vector<VarDecl> vars;
};

struct ReDimStmt final : Stmt {
    ReDimStmt() : Stmt(StmtKind::ReDim) {}
    bool preserve = false;
    std::vector<VarDecl> vars;
};

struct EraseStmt final : Stmt {
    EraseStmt() : Stmt(StmtKind::Erase) {}
    std::vector<ExprPtr> targets;
};

struct ConstStmt final : Stmt {
    ConstStmt() : Stmt(StmtKind::Const) {}
    std::vector<std::pair<ExprPtr, ExprPtr>> items; // NameExpr, value
};

struct IfStmt final : Stmt {
    IfStmt() : Stmt(StmtKind::If) {}
    std::vector<std::pair<ExprPtr, Block>> branches; // If and ElseIf
    Block elseBlock;
};

struct CaseClause {
    // each test: value (Case 1), range (Case 1 To 5: hi set), comparison (Case Is > 3)
    struct Test {
        ExprPtr value, high;
        BinaryOp op = BinaryOp::Eq;
        bool isRange = false;
    };
    std::vector<Test> tests; // empty = Case Else
    Block body;
};

struct SelectStmt final : Stmt {
    SelectStmt() : Stmt(StmtKind::Select) {}
    ExprPtr subject;
    std::vector<CaseClause> cases;
};

struct ForStmt final : Stmt {
    ForStmt() : Stmt(StmtKind::For) {}
    ExprPtr var; // NameExpr
    ExprPtr from, to, step;
    Block body;
};

struct ForEachStmt final : Stmt {
    ForEachStmt() : Stmt(StmtKind::ForEach) {}
    ExprPtr var;
    ExprPtr collection;
    Block body;
};

struct DoStmt final : Stmt {
    DoStmt() : Stmt(StmtKind::Do) {}
    ExprPtr condition;      // may be null (endless)
    bool until = false;     // Until instead of While
    bool testAtEnd = false; // Do ... Loop While
    Block body;
};

struct WhileStmt final : Stmt {
    WhileStmt() : Stmt(StmtKind::While) {}
    ExprPtr condition;
    Block body;
};

enum class ExitKind : uint8_t { Do, For, Sub, Function, Property };
struct ExitStmt final : Stmt {
    ExitStmt() : Stmt(StmtKind::Exit) {}
    ExitKind what = ExitKind::Do;
};

struct OnErrorStmt final : Stmt {
    OnErrorStmt() : Stmt(StmtKind::OnError) {}
    bool resumeNext = false; // otherwise GoTo 0
};

struct WithStmt final : Stmt {
    WithStmt() : Stmt(StmtKind::With) {}
    ExprPtr object;
    Block body;
};

struct RandomizeStmt final : Stmt {
    RandomizeStmt() : Stmt(StmtKind::Randomize) {}
    ExprPtr seed; // may be null
};

struct NopStmt final : Stmt {
    NopStmt() : Stmt(StmtKind::Nop) {}
};

// ------------------------------------------------------------------ declarations

enum class ProcKind : uint8_t { Sub, Function, PropertyGet, PropertyLet, PropertySet };

struct Param {
    std::u16string name;
    bool byRef = true;
    bool isArray = false; // "x()"
};

struct ProcDecl {
    std::u16string name;
    ProcKind kind = ProcKind::Sub;
    bool isPublic = true;
    bool isDefault = false;
    std::vector<Param> params;
    Block body;
    uint32_t line = 0, column = 0;
    // filled by the compiler
    std::vector<std::u16string> slotNames; // params first, then the result, then locals
    uint32_t resultSlot = 0; // Function / Property Get: the slot named like the procedure
    uint32_t slotCount = 0;
    uint32_t declaredSlots = 0; // slots from here on are undeclared names (Binding::Implicit)
    bool explicitVars = false;
    bool byValueParams = false; // a parameter is ByVal
    const struct Program* program = nullptr;
    mutable std::shared_ptr<Code> code; // compiled on the first call
};
using ProcPtr = std::unique_ptr<ProcDecl>;

struct FieldDecl {
    std::u16string name;
    bool isPublic = true;
    std::vector<ExprPtr> dims;
    bool isArray = false;
    uint32_t line = 0;
};

struct ClassDecl {
    std::u16string name;
    std::vector<FieldDecl> fields;
    std::vector<ProcPtr> procs;
    uint32_t line = 0, column = 0;
};
using ClassPtr = std::unique_ptr<ClassDecl>;

// One unit of code handed to the engine: global statements, procedures and classes.
struct Program {
    std::u16string source;
    bool optionExplicit = false;
    Block statements;
    std::vector<ProcPtr> procs;
    std::vector<ClassPtr> classes;
    std::shared_ptr<Code> code; // the global statements, compiled when the program runs
};

// Prints the tree, one node per line, indented.
std::string dumpProgram(const Program& program);
std::string dumpExpr(const Expr& expr);

} // namespace vbs
