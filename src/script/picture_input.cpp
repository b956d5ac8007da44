/*
 * Holds one installed picture-input callback in a function-local static and forwards only the two
 * picture kinds to it; any other kind, or no callback, gives an empty string.
 */
#include "script/picture_input.h"

namespace velmora::script {

namespace {
PictureInput& installed() {
    static PictureInput input;
    return input;
}
} // namespace

void setPictureInput(PictureInput input) {
    installed() = std::move(input);
}

bool isPictureInputKind(const QString& kind) {
    return kind == QLatin1String(kHotSpotKind) || kind == QLatin1String(kDragAndDropKind);
}

QString askPictureInput(const QString& kind, const QString& request) {
    if (!isPictureInputKind(kind) || !installed()) return {};
    return installed()(kind, request);
}

} // namespace velmora::script
