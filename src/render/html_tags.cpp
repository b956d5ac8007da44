/*
 * Builds, on the first lookupTag call, a hash from upper-case tag name to TagInfo out of the
 * VELMORA_HTML_TAGS rows. A heading's level is read from the digits after its first letter, so
 * "H3" gets 3, and names not in the table give a default TagInfo of kind Unknown.
 */
#include "render/html_tags.h"

#include <QHash>

namespace velmora::render {

namespace {
struct TagRow {
    const char* name;
    TagInfo info;
};

constexpr TagRow kTags[] = {
#define VELMORA_TAG_ROW(name, kind, container, attributes)                                     \
    {name, {TagKind::kind, container, attributes, 0}},
    VELMORA_HTML_TAGS(VELMORA_TAG_ROW)
#undef VELMORA_TAG_ROW
};

QHash<QString, TagInfo> buildIndex() {
    QHash<QString, TagInfo> index;
    for (const TagRow& row : kTags) {
        TagInfo info = row.info;
        const QString name = QString::fromLatin1(row.name);
        if (info.kind == TagKind::Heading) info.headingLevel = name.mid(1).toInt();
        index.insert(name, info);
    }
    return index;
}
} // namespace

TagInfo lookupTag(const QString& upperName) {
    static const QHash<QString, TagInfo> index = buildIndex();
    return index.value(upperName);
}

} // namespace velmora::render
