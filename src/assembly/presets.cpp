/*
 * Turns the definition's preset selection into rules text. A table of exact-case beginnings maps
 * the preset to a single match line, presetCount picks the count for the "use" line, and
 * presetRulesText joins them into the text that preparation writes to "RS.tmp".
 */
#include "assembly/presets.h"

#include "data/field_record.h"

#include <array>

namespace velmora::assembly {
namespace {

enum class PresetLine { MatchCategory, WeightRange, WeightDigit };

struct PresetRow {
    const char* beginning; // exact case
    PresetLine kind;
    const char* range; // for WeightRange
};

// Checked in this order; the first beginning that matches decides.
constexpr std::array kPresets = {
    PresetRow{"Questions from", PresetLine::MatchCategory, nullptr},
    PresetRow{"Easy Q", PresetLine::WeightRange, "1-3"},
    PresetRow{"Medium Q", PresetLine::WeightRange, "4-6"},
    PresetRow{"Hard Q", PresetLine::WeightRange, "7-9"},
    PresetRow{"Easy/Med", PresetLine::WeightRange, "1-6"},
    PresetRow{"Medium/H", PresetLine::WeightRange, "4-9"},
    PresetRow{"Balance Medium1", PresetLine::WeightRange, "2-8"},
    PresetRow{"Balance Medium2", PresetLine::WeightRange, "3-7"},
    PresetRow{"Balanced Easy", PresetLine::WeightRange, "1-7"},
    PresetRow{"Balanced Hard", PresetLine::WeightRange, "3-9"},
    PresetRow{"Only weight", PresetLine::WeightDigit, nullptr},
};

constexpr qsizetype kCategoryPrefixLength = 15; // "Questions from "
constexpr qsizetype kWeightDigitPosition = 13;  // "Only weight 7"

QString lineFor(const PresetRow& row, const QString& preset) {
    switch (row.kind) {
    case PresetLine::MatchCategory:
        // "Questions from History" gives "match category >History<"; the rules reader drops the
        // first and last characters after column 15, which leaves "History".
        return QLatin1String("match category >") + preset.mid(kCategoryPrefixLength) +
               QLatin1Char('<');
    case PresetLine::WeightRange:
        // "Easy Q" gives "match weight range 1-3": the low digit falls on column 20 and the high
        // digit is the last character, which is where the rules reader looks.
        return QLatin1String("match weight range ") + QLatin1String(row.range);
    case PresetLine::WeightDigit:
        // The 13th character: "Only weight 7" gives "match weight 7". A preset shorter than that
        // gives "match weight", which generation then reports as a rule fault.
        return QLatin1String("match weight ") + preset.mid(kWeightDigitPosition - 1, 1);
    }
    return {};
}

} // namespace

std::optional<QString> presetRuleLine(const QString& preset) {
    // The select-everything preset is compared in any case, before the table, and its empty line
    // leaves only "RULE 10" and "use".
    if (preset.isEmpty() || preset.compare(QLatin1String("questions from any category or weight"),
                                           Qt::CaseInsensitive) == 0)
        return QString();
    for (const PresetRow& row : kPresets) {
        // The first matching beginning decides, and the comparison is case sensitive.
        if (preset.startsWith(QLatin1String(row.beginning))) return lineFor(row, preset);
    }
    return std::nullopt;
}

QString presetRulesText(const QString& ruleLine, const QString& count) {
    // For "match weight range 4-6" and "10" the text is "RULE 10", "match weight range 4-6", "use
    // 10", each ended by CR LF.
    QString text = QStringLiteral("RULE 10\r\n");
    if (!ruleLine.isEmpty()) text += ruleLine + QLatin1String("\r\n");
    return text + QLatin1String("use ") + count + QLatin1String("\r\n");
}

QString presetCount(const QString& definitionCount, const std::optional<QString>& studentAnswer,
                    int poolRecords) {
    // Only an exact "0" becomes "ALL". An answer of "ALL" restores the definition's count as
    // written, so "0" can come back, and the check below turns any count with leading number 0
    // into the pool size.
    QString count = definitionCount == QLatin1String("0") ? QStringLiteral("ALL") : definitionCount;
    if (studentAnswer) {
        count = studentAnswer->trimmed().compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0
                    ? definitionCount
                    : *studentAnswer;
    }
    if (data::leadingNumber(count) == 0) count = QString::number(poolRecords);
    return count;
}

} // namespace velmora::assembly
