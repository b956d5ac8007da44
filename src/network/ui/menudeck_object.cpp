/*
 * Exposes clsPackdeck to scripts as a table-driven object. Each entry of kMenudeckMembers maps a
 * member name to a wrapper that takes the call's arguments by position, calls the shared deck and
 * turns the answer into a script value. CreateWindow goes to the window maker given at creation,
 * and ShowPopupMenu goes to a Qt popup, instead of to the deck. A simulation that cannot start
 * becomes a script error.
 */
#include "network/ui/menudeck_object.h"

#include "platform/twips.h"
#include "script/member_table.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace velmora::network {

namespace {

using R = vbs::Result<vbs::Value>;
using script::Call;
using script::Member;
using script::toValue;

class MenudeckObject final : public script::TableObject<MenudeckObject> {
public:
    MenudeckObject(std::shared_ptr<clsPackdeck> deck, PackdeckWindowMaker makeWindow)
        : deck(std::move(deck)), makeWindow(std::move(makeWindow)) {}
    std::u16string typeName() const override { return u"clsPackdeck"; }
    static std::span<const Member<MenudeckObject>> members();

    std::shared_ptr<clsPackdeck> deck;
    PackdeckWindowMaker makeWindow;
};

// get is a pointer to a clsPackdeck member function, so this wrapper serves every member without
// arguments, and byFolder serves every member that takes a folder number.
template <auto get> R noArguments(MenudeckObject& m, const Call& call) {
    return script::readOnly(call, toValue((*m.deck.*get)()));
}

template <auto get> R byFolder(MenudeckObject& m, const Call& call) {
    VELMORA_ARG(folder, call.integer(0));
    return toValue((*m.deck.*get)(folder));
}

R createWindow(MenudeckObject& m, const Call& call) {
    VELMORA_ARG(name, call.text(0));
    VELMORA_ARG(type, call.integer(1));
    const QString trimmed = name.trimmed();
    // The maker is called only when there is one and the trimmed name is not blank; otherwise the
    // answer is false.
    return toValue(m.makeWindow && !trimmed.isEmpty() && m.makeWindow(trimmed, type));
}

R showPopup(MenudeckObject&, const Call& call) {
    VELMORA_ARG(items, call.text(0));
    VELMORA_ARG(x, call.number(1));
    VELMORA_ARG(y, call.number(2));
    // Entries keep their position numbers: "Open,,Close" gives 1 "Open" and 3 "Close", so choosing
    // Close returns 3, which maps back to "Close". A dismissed menu returns 0 and answers "".
    const auto entries = popupEntries(items);
    const int chosen = showPopupMenu(entries, x, y);
    for (const auto& [number, text] : entries)
        if (number == chosen) return toValue(text);
    return toValue(QString());
}

R simulation(MenudeckObject& m, const Call& call) {
    VELMORA_ARG(folder, call.integer(0));
    const auto record = m.deck->RunSimulationMode(folder);
    // nullopt means the test client could not be run; the script sees error SimulationErrorNumber
    // with SimulationErrorText.
    if (!record)
        return vbs::makeError(SimulationErrorNumber,
                              script::toEngineText(QLatin1String(SimulationErrorText)));
    return toValue(*record);
}

R flashcard(MenudeckObject& m, const Call& call) {
    VELMORA_ARG(folder, call.integer(0));
    VELMORA_ARG(rules, call.text(1));
    return toValue(m.deck->RunFlashcardMode(folder, rules));
}

// The learning run's switches in the order the script passes them after the rules.
constexpr bool LearningOptions::*kLearningArguments[] = {
    &LearningOptions::showCheatButtons,        &LearningOptions::showBackButton,
    &LearningOptions::showMarkQuestionBox,     &LearningOptions::showScoreDuringTest,
    &LearningOptions::showFeedbackWhenCorrect, &LearningOptions::showFeedbackWhenWrong,
    &LearningOptions::shuffleQuestions,
};

R learning(MenudeckObject& m, const Call& call) {
    VELMORA_ARG(folder, call.integer(0));
    VELMORA_ARG(rules, call.text(1));
    LearningOptions options;
    options.rules = rules;
    std::size_t i = 2;
    // Arguments 2 to 8 fill the switches in kLearningArguments order; argument 4, for example,
    // sets showMarkQuestionBox.
    for (bool LearningOptions::*option : kLearningArguments) {
        VELMORA_ARG(on, call.flag(i++));
        options.*option = on;
    }
    return toValue(m.deck->RunLearningMode(folder, options));
}

using D = clsPackdeck;
const Member<MenudeckObject> kMenudeckMembers[] = {
    {u"GetPackageTitle", noArguments<&D::GetPackageTitle>},
    {u"GetPackageCopyright", noArguments<&D::GetPackageCopyright>},
    {u"GetTestCount", noArguments<&D::GetTestCount>},
    {u"GetTestTitle", byFolder<&D::GetTestTitle>},
    {u"GetTestListing", noArguments<&D::GetTestListing>},
    {u"GetQuestionCount", byFolder<&D::GetQuestionCount>},
    {u"GetCategoryListing", byFolder<&D::GetCategoryListing>},
    {u"CreateWindow", createWindow},
    {u"ShowPopupMenu", showPopup},
    {u"RunPresentation", byFolder<&D::RunPresentation>},
    {u"RunSimulationMode", simulation},
    {u"RunFlashcardMode", flashcard},
    {u"RunLearningMode", learning},
};

std::span<const Member<MenudeckObject>> MenudeckObject::members() {
    return kMenudeckMembers;
}

} // namespace

int showPopupMenu(const std::vector<std::pair<int, QString>>& entries, double x, double y) {
    // QPointer reads as null once the window is gone. With no active window, the point is taken as
    // a screen position.
    QPointer<QWidget> over = QApplication::activeWindow();
    QMenu menu(over);
    menu.setObjectName(QStringLiteral("PackageMenuPopup"));
    for (const auto& [number, text] : entries)
        menu.addAction(text)->setData(number);
    // Positions far off any screen are held to a range a window can have.
    auto pixels = [](double twips) { return twipsToPixels(int(std::clamp(twips, -1e7, 1e7))); };
    const QPoint at(pixels(x), pixels(y));
    QAction* chosen = menu.exec(over ? over->mapToGlobal(at) : at);
    // Each action carries its entry number; no choice gives 0.
    return chosen ? chosen->data().toInt() : 0;
}

vbs::Ref<vbs::Object> makeMenudeckObject(std::shared_ptr<clsPackdeck> deck,
                                         PackdeckWindowMaker makeWindow) {
    return vbs::makeObject<MenudeckObject>(std::move(deck), std::move(makeWindow));
}

} // namespace velmora::network
