#pragma once
// Question texts of the import formats turned into the client's text: plain lines (LF), no
// markup. HTML keeps its line structure (paragraphs, line breaks, list items) and its entities
// become characters; pictures are taken out and listed, for the question to show them.

#include <QString>
#include <QStringList>
#include <optional>

namespace velmora::pack {

struct ClientText {
    QString text;
    QStringList images; // "src" of every picture, in order, URL-decoded
};

// HTML: tags dropped, <br>, paragraphs, rows and list items as line breaks ("- " before an
// item), <sup>/<sub> as "^"/"_", runs of blanks as one blank, entities decoded.
ClientText htmlToText(const QString& html);

// Markdown: emphasis marks and heading marks dropped, links as "text (address)", pictures
// taken out like HTML pictures.
ClientText markdownToText(const QString& markdown);

// Lines trimmed at the end, runs of empty lines made one, leading and trailing empty lines
// dropped.
QString tidyLines(const QString& text);

// How a bank marks up a text: HTML, Markdown, plain text, or "auto" (plain lines in which HTML
// tags are taken as HTML).
enum class TextFormat { Auto, Html, Markdown, Plain };

// The format of a name, as Moodle XML ("html", "moodle_auto_format", "plain_text",
// "markdown") or GIFT ("[html]" ... without the brackets: "moodle", "plain") names it, in any
// case; nothing for another name.
std::optional<TextFormat> textFormatNamed(QStringView name);

// The client text of a text in that format.
ClientText textOfFormat(const QString& text, TextFormat format);

// The file name of a picture address ("@@PLUGINFILE@@/a/b%20c.png" → "b c.png").
QString pictureFileName(const QString& src);

} // namespace velmora::pack
