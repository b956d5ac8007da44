/*
 * Turns the parsed element list into positioned boxes. run walks the elements once and keeps the
 * open container elements on open_, so an end tag always ends the innermost one. Text and images
 * flow left to right through placeBox, which breaks to a new line when the next box would pass the
 * right edge. newLine and finishLine close a line and shift its boxes for centre or right
 * alignment. The font state (style_, font_, metrics_) changes only through setFont, and every
 * width and height comes from metrics_.
 */
#include "render/html_layouter.h"

#include <algorithm>

namespace velmora::render {

namespace detail {

namespace {
constexpr double kMargin = 4;   // left and top margin, and the gap before the right edge
constexpr double kLineGap = 4;  // added to the height of "X" for the line height
// Under centre alignment a line wraps this many pixels before right_, so finishLine always has
// some free space to split between the two sides.
constexpr double kCentreSlack = 8;
// Gap below a horizontal rule before the next line starts.
constexpr double kRuleGap = 5;
const QString kBullet = QString(QChar(0x2022)) + QStringLiteral("  ");

// Reads a numeric attribute, falling back when the text does not parse as a whole number, such as
// "50%".
double number(const QString& text, double fallback) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : fallback;
}
} // namespace

// The pen starts at the top-left margin, and right_ is the wrap edge: with the default width 400
// it is 396.
Layouter::Layouter(const HtmlDocument& document, const HtmlLayoutOptions& options)
    : doc_(document), options_(options) {
    defaultStyle_.family = options.defaultFontName;
    defaultStyle_.size = options.defaultFontSize;
    style_ = defaultStyle_;
    setFont(style_);
    right_ = options.width - kMargin;
    x_ = left_ = kMargin;
    y_ = kMargin;
    lineHeight_ = fontHeight() + kLineGap;
    // One slot per element, so note and placeText can write any element's position by index.
    out_.elementPositions.resize(doc_.elements.size());
    qsizetype words = 0;
    for (const HtmlElement& element : doc_.elements)
        words += element.words.size();
    // Room for one box per word, plus a guess for list markers, rules, pictures and frames.
    out_.boxes.reserve(words + doc_.elements.size() / 4);
    out_.background = options.background;
}

HtmlLayout Layouter::run() {
    for (int i = 0; i < doc_.elements.size(); ++i) {
        const HtmlElement& element = doc_.elements[i];
        note(i);
        if (element.kind == TagKind::Text) {
            placeText(i);
        } else if (element.end && element.container) {
            if (!open_.isEmpty()) endElement(open_.takeLast());
        } else if (element.end) {
            if (element.kind == TagKind::Hidden) hidden_ = false;
        } else if (element.container) {
            open_ += i;
            startTag(i);
        } else {
            standaloneTag(i);
        }
    }
    // Containers still open at the end are closed innermost first, so indents, alignment, styles
    // and table state unwind as if their end tags had come.
    while (!open_.isEmpty())
        endElement(open_.takeLast());
    finishLine();
    // A line that holds boxes adds its height; any box reaching lower, such as a tall picture,
    // then pushes the bottom further.
    double bottom = lineEmpty_ ? y_ : y_ + lineHeight_;
    for (HtmlBox& box : out_.boxes) {
        bottom = std::max(bottom, box.rect.bottom());
        // Gathered only after the last finishLine, so link rectangles include the shifts of
        // centred and right-aligned lines.
        if (box.link >= 0) out_.links[box.link].rects += box.rect;
    }
    out_.bottom = bottom;
    return std::move(out_);
}

void Layouter::note(int index) {
    // Records the pen position when the element is reached; placeText replaces it with where the
    // first word really landed.
    out_.elementPositions[index] = QPointF(x_, y_);
}

void Layouter::startTag(int index) {
    const HtmlElement& element = doc_.elements[index];
    TextStyle style = style_;
    switch (element.kind) {
    case TagKind::Title: inTitle_ = true; break;
    case TagKind::Body: readBody(element); break;
    // Bold, italic and underline are flags, not stacked: their end tag sets the flag false,
    // whatever enclosing element set it too.
    case TagKind::Bold: style.bold = true; setStyle(style); break;
    case TagKind::Italic: style.italic = true; setStyle(style); break;
    case TagKind::Underline: style.underline = true; setStyle(style); break;
    case TagKind::Paragraph: newLine(); break;
    case TagKind::UnorderedList: startList(false); break;
    case TagKind::OrderedList: startList(true); break;
    case TagKind::Blockquote:
        indents_ += left_;
        left_ += 2 * textWidth(QStringLiteral("W"));
        // On a line that already holds boxes the pen stays put, and the new indent applies from
        // the next line.
        if (lineEmpty_) x_ = left_;
        break;
    case TagKind::Center: setAlign(Align::Center); break;
    case TagKind::Heading: startHeading(element.headingLevel); break;
    case TagKind::Big:
    case TagKind::Small:
        styleStack_ += style_;
        // The size is relative to the default, not the current size: with default 10, BIG gives 11
        // and SMALL 9, even when nested.
        style.size = defaultStyle_.size + (element.kind == TagKind::Big ? 1 : -1);
        setStyle(style);
        break;
    case TagKind::Font: startFont(element); break;
    case TagKind::Anchor: startAnchor(element); break;
    case TagKind::Table: startTable(index); break;
    case TagKind::Row:
        // A row or cell counts only when it belongs to the table or row that is open; otherwise it
        // flows as a plain container.
        if (isRowOfOpenTable(index)) startRow(index);
        break;
    case TagKind::Cell:
        if (isCellOfOpenRow(index)) startCell(index);
        break;
    default: break;
    }
}

void Layouter::endElement(int index) {
    const HtmlElement& element = doc_.elements[index];
    TextStyle style = style_;
    switch (element.kind) {
    case TagKind::Title: inTitle_ = false; break;
    case TagKind::Bold: style.bold = false; setStyle(style); break;
    case TagKind::Italic: style.italic = false; setStyle(style); break;
    case TagKind::Underline: style.underline = false; setStyle(style); break;
    case TagKind::Paragraph: newLine(); break;
    case TagKind::UnorderedList:
    case TagKind::OrderedList:
        if (!lists_.isEmpty()) lists_.removeLast();
        // Lists fall through because startList also pushed a left edge, which is restored here.
        [[fallthrough]];
    case TagKind::Blockquote:
        if (!indents_.isEmpty()) left_ = indents_.takeLast();
        break;
    case TagKind::Center:
        // The line is closed while Center is still in force, so finishLine centres it before
        // alignment returns.
        if (!lineEmpty_) newLine();
        align_ = alignStack_.isEmpty() ? Align::Left : alignStack_.takeLast();
        break;
    case TagKind::Heading:
    case TagKind::Big:
    case TagKind::Small:
        // Only the size comes back from the stack; italic, underline and colour stay as they are,
        // and a heading also clears bold.
        if (!styleStack_.isEmpty()) style.size = styleStack_.takeLast().size;
        if (element.kind == TagKind::Heading) style.bold = false;
        setStyle(style);
        if (element.kind == TagKind::Heading) newLine();
        break;
    case TagKind::Font:
        // FONT ends by returning to the default family, size and colour, not to the values before
        // it.
        style.family = defaultStyle_.family;
        style.size = defaultStyle_.size;
        style.color = defaultStyle_.color;
        setStyle(style);
        break;
    case TagKind::Anchor: link_ = -1; break;
    case TagKind::Table:
        // An end tag whose element is not the one the table state recorded leaves the table state
        // untouched.
        if (!tables_.isEmpty() && tables_.last().element == index) endTable();
        break;
    case TagKind::Row:
        if (!tables_.isEmpty() && tables_.last().row == index) endRow();
        break;
    case TagKind::Cell:
        if (!tables_.isEmpty() && tables_.last().cell && tables_.last().cell->element == index)
            endCell();
        break;
    default: break;
    }
}

void Layouter::standaloneTag(int index) {
    switch (doc_.elements[index].kind) {
    case TagKind::Break: newLine(); break;
    case TagKind::Rule: horizontalRule(index); break;
    case TagKind::ListItem: listItem(index); break;
    case TagKind::Image: placeImage(index); break;
    case TagKind::Hidden: hidden_ = true; break;
    default: break;
    }
}

// TEXT also becomes the default colour, so a later end of FONT returns to it; a BACKGROUND that
// loads no image is ignored.
void Layouter::readBody(const HtmlElement& element) {
    if (hasAttribute(element, QLatin1String("BGCOLOR")))
        out_.background = parseColor(attributeValue(element, QLatin1String("BGCOLOR")));
    if (hasAttribute(element, QLatin1String("TEXT"))) {
        out_.textColor = parseColor(attributeValue(element, QLatin1String("TEXT")));
        defaultStyle_.color = style_.color = out_.textColor;
    }
    if (hasAttribute(element, QLatin1String("LINK")))
        out_.linkColor = parseColor(attributeValue(element, QLatin1String("LINK")));
    const QString background = attributeValue(element, QLatin1String("BACKGROUND"));
    if (!background.isEmpty() && options_.loadImage) {
        const QImage image = options_.loadImage(background);
        if (!image.isNull()) out_.backgroundImage = addImage(image);
    }
}

void Layouter::startFont(const HtmlElement& element) {
    TextStyle style = style_;
    // Only the first name of a list counts: "Verdana, Arial" gives Verdana, and a blank FACE keeps
    // the family.
    const QString face = attributeValue(element, QLatin1String("FACE")).section(QLatin1Char(','), 0, 0);
    if (!face.trimmed().isEmpty()) style.family = face.trimmed();
    if (hasAttribute(element, QLatin1String("COLOR")))
        style.color = parseColor(attributeValue(element, QLatin1String("COLOR")));
    const QString size = attributeValue(element, QLatin1String("SIZE"));
    bool ok = false;
    // With default size 10, SIZE "+2" gives 12.4, "-1" gives 8.8, "5" gives 12.4 and "3" gives 10;
    // a SIZE that does not parse keeps the size.
    const double value = QString(size).remove(QLatin1Char('+')).toDouble(&ok);
    if (ok) {
        const bool relative = size.startsWith(QLatin1Char('+')) || size.startsWith(QLatin1Char('-'));
        style.size = defaultStyle_.size + 1.2 * (relative ? value : value - 3);
    }
    setStyle(style);
}

// Each list pushes its own counter and left edge, and indents by two widths of "W".
void Layouter::startList(bool ordered) {
    lists_ += List{ordered, 0};
    indents_ += left_;
    left_ += 2 * textWidth(QStringLiteral("W"));
    if (lineEmpty_) x_ = left_;
}

// Starts a new line and places a bullet, or the next number of the innermost ordered list; an item
// outside any list gets a bullet.
void Layouter::listItem(int index) {
    newLine();
    const bool ordered = !lists_.isEmpty() && lists_.last().ordered;
    QString marker = kBullet;
    double textStart = textWidth(kBullet);
    if (ordered) {
        marker = QString::number(++lists_.last().number) + QStringLiteral(". ");
        // Item text starts one fixed width after the marker, so text lines up whatever width the
        // number has.
        textStart = textWidth(QStringLiteral("W. "));
    }
    HtmlBox box;
    box.text = marker;
    box.font = font_;
    box.color = style_.color;
    box.element = index;
    box.rect = QRectF(x_, y_, textWidth(marker), fontHeight());
    // The marker bypasses placeBox, so the line still counts as empty: the first word gets no
    // space before it and never wraps away from the marker.
    out_.boxes += box;
    x_ = left_ + textStart;
    placedAny_ = true;
}

void Layouter::startHeading(int level) {
    newLine();
    styleStack_ += style_;
    TextStyle style = style_;
    style.bold = true;
    // With default size 10, level 1 gives 17.2 and level 6 gives 11.2, always bold.
    style.size = defaultStyle_.size + 1.2 * (7 - level);
    setStyle(style);
}

void Layouter::startAnchor(const HtmlElement& element) {
    QString name = attributeValue(element, QLatin1String("ID"));
    if (name.isEmpty()) name = attributeValue(element, QLatin1String("NAME"));
    // The anchor's position is the top of the current line; ID wins over NAME.
    if (!name.isEmpty()) out_.anchors.insert(name, y_);
    const QString href = decodeText(attributeValue(element, QLatin1String("HREF")));
    if (href.isEmpty()) return;
    // link_ marks each following word or picture until the anchor ends; its rectangles are filled
    // in by run.
    link_ = static_cast<int>(out_.links.size());
    out_.links += HtmlLink{href, attributeValue(element, QLatin1String("TITLE")), {}};
}

void Layouter::horizontalRule(int index) {
    newLine();
    HtmlBox line;
    line.kind = BoxKind::Line;
    line.rect = QRectF(QPointF(left_, y_), QPointF(right_, y_));
    line.color = kButtonShadow;
    line.element = index;
    out_.boxes += line;
    // Starting the line after the rule keeps finishLine from shifting the rule under centre or
    // right alignment.
    lineStart_ = static_cast<int>(out_.boxes.size());
    y_ += kRuleGap;
    placedAny_ = true;
}

void Layouter::setAlign(Align align) {
    // The current line is closed first, so the new alignment applies only to the lines that
    // follow.
    if (!lineEmpty_) newLine();
    alignStack_ += align_;
    align_ = align;
}

void Layouter::placeText(int index) {
    // Words inside the title or after a hidden element produce no boxes.
    if (hidden_ || inTitle_) return;
    const int first = static_cast<int>(out_.boxes.size());
    for (const QString& word : doc_.elements[index].words)
        placeWord(word, index);
    // Taken when the word is placed, after any wrap, and before finishLine shifts the line.
    if (out_.boxes.size() > first) out_.elementPositions[index] = out_.boxes[first].rect.topLeft();
}

void Layouter::placeWord(const QString& word, int element) {
    // Link colour and underline apply only with anchors enabled, but box.link is set either way,
    // so run still gathers the link's rectangles.
    const bool linked = link_ >= 0 && options_.enableAnchors;
    HtmlBox box;
    box.text = word;
    box.font = font_;
    if (linked) box.font.setUnderline(true);
    box.color = linked ? out_.linkColor : style_.color;
    box.element = element;
    box.link = link_;
    placeBox(box, textWidth(word), fontHeight(), spaceBefore(word));
}

void Layouter::placeBox(HtmlBox box, double width, double height, double space) {
    const double limit = align_ == Align::Center ? right_ - kCentreSlack : right_;
    // Wrapping only on a non-empty line means a box wider than the line still goes on a line of
    // its own and overruns it. With x_ 300, space 3, width 100 and right_ 396, 403 > 396 breaks
    // the line, and the space is dropped.
    if (!lineEmpty_ && x_ + space + width > limit) {
        newLine();
        space = 0;
    }
    x_ += space;
    const QPointF at(x_, y_);
    if (box.kind == BoxKind::Image) {
        // A picture's rect already holds its HSPACE and VSPACE offset, which is moved to the pen
        // position.
        box.rect.moveTopLeft(at + box.rect.topLeft());
    } else {
        box.rect = QRectF(at, QSizeF(width, height));
    }
    out_.boxes += box;
    x_ += width;
    // Text lines grow by the line gap; a picture's height already includes twice its VSPACE.
    lineHeight_ = std::max(lineHeight_, box.kind == BoxKind::Image ? height : height + kLineGap);
    lineEmpty_ = noSpace_ = false;
    placedAny_ = true;
}

void Layouter::placeImage(int index) {
    const HtmlElement& element = doc_.elements[index];
    const QString source = attributeValue(element, QLatin1String("SRC"));
    const QImage image = options_.loadImage && !source.isEmpty() ? options_.loadImage(source) : QImage();
    // A picture that does not load is replaced by its ALT in brackets, or by nothing.
    if (image.isNull()) {
        const QString alt = attributeValue(element, QLatin1String("ALT"));
        if (!alt.isEmpty()) placeWord(QLatin1Char('[') + alt + QLatin1Char(']'), index);
        return;
    }
    const double width = number(attributeValue(element, QLatin1String("WIDTH")), image.width());
    const double height = number(attributeValue(element, QLatin1String("HEIGHT")), image.height());
    const double hspace = number(attributeValue(element, QLatin1String("HSPACE")), 2);
    const double vspace = number(attributeValue(element, QLatin1String("VSPACE")), 2);
    const double border = std::max(0.0, number(attributeValue(element, QLatin1String("BORDER")), 0));
    HtmlBox box;
    box.kind = BoxKind::Image;
    // The picture sits HSPACE and VSPACE inside the room reserved for it; the defaults are the
    // image's own size and a spacing of 2.
    box.rect = QRectF(hspace, vspace, std::max(0.0, width), std::max(0.0, height));
    box.image = addImage(image);
    box.element = index;
    box.link = link_;
    // A frame is drawn only for a BORDER that is present and above zero.
    const bool wide = hasAttribute(element, QLatin1String("BORDER")) && border > 0;
    placeBox(box, box.rect.width() + 2 * hspace, box.rect.height() + 2 * vspace,
             spaceBefore(QString()));
    if (!wide) return;
    HtmlBox frame;
    frame.kind = BoxKind::ImageBorder;
    // The frame takes the rect of the picture box just placed, and it carries no link, so it adds
    // nothing to a link's rectangles.
    frame.rect = out_.boxes.last().rect;
    frame.lineWidth = border;
    frame.color = link_ >= 0 && options_.enableAnchors ? out_.linkColor : style_.color;
    frame.element = index;
    out_.boxes += frame;
}

int Layouter::addImage(const QImage& image) {
    out_.images += image;
    return static_cast<int>(out_.images.size() - 1);
}

void Layouter::newLine() {
    // The line is aligned before the pen moves down by its tallest box, and the next line starts
    // at the current font's height.
    finishLine();
    y_ += lineHeight_;
    x_ = left_;
    lineHeight_ = fontHeight() + kLineGap;
    lineEmpty_ = noSpace_ = true;
}

void Layouter::finishLine() {
    const int first = lineStart_;
    lineStart_ = static_cast<int>(out_.boxes.size());
    // The boxes from lineStart_ to the end form the line; left alignment and an empty line need no
    // shift.
    if (align_ == Align::Left || first >= out_.boxes.size()) return;
    double lineRight = left_;
    for (int i = first; i < out_.boxes.size(); ++i)
        lineRight = std::max(lineRight, out_.boxes[i].rect.right());
    // With right_ 396 and a rightmost edge at 296, the offset is 50 for centre and 100 for right;
    // an overfull line is not moved.
    const double offset = align_ == Align::Center ? (right_ - lineRight) / 2 : right_ - lineRight;
    if (offset <= 0) return;
    for (int i = first; i < out_.boxes.size(); ++i)
        out_.boxes[i].rect.translate(offset, 0);
}

void Layouter::setFont(const TextStyle& style) {
    style_ = style;
    // Sizes are clamped, so a negative size from SMALL or FONT still yields a usable font.
    const double size = std::clamp(style.size, 1.0, 500.0);
    const QString key = style.family + QLatin1Char('|') + QString::number(size) +
                        QLatin1Char(style.bold ? 'b' : '-') + QLatin1Char(style.italic ? 'i' : '-') +
                        QLatin1Char(style.underline ? 'u' : '-');
    // Colour is not part of the key, since each box carries its own colour.
    std::shared_ptr<const FontEntry>& entry = fonts_[key];
    if (!entry) {
        QFont font(style.family);
        font.setPointSizeF(size);
        font.setBold(style.bold);
        font.setItalic(style.italic);
        font.setUnderline(style.underline);
        entry = std::make_shared<const FontEntry>(FontEntry{font, QFontMetricsF(font)});
    }
    font_ = entry->font;
    metrics_.emplace(entry->metrics);
}

double Layouter::spaceBefore(const QString& word) const {
    // No space at the start of a line, or before a word starting with a full stop or comma.
    if (noSpace_ || word.startsWith(QLatin1Char('.')) || word.startsWith(QLatin1Char(',')))
        return 0;
    return textWidth(QStringLiteral(" "));
}

double Layouter::fontHeight() const {
    return metrics_->height();
}

double Layouter::textWidth(const QString& text) const {
    return metrics_->horizontalAdvance(text);
}

} // namespace detail

HtmlLayout layoutHtml(const HtmlDocument& document, const HtmlLayoutOptions& options) {
    // Each call lays out with a fresh Layouter, so no state carries over between layouts.
    return detail::Layouter(document, options).run();
}

} // namespace velmora::render
