#pragma once
// The spellings the expansion recognises, one table each, in the order they are tried:
//   A  the question names ("$Q.")                     name form
//   B  the plain "$" names                            name form ("$YES.NO" whole-text form)
//   C  the mail and session names                     name form
//   D  the other names (RANDOM(, GETPROPERTY, [BR]...)
//   E  the store, utility and system calls            call form or name form
//   F  the "$string." functions                       string-function form
//      and the "$score." names                        name form
//   G  the whole-text input forms                     whole-text form
// Spellings are compared without regard to case unless a row says exact case.

#include "script/vmscript/client_values.h"

#include <QString>
#include <QStringView>
#include <span>

namespace velmora::script::vms {

class TextExpander;

// Tables A, B and C: names whose value is a client value.
enum class NameKind {
    Value,         // the client value
    QuestionIndex, // QuestionIndex as a number
    YesNo,         // the whole-text yes-or-no question
    CategoryCall,  // the client value for the name up to the first ")" (not expanded)
};

struct NameEntry {
    QStringView spelling;
    NameKind kind;
    ClientValue value;
    QStringView argument; // for the value (choice letter), or empty
    bool student;             // the value comes from the student
};

std::span<const NameEntry> questionNames(); // A
std::span<const NameEntry> plainNames();    // B
std::span<const NameEntry> mailAndSessionNames(); // C

// Table D.
enum class OtherKind { Random, GetProperty, Fixed };

struct OtherEntry {
    QStringView spelling;
    OtherKind kind;
    bool exactCase;
    QStringView replacement; // Fixed
};

std::span<const OtherEntry> otherNames(); // D

// Table E: a member maps its argument to its result.
enum class CallForm { Name, Call };
using CallFunction = QString (*)(TextExpander& expander, const QString& argument);

struct CallEntry {
    QStringView spelling;
    CallForm form;
    CallFunction function;
    bool expandArgument; // the argument is expanded before use
    bool expandResult;   // the result is expanded again
    bool student;        // the result comes from the student
};

struct CallFamily {
    QStringView prefix;
    std::span<const CallEntry> members;
};

// Table E as its families, then the "$string." and "$score." families (F) as families without
// members here: the scan takes them from the tables below.
std::span<const CallFamily> callFamilies();

// Table F: "$string." members (string-function form); the function gets the raw argument
// (everything between the spelling and the last ")" of the text) and splits and expands it.
struct StringEntry {
    QStringView spelling;
    CallFunction function;
};
std::span<const StringEntry> stringFunctions();

// Table F: "$score." members (name form); a null function marks "$SCORE.GETBYCATEGORY(".
using ScoreFunction = QString (*)(TextExpander& expander);
struct ScoreEntry {
    QStringView spelling;
    ScoreFunction function;
};
std::span<const ScoreEntry> scoreNames();

// Table G.
enum class DialogKind { Input, YesNo, SystemPopup };

struct InputFormEntry {
    QStringView spelling;
    int promptOffset;        // characters before the prompt
    DialogKind dialog;
    QStringView kind;        // the input dialog's kind
    bool emptyDefault;       // the dialog gets an empty default value
};
std::span<const InputFormEntry> inputForms();

// Family prefixes of the scan.
inline constexpr QStringView kQuestionPrefix = u"$Q.";
inline constexpr QStringView kStringPrefix = u"$string.";
inline constexpr QStringView kScorePrefix = u"$score.";
inline constexpr QStringView kInputPercentPrefix = u"%INPUT";
inline constexpr QStringView kInputDotPrefix = u"input.";
inline constexpr QStringView kMailPrefix = u"email.";
inline constexpr QStringView kSessionPrefix = u"session.";
inline constexpr QStringView kHotspotForm = u"%HOTSPOT%";

} // namespace velmora::script::vms
