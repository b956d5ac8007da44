#pragma once
// The compiled form of a regular expression: instructions of the backtracking machine.

#include "vbscript/regexp/regexp.h"

#include <utility>
#include <vector>

namespace vbs {

enum class RxOp : std::uint8_t {
    Char,     // a: the character (folded when ignoring case)
    Any,      // any character but a line feed
    Class,    // a: index of the class
    Split,    // try a first, then b
    Jmp,      // a: target
    Save,     // a: capture slot
    Bol,      // ^
    Eol,      // $
    WordB,    // \b (b = 1: \B)
    Backref,  // a: group number
    Mark,     // a: loop register; remembers the position
    Progress, // a: loop register; fails when the loop body matched nothing
    Look,     // a: end of the look-ahead body, b = 1 for a negative one
    LookEnd,
    Match,
};

struct RxInst {
    RxOp op;
    int a = 0;
    int b = 0;
};

struct RxClass {
    bool negated = false;
    std::vector<std::pair<char16_t, char16_t>> ranges;
    bool contains(char16_t c, bool ignoreCase) const;
};

struct Regex::Program {
    std::vector<RxInst> code;
    std::vector<RxClass> classes;
    int groups = 0;    // capturing groups, without group 0
    int registers = 0; // loop registers
    RegexOptions options;
};

// Parses and compiles pattern into program; returns the first error.
RegexError compileRegex(std::u16string_view pattern, RegexOptions options, Regex::Program& program);

} // namespace vbs
