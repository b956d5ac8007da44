// Table F, the "$score." names: the score formatted, rounded and as percentages.
#include "data/text_helpers.h"
#include "script/vmscript/expansion_tables.h"
#include "script/vmscript/text_encoders.h"
#include "script/vmscript/text_expander.h"

#include <cmath>

namespace velmora::script::vms {

namespace {

constexpr int kSingleDigits = 7;

// Every score form starts from the leading value of the client's score text narrowed to float.
float score(TextExpander& expander) {
    return float(data::leadingValue(expander.value(ClientValue::Score)));
}

QString localeNumber(double value) {
    return data::formatNumber(value, kSingleDigits, true);
}

// Rounded to decimals places, ties to even.
double roundedTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // std::nearbyint in the default rounding mode breaks ties to even: 0.125 at two places gives
    // 12.5, then 12, then 0.12.
    return std::nearbyint(value * scale) / scale;
}

QString decimal(TextExpander& expander) {
    return localeNumber(score(expander));
}

QString roundZero(TextExpander& expander) {
    return localeNumber(roundedTo(score(expander), 0));
}

QString roundOne(TextExpander& expander) {
    // The rounded value is narrowed to float again, so it is formatted at the same precision as
    // the raw score.
    return localeNumber(float(roundedTo(score(expander), 1)));
}

QString roundTwo(TextExpander& expander) {
    return localeNumber(float(roundedTo(score(expander), 2)));
}

QString progressive(TextExpander& expander) {
    return expander.value(ClientValue::ProgressivePercent);
}

QString percent(TextExpander& expander) {
    const QString system = expander.value(ClientValue::ScoreSystem);
    const float value = score(expander);
    // A score system of "0" or a zero score gives "0" before any division.
    if (system == QLatin1String("0") || value == 0.0f) return QStringLiteral("0");
    const double points = data::leadingValue(system);
    // A system text whose leading value is 0 gives empty text, not a division by zero.
    if (points == 0.0) return {};
    // Adding 0.1 pushes ties upward: 1 point of 8 is 12.5, plus 0.1 rounds to 13, where plain
    // ties-to-even would give 12.
    return localeNumber(std::nearbyint(value / points * 100.0 + 0.1));
}

QString required(TextExpander& expander) {
    return expander.value(ClientValue::PassingScore);
}

QString system(TextExpander& expander) {
    return expander.value(ClientValue::ScoreSystem);
}

QString categoryHtml(TextExpander& expander) {
    return expander.value(ClientValue::CategoryTableHtml);
}

QString categoryText(TextExpander& expander) {
    return expander.value(ClientValue::CategoryTableText);
}

// "$score.percent.progressive" is tried before "$score.percent".
constexpr ScoreEntry kScoreNames[] = {
    {u"$score.decimal", decimal},
    {u"$score.round.zero", roundZero},
    {u"$score.round.one", roundOne},
    {u"$score.round.two", roundTwo},
    {u"$score.percent.progressive", progressive},
    {u"$score.percent", percent},
    {u"$score.required", required},
    {u"$score.system", system},
    {u"$score.category.standard.htmltable", categoryHtml},
    {u"$score.category.standard.text", categoryText},
    {u"$SCORE.GETBYCATEGORY(", nullptr},
};

} // namespace

// The table's order is the order the names are tried in.
std::span<const ScoreEntry> scoreNames() {
    return kScoreNames;
}

} // namespace velmora::script::vms
