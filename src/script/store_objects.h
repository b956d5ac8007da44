#pragma once
// The script objects over the data stores: VarDB (the record store) and SessionVar (the
// session store).

#include "vbscript/object.h"

namespace velmora::script {

vbs::Ref<vbs::Object> makeVarDBObject();
vbs::Ref<vbs::Object> makeSessionVarObject();

} // namespace velmora::script
