// Recursive-descent parser: script text to a Program. Stops at the first syntax error and
// reports its number, message, line and column.
#pragma once

#include "vbscript/core/ast.h"
#include "vbscript/core/errors.h"
#include "vbscript/core/lexer.h"

#include <memory>
#include <string_view>
#include <unordered_set>

namespace vbs {

struct SyntaxError {
    ScriptError error;
    uint32_t line = 0;   // 1-based
    uint32_t column = 0; // 0-based
};

class Parser {
public:
    explicit Parser(std::u16string_view source);
    Parser(const Parser&) = delete; // names_ points into the parser itself
    Parser& operator=(const Parser&) = delete;
    // The whole text as a program; nullptr on a syntax error (see error()).
    std::unique_ptr<Program> parseProgram();
    // A single expression (Eval); nullptr on a syntax error.
    ExprPtr parseExpressionOnly();
    const SyntaxError& error() const { return error_; }

private:
    enum class Scope { Global, Procedure, Class };

    // tokens
    void advance();
    bool at(TokenType t) const { return tok_.type == t; }
    bool accept(TokenType t);
    bool expect(TokenType t, ErrorCode code);
    bool atEndOfStatement() const;
    bool expectEndOfStatement();
    void skipSeparators();
    bool fail(ErrorCode code);
    bool fail(ErrorCode code, const Token& where);
    bool failed() const { return failed_; }
    bool atName() const;
    std::u16string takeName(bool afterDot = false);
    template <class T> std::unique_ptr<T> node(const Token& at);

    // declarations
    bool parseTopLevel(Program& program);
    ProcPtr parseProcedure(bool isPublic, bool isDefault);
    bool parseParams(ProcDecl& proc);
    ClassPtr parseClass();
    bool parseClassMember(ClassDecl& cls);

    // statements
    Block parseBlock();
    bool parseStatementLine(Block& out, bool inlineOnly);
    StmtPtr parseStatement();
    StmtPtr parseDim(bool redim);
    bool parseVarDecl(VarDecl& decl, bool isReDim);
    bool declare(const std::u16string& name, const Token& where);
    StmtPtr parseConst();
    StmtPtr parseErase();
    StmtPtr parseIf();
    StmtPtr parseSelect();
    bool parseCaseTests(CaseClause& clause);
    StmtPtr parseFor();
    StmtPtr parseDo();
    StmtPtr parseWhile();
    StmtPtr parseExit();
    bool exitAllowed(ExitKind what) const;
    StmtPtr parseOnError();
    StmtPtr parseWith();
    StmtPtr parseRandomize();
    StmtPtr parseSet();
    StmtPtr parseCall();
    StmtPtr parseAssignOrCall();
    bool endBlock(TokenType what, ErrorCode code);

    // expressions
    ExprPtr parseExpr(int limit = 0);
    ExprPtr continueBinary(ExprPtr left, int limit);
    ExprPtr parseUnary(int limit);
    ExprPtr parsePrimary();
    ExprPtr parsePostfix(ExprPtr base);
    ExprPtr parseChainStart();
    ExprPtr parseParenCallTarget();
    bool parseArgs(std::vector<ExprPtr>& args, TokenType close);
    bool parseBareArgs(std::vector<ExprPtr>& args);

    Lexer lexer_;
    Token tok_;
    Scope scope_ = Scope::Global;
    ProcKind procKind_ = ProcKind::Sub;
    int depth_ = 0;
    int doDepth_ = 0;  // Do loops around the statement being read (Exit Do)
    int forDepth_ = 0; // For and For Each loops around it (Exit For)
    // Lower-case names declared by Dim, Const and parameters in the scope being read: global
    // code, one procedure or one class's fields. Declaring one twice is "Name redefined".
    std::unordered_set<std::u16string> globalNames_;
    std::unordered_set<std::u16string>* names_ = &globalNames_;
    Program* program_ = nullptr; // receives Sub and Function blocks nested in global code
    bool failed_ = false;
    bool optionExplicitAllowed_ = true;
    SyntaxError error_;
};

} // namespace vbs
