/*
 * Exposes the score as a script object of type "clsScore" whose members each call one getter of a
 * clsScore built from the score keeper and hand the result, as a script number, to
 * script::readOnly. The member names map one to one onto those getters through a static table that
 * members() returns.
 */
#include "scoring/score_object.h"

#include "script/member_table.h"

namespace velmora::scoring {

namespace {

using script::Call;
using script::Member;

class ScoreObject final : public script::TableObject<ScoreObject> {
public:
    explicit ScoreObject(const ScoreKeeper& keeper) : score(keeper) {}
    std::u16string typeName() const override { return u"clsScore"; }
    static std::span<const Member<ScoreObject>> members();
    clsScore score;
};

// Floating-point results become script doubles; any other result becomes a 32-bit long, so wider
// integers are cut by the cast.
template <class T> vbs::Value number(T value) {
    if constexpr (std::is_floating_point_v<T>) return vbs::Value::double_(double(value));
    else return vbs::Value::long_(std::int32_t(value));
}

template <auto get> vbs::Result<vbs::Value> read(ScoreObject& s, const Call& call) {
    return script::readOnly(call, number((s.score.*get)()));
}

// Script member names are looked up in this table; each entry instantiates read with one clsScore
// getter.
const Member<ScoreObject> kScoreMembers[] = {
    {u"GetScoreSystem", read<&clsScore::GetScoreSystem>},
    {u"GetPassingScore", read<&clsScore::GetPassingScore>},
    {u"GetProgressiveValue", read<&clsScore::GetProgressiveValue>},
    {u"GetDecimalValue", read<&clsScore::GetDecimalValue>},
    {u"GetRoundedValue", read<&clsScore::GetRoundedValue>},
};

std::span<const Member<ScoreObject>> ScoreObject::members() {
    return kScoreMembers;
}

} // namespace

vbs::Ref<vbs::Object> makeScoreObject(const ScoreKeeper& keeper) {
    return vbs::makeObject<ScoreObject>(keeper);
}

} // namespace velmora::scoring
