// Prints bytecode, one instruction a line (vbsrun --dump-code).
#include "vbscript/core/bytecode.h"
#include "vbscript/core/interp.h"

#include <string>

namespace vbs {

namespace {

struct OpInfo {
    const char* name;
    const char* layout;
};

// Built from the same opcode table as the Op enum, so the index size_t(op) lines up with the enum
// order. The description column is dropped.
constexpr OpInfo kOps[] = {
#define VBS_OPCODE_INFO(name, layout, text) {#name, layout},
    VBS_ENUMERATE_OPCODES(VBS_OPCODE_INFO)
#undef VBS_OPCODE_INFO
};

// Slots below firstTemp print as vN (variables) and later ones as tN (temporaries). RefSlot prints
// the same way, so the dump does not tell the two apart. Constants print as quoted text, or as kN
// when they have no text form.
std::string operandText(const Code& code, uint32_t x) {
    uint32_t i = operandIndex(x);
    switch (operandKind(x)) {
    case OperandKind::Slot:
    case OperandKind::RefSlot:
        return (i >= code.firstTemp ? "t" : "v") + std::to_string(i);
    case OperandKind::Constant: {
        auto text = toString(code.constants[i]);
        return text.ok() ? "'" + toUtf8(text.value()) + "'" : "k" + std::to_string(i);
    }
    case OperandKind::Global:
        return "g:" + toUtf8(code.globals[i].var->name);
    case OperandKind::Field:
        return "f" + std::to_string(i);
    }
    return "?";
}

// The layout letter picks the form: '-' prints nothing, kNoTarget prints " -" whatever the letter,
// 's' prints sN, and a jump target ('j') prints @N, for example " @12".
std::string fieldText(const Code& code, char kind, uint32_t value) {
    if (kind == '-') return {};
    if (value == kNoTarget) return " -";
    switch (kind) {
    case 'o':
        return " " + operandText(code, value);
    case 's':
        return " s" + std::to_string(value);
    default:
        return " @" + std::to_string(value);
    }
}

} // namespace

const char* opName(Op op) {
    return kOps[size_t(op)].name;
}

const char* opLayout(Op op) {
    return kOps[size_t(op)].layout;
}

std::string dumpCode(const Code& code) {
    std::string out;
    // Each line pads the instruction index to column 5 and any statement location to column 30. It
    // then adds the name and the fields the layout names, plus n only when it is nonzero.
    for (size_t pc = 0; pc < code.instrs.size(); ++pc) {
        const Instr& in = code.instrs[pc];
        std::string line = std::to_string(pc);
        line.resize(5, ' ');
        if (in.stmt != kNoStmt) {
            const StmtInfo& s = code.stmts[in.stmt];
            line +=
                "line " + std::to_string(s.line) + " (resume @" + std::to_string(s.resume) + ")";
        }
        line.resize(30, ' ');
        line += opName(in.op);
        const char* layout = opLayout(in.op);
        line += fieldText(code, layout[0], in.a);
        line += fieldText(code, layout[1], in.b);
        line += fieldText(code, layout[2], in.c);
        if (in.n) line += " n=" + std::to_string(in.n);
        // Only these six opcodes keep a BinaryOp in sub; for the others sub is a flag and is not
        // printed.
        if (in.op == Op::Compare || in.op == Op::Binary || in.op == Op::BinaryInteger ||
            in.op == Op::JumpUnless || in.op == Op::JumpUnlessInteger || in.op == Op::CaseUnless)
            line += std::string(" ") + binaryOpText(BinaryOp(in.sub));
        out += line + "\n";
    }
    return out;
}

} // namespace vbs
