#pragma once
// Preset selections of the test definition, turned into rules text.

#include <QString>
#include <optional>

namespace velmora::assembly {

// The rules line a preset produces: nullopt when the preset text begins with none of the known
// beginnings (no rules at all), an empty text for the presets that select everything.
std::optional<QString> presetRuleLine(const QString& preset);

// "RULE 10", the preset's line when it has one, and "use " + count, each followed by CR LF.
QString presetRulesText(const QString& ruleLine, const QString& count);

// The count a preset uses: the definition's question count ("0" meaning "ALL"), replaced by the
// student's answer when one was asked for (an answer of "ALL" in any case keeps the definition's
// count); a count that is 0 as a number becomes the number of records of the pool.
QString presetCount(const QString& definitionCount, const std::optional<QString>& studentAnswer,
                    int poolRecords);

} // namespace velmora::assembly
