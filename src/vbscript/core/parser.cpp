// The parser. Each function carries the grammar rule it reads.
#include "vbscript/core/parser.h"

namespace vbs {

namespace {
// Ceiling shared by parseBlock, parseStatement and parseExpr through the single depth_ counter;
// once more than 200 of these calls are active at once, the parse fails with TooDeeplyNested
// instead of recursing further.
constexpr int kMaxDepth = 200;

// Priority pair for one binary operator. continueBinary takes the operator only while left exceeds
// the caller's limit, then parses the right operand with right as the new limit.
struct BinaryInfo {
    BinaryOp op;
    // If right equals left, a second use of the same operator stops the right operand, so the
    // chain groups to the left; a right below left lets it group to the right.
    int left, right;
};

// Maps a token to its binary operator and priorities. Returns false for any other token, which is
// what ends the operator loop in continueBinary and rejects a non-operator after Case Is.
bool binaryInfo(TokenType t, BinaryInfo& info) {
    // Built from the same operator list that defines BinaryOp, so it is indexed by the enum value;
    // the list's order must match the enum's declaration order for the lookup below to be right.
    static const BinaryInfo table[] = {
#define VBS_BINOP_INFO(name, text, l, r) {BinaryOp::name, l, r},
        VBS_ENUMERATE_BINARY_OPS(VBS_BINOP_INFO)
#undef VBS_BINOP_INFO
    };
    BinaryOp op;
    switch (t) {
    case TokenType::Imp:
        op = BinaryOp::Imp;
        break;
    case TokenType::Eqv:
        op = BinaryOp::Eqv;
        break;
    case TokenType::Xor:
        op = BinaryOp::Xor;
        break;
    case TokenType::Or:
        op = BinaryOp::Or;
        break;
    case TokenType::And:
        op = BinaryOp::And;
        break;
    case TokenType::Equal:
        op = BinaryOp::Eq;
        break;
    case TokenType::NotEqual:
        op = BinaryOp::Ne;
        break;
    case TokenType::Less:
        op = BinaryOp::Lt;
        break;
    case TokenType::Greater:
        op = BinaryOp::Gt;
        break;
    case TokenType::LessEqual:
        op = BinaryOp::Le;
        break;
    case TokenType::GreaterEqual:
        op = BinaryOp::Ge;
        break;
    case TokenType::Is:
        op = BinaryOp::Is;
        break;
    case TokenType::Ampersand:
        op = BinaryOp::Concat;
        break;
    case TokenType::Plus:
        op = BinaryOp::Add;
        break;
    case TokenType::Minus:
        op = BinaryOp::Sub;
        break;
    case TokenType::Mod:
        op = BinaryOp::Mod;
        break;
    case TokenType::Backslash:
        op = BinaryOp::IntDiv;
        break;
    case TokenType::Star:
        op = BinaryOp::Mul;
        break;
    case TokenType::Slash:
        op = BinaryOp::Div;
        break;
    case TokenType::Caret:
        op = BinaryOp::Pow;
        break;
    default:
        return false;
    }
    // The token switch only picks the operator; its priorities come from the enum-indexed table.
    info = table[size_t(op)];
    return true;
}

// Scoped counter: it increments on construction and decrements on destruction, so every early
// return restores depth_, forDepth_ or doDepth_ without extra code.
struct DepthGuard {
    int& d;
    explicit DepthGuard(int& depth) : d(depth) { ++d; }
    ~DepthGuard() { --d; }
};
} // namespace

// Reads the first token so tok_ is valid before any parse method looks at it.
Parser::Parser(std::u16string_view source) : lexer_(source) {
    advance();
}

// ------------------------------------------------------------------ tokens

void Parser::advance() {
    // Once an Eof has been read its offset is nonzero, so later calls keep the Eof token and never
    // ask the lexer again; callers may advance past the end freely.
    if (tok_.type == TokenType::Eof && tok_.offset != 0) return;
    tok_ = lexer_.next();
    // The lexer's own message is kept for an Invalid token, and only if no earlier error was
    // recorded, so the first problem in the source is the one reported.
    if (tok_.type == TokenType::Invalid && !failed_) {
        failed_ = true;
        error_.error = lexer_.error();
        error_.line = tok_.line;
        error_.column = tok_.column;
    }
    // Forces a nonzero offset on an Eof at offset 0, so the guard above also recognises it.
    if (tok_.type == TokenType::Eof && tok_.offset == 0) tok_.offset = 1; // marks "already at end"
}

// Consumes the token only when it matches; callers use this for optional words and separators.
bool Parser::accept(TokenType t) {
    if (!at(t)) return false;
    advance();
    return true;
}

// On a mismatch nothing is consumed and the error points at the unexpected token.
bool Parser::expect(TokenType t, ErrorCode code) {
    if (accept(t)) return true;
    return fail(code);
}

bool Parser::fail(ErrorCode code) {
    return fail(code, tok_);
}

// The first recorded error wins; later calls keep it and only return false, so callers can write
// "return fail(...)" and unwind.
bool Parser::fail(ErrorCode code, const Token& where) {
    if (!failed_) {
        failed_ = true;
        error_.error = makeError(code);
        error_.error.source = u"Microsoft VBScript compilation error";
        error_.line = where.line;
        error_.column = where.column;
    }
    return false;
}

// Invalid counts as an end so a lexer error stops the statement; advance() has already recorded
// that error.
bool Parser::atEndOfStatement() const {
    return at(TokenType::Newline) || at(TokenType::Colon) || at(TokenType::Eof) ||
           at(TokenType::Invalid);
}

// Else is accepted so a statement inside a single-line If can end right before its Else.
bool Parser::expectEndOfStatement() {
    if (atEndOfStatement() || at(TokenType::Else)) return true;
    return fail(ErrorCode::ExpectedEndOfStatement);
}

// Colons and newlines both just separate statements here; blank lines and "::" are skipped.
void Parser::skipSeparators() {
    while (at(TokenType::Newline) || at(TokenType::Colon))
        advance();
}

// Used after Next, where a loop variable name is optional.
bool Parser::atName() const {
    return at(TokenType::Identifier) || isKeywordUsableAsName(tok_.type);
}

// After a dot (afterDot) any keyword may be a member name; elsewhere only keywords usable as names
// are allowed. On failure the result is empty and failed_ is set, so callers test failed_ rather
// than the string.
std::u16string Parser::takeName(bool afterDot) {
    if (at(TokenType::Identifier) ||
        (afterDot ? isKeyword(tok_.type) : isKeywordUsableAsName(tok_.type))) {
        std::u16string name = tok_.text;
        advance();
        return name;
    }
    fail(ErrorCode::ExpectedIdentifier);
    return {};
}

// Stamps a new AST node with the line and column of the given token, usually the first token of
// the construct.
template <class T> std::unique_ptr<T> Parser::node(const Token& at) {
    auto n = std::make_unique<T>();
    n->line = at.line;
    n->column = at.column;
    return n;
}

// ------------------------------------------------------------------ program

// program -> { [Option Explicit] | declaration | statement } EOF
std::unique_ptr<Program> Parser::parseProgram() {
    auto program = std::make_unique<Program>();
    // Recorded so that parseBlock can hoist a Sub or Function written inside a global If or loop
    // into this program's procedure list.
    program_ = program.get();
    while (!failed_) {
        skipSeparators();
        if (at(TokenType::Eof)) break;
        if (!parseTopLevel(*program)) break;
    }
    // Any error discards the partial tree; the caller reads the recorded error instead.
    if (failed_) return nullptr;
    return program;
}

// Parses source holding one expression only; separators before and after are allowed, any other
// trailing token is ExpectedEndOfStatement.
ExprPtr Parser::parseExpressionOnly() {
    skipSeparators();
    auto e = parseExpr();
    skipSeparators();
    if (!failed_ && !at(TokenType::Eof)) fail(ErrorCode::ExpectedEndOfStatement);
    return failed_ ? nullptr : std::move(e);
}

// toplevel -> Option Explicit | [Public|Private] (Sub|Function|Class ...) | statement-line
bool Parser::parseTopLevel(Program& program) {
    // Option Explicit is checked word by word: Option without Explicit is a SyntaxError, and a
    // late Option Explicit is reported at the Option token.
    if (at(TokenType::Option)) {
        Token start = tok_;
        advance();
        if (!expect(TokenType::Explicit, ErrorCode::SyntaxError)) return false;
        if (!optionExplicitAllowed_) return fail(ErrorCode::MustBeFirstStatement, start);
        program.optionExplicit = true;
        return expectEndOfStatement();
    }
    // The first top-level item other than Option Explicit closes the window in which it may
    // appear.
    optionExplicitAllowed_ = false;
    bool isPublic = true, isDefault = false;
    bool hadModifier = false;
    // A modifier followed by Default is remembered for a following Sub or Function; anything other
    // than Sub, Function, Class or Property after the modifier is a Const or a variable list.
    if (at(TokenType::Public) || at(TokenType::Private)) {
        isPublic = at(TokenType::Public);
        Token mod = tok_;
        advance();
        hadModifier = true;
        if (accept(TokenType::Default)) isDefault = true;
        if (!at(TokenType::Sub) && !at(TokenType::Function) && !at(TokenType::Class) &&
            !at(TokenType::Property)) {
            if (at(TokenType::Const)) {
                auto stmt = parseConst();
                if (!stmt) return false;
                program.statements.push_back(std::move(stmt));
                return true;
            }
            // Public x, y at global scope declares variables
            auto dim = node<DimStmt>(mod);
            do {
                VarDecl decl;
                if (!parseVarDecl(decl, false)) return false;
                dim->vars.push_back(std::move(decl));
            } while (accept(TokenType::Comma));
            program.statements.push_back(std::move(dim));
            return expectEndOfStatement();
        }
    }
    // Sub and Function reach here with or without a modifier; without one they are public and not
    // default.
    if (at(TokenType::Sub) || at(TokenType::Function)) {
        auto proc = parseProcedure(isPublic, isDefault);
        if (!proc) return false;
        program.procs.push_back(std::move(proc));
        return true;
    }
    if (at(TokenType::Class)) {
        auto cls = parseClass();
        if (!cls) return false;
        program.classes.push_back(std::move(cls));
        return true;
    }
    // Property outside a class is rejected here with MustBeInsideClass.
    if (hadModifier || at(TokenType::Property))
        return fail(at(TokenType::Property) ? ErrorCode::MustBeInsideClass
                                            : ErrorCode::SyntaxError);
    // Everything else is ordinary global code, ending at its newline or end of input.
    return parseStatementLine(program.statements, false);
}

// procedure -> (Sub|Function|Property (Get|Let|Set)) name [ "(" params ")" ] NL block End
// (Sub|Function|Property)
ProcPtr Parser::parseProcedure(bool isPublic, bool isDefault) {
    // Handles Sub, Function and Property Get/Let/Set; the caller has left tok_ on Sub, Function or
    // Property.
    auto proc = std::make_unique<ProcDecl>();
    proc->line = tok_.line;
    proc->column = tok_.column;
    proc->isPublic = isPublic;
    proc->isDefault = isDefault;
    // The keyword expected after End: Sub or Function as written, or Property for all three
    // Property kinds.
    TokenType endWord = tok_.type;
    if (at(TokenType::Sub))
        proc->kind = ProcKind::Sub;
    else if (at(TokenType::Function))
        proc->kind = ProcKind::Function;
    else {
        // Property needs a second word; the error for a missing Get, Let or Set points at the word
        // after Property.
        advance(); // Property
        if (at(TokenType::Get))
            proc->kind = ProcKind::PropertyGet;
        else if (at(TokenType::Let))
            proc->kind = ProcKind::PropertyLet;
        else if (at(TokenType::Set))
            proc->kind = ProcKind::PropertySet;
        else {
            fail(ErrorCode::ExpectedLetSetGet);
            return nullptr;
        }
        endWord = TokenType::Property;
    }
    // Steps past Sub, Function or the Get/Let/Set word to the procedure name.
    advance();
    proc->name = takeName();
    if (failed_) return nullptr;
    bool hadParams = accept(TokenType::LParen);
    if (hadParams && !parseParams(*proc)) return nullptr;
    // Default is accepted on Property Get, Function and Sub; Property Let and Property Set fail.
    if (isDefault && proc->kind != ProcKind::PropertyGet && proc->kind != ProcKind::Function &&
        proc->kind != ProcKind::Sub) {
        fail(ErrorCode::DefaultOnlyOnPropertyGet);
        return nullptr;
    }
    // "Sub f() x = 1 End Sub": after a parameter list the body may start on the same line
    if (!hadParams && !expectEndOfStatement()) return nullptr;
    // The procedure's own name set starts with its lowercased parameter names, so a Dim or Const
    // that repeats a parameter fails with NameRedefined.
    std::unordered_set<std::u16string> locals;
    for (const Param& p : proc->params)
        locals.insert(lowerCase(p.name));
    // The enclosing scope, procedure kind and name set are saved and restored around the body.
    // They are restored before failed_ is checked, so names_ never keeps pointing at the local set
    // once it goes away.
    Scope saved = scope_;
    ProcKind savedKind = procKind_;
    auto* savedNames = names_;
    scope_ = Scope::Procedure;
    procKind_ = proc->kind;
    names_ = &locals;
    proc->body = parseBlock();
    scope_ = saved;
    procKind_ = savedKind;
    names_ = savedNames;
    if (failed_) return nullptr;
    // The error for a wrong closing word follows the opening one, e.g. "Function f ... End Sub"
    // reports ExpectedFunction.
    if (!endBlock(endWord, endWord == TokenType::Sub        ? ErrorCode::ExpectedSub
                           : endWord == TokenType::Function ? ErrorCode::ExpectedFunction
                                                            : ErrorCode::ExpectedProperty))
        return nullptr;
    return proc;
}

// params -> [ param { "," param } ] ")" ; param -> [ByVal|ByRef] name [ "(" ")" ]
bool Parser::parseParams(ProcDecl& proc) {
    // "()" gives an empty list.
    if (accept(TokenType::RParen)) return true;
    do {
        Param p;
        // ByVal turns byRef off; ByRef or no word leaves the Param default.
        if (accept(TokenType::ByVal))
            p.byRef = false;
        else
            accept(TokenType::ByRef);
        p.name = takeName();
        if (failed_) return false;
        // "a()" marks an array parameter; no bounds may appear inside.
        if (accept(TokenType::LParen)) {
            if (!expect(TokenType::RParen, ErrorCode::ExpectedRParen)) return false;
            p.isArray = true;
        }
        proc.params.push_back(std::move(p));
    } while (accept(TokenType::Comma));
    return expect(TokenType::RParen, ErrorCode::ExpectedRParen);
}

// class -> Class name NL { member } End Class
ClassPtr Parser::parseClass() {
    // The caller has left tok_ on Class; members are read until End or end of input, then "End
    // Class" is required.
    auto cls = std::make_unique<ClassDecl>();
    cls->line = tok_.line;
    cls->column = tok_.column;
    advance();
    cls->name = takeName();
    if (failed_ || !expectEndOfStatement()) return nullptr;
    // Field names are declared into a set of the class's own, so two fields with one name fail;
    // each method gets a fresh set in parseProcedure.
    std::unordered_set<std::u16string> fields;
    Scope saved = scope_;
    auto* savedNames = names_;
    scope_ = Scope::Class;
    names_ = &fields;
    for (;;) {
        skipSeparators();
        if (failed_) break;
        // At end of input the loop stops and endBlock reports ExpectedEnd.
        if (at(TokenType::End) || at(TokenType::Eof)) break;
        if (!parseClassMember(*cls)) break;
    }
    scope_ = saved;
    names_ = savedNames;
    if (failed_) return nullptr;
    if (!endBlock(TokenType::Class, ErrorCode::ExpectedClass)) return nullptr;
    return cls;
}

// member -> (Dim|Public|Private) vars | [Public [Default]|Private] (Sub|Function|Property ...)
bool Parser::parseClassMember(ClassDecl& cls) {
    // Dim, Public and Private all lead to a field or member; Dim counts as public.
    bool isPublic = true, isDefault = false;
    bool isDim = at(TokenType::Dim);
    if (at(TokenType::Public) || at(TokenType::Private) || isDim) {
        isPublic = !at(TokenType::Private);
        advance();
        // Default is refused after Private straight away; after Dim or Public it is checked
        // against what follows.
        if (accept(TokenType::Default)) {
            if (!isPublic) return fail(ErrorCode::DefaultOnlyOnPublic);
            isDefault = true;
        }
    }
    if (at(TokenType::Sub) || at(TokenType::Function) || at(TokenType::Property)) {
        // "Dim Sub ..." is refused: Dim introduces fields only.
        if (isDim) return fail(ErrorCode::ExpectedIdentifier);
        Token start = tok_;
        auto proc = parseProcedure(isPublic, isDefault);
        if (!proc) return false;
        // Only one default member per class; the second is reported at its own first token.
        if (proc->isDefault)
            for (const ProcPtr& other : cls.procs)
                if (other->isDefault) return fail(ErrorCode::MultipleDefaults, start);
        cls.procs.push_back(std::move(proc));
        return true;
    }
    // A Default that reached a field list is reported as DefaultOnlyOnPropertyGet.
    if (isDefault) return fail(ErrorCode::DefaultOnlyOnPropertyGet);
    do {
        FieldDecl field;
        Token where = tok_;
        field.line = tok_.line;
        field.isPublic = isPublic;
        field.name = takeName();
        // Each field in "Public a, b(3)" is declared before its bounds are read.
        if (failed_ || !declare(field.name, where)) return false;
        // Bounds are kept as expressions; "x()" gives an array with no bounds.
        if (accept(TokenType::LParen)) {
            field.isArray = true;
            if (!at(TokenType::RParen)) {
                do {
                    auto e = parseExpr();
                    if (!e) return false;
                    field.dims.push_back(std::move(e));
                } while (accept(TokenType::Comma));
            }
            if (!expect(TokenType::RParen, ErrorCode::ExpectedRParen)) return false;
        }
        cls.fields.push_back(std::move(field));
    } while (accept(TokenType::Comma));
    return at(TokenType::End) || expectEndOfStatement(); // "Public x End Class"
}

// "End" what
bool Parser::endBlock(TokenType what, ErrorCode code) {
    // Requires End followed by the given keyword; a missing second word reports the block's own
    // code, e.g. ExpectedWith.
    if (!expect(TokenType::End, ErrorCode::ExpectedEnd)) return false;
    if (!expect(what, code)) return false;
    return at(TokenType::End) || expectEndOfStatement(); // "End Function End Class"
}

// ------------------------------------------------------------------ statements

static bool isBlockEnd(TokenType t) {
    // Tokens that close the current block; parseBlock stops before them and the caller checks
    // which one it needed.
    switch (t) {
    case TokenType::End:
    case TokenType::Else:
    case TokenType::ElseIf:
    case TokenType::Case:
    case TokenType::Loop:
    case TokenType::Next:
    case TokenType::Wend:
    case TokenType::Eof:
        return true;
    default:
        return false;
    }
}

// block -> { statement-line } (ends before End, Else, ElseIf, Case, Loop, Next, Wend)
Block Parser::parseBlock() {
    Block block;
    // Each nested block counts against kMaxDepth together with statements and expressions.
    DepthGuard guard(depth_);
    if (depth_ > kMaxDepth) {
        fail(ErrorCode::TooDeeplyNested);
        return block;
    }
    for (;;) {
        skipSeparators();
        if (failed_ || isBlockEnd(tok_.type)) break;
        if (scope_ == Scope::Global && program_ &&
            (at(TokenType::Sub) || at(TokenType::Function))) {
            // a procedure written inside a block of global code (If, loop) is declared as if
            // written outside it: it exists from the start whether the block runs or not
            auto proc = parseProcedure(true, false);
            // A hoisted procedure that fails stops the block; failed_ is already set.
            if (!proc) break;
            program_->procs.push_back(std::move(proc));
            continue;
        }
        // Inside a procedure or class, or for Class and Option anywhere in a block, these words
        // cannot start a statement.
        if (at(TokenType::Sub) || at(TokenType::Function) || at(TokenType::Class) ||
            at(TokenType::Option)) {
            fail(ErrorCode::SyntaxError);
            break;
        }
        if (!parseStatementLine(block, false)) break;
    }
    return block;
}

// statement-line -> statement { ":" statement } (NL | EOF)   (inline: stops before Else / NL)
bool Parser::parseStatementLine(Block& out, bool inlineOnly) {
    // Reads statements joined by colons; in inlineOnly mode, used by single-line If, it never
    // consumes the newline and stops before Else.
    for (;;) {
        auto stmt = parseStatement();
        if (!stmt) return false;
        bool wasBlockIf = false;
        out.push_back(std::move(stmt));
        (void)wasBlockIf;
        // In inline mode a trailing colon before the newline, end of input or Else ends the line;
        // any other token after a colon is another statement.
        if (inlineOnly) {
            if (at(TokenType::Colon)) {
                advance();
                if (at(TokenType::Newline) || at(TokenType::Eof) || at(TokenType::Else))
                    return true;
                continue;
            }
            return true;
        }
        // "a : End If" ends here too, leaving the block end for the caller.
        if (accept(TokenType::Colon)) {
            if (atEndOfStatement() || isBlockEnd(tok_.type)) return true;
            continue;
        }
        // The newline itself is left for the caller's skipSeparators.
        if (at(TokenType::Newline) || at(TokenType::Eof)) return true;
        if (isBlockEnd(tok_.type)) return true; // e.g. the End If of a block If parsed above
        return fail(ErrorCode::ExpectedEndOfStatement);
    }
}

StmtPtr Parser::parseStatement() {
    // Counts toward the same depth limit as blocks and expressions.
    DepthGuard guard(depth_);
    if (depth_ > kMaxDepth) {
        fail(ErrorCode::TooDeeplyNested);
        return nullptr;
    }
    switch (tok_.type) {
    case TokenType::Dim:
        return parseDim(false);
    case TokenType::ReDim:
        return parseDim(true);
    case TokenType::Public:
    case TokenType::Private:
        // Public/Private reach here only after a colon or inside a block; at global scope they
        // declare variables or, with Const, constants, and anywhere else they are a SyntaxError.
        if (scope_ == Scope::Global) {
            Token start = tok_;
            advance();
            if (at(TokenType::Const)) return parseConst();
            auto dim = node<DimStmt>(start);
            do {
                VarDecl decl;
                if (!parseVarDecl(decl, false)) return nullptr;
                dim->vars.push_back(std::move(decl));
            } while (accept(TokenType::Comma));
            return dim;
        }
        fail(ErrorCode::SyntaxError);
        return nullptr;
    case TokenType::Const:
        return parseConst();
    case TokenType::Erase:
        return parseErase();
    case TokenType::If:
        return parseIf();
    case TokenType::Select:
        return parseSelect();
    case TokenType::For:
        return parseFor();
    case TokenType::Do:
        return parseDo();
    case TokenType::While:
        return parseWhile();
    case TokenType::Exit:
        return parseExit();
    case TokenType::On:
        return parseOnError();
    case TokenType::With:
        return parseWith();
    case TokenType::Randomize:
        return parseRandomize();
    case TokenType::Set:
        return parseSet();
    case TokenType::Call:
        return parseCall();
    // Stop produces a statement node that does nothing.
    case TokenType::Stop: {
        auto n = node<NopStmt>(tok_);
        advance();
        return n;
    }
    // Let is optional: "Let x = 1" parses exactly like "x = 1".
    case TokenType::Let:
        advance();
        return parseAssignOrCall();
    case TokenType::Identifier:
    case TokenType::Dot:
    case TokenType::Me:
        return parseAssignOrCall();
    default:
        if (isKeywordUsableAsName(tok_.type)) return parseAssignOrCall();
        // A stray Next gets its own error code; any other unusable token gets ExpectedStatement.
        fail(tok_.type == TokenType::Next ? ErrorCode::UnexpectedNext
                                          : ErrorCode::ExpectedStatement);
        return nullptr;
    }
}

// dim -> (Dim|ReDim [Preserve]) var { "," var }
StmtPtr Parser::parseDim(bool redim) {
    Token start = tok_;
    advance();
    // ReDim Preserve sets the flag; each ReDim name needs bounds and is not declared again.
    if (redim) {
        auto stmt = node<ReDimStmt>(start);
        stmt->preserve = accept(TokenType::Preserve);
        do {
            VarDecl decl;
            if (!parseVarDecl(decl, true)) return nullptr;
            stmt->vars.push_back(std::move(decl));
        } while (accept(TokenType::Comma));
        return stmt;
    }
    auto stmt = node<DimStmt>(start);
    do {
        VarDecl decl;
        if (!parseVarDecl(decl, false)) return nullptr;
        stmt->vars.push_back(std::move(decl));
    } while (accept(TokenType::Comma));
    return stmt;
}

// var -> name [ "(" [ expr { "," expr } ] ")" ]   (ReDim: bounds required, declares nothing)
bool Parser::parseVarDecl(VarDecl& decl, bool isReDim) {
    Token where = tok_;
    auto name = node<NameExpr>(tok_);
    name->name = takeName();
    // Dim declares each name in the current set before its bounds are read; ReDim skips this, so
    // it may repeat a name already declared with Dim.
    if (failed_ || (!isReDim && !declare(name->name, where))) return false;
    decl.name = std::move(name);
    // "Dim a()" makes an array with no bounds; "Dim a(2, 3)" keeps two bound expressions.
    if (accept(TokenType::LParen)) {
        decl.isArray = true;
        if (!at(TokenType::RParen)) {
            do {
                auto e = parseExpr();
                if (!e) return false;
                decl.dims.push_back(std::move(e));
            } while (accept(TokenType::Comma));
        }
        if (!expect(TokenType::RParen, ErrorCode::ExpectedRParen)) return false;
    }
    // Both "ReDim a" and "ReDim a()" end up here with no bounds and fail.
    if (isReDim && decl.dims.empty()) return fail(ErrorCode::ExpectedLParen);
    return true;
}

// A name declared twice in one scope (Dim, Const, parameter, field) is a compilation error.
bool Parser::declare(const std::u16string& name, const Token& where) {
    // Comparison is case-insensitive through lowerCase, so "Dim X : Dim x" fails. It dereferences
    // names_, so a name set must be installed wherever a declaration can be parsed.
    if (names_->insert(lowerCase(name)).second) return true;
    return fail(ErrorCode::NameRedefined, where);
}

// const -> Const name "=" expr { "," name "=" expr }
StmtPtr Parser::parseConst() {
    auto stmt = node<ConstStmt>(tok_);
    advance();
    do {
        Token where = tok_;
        auto name = node<NameExpr>(tok_);
        name->name = takeName();
        // Each "name = value" pair is declared, then its value is read; a missing "=" gives
        // ExpectedEqual.
        if (failed_ || !declare(name->name, where) ||
            !expect(TokenType::Equal, ErrorCode::ExpectedEqual))
            return nullptr;
        auto value = parseExpr();
        if (!value) return nullptr;
        stmt->items.emplace_back(std::move(name), std::move(value));
    } while (accept(TokenType::Comma));
    return stmt;
}

// erase -> Erase name { "," name }
StmtPtr Parser::parseErase() {
    auto stmt = node<EraseStmt>(tok_);
    advance();
    do {
        // Targets are full chains, so "Erase a, o.list" is accepted here.
        auto e = parseChainStart();
        if (!e) return nullptr;
        stmt->targets.push_back(std::move(e));
    } while (accept(TokenType::Comma));
    return stmt;
}

// if -> If expr Then NL block { ElseIf expr Then NL block } [ Else NL block ] End If
//     | If expr Then statements [ Else statements ] NL
StmtPtr Parser::parseIf() {
    auto stmt = node<IfStmt>(tok_);
    advance();
    auto cond = parseExpr();
    if (!cond || !expect(TokenType::Then, ErrorCode::ExpectedThen)) return nullptr;
    // Colons right after Then are swallowed; if only a newline follows, the If has one branch with
    // an empty body.
    if (at(TokenType::Colon)) {
        // "If c Then :" keeps the single-line form: statements may follow the colons, or none
        while (accept(TokenType::Colon)) {
        }
        if (at(TokenType::Newline) || at(TokenType::Eof)) {
            stmt->branches.emplace_back(std::move(cond), Block{});
            return stmt;
        }
    }
    // Anything on the line after Then selects the single-line form.
    if (!at(TokenType::Newline) && !at(TokenType::Eof)) {
        // single-line form
        Block thenBlock;
        // "If c Then Else y" leaves the Then branch empty.
        if (!at(TokenType::Else) && !parseStatementLine(thenBlock, true)) return nullptr;
        stmt->branches.emplace_back(std::move(cond), std::move(thenBlock));
        if (accept(TokenType::Else)) {
            while (accept(TokenType::Colon)) { // "If c Then a Else:" has an empty Else
            }
            if (!at(TokenType::Newline) && !at(TokenType::Eof) &&
                !parseStatementLine(stmt->elseBlock, true))
                return nullptr;
        }
        // The Else branch has ended at the newline or before End here.
        if (at(TokenType::End)) { // tolerate "If a Then b End If" on one line
            advance();
            if (!expect(TokenType::If, ErrorCode::ExpectedIf)) return nullptr;
        }
        return stmt;
    }
    // Block form: the body runs up to ElseIf, Else or End.
    Block body = parseBlock();
    if (failed_) return nullptr;
    stmt->branches.emplace_back(std::move(cond), std::move(body));
    for (;;) {
        if (at(TokenType::ElseIf)) {
            advance();
            auto c = parseExpr();
            if (!c || !expect(TokenType::Then, ErrorCode::ExpectedThen)) return nullptr;
            Block b;
            // "ElseIf c Then x" puts x first in the branch, and the lines below are appended to
            // it.
            if (!at(TokenType::Newline) && !at(TokenType::Colon)) {
                if (!parseStatementLine(b, true)) return nullptr;
            }
            Block rest = parseBlock();
            for (auto& s : rest)
                b.push_back(std::move(s));
            if (failed_) return nullptr;
            stmt->branches.emplace_back(std::move(c), std::move(b));
            continue;
        }
        // Only one Else is read; the loop ends after it and End If is required.
        if (at(TokenType::Else)) {
            advance();
            stmt->elseBlock = parseBlock();
            if (failed_) return nullptr;
        }
        break;
    }
    if (!expect(TokenType::End, ErrorCode::ExpectedEnd) ||
        !expect(TokenType::If, ErrorCode::ExpectedIf))
        return nullptr;
    return stmt;
}

// select -> Select Case expr NL { Case tests NL block } [ Case Else NL block ] End Select
StmtPtr Parser::parseSelect() {
    auto stmt = node<SelectStmt>(tok_);
    advance();
    // "Select" must be followed by "Case" before the subject expression.
    if (!expect(TokenType::Case, ErrorCode::ExpectedCase)) return nullptr;
    stmt->subject = parseExpr();
    if (!stmt->subject || !expectEndOfStatement()) return nullptr;
    // Blank lines between the Select line and the first Case are allowed; any other token there
    // ends the loop and End Select is required.
    skipSeparators();
    while (at(TokenType::Case)) {
        advance();
        CaseClause clause;
        if (accept(TokenType::Else)) {
            // Case Else: no tests
        } else if (!parseCaseTests(clause)) {
            return nullptr;
        }
        // A colon after the tests lets "Case 1: x = 1" keep its body on the same line.
        accept(TokenType::Colon);
        // The body ends at the next Case or at End, both block ends.
        clause.body = parseBlock();
        if (failed_) return nullptr;
        stmt->cases.push_back(std::move(clause));
    }
    if (!expect(TokenType::End, ErrorCode::ExpectedEnd) ||
        !expect(TokenType::Select, ErrorCode::ExpectedSelect))
        return nullptr;
    return stmt;
}

// tests -> test { "," test } ; test -> Is relop expr | expr [ To expr ]
bool Parser::parseCaseTests(CaseClause& clause) {
    do {
        CaseClause::Test test;
        // "Case Is > 5": the operator must have left priority 7 and cannot be Is itself, or it is
        // a SyntaxError; the Is word is consumed before the check.
        if (accept(TokenType::Is)) {
            BinaryInfo info;
            if (!binaryInfo(tok_.type, info) || info.left != 7 || info.op == BinaryOp::Is)
                return fail(ErrorCode::SyntaxError);
            test.op = info.op;
            advance();
        }
        test.value = parseExpr();
        if (!test.value) return false;
        // "Case 1 To 3" records a range with value as its low end and high as its high end.
        if (accept(TokenType::To)) {
            test.isRange = true;
            test.high = parseExpr();
            if (!test.high) return false;
        }
        clause.tests.push_back(std::move(test));
    } while (accept(TokenType::Comma));
    return true;
}

// for -> For name "=" expr To expr [ Step expr ] block Next [name]
//      | For Each name In expr block Next [name]
StmtPtr Parser::parseFor() {
    Token start = tok_;
    advance();
    // For Each reads its variable, In and the collection; plain For reads "=", From, To and an
    // optional Step.
    if (accept(TokenType::Each)) {
        auto stmt = node<ForEachStmt>(start);
        auto var = node<NameExpr>(tok_);
        var->name = takeName();
        if (failed_ || !expect(TokenType::In, ErrorCode::ExpectedIn)) return nullptr;
        stmt->var = std::move(var);
        stmt->collection = parseExpr();
        if (!stmt->collection || !expectEndOfStatement()) return nullptr;
        // Lives until return, so the body sees forDepth_ above zero and Exit For is allowed there.
        DepthGuard inFor(forDepth_);
        stmt->body = parseBlock();
        if (failed_ || !expect(TokenType::Next, ErrorCode::ExpectedNext)) return nullptr;
        // The name after Next is consumed without being compared with the loop variable.
        if (atName()) takeName();
        return stmt;
    }
    auto stmt = node<ForStmt>(start);
    auto var = node<NameExpr>(tok_);
    var->name = takeName();
    if (failed_ || !expect(TokenType::Equal, ErrorCode::ExpectedEqual)) return nullptr;
    stmt->var = std::move(var);
    stmt->from = parseExpr();
    if (!stmt->from || !expect(TokenType::To, ErrorCode::ExpectedTo)) return nullptr;
    stmt->to = parseExpr();
    if (!stmt->to) return nullptr;
    if (accept(TokenType::Step)) {
        stmt->step = parseExpr();
        if (!stmt->step) return nullptr;
    }
    if (!expectEndOfStatement()) return nullptr;
    DepthGuard inFor(forDepth_);
    stmt->body = parseBlock();
    if (failed_ || !expect(TokenType::Next, ErrorCode::ExpectedNext)) return nullptr;
    if (atName()) takeName();
    return stmt;
}

// do -> Do [ (While|Until) expr ] block Loop [ (While|Until) expr ]
StmtPtr Parser::parseDo() {
    auto stmt = node<DoStmt>(tok_);
    advance();
    // A condition here makes a pre-test loop; until tells Until from While.
    if (at(TokenType::While) || at(TokenType::Until)) {
        stmt->until = at(TokenType::Until);
        advance();
        stmt->condition = parseExpr();
        if (!stmt->condition) return nullptr;
    }
    if (!expectEndOfStatement()) return nullptr;
    {
        // Only the body counts as inside the Do; Exit Do after Loop is checked against enclosing
        // loops.
        DepthGuard inDo(doDepth_);
        stmt->body = parseBlock();
    }
    if (failed_ || !expect(TokenType::Loop, ErrorCode::ExpectedLoop)) return nullptr;
    // A condition after Loop makes a post-test loop; both ends having one is reported as
    // ExpectedEndOfStatement.
    if (at(TokenType::While) || at(TokenType::Until)) {
        if (stmt->condition) {
            fail(ErrorCode::ExpectedEndOfStatement);
            return nullptr;
        }
        stmt->until = at(TokenType::Until);
        stmt->testAtEnd = true;
        advance();
        stmt->condition = parseExpr();
        if (!stmt->condition) return nullptr;
    }
    return stmt;
}

// while -> While expr block Wend
StmtPtr Parser::parseWhile() {
    auto stmt = node<WhileStmt>(tok_);
    advance();
    // While...Wend touches no loop counter, so Exit Do inside it is only valid within an outer Do.
    stmt->condition = parseExpr();
    if (!stmt->condition || !expectEndOfStatement()) return nullptr;
    stmt->body = parseBlock();
    if (failed_ || !expect(TokenType::Wend, ErrorCode::ExpectedWend)) return nullptr;
    return stmt;
}

// exit -> Exit (Do|For|Sub|Function|Property), only inside what it leaves
StmtPtr Parser::parseExit() {
    auto stmt = node<ExitStmt>(tok_);
    advance();
    // The word after Exit picks the kind; the error for a bad word or a bad place points at that
    // word.
    switch (tok_.type) {
    case TokenType::Do:
        stmt->what = ExitKind::Do;
        break;
    case TokenType::For:
        stmt->what = ExitKind::For;
        break;
    case TokenType::Sub:
        stmt->what = ExitKind::Sub;
        break;
    case TokenType::Function:
        stmt->what = ExitKind::Function;
        break;
    case TokenType::Property:
        stmt->what = ExitKind::Property;
        break;
    default:
        fail(ErrorCode::InvalidExitStatement);
        return nullptr;
    }
    // The word is consumed only after the statement is known to be valid where it stands.
    if (!exitAllowed(stmt->what)) {
        fail(ErrorCode::InvalidExitStatement);
        return nullptr;
    }
    advance();
    return stmt;
}

// Exit Do needs an enclosing Do (While...Wend is none), Exit For a For or For Each, and
// Exit Sub/Function/Property a procedure of that kind.
bool Parser::exitAllowed(ExitKind what) const {
    // Do and For depend only on the loop counters; the procedure kinds also require procedure
    // scope.
    bool inProc = scope_ == Scope::Procedure;
    switch (what) {
    case ExitKind::Do:
        return doDepth_ > 0;
    case ExitKind::For:
        return forDepth_ > 0;
    case ExitKind::Sub:
        return inProc && procKind_ == ProcKind::Sub;
    case ExitKind::Function:
        return inProc && procKind_ == ProcKind::Function;
    case ExitKind::Property:
        // Property covers Property Get, Let and Set.
        return inProc && procKind_ != ProcKind::Sub && procKind_ != ProcKind::Function;
    }
    return false;
}

// onerror -> On Error (Resume Next | GoTo 0)
StmtPtr Parser::parseOnError() {
    auto stmt = node<OnErrorStmt>(tok_);
    advance();
    if (!expect(TokenType::Error, ErrorCode::SyntaxError)) return nullptr;
    if (accept(TokenType::Resume)) {
        if (!expect(TokenType::Next, ErrorCode::SyntaxError)) return nullptr;
        stmt->resumeNext = true;
        return stmt;
    }
    if (!expect(TokenType::Goto, ErrorCode::SyntaxError)) return nullptr;
    // Only the literal 0 is accepted after GoTo; "On Error GoTo 1" is a SyntaxError.
    if (!at(TokenType::IntegerLiteral) || tok_.number != 0) {
        fail(ErrorCode::SyntaxError);
        return nullptr;
    }
    advance();
    return stmt;
}

// with -> With expr block End With
StmtPtr Parser::parseWith() {
    auto stmt = node<WithStmt>(tok_);
    advance();
    stmt->object = parseExpr();
    if (!stmt->object || !expectEndOfStatement()) return nullptr;
    stmt->body = parseBlock();
    if (failed_ || !endBlock(TokenType::With, ErrorCode::ExpectedWith)) return nullptr;
    return stmt;
}

// randomize -> Randomize [ expr ]
StmtPtr Parser::parseRandomize() {
    auto stmt = node<RandomizeStmt>(tok_);
    advance();
    // The seed is optional; Else is checked so "If c Then Randomize Else x" works.
    if (!atEndOfStatement() && !at(TokenType::Else)) {
        stmt->seed = parseExpr();
        if (!stmt->seed) return nullptr;
    }
    return stmt;
}

// set -> Set chain "=" expr
StmtPtr Parser::parseSet() {
    auto stmt = node<AssignStmt>(tok_);
    advance();
    stmt->isSet = true;
    // The target is a chain, so "Set o.child = x" and "Set a(1) = x" work.
    stmt->target = parseChainStart();
    if (!stmt->target || !expect(TokenType::Equal, ErrorCode::ExpectedEqual)) return nullptr;
    stmt->value = parseExpr();
    if (!stmt->value) return nullptr;
    return stmt;
}

// call -> Call chain
StmtPtr Parser::parseCall() {
    auto stmt = node<CallStmt>(tok_);
    advance();
    // "Call (" needs the special handling below; otherwise the target is an ordinary chain.
    stmt->call = at(TokenType::LParen) ? parseParenCallTarget() : parseChainStart();
    if (!stmt->call) return nullptr;
    return stmt;
}

// Call "(" expr ")" postfix: "Call (New C).Run" calls a member of the value in parentheses and
// "Call ((f)) (x)" calls f, the parentheses around a bare name only grouping it.
ExprPtr Parser::parseParenCallTarget() {
    ExprPtr e = parsePrimary();
    if (!e) return nullptr;
    // Peels Paren nodes from x; if at least one was removed and a bare name lies inside, the name
    // replaces x, and any other content keeps its parentheses. For "Call ((f)) (x)" the call
    // target is Paren(Paren(f)), which becomes Name f.
    auto unwrapName = [](ExprPtr& x) {
        ExprPtr* p = &x;
        while ((*p)->kind == ExprKind::Paren)
            p = &static_cast<ParenExpr*>(p->get())->inner;
        if (p != &x && (*p)->kind == ExprKind::Name) x = std::move(*p);
    };
    // For "Call (New C).Run" the result is a member access, not a Paren, so nothing changes.
    if (e->kind == ExprKind::Call)
        unwrapName(static_cast<CallExpr*>(e.get())->target);
    else
        unwrapName(e);
    return e;
}

// assign-or-call -> chain "=" expr | chain [ args ]
StmtPtr Parser::parseAssignOrCall() {
    Token start = tok_;
    ExprPtr target = parseChainStart();
    if (!target) return nullptr;
    // parsePostfix never consumes "=", so a chain followed by "=" is an assignment, and "a(1) = 2"
    // assigns to a(1).
    if (accept(TokenType::Equal)) {
        auto stmt = node<AssignStmt>(start);
        stmt->target = std::move(target);
        stmt->value = parseExpr();
        if (!stmt->value) return nullptr;
        return stmt;
    }
    auto stmt = node<CallStmt>(start);
    if (atEndOfStatement() || at(TokenType::Else)) {
        // foo(x): a single parenthesized argument is passed by value; foo(x, y) needs Call
        if (target->kind == ExprKind::Call) {
            auto* call = static_cast<CallExpr*>(target.get());
            if (call->args.size() > 1) {
                fail(ErrorCode::CannotUseParensCallingSub, start);
                return nullptr;
            }
            // The lone argument is wrapped in a ParenExpr; "foo()" has no arguments and is left as
            // is.
            if (call->args.size() == 1 && call->args[0]->kind != ExprKind::Missing) {
                auto paren = std::make_unique<ParenExpr>();
                paren->line = call->args[0]->line;
                paren->column = call->args[0]->column;
                paren->inner = std::move(call->args[0]);
                call->args[0] = std::move(paren);
            }
        }
        stmt->call = std::move(target);
        return stmt;
    }
    // Tokens remain after the chain, so they are bare arguments: "foo -1" passes -1 rather than
    // subtracting, and "foo .x" passes a leading-dot chain because parsePostfix refuses a dot
    // after a space.
    auto call = node<CallExpr>(start);
    if (target->kind == ExprKind::Call && static_cast<CallExpr*>(target.get())->args.size() == 1 &&
        static_cast<CallExpr*>(target.get())->args[0]->kind != ExprKind::Missing) {
        // foo (a) + 1, b : the parentheses began the first argument
        auto* inner = static_cast<CallExpr*>(target.get());
        auto paren = std::make_unique<ParenExpr>();
        paren->inner = std::move(inner->args[0]);
        paren->line = paren->inner->line;
        paren->column = paren->inner->column;
        // For "foo (a) + 1, b": the chain was Call(foo, [a]); a becomes Paren(a), parsePostfix
        // lets "(a).x" or "(a)(1)" continue, and continueBinary with limit 0 absorbs "+ 1", giving
        // args [(a) + 1, b].
        ExprPtr first = continueBinary(parsePostfix(std::move(paren)), 0);
        if (!first) return nullptr;
        call->target = std::move(inner->target);
        call->args.push_back(std::move(first));
        // The remaining arguments follow only if a comma comes next; otherwise the statement ends
        // with one argument.
        if (accept(TokenType::Comma) && !parseBareArgs(call->args)) return nullptr;
    } else {
        call->target = std::move(target);
        if (!parseBareArgs(call->args)) return nullptr;
    }
    stmt->call = std::move(call);
    return stmt;
}

// bare-args -> arg { "," arg }   (an arg may be empty)
bool Parser::parseBareArgs(std::vector<ExprPtr>& args) {
    do {
        // An empty slot becomes a MissingExpr. "continue" jumps to the comma test, so "foo 1,"
        // gives [1, Missing] and "foo , 2" gives [Missing, 2].
        if (at(TokenType::Comma) || atEndOfStatement() || at(TokenType::Else)) {
            auto m = node<MissingExpr>(tok_);
            args.push_back(std::move(m));
            continue;
        }
        auto e = parseExpr();
        if (!e) return false;
        args.push_back(std::move(e));
    } while (accept(TokenType::Comma));
    return true;
}

// ------------------------------------------------------------------ expressions

// expr -> unary { binop expr }  (priority climbing, one table)
ExprPtr Parser::parseExpr(int limit) {
    // Counts toward the shared depth limit, so deeply nested parentheses or long unary chains fail
    // cleanly.
    DepthGuard guard(depth_);
    if (depth_ > kMaxDepth) {
        fail(ErrorCode::TooDeeplyNested);
        return nullptr;
    }
    ExprPtr left = parseUnary(limit);
    if (!left) return nullptr;
    return continueBinary(std::move(left), limit);
}

ExprPtr Parser::continueBinary(ExprPtr left, int limit) {
    if (!left) return nullptr;
    BinaryInfo info;
    // Priority climbing: for "a + b + c", with "+" having equal left and right priority p, the
    // right operand is parsed with limit p, so it stops at the second "+" and returns b; the loop
    // then builds (a + b) and continues with "+ c".
    while (!failed_ && binaryInfo(tok_.type, info) && info.left > limit) {
        Token opTok = tok_;
        advance();
        // The right operand runs through parseExpr, so it counts toward depth and may start with a
        // unary operator.
        ExprPtr right = parseExpr(info.right);
        if (!right) return nullptr;
        auto bin = node<BinaryExpr>(opTok);
        bin->op = info.op;
        bin->left = std::move(left);
        bin->right = std::move(right);
        left = std::move(bin);
    }
    return failed_ ? nullptr : std::move(left);
}

// unary -> Not expr | "-" expr | "+" expr | primary
ExprPtr Parser::parseUnary(int limit) {
    (void)limit;
    // Not and minus build a UnaryExpr whose operand is parsed with their own priority as the
    // limit, so only operators above it bind inside; the caller's loop then continues with its own
    // limit.
    if (at(TokenType::Not) || at(TokenType::Minus)) {
        Token opTok = tok_;
        bool isNot = at(TokenType::Not);
        advance();
        auto operand = parseExpr(isNot ? kNotPriority : kUnaryPriority);
        if (!operand) return nullptr;
        auto u = node<UnaryExpr>(opTok);
        u->isNot = isNot;
        u->operand = std::move(operand);
        return u;
    }
    // Unary plus builds no node; its operand is returned directly.
    if (at(TokenType::Plus)) {
        advance();
        return parseExpr(kUnaryPriority);
    }
    return parsePrimary();
}

// primary -> literal | New name | "(" expr ")" postfix | chain
ExprPtr Parser::parsePrimary() {
    Token t = tok_;
    auto literal = [&](Value v) {
        auto lit = node<LiteralExpr>(t);
        lit->value = std::move(v);
        advance();
        return lit;
    };
    switch (t.type) {
    case TokenType::IntegerLiteral:
        // A literal from -32768 to 32767 becomes an Integer, anything else a Long: 32767 stays
        // Integer, 32768 becomes Long.
        if (t.number >= -32768 && t.number <= 32767)
            return literal(Value::integer(int16_t(t.number)));
        return literal(Value::long_(int32_t(t.number)));
    case TokenType::DoubleLiteral:
        return literal(Value::double_(t.number));
    case TokenType::StringLiteral:
        return literal(Value::string(t.text));
    case TokenType::DateLiteral:
        return literal(Value::date(t.number));
    case TokenType::True:
        return literal(Value::boolean(true));
    case TokenType::False:
        return literal(Value::boolean(false));
    case TokenType::Empty:
        return literal(Value());
    case TokenType::Null:
        return literal(Value::null());
    case TokenType::Nothing:
        return literal(Value::nothing());
    // New reads a class name only and does not call parsePostfix, so members of a new object need
    // parentheses, as in "(New C).Run".
    case TokenType::New: {
        advance();
        auto n = node<NewExpr>(t);
        n->className = takeName();
        if (failed_) return nullptr;
        return n;
    }
    case TokenType::LParen: {
        advance();
        auto paren = node<ParenExpr>(t);
        paren->inner = parseExpr();
        if (!paren->inner || !expect(TokenType::RParen, ErrorCode::ExpectedRParen)) return nullptr;
        // "(f)(x)" calls f with x: parentheses around a bare name only group it
        if (at(TokenType::LParen) && paren->inner->kind == ExprKind::Name)
            return parsePostfix(std::move(paren->inner));
        return parsePostfix(std::move(paren));
    }
    case TokenType::Identifier:
    case TokenType::Me:
    case TokenType::Dot:
        return parseChainStart();
    default:
        if (isKeywordUsableAsName(t.type)) return parseChainStart();
        fail(ErrorCode::ExpectedExpression);
        return nullptr;
    }
}

// chain -> (name | Me | "." name) postfix
ExprPtr Parser::parseChainStart() {
    Token t = tok_;
    // Me and a leading dot may carry postfix; a leading dot makes a MemberExpr whose object stays
    // unset.
    if (accept(TokenType::Me)) return parsePostfix(node<MeExpr>(t));
    if (at(TokenType::Dot)) {
        advance();
        auto m = node<MemberExpr>(t);
        m->name = takeName(true);
        if (failed_) return nullptr;
        return parsePostfix(std::move(m));
    }
    auto name = node<NameExpr>(t);
    name->name = takeName();
    if (failed_) return nullptr;
    return parsePostfix(std::move(name));
}

// postfix -> { "." name | "(" args ")" }
ExprPtr Parser::parsePostfix(ExprPtr base) {
    while (!failed_) {
        // A dot after a space ends the chain; a "(" continues it whatever the spacing.
        if (at(TokenType::Dot) && !tok_.spaceBefore) {
            Token t = tok_;
            advance();
            auto m = node<MemberExpr>(t);
            m->object = std::move(base);
            m->name = takeName(true);
            base = std::move(m);
        } else if (at(TokenType::LParen)) {
            Token t = tok_;
            advance();
            auto call = node<CallExpr>(t);
            // The call node takes the position of its target rather than of the "(".
            call->line = base->line;
            call->column = base->column;
            call->target = std::move(base);
            if (!parseArgs(call->args, TokenType::RParen)) return nullptr;
            base = std::move(call);
        } else {
            break;
        }
    }
    return failed_ ? nullptr : std::move(base);
}

// args -> [ arg { "," arg } ] ")"
bool Parser::parseArgs(std::vector<ExprPtr>& args, TokenType close) {
    // "f()" has no arguments; "f(, 1)" gives [Missing, 1].
    if (accept(close)) return true;
    for (;;) {
        // For "f(1,)": 1 is read, the comma is taken, then the close paren yields a trailing
        // Missing before the closing token is expected.
        if (at(TokenType::Comma) || at(close)) {
            args.push_back(node<MissingExpr>(tok_));
        } else {
            auto e = parseExpr();
            if (!e) return false;
            args.push_back(std::move(e));
        }
        if (accept(TokenType::Comma)) continue;
        return expect(close, ErrorCode::ExpectedRParen);
    }
}

} // namespace vbs
