/*
 * Recognises the special lines of VMScript sections and records their effects in the shared
 * scriptState(). Two tables pair a section pattern with a lower-cased keyword, a whole-line or
 * prefix match, and an action. applyFrom scans one table for each line and runs every entry that
 * matches. Actions read their arguments from the original-case line, some expanded through the
 * LineExecutor. setDisplayList and setDisplayOptions fill the display extras, and optionCaptions
 * arranges up to nine captions in the session's order.
 */
#include "script/section_lines.h"

#include "data/test_data.h"
#include "script/script_state.h"

#include <algorithm>
#include <iterator>

namespace velmora::script {

namespace {

enum class Match { Whole, Prefix };

// A section name, or "*" followed by the end of a section name ("*_resize").
bool sectionMatches(const char* pattern, const QString& section) {
    const QLatin1String text(pattern);
    // "*_resize" matches "main_resize"; any other pattern must equal the section name exactly.
    if (text.startsWith(QLatin1Char('*'))) return section.endsWith(text.sliced(1));
    return section == text;
}

struct SpecialLine {
    const char* section;
    const char* line; // compared lower-cased
    Match match;
    void (*apply)(const QString& line, LineExecutor& executor);
};

// The text after the keyword and one blank, expanded.
QString expandedTail(const QString& line, int keywordLength, LineExecutor& executor) {
    // The keyword lengths are passed as numbers. "correct.caption Well done" with 15 gives mid(16)
    // = "Well done" before expansion.
    return executor.expandText(line.mid(keywordLength + 1));
}

ScriptState& st() {
    return scriptState();
}

// Prefix entries take their argument at a fixed offset after the keyword. The onstart captions are
// expanded, while the explanation and exhibit captions are stored as written.
constexpr SpecialLine kPackageLines[] = {
    {"onstart", "interface.style 3d", Match::Whole,
     [](const QString&, LineExecutor&) { st().threeDStyle = true; }},
    {"onstart", "interface.background off", Match::Whole,
     [](const QString&, LineExecutor&) { st().backgroundOff = true; }},
    {"onstart", "correct.caption", Match::Prefix,
     [](const QString& l, LineExecutor& e) { st().correctCaption = expandedTail(l, 15, e); }},
    {"onstart", "incorrect.caption", Match::Prefix,
     [](const QString& l, LineExecutor& e) { st().incorrectCaption = expandedTail(l, 17, e); }},
    {"onstart", "instructions.caption", Match::Prefix,
     [](const QString& l, LineExecutor& e) { st().instructionsCaption = expandedTail(l, 20, e); }},
    {"onprintquestion", "defaultresponse off", Match::Whole,
     [](const QString&, LineExecutor&) { st().suppressPrint = true; }},
    {"onshowhelp", "defaulthelp off", Match::Whole,
     [](const QString&, LineExecutor&) { st().suppressHelp = true; }},
    {"onshowexplanation", "caption", Match::Prefix,
     [](const QString& l, LineExecutor&) { st().explanationCaption = l.mid(8); }},
    {"onshowexplanation", "defaultresponse off", Match::Whole,
     [](const QString&, LineExecutor&) { st().suppressExplanation = true; }},
    {"onshowexhibit", "buttoncaption", Match::Prefix,
     [](const QString& l, LineExecutor&) { st().exhibitCloseCaption = l.mid(14); }},
    {"onshowreport", "reporttext", Match::Prefix,
     [](const QString& l, LineExecutor& e) { st().customReportText = e.expandText(l.mid(10)); }},
    {"*_resize", "defaultresponse off", Match::Whole,
     [](const QString&, LineExecutor&) { st().handlerDefault = false; }},
};

void showList(const QString& line, LineExecutor& executor) {
    // "showlist" is 8 characters, so mid(8) keeps the blank and trimmed() removes it.
    setDisplayList(executor.expandText(line.mid(8).trimmed()));
}

void showOption(const QString& line, LineExecutor& executor) {
    // mid(11) skips "showoption" and its blank; optionCaptions trims each piece.
    setDisplayOptions(executor.expandText(line.mid(11)));
}

constexpr SpecialLine kQuestionLines[] = {
    {"ondisplay", "inlineimage", Match::Prefix,
     [](const QString& l, LineExecutor&) { st().display.inlineImages << l.mid(12); }},
    {"ondisplay", "showbutton", Match::Prefix,
     [](const QString& l, LineExecutor&) {
         // "showbutton Open" gives the caption "Open" and forces the exhibit button on.
         st().display.buttonCaption = l.mid(11);
         st().display.showButton = true;
     }},
    {"ondisplay", "showlist", Match::Prefix, showList},
    {"ondisplay", "showoption", Match::Prefix, showOption},
    {"onview", "answerbox off", Match::Whole,
     [](const QString&, LineExecutor&) { st().answerBox = false; }},
    {"onview", "answerbox on", Match::Whole,
     [](const QString&, LineExecutor&) { st().answerBox = true; }},
    {"onview", "scrollbar on", Match::Whole,
     [](const QString&, LineExecutor&) { st().scrollBarOn = true; }},
    {"onshowanswers", "defaultresponse off", Match::Whole,
     [](const QString&, LineExecutor&) { st().suppressShowAnswers = true; }},
    {"oncorrect", "defaultresponse off", Match::Whole,
     [](const QString&, LineExecutor&) { st().suppressFeedback = true; }},
    {"onincorrect", "defaultresponse off", Match::Whole,
     [](const QString&, LineExecutor&) { st().suppressFeedback = true; }},
};

template <std::size_t N>
void applyFrom(const SpecialLine (&table)[N], const QString& section, const QString& line,
               LineExecutor& executor) {
    // Only the comparison uses the lower-cased copy; actions get the original line, so captions
    // keep their case.
    const QString lower = line.toLower();
    for (const SpecialLine& special : table) {
        if (!sectionMatches(special.section, section)) continue;
        const QLatin1String key(special.line);
        const bool hit = special.match == Match::Whole ? lower == key : lower.startsWith(key);
        if (hit) special.apply(line, executor);
    }
}

} // namespace

void setDisplayList(QString text) {
    // Dropping a trailing CR LF keeps it out of the last item.
    if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
    const QStringList pieces = text.split(QLatin1Char(','));
    // The first piece is the width; a non-number gives 0. Items are appended, so
    // "200,Red,Blue&#044; dark" adds "Red" and "Blue, dark" with width 200.
    st().display.listWidthPixels = pieces.first().trimmed().toInt();
    for (qsizetype i = 1; i < pieces.size(); ++i)
        st().display.listItems << QString(pieces[i]).replace(QLatin1String("&#044;"),
                                                             QLatin1String(","));
}

void setDisplayOptions(const QString& items) {
    const data::TestData* data = data::currentTestData();
    // Without current test data, options stay in their given order with the identity order 1 to 9.
    const bool shuffle = data && data->session().multiOptionShuffleOn();
    st().display.optionCaptions = optionCaptions(
        items, shuffle,
        data ? data->session().optionOrder() : std::array<int, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9});
}

void applyPackageSpecialLine(const QString& section, const QString& line, LineExecutor& executor) {
    applyFrom(kPackageLines, section, line, executor);
}

void packageSectionOpened(const QString& section) {
    if (section == QLatin1String("onshowreport")) st().customReportText.clear();
}

int packageSectionLimit(const QString& section, int lineCount) {
    // An "_eventtimer" section with 3000 lines reads 2000; other sections read all their lines.
    return section.endsWith(QLatin1String("_eventtimer")) ? std::min(lineCount, 2000) : lineCount;
}

void applyQuestionSpecialLine(const QString& event, const QString& line, LineExecutor& executor) {
    applyFrom(kQuestionLines, event, line, executor);
}

bool isNavigatingEvent(const QString& event) {
    static const QStringList navigating{QStringLiteral("onview"), QStringLiteral("onbuttonpress"),
                                        QStringLiteral("onclickoption"),
                                        QStringLiteral("onclicklist")};
    // The comparison is exact and case-sensitive.
    return navigating.contains(event);
}

QStringList optionCaptions(const QString& items, bool shuffle, const std::array<int, 9>& order) {
    QStringList pieces = items.split(QLatin1Char(','));
    // Items past the ninth are dropped.
    if (pieces.size() > 9) pieces = pieces.mid(0, 9);
    for (QString& piece : pieces)
        piece = piece.trimmed().replace(QLatin1String("&#044;"), QLatin1String(","));
    if (!shuffle) return pieces;
    std::array<QString, 9> placed;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        placed[std::clamp(order[i] - 1, 0, 8)] = pieces[i];
    // Each pass moves empty slots one step right, so nine passes pack the filled captions to the
    // front in slot order. With order {5,2,9,...}, items A, B and C sit in slots 4, 1 and 8 and
    // come out as B, A, C.
    for (int pass = 0; pass < 9; ++pass)
        for (int k = 7; k >= 0; --k)
            if (placed[k].isEmpty()) std::swap(placed[k], placed[k + 1]);
    // Only as many captions as there were items are returned.
    return QStringList(placed.begin(), placed.begin() + pieces.size());
}

} // namespace velmora::script
