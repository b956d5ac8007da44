#pragma once
// ExpandText: one left-to-right scan over a text that replaces the built-in names, function
// calls and variable references it finds by their current values. The tables of names live in
// expansion_tables.h; this is the scan that applies them.
//
// Values that come from the student (typed answers, chosen list texts and options, dialog
// answers, posted form fields, the clipboard, the student's name and password, documents that
// carry typed answers) are inserted as they are: the scan goes on after them, and a function
// whose argument held one inserts its result without scanning it again. Author-written values
// are scanned again where their form says so.

#include "script/vmscript/client_values.h"
#include "script/vmscript/expansion_state.h"
#include "script/vmscript/input_dialogs.h"

#include <QString>

namespace velmora::script::vms {

// What a built-in gives: its text, and whether that text came from the student.
struct Inserted {
    QString text;
    bool student = false;
};

// The limits that keep bad input from exhausting the stack or the time: deeper nesting or more
// work than this ends the expansion with the text unchanged.
inline constexpr int kMaxExpansionDepth = 400;
inline constexpr long long kMaxExpansionSteps = 50'000'000;

class TextExpander {
public:
    TextExpander(ExpansionState& state, ClientValues& values, InputDialogs& dialogs);

    // ExpandText.
    QString ExpandText(const QString& text);

    // For the built-ins: a nested expansion; marks the current call as holding a student value
    // when the nested text inserted one.
    QString expand(const QString& text);
    void markStudent() { studentInserted_ = true; }

    ExpansionState& state() { return state_; }
    ClientValues& values() { return values_; }
    InputDialogs& dialogs() { return dialogs_; }
    QString value(ClientValue name, const QString& argument = {});

private:
    struct Frame;
    QString expandFrame(const QString& text);

    ExpansionState& state_;
    ClientValues& values_;
    InputDialogs& dialogs_;
    int depth_ = 0;
    long long steps_ = 0;
    bool exhausted_ = false;
    bool studentInserted_ = false;
};

// ExpandText on the process-wide state, values and dialogs.
QString ExpandText(const QString& text);

} // namespace velmora::script::vms
