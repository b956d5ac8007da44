#pragma once
// Painting of a laid-out HTML label document.

#include "render/html_layout.h"

class QPainter;

namespace velmora::render {

// Draws the boxes that meet visible (in layout coordinates) with painter, whose origin is the
// layout's origin. The background is filled (and its picture tiled) over visible.
void paintHtml(QPainter& painter, const HtmlLayout& layout, const QRectF& visible);

} // namespace velmora::render
