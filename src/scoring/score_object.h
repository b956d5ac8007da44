#pragma once
// The script object "Score" (clsScore): the running test's score as the score keeper has it.

#include "scoring/score_keeper.h"
#include "vbscript/object.h"

namespace velmora::scoring {

vbs::Ref<vbs::Object> makeScoreObject(const ScoreKeeper& keeper);

} // namespace velmora::scoring
