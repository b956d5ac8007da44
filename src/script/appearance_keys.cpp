/*
 * Defines one constant key table per reading window and a window list that maps each window word
 * to its key prefix and table. Small constexpr helpers and macros fill each row's value form,
 * effect, control member and default, so most rows state only a key and targets. A caller first
 * looks up a window with appearanceWindow, then builds each row's key with appearanceKeyText
 * before comparing a setting line with it. Several words share one table and the prefix "msgbox",
 * so one "msgbox." key styles all of those windows.
 */
#include "script/appearance_keys.h"

namespace velmora::script {

namespace {

using F = ValueForm;
using E = KeyEffect;
using M = ControlMember;
using D = InterfaceDefault;

// Packs up to kMaxAppearanceTargets names into a fixed array. The unfilled slots are
// value-initialised to nullptr, which ends the target list; more names than the array holds fail
// to compile.
template <class... Names> constexpr AppearanceTargets to(Names... names) {
    return {names...};
}

// A row whose value is written into member m of every target. The fallback chooses which interface
// default the targets take before any block is read.
constexpr AppearanceKey member(const char* key, ValueForm form, ControlMember m,
                               AppearanceTargets targets, InterfaceDefault fallback = D::None) {
    return {key, form, E::Member, m, targets, fallback};
}
// A background row: always a colour value, applied as the panel background on BackColor, so the
// panel's child controls keep their own colours.
constexpr AppearanceKey panel(const char* key, AppearanceTargets targets,
                              InterfaceDefault fallback = D::None) {
    return {key, F::Colour, E::PanelBackground, M::BackColor, targets, fallback};
}
// The phrase must equal the whole line, ignoring case, for the targets to be shown.
constexpr AppearanceKey show(const char* phrase, AppearanceTargets targets) {
    return {phrase, F::Switch, E::Show, M::Visible, targets};
}
// Form defaults to a whole-line switch. The question counter row passes SwitchPrefix, so only the
// line's first characters, as many as the phrase has, must match.
constexpr AppearanceKey hide(const char* phrase, AppearanceTargets targets,
                             ValueForm form = F::Switch) {
    return {phrase, form, E::Hide, M::Visible, targets};
}
// A caption row whose value goes through ExpandText before it becomes the targets' Caption.
constexpr AppearanceKey caption(const char* key, AppearanceTargets targets) {
    return member(key, F::ExpandedText, M::Caption, targets);
}
// Stores a pointer to a ScriptState caption field. With the default empty targets (all nullptr),
// only that state field changes; kOrderKeys passes to("") so the window's own caption changes too.
constexpr AppearanceKey stateCaption(const char* key, QString ScriptState::*field,
                                     AppearanceTargets targets = {}) {
    return {key, F::ExpandedText, E::StateCaption, M::Caption, targets, D::None, field};
}

// The four text keys of a window's text areas, as "app." and as the window's own keys.
#define VELMORA_TEXT_KEYS(font, size, colour)                                                      \
    member("app.font", F::Text, M::FontName, font, D::Font),                                       \
        member(".font", F::Text, M::FontName, font),                                               \
        member("app.textsize", F::Number, M::FontSize, size, D::TextSize),                         \
        member(".textsize", F::Number, M::FontSize, size),                                         \
        member("app.textcolor", F::Colour, M::ForeColor, colour, D::TextColor),                    \
        member(".textcolor", F::Colour, M::ForeColor, colour)

// Main question window (frmMain).
constexpr AppearanceKey kMainKeys[] = {
    {"app.confirmexit off", F::Switch, E::ConfirmExitOff},
    {"test.questiontextsize", F::Number, E::QuestionTextSize, M::Value, to("")},
    show("test.showobjective on", to("lblObjective")),
    show("test.resizable on", to("lblSizeHandle")),
    panel("test.bordercolor", to("")),
    {"test.border mergebackground", F::Switch, E::MergeBackground, M::BackColor, to("")},
    hide("test.textsizebutton off", to("scrTextSize", "lblTextSize")),
    hide("test.printbutton off", to("cmdPrint")),
    member("test.reviewbuttoncaption", F::Text, M::Caption, to("cmdReview")),
    member("test.showanswersbuttoncaption", F::Text, M::Caption, to("cmdShowAnswers")),
    hide("test.questioncounter off", to("lblQCounter"), F::SwitchPrefix),
    member("test.explanationbuttoncaption", F::Text, M::Caption, to("cmdExplanation")),
};

// Feedback window (frmTestMessage), correct and incorrect variants: the caption is the one the
// window takes.
#define VELMORA_FEEDBACK_KEYS                                                                      \
    VELMORA_TEXT_KEYS(to("Text1", ""), to("Text1", ""), to("Text1", "lblScore")),                  \
        panel("app.textcolor", to("ScoreBarData")), panel(".textcolor", to("ScoreBarData")),       \
        member("app.backcolor", F::Colour, M::BackColor, to("Text1"), D::BackColor),               \
        panel("app.backcolor", to("Picture1"), D::BackColor),                                      \
        member(".backcolor", F::Colour, M::BackColor, to("Text1")),                                \
        panel(".backcolor", to("Picture1"))

// After macro expansion, "app.textcolor" and ".textcolor" each have two rows: one sets ForeColor
// on Text1, the window and lblScore, and one sets the panel background of ScoreBarData. Both rows
// apply to the same line.
constexpr AppearanceKey kCorrectKeys[] = {
    VELMORA_FEEDBACK_KEYS,
    stateCaption(".titlebar.caption", &ScriptState::correctCaption),
};

// Same rows as the correct window. With the prefix "incorrect", ".font" is compared as
// "incorrect.font", and the title goes to incorrectCaption instead.
constexpr AppearanceKey kIncorrectKeys[] = {
    VELMORA_FEEDBACK_KEYS,
    stateCaption(".titlebar.caption", &ScriptState::incorrectCaption),
};

// Instructions window (frmHelp) and explanation window (frmExplanation).
#define VELMORA_TEXT_BOX_KEYS                                                                      \
    VELMORA_TEXT_KEYS(to("Text1", ""), to("Text1", ""), to("Text1")),                              \
        member("app.backcolor", F::Colour, M::BackColor, to("Text1"), D::BackColor),               \
        member(".backcolor", F::Colour, M::BackColor, to("Text1"))

// The instructions caption is the one the window takes.
constexpr AppearanceKey kInstructionsKeys[] = {
    VELMORA_TEXT_BOX_KEYS,
    stateCaption(".titlebar.caption", &ScriptState::instructionsCaption),
};

// Unlike the instructions window, the expanded title is set straight on the window's own Caption
// (target "") and is not kept in the script state.
constexpr AppearanceKey kExplanationKeys[] = {
    VELMORA_TEXT_BOX_KEYS,
    caption(".titlebar.caption", to("")),
};

// Review list (frmMarkedQuestions).
constexpr AppearanceKey kReviewKeys[] = {
    VELMORA_TEXT_KEYS(to("lblHelp"), to("lblHelp"), to("lblHelp")),
    caption(".titlebar.caption", to("")),
    member(".list.font", F::Text, M::FontName, to("lvwQuestions")),
    member(".list.textsize", F::Number, M::FontSize, to("lvwQuestions")),
    member(".list.textcolor", F::Colour, M::ForeColor, to("lvwQuestions")),
    member(".list.backcolor", F::Colour, M::BackColor, to("lvwQuestions")),
};

// Score report (frmScore). The grade keeps its own size until a setting gives one.
constexpr AppearanceKey kScoreReportKeys[] = {
    VELMORA_TEXT_KEYS(
        to("lblResultHeader", "lblGrade", "lblInfo", "Label7", "lblMyScore", "lblPassingScore"),
        to("lblResultHeader", "lblInfo", "Label7"),
        to("lblResultHeader", "lblGrade", "lblInfo", "Label7")),
    member("app.textsize", F::Number, M::FontSize, to("lblGrade")),
    member(".textsize", F::Number, M::FontSize, to("lblGrade")),
    panel("app.backcolor", to("Picture1"), D::BackColor),
    panel(".backcolor", to("Picture1")),
    caption(".titlebar.caption", to("")),
    member(".summary.font", F::Text, M::FontName, to("txtReport", "rtb1")),
    member(".summary.textsize", F::Number, M::FontSize, to("txtReport", "rtb1")),
    member(".summary.textcolor", F::Colour, M::ForeColor, to("txtReport", "rtb1")),
    member(".summary.backcolor", F::Colour, M::BackColor, to("txtReport", "rtb1")),
    caption(".summary.caption", to("Label7")),
    hide(".showscore off", to("lblMyScore")),
    hide(".showpassingscore off", to("lblPassingScore")),
    hide(".showpassfail off", to("lblGrade")),
    hide(".showbargraphs off", to("barMyScore", "barPassingScore")),
    hide(".button.printreport off", to("cmdPrReport")),
    hide(".button.printresults off", to("cmdPrScore")),
    hide(".summary off", to("txtReport", "rtb1", "Label7")),
};

// Message box, yes/no prompt, one-line and list input (frmaMsgBox, frmQuestion, frmInput,
// frmInputList): the default caption of script message boxes.
#define VELMORA_MESSAGE_TEXT_KEYS                                                                  \
    VELMORA_TEXT_KEYS(to("lblMessage"), to("lblMessage"), to("lblMessage")),                       \
        member("app.backcolor", F::Colour, M::BackColor, to("lblMessage"), D::BackColor),          \
        member(".backcolor", F::Colour, M::BackColor, to("lblMessage"))

// Shared by the words msgbox, message, prompt, input and inputlist. Each uses the prefix "msgbox",
// so "msgbox.font" reaches all of them, and the title only sets msgBoxDefaultCaption.
constexpr AppearanceKey kMessageKeys[] = {
    VELMORA_MESSAGE_TEXT_KEYS,
    stateCaption(".titlebar.caption", &ScriptState::msgBoxDefaultCaption),
};

// Ordered-list input (frmInputOrder): the default caption is its own caption too.
constexpr AppearanceKey kOrderKeys[] = {
    VELMORA_MESSAGE_TEXT_KEYS,
    stateCaption(".titlebar.caption", &ScriptState::msgBoxDefaultCaption, to("")),
};

// Document input (frmInputDoc).
constexpr AppearanceKey kDocumentKeys[] = {
    member("app.font", F::Text, M::FontName, to("Text1")),
    member("app.textsize", F::Number, M::FontSize, to("Text1")),
    stateCaption("msgbox.titlebar.caption", &ScriptState::msgBoxDefaultCaption),
};

// Question-count window (frmNQuestions).
constexpr AppearanceKey kSelectKeys[] = {
    VELMORA_TEXT_KEYS(to("lblMessage"), to("lblMessage"), to("lblMessage")),
    caption(".titlebar.caption", to("")),
};

#undef VELMORA_MESSAGE_TEXT_KEYS
#undef VELMORA_TEXT_BOX_KEYS
#undef VELMORA_FEEDBACK_KEYS
#undef VELMORA_TEXT_KEYS

// The windows by the word they pass: key prefix or script name.
constexpr AppearanceWindow kWindows[] = {
    {"test", "test", kMainKeys, false, true},
    {"correct", "correct", kCorrectKeys, true, false},
    {"incorrect", "incorrect", kIncorrectKeys, true, false},
    {"instructions", "instructions", kInstructionsKeys, true, false},
    {"explanation", "explanation", kExplanationKeys, true, false},
    {"reviewq", "reviewq", kReviewKeys, true, false},
    {"scorereport", "scorereport", kScoreReportKeys, true, false},
    {"msgbox", "msgbox", kMessageKeys, true, false},
    {"message", "msgbox", kMessageKeys, true, false},
    {"prompt", "msgbox", kMessageKeys, true, false},
    {"input", "msgbox", kMessageKeys, true, false},
    {"inputlist", "msgbox", kMessageKeys, true, false},
    {"inputorder", "msgbox", kOrderKeys, true, false},
    {"inputdoc", "msgbox", kDocumentKeys, false, false},
    {"selectq", "selectq", kSelectKeys, true, false},
};

} // namespace

// A linear scan in table order that returns the first row whose word equals the argument, ignoring
// case. For example, "Correct" finds the correct row, and an unlisted word such as "login" gives
// nullptr.
const AppearanceWindow* appearanceWindow(const QString& word) {
    for (const AppearanceWindow& window : kWindows)
        if (word.compare(QLatin1String(window.word), Qt::CaseInsensitive) == 0) return &window;
    return nullptr;
}

// A key without a leading "." is returned as written, e.g. "app.font" or
// "msgbox.titlebar.caption". Only the first character is replaced: ".summary.font" on scorereport
// becomes "scorereport.summary.font", and ".backcolor" on the prompt window becomes
// "msgbox.backcolor".
QString appearanceKeyText(const AppearanceKey& key, const AppearanceWindow& window) {
    const QString text = QLatin1String(key.key);
    if (!text.startsWith(u'.')) return text;
    return QLatin1String(window.prefix) + text;
}

} // namespace velmora::script
