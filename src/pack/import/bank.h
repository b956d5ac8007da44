#pragma once
// A question bank as the import formats describe it (GIFT, Moodle XML), before it is mapped to
// the client's answer kinds: every question with its own kind, its answers and their credit,
// the line it starts on and its title, so that every message names it.

#include "pack/diagnostics.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace velmora::pack {

enum class BankKind {
    MultipleChoice, // one or several right answers
    TrueFalse,
    ShortAnswer,
    Numerical,
    Matching,
    Essay,
    Description,
    Unsupported, // a kind of the format the client has nothing near to (kindName says which)
};

struct BankAnswer {
    QString text;          // client text; for numerical answers the number as written
    double fraction = 0;   // credit: 1 right, 0 wrong, between: partial, below 0: penalty
    QString feedback;      // shown for this answer
    double low = 0;        // numerical answers: accepted range low..high
    double high = 0;
    int decimals = 0;      // numerical answers: decimals the range is written with
};

struct BankPair {
    QString left;  // the item shown
    QString right; // its match; an empty left is an extra wrong match
};

// A picture of the bank, written into the source's files/ folder.
struct BankFile {
    QString name; // file name inside files/
    QByteArray bytes;
};

struct BankQuestion {
    int line = 0; // where the question starts in the bank
    QString title;
    QString category;
    BankKind kind = BankKind::Description;
    QString kindName; // the format's own name of the kind ("cloze", "calculated" ...)
    QString text;     // client text: lines joined by LF
    QString generalFeedback;
    std::vector<BankAnswer> answers;
    std::vector<BankPair> pairs;
    bool single = true;         // multiple choice: one answer is expected
    bool caseSensitive = false; // short answer
    bool shuffle = true;
    double grade = 1;         // points of the question
    QStringList images;       // pictures of the question text (names inside files/)
    QStringList keywords;     // the bank's own tags of the question
    QStringList changes;      // what the reader changed on the way, for the warnings
};

struct Bank {
    std::vector<BankQuestion> questions;
    std::vector<BankFile> files;
};

struct BankReadResult {
    Bank bank;
    Findings errors; // syntax errors: nothing is imported when there is one
};

} // namespace velmora::pack
