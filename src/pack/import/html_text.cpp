/*
 * Turns question text in HTML, Markdown or plain form into ClientText: plain text with line
 * breaks, plus the picture sources it referred to. HtmlScanner makes one pass that alternates
 * between tags and characters. Runs of whitespace collapse into a single pending blank, block tags
 * start new lines, list items get "- ", table cells are joined with " | ", and script or style
 * content is skipped. textOfFormat chooses the converter; in Auto mode, text that contains a
 * tag-like pattern goes through HTML after its newlines are turned into <br>. Every converter ends
 * with tidyLines.
 */
#include "pack/import/html_text.h"

#include <QRegularExpression>
#include <QUrl>
#include <array>

namespace velmora::pack {
namespace {

struct Entity {
    const char* name;
    // A single UTF-16 unit, so every named entity maps to one QChar.
    char16_t ch;
};

// The named entities question banks use; others stay as written.
constexpr std::array<Entity, 30> kEntities{{
    {"amp", u'&'},       {"lt", u'<'},        {"gt", u'>'},        {"quot", u'"'},
    {"apos", u'\''},     {"nbsp", u' '},      {"copy", u'\u00A9'}, {"reg", u'\u00AE'},
    {"deg", u'\u00B0'},  {"times", u'\u00D7'}, {"divide", u'\u00F7'}, {"plusmn", u'\u00B1'},
    {"hellip", u'\u2026'}, {"ndash", u'\u2013'}, {"mdash", u'\u2014'}, {"lsquo", u'\u2018'},
    {"rsquo", u'\u2019'}, {"ldquo", u'\u201C'}, {"rdquo", u'\u201D'}, {"euro", u'\u20AC'},
    {"laquo", u'\u00AB'}, {"raquo", u'\u00BB'}, {"middot", u'\u00B7'}, {"frac12", u'\u00BD'},
    {"frac14", u'\u00BC'}, {"frac34", u'\u00BE'}, {"sup2", u'\u00B2'}, {"sup3", u'\u00B3'},
    {"micro", u'\u00B5'}, {"para", u'\u00B6'},
}};

// What a tag puts into the text.
enum class TagEffect { None, Break, Block, Item, Cell, Sup, Sub, Picture, Skip };

struct TagRule {
    const char* name;
    TagEffect effect;
};

constexpr std::array<TagRule, 24> kTags{{
    {"br", TagEffect::Break},     {"p", TagEffect::Block},      {"div", TagEffect::Block},
    {"h1", TagEffect::Block},     {"h2", TagEffect::Block},     {"h3", TagEffect::Block},
    {"h4", TagEffect::Block},     {"h5", TagEffect::Block},     {"h6", TagEffect::Block},
    {"tr", TagEffect::Block},     {"table", TagEffect::Block},  {"ul", TagEffect::Block},
    {"ol", TagEffect::Block},     {"blockquote", TagEffect::Block}, {"pre", TagEffect::Block},
    {"hr", TagEffect::Block},     {"li", TagEffect::Item},      {"td", TagEffect::Cell},
    {"th", TagEffect::Cell},      {"sup", TagEffect::Sup},      {"sub", TagEffect::Sub},
    {"img", TagEffect::Picture},  {"script", TagEffect::Skip},  {"style", TagEffect::Skip},
}};

// The caller lowercases the name; an unknown tag has no effect and only its markup disappears.
TagEffect effectOf(const QString& name) {
    for (const auto& t : kTags)
        if (name == QLatin1String(t.name)) return t.effect;
    return TagEffect::None;
}

// "&name;" or "&#123;" / "&#x7B;" at i: the character and the length, or length 0.
std::pair<QString, qsizetype> entityAt(const QString& s, qsizetype i) {
    const qsizetype end = s.indexOf(QLatin1Char(';'), i);
    // A ";" more than 10 characters away is taken as no entity, and the "&" is then kept as text.
    if (end < 0 || end - i > 10) return {{}, 0};
    const QString name = s.mid(i + 1, end - i - 1);
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        // "&#x2192;" parses as hex 0x2192 with length 8, while "&#8594;" is the decimal form.
        const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
        // Code 0 and values above the Unicode range are refused, which leaves the text as written.
        if (!ok || code == 0 || code > 0x10FFFF) return {{}, 0};
        const char32_t cp = code == 0xA0 ? U' ' : code; // a typed answer has plain blanks
        return {QString::fromUcs4(&cp, 1), end - i + 1};
    }
    for (const auto& e : kEntities)
        if (name == QLatin1String(e.name)) return {QString(QChar(e.ch)), end - i + 1};
    return {{}, 0};
}

QString srcAttribute(const QString& tag) {
    static const QRegularExpression src(
        QStringLiteral(R"re(\bsrc\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = src.match(tag);
    if (!m.hasMatch()) return {};
    // The groups hold the double-quoted, single-quoted and bare forms; an empty src="" yields
    // nothing.
    for (int g = 1; g <= 3; ++g)
        if (!m.captured(g).isEmpty()) return m.captured(g);
    return {};
}

class HtmlScanner {
public:
    // Keeps a reference to html, so the string must outlive the scanner; htmlToText uses it within
    // one expression.
    explicit HtmlScanner(const QString& html) : in_(html) {}

    ClientText run() {
        for (qsizetype i = 0; i < in_.size();)
            i = in_[i] == u'<' ? tag(i) : character(i);
        out_.text = tidyLines(out_.text);
        return out_;
    }

private:
    const QString& in_;
    ClientText out_;
    bool blank_ = false; // a blank is pending (collapsed run of white space)
    // Reset by newline(); a cell after the first in a row is preceded by " | ".
    int cells_ = 0;      // cells seen in the current row

    void newline() {
        out_.text += QLatin1Char('\n');
        blank_ = false;
        cells_ = 0;
    }

    void put(const QString& s) {
        // A pending blank is dropped at the start of the output or of a line, so leading spaces
        // vanish.
        if (blank_ && !out_.text.isEmpty() && !out_.text.endsWith(QLatin1Char('\n')))
            out_.text += QLatin1Char(' ');
        blank_ = false;
        out_.text += s;
    }

    qsizetype character(qsizetype i) {
        const QChar c = in_[i];
        if (c == QChar(0xA0)) { // a blank that does not collapse
            put(QStringLiteral(" "));
            return i + 1;
        }
        if (c.isSpace()) {
            blank_ = true;
            return i + 1;
        }
        if (c == u'&') {
            const auto [text, length] = entityAt(in_, i);
            if (length > 0) {
                put(text);
                return i + length;
            }
        }
        put(QString(c));
        return i + 1;
    }

    qsizetype tag(qsizetype i) {
        const qsizetype end = in_.indexOf(QLatin1Char('>'), i);
        if (end < 0) { // a lone "<": text
            put(QStringLiteral("<"));
            return i + 1;
        }
        const QString body = in_.mid(i + 1, end - i - 1);
        const bool closing = body.startsWith(QLatin1Char('/'));
        static const QRegularExpression nameRe(QStringLiteral("^/?\\s*([A-Za-z][A-Za-z0-9]*)"));
        const auto m = nameRe.match(body);
        if (!m.hasMatch()) { // "a < b" or a comment: a comment is dropped, anything else is text
            if (body.startsWith(QLatin1String("!--"))) {
                // The search starts at i, so a ">" inside the comment does not end it. An unclosed
                // comment drops the rest of the input.
                const qsizetype close = in_.indexOf(QLatin1String("-->"), i);
                return close < 0 ? in_.size() : close + 3;
            }
            put(QStringLiteral("<"));
            // Only the "<" is consumed, and the rest is scanned again as text.
            return i + 1;
        }
        const TagEffect effect = effectOf(m.captured(1).toLower());
        apply(effect, closing, body);
        if (effect == TagEffect::Skip && !closing) {
            const qsizetype close = in_.indexOf(QStringLiteral("</") + m.captured(1), end,
                                                Qt::CaseInsensitive);
            // Stops at the closing tag rather than past it, so that tag is handled next. With no
            // closing tag, everything after is dropped.
            return close < 0 ? in_.size() : close;
        }
        return end + 1;
    }

    void apply(TagEffect effect, bool closing, const QString& body) {
        switch (effect) {
        case TagEffect::Break: newline(); break;
        case TagEffect::Block:
            // Applies to both opening and closing tags, but adds a line only when not already at a
            // line start, so nested blocks do not stack empty lines.
            if (!out_.text.isEmpty() && !out_.text.endsWith(QLatin1Char('\n'))) newline();
            break;
        case TagEffect::Item:
            if (closing) break;
            if (!out_.text.isEmpty() && !out_.text.endsWith(QLatin1Char('\n'))) newline();
            // Appended directly rather than through put, so it appears even at the start of the
            // output.
            out_.text += QStringLiteral("- ");
            break;
        case TagEffect::Cell:
            // "<tr><td>a</td><td>b</td></tr>" gives "a | b".
            if (!closing && cells_++ > 0) put(QStringLiteral(" | "));
            break;
        // "x<sup>2</sup>" gives "x^2".
        case TagEffect::Sup: if (!closing) put(QStringLiteral("^")); break;
        case TagEffect::Sub: if (!closing) put(QStringLiteral("_")); break;
        case TagEffect::Picture: {
            const QString src = srcAttribute(body);
            // The picture leaves nothing in the text; its source is only recorded.
            if (!src.isEmpty()) out_.images << src;
            break;
        }
        case TagEffect::Skip:
        case TagEffect::None: break;
        }
    }
};

} // namespace

// Strips trailing whitespace from each line, drops leading and trailing blank lines, and keeps at
// most one blank line in a row. "a  \n\n\n b\n" gives "a\n\n b".
QString tidyLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    QStringList out;
    for (QString line : lines) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (line.isEmpty() && (out.isEmpty() || out.back().isEmpty())) continue;
        out << line;
    }
    while (!out.isEmpty() && out.back().isEmpty())
        out.removeLast();
    return out.join(QLatin1Char('\n'));
}

// Percent-decodes, drops any query, and keeps the last path segment: "img/My%20Pic.png?v=2" gives
// "My Pic.png".
QString pictureFileName(const QString& src) {
    QString path = QUrl::fromPercentEncoding(src.toUtf8());
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    if (query >= 0) path.truncate(query);
    // With no "/", lastIndexOf returns -1 and the whole path is kept.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

ClientText htmlToText(const QString& html) {
    return HtmlScanner(html).run();
}

struct FormatName {
    const char* name;
    TextFormat format;
};

constexpr std::array<FormatName, 6> kFormatNames{{
    {"html", TextFormat::Html},          {"moodle_auto_format", TextFormat::Auto},
    {"moodle", TextFormat::Auto},        {"plain_text", TextFormat::Plain},
    {"plain", TextFormat::Plain},        {"markdown", TextFormat::Markdown},
}};

// Case-insensitive; both Moodle names map to Auto.
std::optional<TextFormat> textFormatNamed(QStringView name) {
    for (const auto& f : kFormatNames)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return f.format;
    return std::nullopt;
}

ClientText textOfFormat(const QString& text, TextFormat format) {
    static const QRegularExpression tag(QStringLiteral("<(/?[A-Za-z][A-Za-z0-9]*)[^>]*>"));
    switch (format) {
    case TextFormat::Html: return htmlToText(text);
    case TextFormat::Markdown: return markdownToText(text);
    case TextFormat::Plain: return {tidyLines(text), {}};
    case TextFormat::Auto: break;
    }
    // Auto text without anything tag-like is plain. With tags, newlines become <br> so the line
    // breaks survive HTML's whitespace collapsing.
    if (!tag.match(text).hasMatch()) return {tidyLines(text), {}};
    QString html = text;
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return htmlToText(html);
}

ClientText markdownToText(const QString& markdown) {
    ClientText out;
    QString text = markdown;
    // Pictures are taken and removed before links, since the link pattern would also match the
    // bracketed part of a picture.
    static const QRegularExpression picture(QStringLiteral(R"re(!\[([^\]]*)\]\(([^)\s]+)[^)]*\))re"));
    for (auto it = picture.globalMatch(text); it.hasNext();)
        out.images << it.next().captured(2);
    text.remove(picture);
    static const QRegularExpression link(QStringLiteral(R"re(\[([^\]]*)\]\(([^)\s]+)[^)]*\))re"));
    // "[site](page.html)" becomes "site (page.html)"; a title after the target is dropped.
    text.replace(link, QStringLiteral("\\1 (\\2)"));
    static const QRegularExpression heading(QStringLiteral("^#{1,6}\\s+"),
                                            QRegularExpression::MultilineOption);
    text.remove(heading);
    // The backreference requires the same delimiter on both sides; single "*" and "_" are left as
    // written.
    static const QRegularExpression emphasis(QStringLiteral(R"re((\*\*|__)(.+?)\1)re"));
    text.replace(emphasis, QStringLiteral("\\2"));
    out.text = tidyLines(text);
    return out;
}

} // namespace velmora::pack
