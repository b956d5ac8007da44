// Rules text of any bytes: every line is applied, every "USE" line draws from a pool of three
// records whose bytes also come from the input.

#include "assembly/candidate_filter.h"
#include "assembly/draw.h"
#include "assembly/rules.h"
#include "data/question_record.h"
#include "platform/codepage.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <numeric>

using namespace velmora;
using namespace velmora::assembly;

// The input is split at its first NUL byte. The bytes before it are the rules text, and the bytes
// after it are the record bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf('\0');
    const QByteArray rules = split < 0 ? input : input.left(split);
    QByteArray records = split < 0 ? QByteArray() : input.mid(split + 1);
    // With truncation on, the record bytes are padded with spaces or cut to exactly three records.
    // Slicing any of entries 0 to 2 below therefore stays in range, even when there is no NUL and
    // records started empty.
    records = records.leftJustified(3 * data::QuestionRecordSize, ' ', true);

    std::vector<PoolEntry> pool(3);
    // The pool holds entries 0, 1 and 2.
    std::iota(pool.begin(), pool.end(), PoolEntry{0});
    // The fixed seed makes the same input draw the same way each time it is run.
    SeededRandomSource random(1);
    Criteria criteria;
    for (const QString& line : splitRuleLines(fromAnsi(rules))) {
        const RuleEffect effect = applyRuleLine(line, criteria);
        const auto* use = std::get_if<RuleUse>(&effect);
        if (!use) continue;
        // The filter is built after the line has been applied, so it sees the criteria as changed
        // by this line and every earlier one.
        const CandidateFilter filter(criteria, {});
        drawFromPool(
            pool,
            [&](PoolEntry e) {
                // Entry e covers the bytes from e * QuestionRecordSize to (e + 1) *
                // QuestionRecordSize.
                return filter(QByteArrayView(records).sliced(
                    qsizetype(e) * data::QuestionRecordSize, data::QuestionRecordSize));
            },
            use->count, true, random);
    }
    return 0;
}
