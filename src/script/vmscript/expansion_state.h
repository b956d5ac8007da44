#pragma once
// The state of the text expansion, one set per running client: the numbered slots, the
// declared variable names, how many slots are substituted, the expansion mode, the question the
// "$Q." names read and the stop flag of "$string.append(". The statements that declare names
// and set the slots change it through the functions below.

#include <QString>
#include <array>
#include <vector>

namespace velmora::script::vms {

inline constexpr int kSlotLimit = 999;           // slots 1 to 999
inline constexpr int kNameLimit = 990;           // declared names per kind
inline constexpr int kFirstNamedSlot = 10;       // declared name i lives in slot i + 9
inline constexpr int kDefaultSlotCount = 9;
inline constexpr int kQuestionOnScreen = 9999;   // QuestionIndex of the question on screen

enum class ExpansionMode { Normal, Recursive, None };

struct ExpansionState {
    std::array<double, kSlotLimit + 1> numericSlots{}; // index 1..999
    std::array<QString, kSlotLimit + 1> textSlots;     // index 1..999
    int slotCount = kDefaultSlotCount;                 // SlotCount (16-bit)
    std::vector<QString> textVarNames;                 // TextVarNames, in declaration order
    std::vector<QString> numericVarNames;              // NumericVarNames, in declaration order
    bool namedVarsActive = false;                      // NamedVarsActive
    ExpansionMode mode = ExpansionMode::Normal;        // ExpansionMode
    int questionIndex = kQuestionOnScreen;             // QuestionIndex
    bool stopScan = false;                             // StopScan

    // The number of declared names: the first position at which both tables are empty, minus 1.
    int declaredCount() const;
    // Declares a "$" (text) or "#" (numeric) name; returns its slot, or 0 when the table is full.
    int declareTextName(const QString& name);
    int declareNumericName(const QString& name);
    // "defvar N": SlotCount becomes N (kept within a 16-bit integer).
    void setSlotCount(int count);
    // "parsevar" mode word (any case, already expanded); false for an unknown word.
    bool setModeWord(const QString& word);
    // Slot values; numbers outside 1..999 are ignored (reads give 0 and empty).
    void setTextSlot(int n, const QString& value);
    void setNumericSlot(int n, double value);
    QString textSlot(int n) const;
    double numericSlot(int n) const;
};

// The process-wide state.
ExpansionState& expansionState();

} // namespace velmora::script::vms
