#pragma once
// The script object "Printer": the default printer as scripts use it, over the client's one
// script print job (Print, NewPage, EndDoc, KillDoc, the font and the print position).

#include "vbscript/object.h"

namespace velmora::scoring {

vbs::Ref<vbs::Object> makePrinterObject();

} // namespace velmora::scoring
