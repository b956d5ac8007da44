// Pattern parser and code generator of the regular expressions.
#include "vbscript/regexp/regexp_program.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace vbs {

namespace {

constexpr int kInfinite = std::numeric_limits<int>::max();
constexpr std::size_t kMaxProgram = 200'000;
constexpr int kMaxDepth = 200;

enum class NodeKind { Empty, Char, Any, Class, Group, Concat, Alt, Repeat, Assert, Backref, Look };

struct Node {
    NodeKind kind = NodeKind::Empty;
    int value = 0; // char, class index, group number (-1 non-capturing), assert op, negated look
    int min = 0, max = 0;
    bool greedy = true;
    std::vector<std::unique_ptr<Node>> children;
};
using NodePtr = std::unique_ptr<Node>;

NodePtr makeNode(NodeKind kind, int value = 0) {
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->value = value;
    return node;
}

using Ranges = std::vector<std::pair<char16_t, char16_t>>;

const Ranges kDigit = {{u'0', u'9'}};
const Ranges kWord = {{u'0', u'9'}, {u'A', u'Z'}, {u'_', u'_'}, {u'a', u'z'}};
const Ranges kSpace = {{u'\t', u'\r'}, {u' ', u' '}};

Ranges complement(Ranges ranges) {
    std::sort(ranges.begin(), ranges.end());
    Ranges out;
    int next = 0;
    for (auto [lo, hi] : ranges) {
        if (lo > next) out.emplace_back(static_cast<char16_t>(next), static_cast<char16_t>(lo - 1));
        next = std::max(next, hi + 1);
    }
    if (next <= 0xFFFF) out.emplace_back(static_cast<char16_t>(next), u'\xFFFF');
    return out;
}

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

class Parser {
public:
    Parser(std::u16string_view pattern, Regex::Program& program) : p_(pattern), program_(program) {
        countGroups();
    }

    NodePtr parse() {
        NodePtr node = parseAlternation(0);
        if (error_ == RegexError::None && pos_ < p_.size()) fail(RegexError::Syntax);
        return node;
    }
    RegexError error() const { return error_; }
    int groupsSeen() const { return nextGroup_ - 1; }

private:
    std::u16string_view p_;
    std::size_t pos_ = 0;
    Regex::Program& program_;
    RegexError error_ = RegexError::None;
    int totalGroups_ = 0;
    int nextGroup_ = 1;

    void fail(RegexError e) {
        if (error_ == RegexError::None) error_ = e;
    }
    bool atEnd() const { return pos_ >= p_.size(); }
    char16_t peek(std::size_t ahead = 0) const {
        return pos_ + ahead < p_.size() ? p_[pos_ + ahead] : u'\0';
    }

    void countGroups() {
        bool inClass = false;
        for (std::size_t i = 0; i < p_.size(); ++i) {
            if (p_[i] == u'\\') {
                ++i;
            } else if (inClass) {
                inClass = p_[i] != u']';
            } else if (p_[i] == u'[') {
                inClass = true;
            } else if (p_[i] == u'(' && (i + 1 >= p_.size() || p_[i + 1] != u'?')) {
                ++totalGroups_;
            }
        }
    }

    // alternation -> sequence ( "|" sequence )*
    NodePtr parseAlternation(int depth) {
        if (depth > kMaxDepth) {
            fail(RegexError::TooComplex);
            return makeNode(NodeKind::Empty);
        }
        NodePtr first = parseSequence(depth);
        if (peek() != u'|' || atEnd()) return first;
        NodePtr alt = makeNode(NodeKind::Alt);
        alt->children.push_back(std::move(first));
        while (!atEnd() && peek() == u'|') {
            ++pos_;
            alt->children.push_back(parseSequence(depth));
        }
        return alt;
    }

    // sequence -> quantified*
    NodePtr parseSequence(int depth) {
        NodePtr seq = makeNode(NodeKind::Concat);
        while (!atEnd() && peek() != u'|' && peek() != u')' && error_ == RegexError::None)
            seq->children.push_back(parseQuantified(depth));
        return seq;
    }

    // A "{n}", "{n,}" or "{n,m}" at pos_; false (nothing consumed) when the brace is literal.
    bool parseBraces(int& min, int& max) {
        std::size_t i = pos_ + 1;
        auto number = [&](int& out) {
            const std::size_t start = i;
            long long value = 0;
            while (i < p_.size() && p_[i] >= u'0' && p_[i] <= u'9') {
                value = std::min<long long>(value * 10 + (p_[i] - u'0'), kInfinite - 1);
                ++i;
            }
            out = static_cast<int>(value);
            return i > start;
        };
        if (!number(min)) return false;
        max = min;
        if (i < p_.size() && p_[i] == u',') {
            ++i;
            if (!number(max)) max = kInfinite;
        }
        if (i >= p_.size() || p_[i] != u'}') return false;
        pos_ = i + 1;
        return true;
    }

    bool quantifierAhead() {
        const char16_t c = peek();
        if (c == u'*' || c == u'+' || c == u'?') return true;
        if (c != u'{') return false;
        const std::size_t save = pos_;
        int min = 0, max = 0;
        const bool ok = parseBraces(min, max);
        pos_ = save;
        return ok;
    }

    // quantified -> atom ( "*" | "+" | "?" | "{n,m}" ) "?"?
    NodePtr parseQuantified(int depth) {
        NodePtr atom = parseAtom(depth);
        while (!atEnd() && quantifierAhead() && error_ == RegexError::None) {
            int min = 0, max = kInfinite;
            const char16_t c = peek();
            if (c == u'{') {
                parseBraces(min, max);
                if (max < min) fail(RegexError::Syntax);
            } else {
                ++pos_;
                if (c == u'+') min = 1;
                if (c == u'?') max = 1;
            }
            NodePtr rep = makeNode(NodeKind::Repeat);
            rep->min = min;
            rep->max = max;
            if (peek() == u'?' && !atEnd()) {
                rep->greedy = false;
                ++pos_;
            }
            rep->children.push_back(std::move(atom));
            atom = std::move(rep);
        }
        return atom;
    }

    int addClass(Ranges ranges, bool negated) {
        RxClass cls;
        cls.negated = negated;
        cls.ranges = std::move(ranges);
        program_.classes.push_back(std::move(cls));
        return static_cast<int>(program_.classes.size()) - 1;
    }

    // atom -> "(" ... ")" | "[" class "]" | "." | "^" | "$" | "\" escape | character
    NodePtr parseAtom(int depth) {
        const char16_t c = p_[pos_++];
        switch (c) {
        case u'(':
            return parseGroup(depth);
        case u'[':
            return parseClass();
        case u'.':
            return makeNode(NodeKind::Any);
        case u'^':
            return makeNode(NodeKind::Assert, static_cast<int>(RxOp::Bol));
        case u'$':
            return makeNode(NodeKind::Assert, static_cast<int>(RxOp::Eol));
        case u'\\':
            return parseEscape();
        case u'*':
        case u'+':
        case u'?':
            fail(RegexError::UnexpectedQuantifier);
            return makeNode(NodeKind::Empty);
        case u'{':
            --pos_;
            if (quantifierAhead()) {
                fail(RegexError::UnexpectedQuantifier);
                ++pos_;
                return makeNode(NodeKind::Empty);
            }
            ++pos_;
            return makeNode(NodeKind::Char, c);
        default:
            return makeNode(NodeKind::Char, c);
        }
    }

    NodePtr parseGroup(int depth) {
        NodePtr node;
        if (peek() == u'?' && !atEnd()) {
            const char16_t kind = peek(1);
            pos_ += 2;
            if (kind == u':') {
                node = makeNode(NodeKind::Group, -1);
            } else if (kind == u'=' || kind == u'!') {
                node = makeNode(NodeKind::Look, kind == u'!' ? 1 : 0);
            } else {
                fail(RegexError::Syntax);
                return makeNode(NodeKind::Empty);
            }
        } else {
            node = makeNode(NodeKind::Group, nextGroup_++);
        }
        node->children.push_back(parseAlternation(depth + 1));
        if (atEnd() || peek() != u')') {
            fail(RegexError::ExpectedParen);
        } else {
            ++pos_;
        }
        return node;
    }

    // One character of an escape that stands for a character (after the backslash).
    char16_t characterEscape(char16_t c) {
        switch (c) {
        case u'n':
            return u'\n';
        case u'r':
            return u'\r';
        case u't':
            return u'\t';
        case u'f':
            return u'\f';
        case u'v':
            return u'\v';
        case u'x':
            if (hexDigit(peek()) >= 0 && hexDigit(peek(1)) >= 0 && pos_ + 1 < p_.size()) {
                const int v = hexDigit(peek()) * 16 + hexDigit(peek(1));
                pos_ += 2;
                return static_cast<char16_t>(v);
            }
            return u'x';
        case u'u': {
            int v = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                const int d = pos_ + i < p_.size() ? hexDigit(p_[pos_ + i]) : -1;
                if (d < 0) return u'u';
                v = v * 16 + d;
            }
            pos_ += 4;
            return static_cast<char16_t>(v);
        }
        case u'c': {
            const char16_t letter = peek();
            if (!atEnd() &&
                ((letter >= u'a' && letter <= u'z') || (letter >= u'A' && letter <= u'Z'))) {
                ++pos_;
                return static_cast<char16_t>(letter % 32);
            }
            --pos_; // the backslash stands for itself, "c" is read again
            return u'\\';
        }
        default:
            return c;
        }
    }

    char16_t octalEscape(char16_t first) {
        int v = first - u'0';
        for (int n = 0; n < 2 && peek() >= u'0' && peek() <= u'7' && !atEnd(); ++n) {
            if (v * 8 + (peek() - u'0') > 0377) break;
            v = v * 8 + (p_[pos_++] - u'0');
        }
        return static_cast<char16_t>(v);
    }

    // Class escapes \d \D \w \W \s \S; false for any other letter.
    static bool classEscape(char16_t c, Ranges& ranges) {
        switch (c) {
        case u'd':
            ranges = kDigit;
            return true;
        case u'D':
            ranges = complement(kDigit);
            return true;
        case u'w':
            ranges = kWord;
            return true;
        case u'W':
            ranges = complement(kWord);
            return true;
        case u's':
            ranges = kSpace;
            return true;
        case u'S':
            ranges = complement(kSpace);
            return true;
        default:
            return false;
        }
    }

    NodePtr parseEscape() {
        if (atEnd()) {
            fail(RegexError::Syntax);
            return makeNode(NodeKind::Empty);
        }
        const char16_t c = p_[pos_++];
        Ranges ranges;
        if (classEscape(c, ranges)) return makeNode(NodeKind::Class, addClass(ranges, false));
        if (c == u'b' || c == u'B')
            return makeNode(NodeKind::Assert, c == u'B' ? -1 : static_cast<int>(RxOp::WordB));
        if (c >= u'1' && c <= u'9') {
            const std::size_t start = pos_ - 1;
            int number = c - u'0';
            if (peek() >= u'0' && peek() <= u'9' && !atEnd() &&
                number * 10 + (peek() - u'0') <= totalGroups_)
                number = number * 10 + (p_[pos_++] - u'0');
            if (number <= totalGroups_) return makeNode(NodeKind::Backref, number);
            pos_ = start + 1;
            if (c <= u'7') return makeNode(NodeKind::Char, octalEscape(c));
            return makeNode(NodeKind::Char, c);
        }
        if (c == u'0') return makeNode(NodeKind::Char, octalEscape(c));
        return makeNode(NodeKind::Char, characterEscape(c));
    }

    // One member of a class at pos_: a character (single) or a class escape (ranges).
    bool classMember(char16_t& single, Ranges& ranges) {
        const char16_t c = p_[pos_++];
        if (c != u'\\') {
            single = c;
            return true;
        }
        if (atEnd()) {
            fail(RegexError::ExpectedBracket);
            return true;
        }
        const char16_t e = p_[pos_++];
        if (classEscape(e, ranges)) return false;
        if (e == u'b')
            single = u'\b';
        else if (e >= u'0' && e <= u'7')
            single = octalEscape(e);
        else
            single = characterEscape(e);
        return true;
    }

    NodePtr parseClass() {
        bool negated = false;
        if (peek() == u'^' && !atEnd()) {
            negated = true;
            ++pos_;
        }
        Ranges ranges;
        while (true) {
            if (atEnd()) {
                fail(RegexError::ExpectedBracket);
                break;
            }
            if (peek() == u']') {
                ++pos_;
                break;
            }
            char16_t lo = 0;
            Ranges members;
            if (!classMember(lo, members)) {
                ranges.insert(ranges.end(), members.begin(), members.end());
                continue;
            }
            if (peek() == u'-' && pos_ + 1 < p_.size() && p_[pos_ + 1] != u']') {
                ++pos_;
                char16_t hi = 0;
                Ranges hiMembers;
                if (!classMember(hi, hiMembers)) {
                    ranges.emplace_back(lo, lo);
                    ranges.emplace_back(u'-', u'-');
                    ranges.insert(ranges.end(), hiMembers.begin(), hiMembers.end());
                    continue;
                }
                if (hi < lo) fail(RegexError::InvalidRange);
                ranges.emplace_back(lo, hi);
            } else {
                ranges.emplace_back(lo, lo);
            }
        }
        return makeNode(NodeKind::Class, addClass(std::move(ranges), negated));
    }
};

class Generator {
public:
    explicit Generator(Regex::Program& program) : program_(program) {}

    void emitAll(const Node& root) {
        emit({RxOp::Save, 0});
        generate(root);
        emit({RxOp::Save, 1});
        emit({RxOp::Match});
    }
    bool tooLarge() const { return tooLarge_; }

private:
    Regex::Program& program_;
    bool tooLarge_ = false;

    int here() const { return static_cast<int>(program_.code.size()); }
    int emit(RxInst inst) {
        if (program_.code.size() >= kMaxProgram) {
            tooLarge_ = true;
            return here() - 1;
        }
        program_.code.push_back(inst);
        return here() - 1;
    }
    void patchA(int at, int value) {
        if (at >= 0 && at < here()) program_.code[at].a = value;
    }
    void patchB(int at, int value) {
        if (at >= 0 && at < here()) program_.code[at].b = value;
    }

    void generate(const Node& node) {
        if (tooLarge_) return;
        switch (node.kind) {
        case NodeKind::Empty:
            break;
        case NodeKind::Char: {
            const char16_t c = static_cast<char16_t>(node.value);
            emit({RxOp::Char, program_.options.ignoreCase ? rxFold(c) : c});
            break;
        }
        case NodeKind::Any:
            emit({RxOp::Any});
            break;
        case NodeKind::Class:
            emit({RxOp::Class, node.value});
            break;
        case NodeKind::Assert:
            if (node.value == -1)
                emit({RxOp::WordB, 0, 1});
            else
                emit({static_cast<RxOp>(node.value)});
            break;
        case NodeKind::Backref:
            emit({RxOp::Backref, node.value});
            break;
        case NodeKind::Concat:
            for (const NodePtr& child : node.children)
                generate(*child);
            break;
        case NodeKind::Group:
            if (node.value > 0) emit({RxOp::Save, 2 * node.value});
            generate(*node.children[0]);
            if (node.value > 0) emit({RxOp::Save, 2 * node.value + 1});
            break;
        case NodeKind::Look: {
            const int look = emit({RxOp::Look, 0, node.value});
            generate(*node.children[0]);
            emit({RxOp::LookEnd});
            patchA(look, here());
            break;
        }
        case NodeKind::Alt:
            generateAlternation(node);
            break;
        case NodeKind::Repeat:
            generateRepeat(node);
            break;
        }
    }

    void generateAlternation(const Node& node) {
        std::vector<int> jumps;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            if (i + 1 < node.children.size()) {
                const int split = emit({RxOp::Split, here() + 1, 0});
                generate(*node.children[i]);
                jumps.push_back(emit({RxOp::Jmp}));
                patchB(split, here());
            } else {
                generate(*node.children[i]);
            }
        }
        for (int jump : jumps)
            patchA(jump, here());
    }

    void generateRepeat(const Node& node) {
        const Node& body = *node.children[0];
        for (int i = 0; i < node.min && !tooLarge_; ++i)
            generate(body);
        if (node.max == kInfinite) {
            const int reg = program_.registers++;
            const int split = emit({RxOp::Split});
            const int start = emit({RxOp::Mark, reg});
            generate(body);
            emit({RxOp::Progress, reg});
            emit({RxOp::Jmp, split});
            setSplit(split, start, here(), node.greedy);
            return;
        }
        std::vector<int> splits;
        for (int i = node.min; i < node.max && !tooLarge_; ++i) {
            splits.push_back(emit({RxOp::Split}));
            generate(body);
        }
        for (int split : splits)
            setSplit(split, split + 1, here(), node.greedy);
    }

    void setSplit(int split, int body, int exit, bool greedy) {
        patchA(split, greedy ? body : exit);
        patchB(split, greedy ? exit : body);
    }
};

} // namespace

RegexError compileRegex(std::u16string_view pattern, RegexOptions options,
                        Regex::Program& program) {
    program = Regex::Program{};
    program.options = options;
    Parser parser(pattern, program);
    NodePtr root = parser.parse();
    if (parser.error() != RegexError::None) return parser.error();
    program.groups = parser.groupsSeen();
    Generator generator(program);
    generator.emitAll(*root);
    if (generator.tooLarge()) return RegexError::TooComplex;
    return RegexError::None;
}

} // namespace vbs
