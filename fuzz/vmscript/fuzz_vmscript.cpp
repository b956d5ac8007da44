// Feeds arbitrary texts to the VMScript text expansion and the conditional blocks. The first
// byte chooses the expansion mode and SlotCount and whether names are declared; the rest is the
// text (UTF-8). The expansion must end, and the block check with an index inside the store or
// past it by at most one line for every block left open at the end.

#include "script/vmscript/conditional_block.h"
#include "script/vmscript/text_expander.h"

#include <QStringList>
#include <cstdint>
#include <cstdlib>

using namespace velmora::script::vms;

namespace {

class FuzzValues final : public ClientValues {
public:
    QString value(ClientValue name, const QString& argument, int) override {
        switch (name) {
        case ClientValue::Score: return QStringLiteral("7.5");
        case ClientValue::TestName: return QStringLiteral("Test $SCORE %S1% $string.trim( a )");
        case ClientValue::ListText: return QStringLiteral("%INPUT% $LIST.TEXT");
        default: return argument;
        }
    }
};

class FuzzDialogs final : public InputDialogs {
public:
    QString input(const QString&, const QString& prompt, const std::optional<QString>&) override {
        return prompt.left(8);
    }
    bool askYesNo(const QString& prompt, const QString&) override { return prompt.size() % 2; }
    int messageBox(const QString&, const QString&, int flags) override { return flags & 7; }
};

ExpansionState stateFor(std::uint8_t control) {
    ExpansionState state;
    state.mode = control & 1 ? ExpansionMode::Recursive : ExpansionMode::Normal;
    state.setSlotCount(control & 2 ? 999 : 9);
    if (control & 4) {
        state.declareTextName(QStringLiteral("$a"));
        state.declareTextName(QStringLiteral("$ab"));
        state.declareNumericName(QStringLiteral("#n"));
    }
    state.setTextSlot(1, QStringLiteral("%S2%$SCORE"));
    state.setTextSlot(2, control & 8 ? QStringLiteral("%S1%") : QStringLiteral("two"));
    state.setTextSlot(10, QStringLiteral("$string.toupper(%S11%)"));
    state.setNumericSlot(10, 2.5);
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ExpansionState state = stateFor(data[0]);
    FuzzValues values;
    FuzzDialogs dialogs;
    TextExpander expander(state, values, dialogs);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    (void)expander.ExpandText(text);

    const QStringList lines = text.split(u'\n');
    const BlockContext context{lines, [](const QString& line) { return !line.startsWith(u'!'); },
                               [&](const QString& t) { return expander.ExpandText(t); }};
    QString first = lines.front();
    int index = 1;
    if (CheckBlock(first, index, context) == BlockOutcome::Done && (index < 1 || index > 2 * lines.size() + 1))
        std::abort();
    return 0;
}
