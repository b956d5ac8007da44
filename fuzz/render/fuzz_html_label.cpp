// Feeds arbitrary code-page text to the HTML label: parsing, layout and the author's check must
// finish, and every laid-out box must have a finite position.

#include "platform/codepage.h"
#include "render/html_layout.h"
#include "render/markup_check.h"

#include "fuzz_app.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::application();
    const QString html = fromAnsi(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const render::HtmlDocument document = render::parseHtml(html);
    render::HtmlLayoutOptions options;
    options.width = 300;
    options.loadImage = [](const QString& source) {
        return source.size() % 2 ? QImage(3, 2, QImage::Format_RGB32) : QImage();
    };
    const render::HtmlLayout layout = render::layoutHtml(document, options);
    for (const render::HtmlBox& box : layout.boxes)
        if (!std::isfinite(box.rect.left()) || !std::isfinite(box.rect.top())) std::abort();
    (void)render::htmlLayoutProblems(html);
    return 0;
}
