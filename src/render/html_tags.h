#pragma once
// The tags the HTML label knows, as one table. Each row: the tag name as written (upper case),
// its kind, whether a start tag of it opens an element that takes the following elements as
// children (closed by the next end tag of any such kind), and whether its attributes are read.

#include <QString>

namespace velmora::render {

#define VELMORA_HTML_TAGS(X)                                                                   \
    X("HEAD", Head, true, false)                                                               \
    X("TITLE", Title, true, false)                                                             \
    X("BODY", Body, true, true)                                                                \
    X("NOFRAMES", Body, true, false)                                                           \
    X("!--", Comment, false, false)                                                            \
    X("--", Comment, false, false)                                                             \
    X("B", Bold, true, false)                                                                  \
    X("STRONG", Bold, true, false)                                                             \
    X("I", Italic, true, false)                                                                \
    X("EM", Italic, true, false)                                                               \
    X("U", Underline, true, false)                                                             \
    X("P", Paragraph, true, false)                                                             \
    X("BR", Break, false, false)                                                               \
    X("HR", Rule, false, false)                                                                \
    X("UL", UnorderedList, true, false)                                                        \
    X("OL", OrderedList, true, false)                                                          \
    X("LI", ListItem, false, false)                                                            \
    X("BLOCKQUOTE", Blockquote, true, false)                                                   \
    X("CENTER", Center, true, false)                                                           \
    X("H1", Heading, true, false)                                                              \
    X("H2", Heading, true, false)                                                              \
    X("H3", Heading, true, false)                                                              \
    X("H4", Heading, true, false)                                                              \
    X("H5", Heading, true, false)                                                              \
    X("H6", Heading, true, false)                                                              \
    X("BIG", Big, true, false)                                                                 \
    X("SMALL", Small, true, false)                                                             \
    X("FONT", Font, true, true)                                                                \
    X("A", Anchor, true, true)                                                                 \
    X("IMG", Image, false, true)                                                               \
    X("TABLE", Table, true, true)                                                              \
    X("THEAD", TableSection, false, false)                                                     \
    X("TBODY", TableSection, false, false)                                                     \
    X("TFOOT", TableSection, false, false)                                                     \
    X("TR", Row, true, false)                                                                  \
    X("TD", Cell, true, true)                                                                  \
    X("TH", Cell, true, true)                                                                  \
    X("SUP", Script, false, false)                                                             \
    X("SUB", Script, false, false)                                                             \
    X("FORM", Hidden, false, false)                                                            \
    X("SCRIPT", Hidden, false, false)                                                          \
    X("STYLE", Hidden, false, false)

enum class TagKind {
    Text,    // a run of text between tags
    Unknown, // a tag the label ignores
    Head, Title, Body, Comment, Bold, Italic, Underline, Paragraph, Break, Rule, UnorderedList,
    OrderedList, ListItem, Blockquote, Center, Heading, Big, Small, Font, Anchor, Image, Table,
    TableSection, Row, Cell, Script, Hidden,
};

struct TagInfo {
    TagKind kind = TagKind::Unknown;
    bool container = false;  // a start tag takes children; an end tag closes the innermost
    bool attributes = false; // attributes are read
    int headingLevel = 0;    // 1 to 6 for H1 to H6
};

// The row of a tag name (upper case, without "/"); kind Unknown when the label ignores it.
TagInfo lookupTag(const QString& upperName);

} // namespace velmora::render
