// The backtracking machine of the regular expressions and the replacement text.
#include "vbscript/regexp/regexp.h"

#include "vbscript/regexp/regexp_program.h"

namespace vbs {

// Ranges are inclusive. With ignoreCase, the rxFold and rxUpper forms are also tried when c itself
// is not found. negated flips the final answer only after those case variants have been tried.
bool RxClass::contains(char16_t c, bool ignoreCase) const {
    auto in = [this](char16_t x) {
        for (auto [lo, hi] : ranges)
            if (x >= lo && x <= hi) return true;
        return false;
    };
    bool found = in(c);
    if (!found && ignoreCase) found = in(rxFold(c)) || in(rxUpper(c));
    return found != negated;
}

namespace {

// Only ASCII letters, digits and "_" count as word characters for \b and \B.
bool isWordChar(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           c == u'_';
}

// Interprets Program.code by backtracking. Each run keeps one explicit stack that holds both
// branch points and undo records for captures and registers. steps is shared by reference across
// nested look-ahead runs and across every start position that search tries, so the limit caps the
// total work of one search.
class Machine {
public:
    Machine(const Regex::Program& program, std::u16string_view text, std::int64_t& steps,
            std::int64_t limit)
        : program_(program), text_(text), steps_(steps), limit_(limit) {}

    // Runs from pc at sp; on success captures hold the match and endPos the position reached.
    // A run started for a look-ahead ends at its LookEnd.
    bool run(int pc, int sp, Captures& caps, std::vector<int>& regs, int& endPos) {
        std::vector<Entry> stack;
        while (true) {
            // Every executed instruction counts, including those inside a look-ahead. Once the
            // limit is passed, limitHit_ stays set and every run returns false.
            if (++steps_ > limit_) {
                limitHit_ = true;
                return false;
            }
            if (step(pc, sp, caps, regs, stack)) {
                const RxInst& inst = program_.code[pc];
                if (inst.op == RxOp::Match || inst.op == RxOp::LookEnd) {
                    endPos = sp;
                    return true;
                }
                continue;
            }
            // When the limit was hit inside a look-ahead, no other branch is tried.
            if (limitHit_ || !backtrack(pc, sp, caps, regs, stack)) return false;
        }
    }

    bool limitHit() const { return limitHit_; }

private:
    enum class EntryKind : std::uint8_t { Branch, Capture, Register };
    // Branch records resume at pc a with sp b; Capture and Register records restore slot a to its
    // old value b.
    struct Entry {
        EntryKind kind;
        int a; // pc or slot
        int b; // sp or old value
    };

    const Regex::Program& program_;
    std::u16string_view text_;
    std::int64_t& steps_;
    std::int64_t limit_;
    bool limitHit_ = false;

    int size() const { return static_cast<int>(text_.size()); }

    bool sameChar(char16_t a, char16_t b) const {
        return a == b || (program_.options.ignoreCase && rxFold(a) == rxFold(b));
    }

    bool atWordBoundary(int sp) const {
        const bool before = sp > 0 && isWordChar(text_[sp - 1]);
        const bool after = sp < size() && isWordChar(text_[sp]);
        // A boundary lies where exactly one side is a word character; the edges of the text count
        // as non-word.
        return before != after;
    }

    bool lineStart(int sp) const {
        // The sp == 0 test comes first, which guarantees that text_[sp - 1] is in range.
        return sp == 0 ||
               (program_.options.multiline && (text_[sp - 1] == u'\n' || text_[sp - 1] == u'\r'));
    }
    bool lineEnd(int sp) const {
        // The sp == size() test comes first, which guarantees that text_[sp] is in range.
        return sp == size() ||
               (program_.options.multiline && (text_[sp] == u'\n' || text_[sp] == u'\r'));
    }

    bool backtrack(int& pc, int& sp, Captures& caps, std::vector<int>& regs,
                   std::vector<Entry>& stack) {
        // Undo records above the newest branch are applied newest first, which restores captures
        // and registers to their values when that branch was pushed.
        while (!stack.empty()) {
            const Entry e = stack.back();
            stack.pop_back();
            switch (e.kind) {
            case EntryKind::Capture:
                caps[e.a] = e.b;
                break;
            case EntryKind::Register:
                regs[e.a] = e.b;
                break;
            case EntryKind::Branch:
                pc = e.a;
                sp = e.b;
                return true;
            }
        }
        return false;
    }

    bool matchBackref(int group, int& sp, const Captures& caps) const {
        const int start = caps[2 * group], end = caps[2 * group + 1];
        // A group that did not take part matches empty and consumes nothing, so (a)?\1 matches ""
        // when the group was skipped.
        if (start < 0 || end < start) return true;
        const int length = end - start;
        if (sp + length > size()) return false;
        for (int i = 0; i < length; ++i)
            if (!sameChar(text_[start + i], text_[sp + i])) return false;
        sp += length;
        return true;
    }

    // Runs the look-ahead as a nested run over copies of captures and registers, with its own
    // stack, so the outer match can never backtrack into it. inst.a is where matching continues
    // and inst.b is 1 for a negative look-ahead. sp is never moved, so the assertion consumes no
    // text.
    bool runLook(int& pc, int sp, Captures& caps, std::vector<int>& regs,
                 std::vector<Entry>& stack) {
        const RxInst& inst = program_.code[pc];
        Captures inner = caps;
        std::vector<int> innerRegs = regs;
        int endPos = 0;
        const bool matched = run(pc + 1, sp, inner, innerRegs, endPos);
        if (limitHit_) return false;
        const bool negative = inst.b == 1;
        // Fails when a positive look-ahead found no match or a negative one did.
        if (matched == negative) return false;
        // Captures set inside a successful positive look-ahead are copied out, each with an undo
        // record, so outer backtracking can restore them.
        if (!negative) {
            for (std::size_t i = 0; i < caps.size(); ++i)
                if (inner[i] != caps[i]) {
                    stack.push_back({EntryKind::Capture, static_cast<int>(i), caps[i]});
                    caps[i] = inner[i];
                }
        }
        pc = inst.a;
        return true;
    }

    // Executes the instruction at pc; false when it fails. Match and LookEnd leave pc alone.
    bool step(int& pc, int& sp, Captures& caps, std::vector<int>& regs, std::vector<Entry>& stack) {
        const RxInst& inst = program_.code[pc];
        switch (inst.op) {
        case RxOp::Char:
            if (sp >= size()) return false;
            // The text character is folded but inst.a is compared as stored, so under ignoreCase
            // the literal in the program must already be in folded form.
            if (program_.options.ignoreCase ? rxFold(text_[sp]) != inst.a : text_[sp] != inst.a)
                return false;
            ++sp;
            ++pc;
            return true;
        case RxOp::Any:
            // Only "\n" is excluded, so "." matches "\r".
            if (sp >= size() || text_[sp] == u'\n') return false;
            ++sp;
            ++pc;
            return true;
        case RxOp::Class:
            if (sp >= size() ||
                !program_.classes[inst.a].contains(text_[sp], program_.options.ignoreCase))
                return false;
            ++sp;
            ++pc;
            return true;
        case RxOp::Split:
            // inst.a is tried first and inst.b is kept at the current sp as the fallback; their
            // order decides which alternative is preferred.
            stack.push_back({EntryKind::Branch, inst.b, sp});
            pc = inst.a;
            return true;
        case RxOp::Jmp:
            pc = inst.a;
            return true;
        case RxOp::Save:
            stack.push_back({EntryKind::Capture, inst.a, caps[inst.a]});
            caps[inst.a] = sp;
            ++pc;
            return true;
        case RxOp::Bol:
            if (!lineStart(sp)) return false;
            ++pc;
            return true;
        case RxOp::Eol:
            if (!lineEnd(sp)) return false;
            ++pc;
            return true;
        case RxOp::WordB:
            if (atWordBoundary(sp) == (inst.b == 1)) return false;
            ++pc;
            return true;
        case RxOp::Backref:
            if (!matchBackref(inst.a, sp, caps)) return false;
            ++pc;
            return true;
        case RxOp::Mark:
            // Mark records sp at the start of a loop iteration, and Progress fails when the
            // iteration consumed nothing. This stops endless looping on bodies that can match
            // empty, such as (a*)*.
            stack.push_back({EntryKind::Register, inst.a, regs[inst.a]});
            regs[inst.a] = sp;
            ++pc;
            return true;
        case RxOp::Progress:
            if (regs[inst.a] == sp) return false;
            ++pc;
            return true;
        case RxOp::Look:
            return runLook(pc, sp, caps, regs, stack);
        case RxOp::LookEnd:
        case RxOp::Match:
            return true;
        }
        return false;
    }
};

// The character every match must start with, or -1.
int firstLiteral(const Regex::Program& program) {
    for (const RxInst& inst : program.code) {
        if (inst.op == RxOp::Save) continue;
        return inst.op == RxOp::Char ? inst.a : -1;
    }
    return -1;
}

// True when every match must start at the beginning of the text (a leading ^ without
// Multiline), so that no other start position needs a try.
bool anchoredAtStart(const Regex::Program& program) {
    if (program.options.multiline) return false;
    for (const RxInst& inst : program.code) {
        if (inst.op == RxOp::Save) continue;
        return inst.op == RxOp::Bol;
    }
    return false;
}

} // namespace

Regex::Regex(std::u16string_view pattern, RegexOptions options)
    : program_(std::make_unique<Program>()) {
    error_ = compileRegex(pattern, options, *program_);
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

int Regex::groupCount() const {
    return program_->groups;
}

// Tries each start position from start up to size inclusive, so an empty match at the end can be
// found. On Found, captures[0] and captures[1] hold the match bounds; on NotFound every slot is
// -1. A compile error always reports NotFound.
MatchStatus Regex::search(std::u16string_view text, int start, Captures& captures) const {
    if (error_ != RegexError::None) return MatchStatus::NotFound;
    std::int64_t steps = 0;
    Machine machine(*program_, text, steps, stepLimit_);
    const int first = firstLiteral(*program_);
    const int size = static_cast<int>(text.size());
    // An anchored pattern is tried only at position 0, and only when start is not greater than 0.
    const int last = anchoredAtStart(*program_) ? std::min(0, size) : size;
    for (int sp = std::max(start, 0); sp <= last; ++sp) {
        if (first >= 0) {
            // Jumps ahead to the next occurrence of the required first character; when none is
            // left the search ends without a match.
            while (sp < size && (program_->options.ignoreCase ? rxFold(text[sp]) : text[sp]) !=
                                    static_cast<char16_t>(first))
                ++sp;
            if (sp >= size) break;
        }
        // Captures and registers are reset before each start position.
        captures.assign(2 * (program_->groups + 1), -1);
        std::vector<int> regs(program_->registers, -1);
        int endPos = 0;
        if (machine.run(0, sp, captures, regs, endPos)) return MatchStatus::Found;
        if (machine.limitHit()) return MatchStatus::StepLimit;
    }
    captures.assign(2 * (program_->groups + 1), -1);
    return MatchStatus::NotFound;
}

std::u16string expandReplacement(std::u16string_view replacement, std::u16string_view text,
                                 const Captures& captures) {
    std::u16string out;
    // captures holds two slots for the whole match and two for each group, so groups is its
    // half-size minus one.
    const int groups = static_cast<int>(captures.size() / 2) - 1;
    auto group = [&](int n) -> std::u16string_view {
        const int s = captures[2 * n], e = captures[2 * n + 1];
        if (s < 0 || e < s) return {};
        return text.substr(s, e - s);
    };
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char16_t c = replacement[i];
        if (c != u'$' || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        const char16_t next = replacement[i + 1];
        if (next == u'$') {
            out += u'$';
            ++i;
        } else if (next == u'&') {
            out += group(0);
            ++i;
        } else if (next == u'`') {
            // "$`" inserts the text before the match and "$'" the text after it.
            out += text.substr(0, captures[0]);
            ++i;
        } else if (next == u'\'') {
            out += text.substr(captures[1]);
            ++i;
        } else if (next >= u'0' && next <= u'9') {
            // A two-digit number is used only when it names an existing group, so with 3 groups
            // "$12" inserts group 1 followed by "2". "$0" and numbers above the group count are
            // copied literally.
            int n = next - u'0';
            std::size_t used = 1;
            if (i + 2 < replacement.size() && replacement[i + 2] >= u'0' &&
                replacement[i + 2] <= u'9' && n * 10 + (replacement[i + 2] - u'0') <= groups &&
                n * 10 + (replacement[i + 2] - u'0') > 0) {
                n = n * 10 + (replacement[i + 2] - u'0');
                used = 2;
            }
            if (n >= 1 && n <= groups) {
                out += group(n);
                i += used;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// Copies the text between matches and expands the replacement at each match. After an empty match
// the next search starts one position later, so "x*" over "ab" with "-" gives "-a-b-".
MatchStatus replaceMatches(const Regex& regex, std::u16string_view text,
                           std::u16string_view replacement, bool global, std::u16string& out) {
    out.clear();
    int position = 0, copied = 0;
    Captures caps;
    const int size = static_cast<int>(text.size());
    while (position <= size) {
        const MatchStatus status = regex.search(text, position, caps);
        // Hitting the step limit returns at once, leaving out only partly built.
        if (status == MatchStatus::StepLimit) return status;
        if (status == MatchStatus::NotFound) break;
        out += text.substr(copied, caps[0] - copied);
        out += expandReplacement(replacement, text, caps);
        copied = caps[1];
        if (!global) break;
        position = caps[1] > caps[0] ? caps[1] : caps[1] + 1;
    }
    out += text.substr(copied);
    // Reports Found even when nothing matched; out then equals text.
    return MatchStatus::Found;
}

} // namespace vbs
