/*
 * Judges typed answers. MatchTypedAnswer normalizes the key's line endings, trims each line, and
 * counts the lines whose rule, picked by matchKeyLine from the first character, accepts the
 * blank-trimmed answer. feedbackKeyText builds the form of the key that the feedback shows.
 */
#include "delivery/typed_answer.h"

#include "script/wildcard_match.h"

#include <QStringList>

namespace velmora::delivery {

QString trimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    // Only U+0020 blanks are trimmed; tabs and other whitespace stay.
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

namespace {

bool anyAlternativeEquals(const QString& answer, QStringView alternatives) {
    const QString lowered = answer.toLower();
    // Example: the line "*Paris*paris city" leaves "Paris*paris city", which splits into "Paris"
    // and "paris city", so the answer "PARIS" matches the first.
    for (QStringView piece : alternatives.split(u'*'))
        if (trimBlanks(piece.toString()).toLower() == lowered) return true;
    return false;
}

} // namespace

bool matchKeyLine(const QString& answer, const QString& line) {
    // MatchTypedAnswer skips empty lines, so line[0] exists on that path.
    const QChar rule = line[0];
    const QString p = line.mid(1);
    const QString lowAnswer = answer.toLower();
    const QString lowP = p.toLower();
    switch (rule.unicode()) {
    case u'!':
        return answer == p;
    case u'@':
        return lowAnswer.contains(lowP);
    case u'$':
        return lowAnswer.startsWith(lowP);
    case u'&':
        return lowAnswer.endsWith(lowP);
    case u'*':
        return anyAlternativeEquals(answer, QStringView(p));
    case u'^':
        return script::matchesWildcard(answer, p);
    default:
        // The default rule compares the whole line, first character included.
        return lowAnswer == line.toLower();
    }
}

int MatchTypedAnswer(const QString& answer, const QString& key) {
    const QString trimmedAnswer = trimBlanks(answer);
    // The appended break guarantees a final line ending; lone carriage returns that survive the
    // replacement are removed per line below.
    QString text = key + QStringLiteral("\r\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    int matches = 0;
    for (const QString& raw : text.split(u'\n')) {
        QString line = raw;
        line.remove(u'\r');
        line = trimBlanks(line);
        if (line.isEmpty()) continue;
        // Each matching line counts, so one answer can score more than 1.
        if (matchKeyLine(trimmedAnswer, line)) ++matches;
    }
    return matches;
}

QString feedbackKeyText(const QString& key) {
    const qsizetype marker = key.indexOf(QStringLiteral("#HIDDEN"), 0, Qt::CaseInsensitive);
    // Example: for "Paris\r\n#HIDDEN x" the marker is at 7 and left(5) keeps "Paris". A marker
    // before position 2 clamps to 0 and gives an empty key.
    const QString shown = marker < 0 ? key : key.left(std::max<qsizetype>(0, marker - 2));
    return QLatin1Char('"') + shown + QStringLiteral("\"\r\n");
}

} // namespace velmora::delivery
