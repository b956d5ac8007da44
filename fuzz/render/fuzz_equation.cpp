// Feeds arbitrary code-page text to the equation renderer, measuring and drawing: both must
// finish and cover the same rectangle.

#include "platform/codepage.h"
#include "render/equation.h"
#include "render/markup_check.h"

#include "fuzz_app.h"

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

using namespace velmora;

namespace {

// A null painter turns drawing off through the last argument, so the same code only measures. The
// left, right, top and bottom of the returned record are what the caller compares.
render::EquationRecord run(const QString& text, QPainter* painter, QPaintDevice* device) {
    render::EquationSurface surface;
    surface.painter = painter;
    surface.device = device;
    surface.font = QFont(QStringLiteral("DejaVu Sans"), 12);
    render::EquationRecord record;
    record.text = text;
    // Both runs use the origin 10, 20, so their rectangles can be compared directly.
    render::DrawEquation(surface, record, 10, 20, painter != nullptr);
    return record;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The offscreen application has to exist before any font is created.
    fuzzing::application();
    const QString text = fromAnsi(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    QImage image(64, 32, QImage::Format_RGB32);
    QPainter painter(&image);
    const render::EquationRecord drawn = run(text, &painter, &image);
    // The measuring pass gets the same image as its device, so both passes take their font metrics
    // from the same device.
    const render::EquationRecord measured = run(text, nullptr, &image);
    // Any difference between the drawn and the measured rectangle aborts, which the fuzzer reports
    // as a failure.
    if (drawn.left != measured.left || drawn.right != measured.right ||
        drawn.top != measured.top || drawn.bottom != measured.bottom)
        std::abort();
    (void)render::equationProblems(text);
    return 0;
}
