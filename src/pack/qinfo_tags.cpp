/*
 * Builds and parses the one-line qinfo comment that heads a question script. splitQinfo accepts a
 * line only when qinfoLine, rebuilding it from the parsed tags, gives the same text, so every
 * accepted line round-trips. validTagText bounds what a tag may hold so that the line stays
 * parseable.
 */
#include "pack/qinfo_tags.h"

#include <QRegularExpression>

namespace velmora::pack {

bool validTagText(const QString& text, bool name) {
    // Names also refuse a space and "/", which the parser's name pattern excludes.
    if (name &&
        (text.isEmpty() || text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('/'))))
        return false;
    for (QChar c : text)
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            return false;
    return true;
}

QString qinfoLine(const QinfoTags& tags) {
    QString line = QStringLiteral("'<qinfo>");
    for (const auto& [name, value] : tags)
        line += QLatin1Char('<') + name + QLatin1Char('>') + value + QStringLiteral("</") + name +
                QLatin1Char('>');
    return line + QStringLiteral("</qinfo>\r\n");
}

std::optional<std::pair<QinfoTags, QString>> splitQinfo(const QString& script) {
    if (!script.startsWith(QLatin1String("'<qinfo>"))) return std::nullopt;
    const qsizetype end = script.indexOf(QStringLiteral("\r\n"));
    if (end < 0) return std::nullopt;
    const QString line = script.left(end);
    // The backreference makes each tag close with its own name. globalMatch skips text between
    // tags, which is why the comparison with the rebuilt line below is needed to reject it.
    static const QRegularExpression tag(QStringLiteral("<([^<>/ ]+)>([^<>]*)</\\1>"));
    QinfoTags tags;
    auto it = tag.globalMatch(line, 8); // after "'<qinfo>"
    while (it.hasNext()) {
        const auto m = it.next();
        tags.emplace_back(m.captured(1), m.captured(2));
    }
    // A line with no tags is rejected too.
    if (tags.empty() || qinfoLine(tags) != line + QStringLiteral("\r\n")) return std::nullopt;
    return std::make_pair(tags, script.mid(end + 2));
}

} // namespace velmora::pack
