// Binds the names of a parsed program: locals to frame slots, class members to field
// indexes, everything else to global variables, so that running needs no name lookups.
#pragma once

#include "vbscript/core/ast.h"

namespace vbs {

class Interpreter;
class ClassInstance;
struct ClassDef;

class Compiler {
public:
    explicit Compiler(Interpreter& interp) : interp_(interp) {}
    // Binds a whole program: declares its classes and procedures as globals.
    void compileProgram(Program& program);
    // Binds code for Eval/Execute inside a running procedure: its locals and class members are
    // visible; new names go to the global scope.
    void compileInFrame(Program& program, const ProcDecl* proc, const ClassDef* cls);
    void compileExprInFrame(Expr& expr, const ProcDecl* proc, const ClassDef* cls);

private:
    struct Scope {
        ProcDecl* proc = nullptr;            // procedure being compiled (owns the slots)
        const ProcDecl* frameProc = nullptr; // Eval/Execute: the running procedure
        const ClassDef* cls = nullptr;
        bool explicitVars = false;
    };

    void declareClass(ClassDecl& decl);
    void compileProc(ProcDecl& proc, const ClassDef* cls, bool explicitVars);
    void collectLocals(const Block& block, ProcDecl& proc);
    void addLocal(ProcDecl& proc, std::u16string_view name);
    void bindBlock(Block& block);
    void bindStmt(Stmt* stmt);
    void bindExpr(Expr* expr);
    void bindName(NameExpr* name, bool calledWithArgs);
    void bindVarDecls(std::vector<VarDecl>& vars);
    int32_t findLocal(const ProcDecl& proc, std::u16string_view name) const;

    Interpreter& interp_;
    Scope scope_;
    const Program* program_ = nullptr;
    const ClassDef* procClass_ = nullptr; // class of the procedure whose locals are collected
};

} // namespace vbs
