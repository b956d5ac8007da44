#pragma once
// The inline-expression template (ExpandTemplate): every "<% expression %>" of a text is
// replaced by the value of the expression, evaluated by the script engine. Scanning goes on
// after an inserted value, so a value is never expanded again. When an evaluation fails or a
// "<%" has no "%>" after it, the text as processed so far is returned with the rest as it was.

#include <QString>

namespace vbs {
class Engine;
}

namespace velmora::script {

QString ExpandTemplate(vbs::Engine& engine, const QString& text);

} // namespace velmora::script
