#pragma once
// The message of a print without a printer, the same wherever the client prints.

#include "platform/messages.h"

namespace velmora {

inline void reportNoPrinter() {
    ShowMessage(QStringLiteral("No Printer Found."), QStringLiteral("Printer Error"));
}

} // namespace velmora
