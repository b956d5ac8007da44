#pragma once
// Texts and values between the client (QString, QVariant) and the script engine.

#include "vbscript/value.h"

#include <QString>
#include <QVariant>
#include <string>

namespace velmora::script {

std::u16string toEngineText(const QString& text);
QString fromEngineText(std::u16string_view text);

// Bool, integers, doubles and texts become the matching variants; anything else a text.
vbs::Value toEngineValue(const QVariant& value);
// Boolean, numbers and texts come back as such; objects and arrays as an invalid QVariant.
QVariant fromEngineValue(const vbs::Value& value);

} // namespace velmora::script
