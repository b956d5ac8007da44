// Printing the syntax tree (vbsrun --dump-ast).
#include "vbscript/core/ast.h"

namespace vbs {

const char* binaryOpText(BinaryOp op) {
    static const char* const texts[] = {
#define VBS_BINOP_TEXT(name, text, l, r) text,
        VBS_ENUMERATE_BINARY_OPS(VBS_BINOP_TEXT)
#undef VBS_BINOP_TEXT
    };
    return texts[size_t(op)];
}

const char* stmtKindName(StmtKind kind) {
    static const char* const names[] = {
#define VBS_STMT_NAME(name) #name,
        VBS_ENUMERATE_STATEMENTS(VBS_STMT_NAME)
#undef VBS_STMT_NAME
    };
    return names[size_t(kind)];
}

namespace {

class Dumper {
public:
    std::string out;

    void line(int indent, const std::string& text) {
        out.append(size_t(indent) * 2, ' ');
        out += text;
        out += '\n';
    }

    static std::string u8(const std::u16string& s) { return toUtf8(s); }

    static std::string literal(const Value& v) {
        std::string out;
        if (v.isString()) {
            out.push_back('"');
            out.append(u8(v.asString()));
            out.push_back('"');
            return out;
        }
        if (v.isNothing()) return "Nothing";
        auto s = toString(v);
        out.append(u8(typeName(v)));
        out.push_back(' ');
        out.append(s.ok() ? u8(s.value()) : std::string("?"));
        return out;
    }

    void expr(const Expr* e, int indent) {
        if (!e) return;
        switch (e->kind) {
        case ExprKind::Literal:
            line(indent, "Literal " + literal(static_cast<const LiteralExpr*>(e)->value));
            break;
        case ExprKind::Name:
            line(indent, "Name " + u8(static_cast<const NameExpr*>(e)->name));
            break;
        case ExprKind::Member: {
            auto* m = static_cast<const MemberExpr*>(e);
            line(indent, "Member ." + u8(m->name) + (m->object ? "" : " (With)"));
            expr(m->object.get(), indent + 1);
            break;
        }
        case ExprKind::Call: {
            auto* c = static_cast<const CallExpr*>(e);
            line(indent, "Call (" + std::to_string(c->args.size()) + " args)");
            expr(c->target.get(), indent + 1);
            for (auto& a : c->args)
                expr(a.get(), indent + 2);
            break;
        }
        case ExprKind::Unary: {
            auto* u = static_cast<const UnaryExpr*>(e);
            line(indent, u->isNot ? "Not" : "Negate");
            expr(u->operand.get(), indent + 1);
            break;
        }
        case ExprKind::Binary: {
            auto* b = static_cast<const BinaryExpr*>(e);
            line(indent, std::string("Binary ") + binaryOpText(b->op));
            expr(b->left.get(), indent + 1);
            expr(b->right.get(), indent + 1);
            break;
        }
        case ExprKind::New:
            line(indent, "New " + u8(static_cast<const NewExpr*>(e)->className));
            break;
        case ExprKind::Me:
            line(indent, "Me");
            break;
        case ExprKind::Paren:
            line(indent, "Paren");
            expr(static_cast<const ParenExpr*>(e)->inner.get(), indent + 1);
            break;
        case ExprKind::Missing:
            line(indent, "Missing");
            break;
        }
    }

    void block(const Block& b, int indent) {
        for (auto& s : b)
            stmt(s.get(), indent);
    }

    void vars(const std::vector<VarDecl>& vs, int indent) {
        for (auto& v : vs) {
            line(indent, "Var " + u8(static_cast<const NameExpr*>(v.name.get())->name) +
                             (v.isArray ? "()" : ""));
            for (auto& d : v.dims)
                expr(d.get(), indent + 1);
        }
    }

    void stmt(const Stmt* s, int indent) {
        std::string head = std::string(stmtKindName(s->kind)) + " @" + std::to_string(s->line);
        switch (s->kind) {
        case StmtKind::Call:
            line(indent, head);
            expr(static_cast<const CallStmt*>(s)->call.get(), indent + 1);
            break;
        case StmtKind::Assign: {
            auto* a = static_cast<const AssignStmt*>(s);
            line(indent, head + (a->isSet ? " Set" : ""));
            expr(a->target.get(), indent + 1);
            expr(a->value.get(), indent + 1);
            break;
        }
        case StmtKind::Dim:
            line(indent, head);
            vars(static_cast<const DimStmt*>(s)->vars, indent + 1);
            break;
        case StmtKind::ReDim: {
            auto* r = static_cast<const ReDimStmt*>(s);
            line(indent, head + (r->preserve ? " Preserve" : ""));
            vars(r->vars, indent + 1);
            break;
        }
        case StmtKind::Erase:
            line(indent, head);
            for (auto& t : static_cast<const EraseStmt*>(s)->targets)
                expr(t.get(), indent + 1);
            break;
        case StmtKind::Const:
            line(indent, head);
            for (auto& [n, v] : static_cast<const ConstStmt*>(s)->items) {
                expr(n.get(), indent + 1);
                expr(v.get(), indent + 2);
            }
            break;
        case StmtKind::If: {
            auto* i = static_cast<const IfStmt*>(s);
            line(indent, head);
            for (auto& [c, b] : i->branches) {
                line(indent + 1, "Condition");
                expr(c.get(), indent + 2);
                line(indent + 1, "Then");
                block(b, indent + 2);
            }
            if (!i->elseBlock.empty()) {
                line(indent + 1, "Else");
                block(i->elseBlock, indent + 2);
            }
            break;
        }
        case StmtKind::Select: {
            auto* sel = static_cast<const SelectStmt*>(s);
            line(indent, head);
            expr(sel->subject.get(), indent + 1);
            for (auto& c : sel->cases) {
                line(indent + 1, c.tests.empty() ? "Case Else" : "Case");
                for (auto& t : c.tests) {
                    line(indent + 2,
                         t.isRange ? "Range" : std::string("Test ") + binaryOpText(t.op));
                    expr(t.value.get(), indent + 3);
                    expr(t.high.get(), indent + 3);
                }
                block(c.body, indent + 2);
            }
            break;
        }
        case StmtKind::For: {
            auto* f = static_cast<const ForStmt*>(s);
            line(indent, head);
            expr(f->var.get(), indent + 1);
            expr(f->from.get(), indent + 1);
            expr(f->to.get(), indent + 1);
            expr(f->step.get(), indent + 1);
            block(f->body, indent + 1);
            break;
        }
        case StmtKind::ForEach: {
            auto* f = static_cast<const ForEachStmt*>(s);
            line(indent, head);
            expr(f->var.get(), indent + 1);
            expr(f->collection.get(), indent + 1);
            block(f->body, indent + 1);
            break;
        }
        case StmtKind::Do: {
            auto* d = static_cast<const DoStmt*>(s);
            line(indent,
                 head + (d->until ? " Until" : " While") + (d->testAtEnd ? " (at end)" : ""));
            expr(d->condition.get(), indent + 1);
            block(d->body, indent + 1);
            break;
        }
        case StmtKind::While:
            line(indent, head);
            expr(static_cast<const WhileStmt*>(s)->condition.get(), indent + 1);
            block(static_cast<const WhileStmt*>(s)->body, indent + 1);
            break;
        case StmtKind::Exit: {
            static const char* const what[] = {"Do", "For", "Sub", "Function", "Property"};
            line(indent, head + " " + what[size_t(static_cast<const ExitStmt*>(s)->what)]);
            break;
        }
        case StmtKind::OnError:
            line(indent, head + (static_cast<const OnErrorStmt*>(s)->resumeNext ? " Resume Next"
                                                                                : " GoTo 0"));
            break;
        case StmtKind::With:
            line(indent, head);
            expr(static_cast<const WithStmt*>(s)->object.get(), indent + 1);
            block(static_cast<const WithStmt*>(s)->body, indent + 1);
            break;
        case StmtKind::Randomize:
            line(indent, head);
            expr(static_cast<const RandomizeStmt*>(s)->seed.get(), indent + 1);
            break;
        case StmtKind::Nop:
            line(indent, head);
            break;
        }
    }

    void proc(const ProcDecl& p, int indent) {
        static const char* const kinds[] = {"Sub", "Function", "Property Get", "Property Let",
                                            "Property Set"};
        std::string params;
        for (auto& prm : p.params) {
            if (!params.empty()) params += ", ";
            params += (prm.byRef ? "ByRef " : "ByVal ") + u8(prm.name);
        }
        line(indent, std::string(p.isPublic ? "Public " : "Private ") +
                         (p.isDefault ? "Default " : "") + kinds[size_t(p.kind)] + " " +
                         u8(p.name) + "(" + params + ")");
        block(p.body, indent + 1);
    }
};

} // namespace

std::string dumpProgram(const Program& program) {
    Dumper d;
    d.line(0, std::string("Program") + (program.optionExplicit ? " Option Explicit" : ""));
    for (auto& c : program.classes) {
        d.line(1, "Class " + Dumper::u8(c->name));
        for (auto& f : c->fields)
            d.line(2, std::string(f.isPublic ? "Public " : "Private ") + Dumper::u8(f.name));
        for (auto& p : c->procs)
            d.proc(*p, 2);
    }
    for (auto& p : program.procs)
        d.proc(*p, 1);
    d.block(program.statements, 1);
    return d.out;
}

std::string dumpExpr(const Expr& expr) {
    Dumper d;
    d.expr(&expr, 0);
    return d.out;
}

} // namespace vbs
