/*
 * Converts text to and from the script encoding, in which each byte is written as decimal digits
 * followed by "x". It also checks encoded content for pieces the decoder would change, and takes
 * file names from include lines. Both encoding directions split on "x", but decoding is lenient:
 * it keeps only the digits among a piece's last three characters and drops any code that is not 1
 * to 255. scriptFileProblem reports the first piece that is not exactly one to three digits with a
 * value from 1 to 255.
 */
#include "data/runtime_script_file.h"

#include <QRegularExpression>
#include <algorithm>

namespace velmora::data {

QByteArray encodeScriptFile(QByteArrayView text) {
    QByteArray out;
    // Each byte becomes at most four output bytes: three digits and the "x".
    out.reserve(text.size() * 4);
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code == 0) continue;
        out += QByteArray::number(code);
        out += 'x';
    }
    return out;
}

// The number the last three characters of a piece end with ("abc65" gives 65).
static int pieceCode(QByteArrayView piece) {
    // Only the last three characters count, so "1065" gives 65; leading non-digits are skipped, so
    // "a65" gives 65, but "6a5" gives 0.
    QByteArrayView last = piece.size() > 3 ? piece.last(3) : piece;
    while (!last.isEmpty() && (last.front() < '0' || last.front() > '9'))
        last = last.sliced(1);
    int value = 0;
    for (char c : last) {
        if (c < '0' || c > '9') return 0; // not a number: contributes nothing
        value = value * 10 + (c - '0');
    }
    return value;
}

namespace {

bool isValidPiece(QByteArrayView piece) {
    if (piece.isEmpty() || piece.size() > 3) return false;
    int value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 255;
}

bool isBlankTail(QByteArrayView tail) {
    return std::all_of(tail.begin(), tail.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// The piece as the author sees it: at most 20 characters.
QString shownPiece(QByteArrayView piece) {
    QString text = QString::fromLatin1(piece.first(std::min<qsizetype>(piece.size(), 20)));
    if (piece.size() > 20) text += QStringLiteral("...");
    return text;
}

} // namespace

QString scriptFileProblem(QByteArrayView content) {
    qsizetype start = 0;
    int number = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (content[i] != 'x') continue;
        const QByteArrayView piece = content.sliced(start, i - start);
        ++number;
        // For "72x1000x", piece 2 ("1000", at byte 4) is reported because it has four digits.
        if (!isValidPiece(piece))
            return QStringLiteral("is not a valid script encoding: piece %1 (\"%2\", at byte %3) "
                                  "is not a character code from 1 to 255")
                .arg(number)
                .arg(shownPiece(piece))
                .arg(start + 1);
        start = i + 1;
    }
    const QByteArrayView tail = content.sliced(start);
    // Blanks or line ends after the last "x" pass; "72x10" is reported as ending in "10" at byte
    // 4.
    if (!isBlankTail(tail))
        return QStringLiteral("is not a valid script encoding: it ends in \"%1\" (at byte %2) "
                              "without the closing \"x\"")
            .arg(shownPiece(tail))
            .arg(start + 1);
    return {};
}

QByteArray decodeScriptFile(QByteArrayView content) {
    QByteArray out;
    qsizetype start = 0;
    // i runs up to size, so the text after the last "x" is decoded as a final piece; an empty
    // piece gives code 0 and adds nothing.
    for (qsizetype i = 0; i <= content.size(); ++i) {
        if (i < content.size() && content[i] != 'x') continue;
        const int code = pieceCode(content.sliced(start, i - start));
        if (code > 0 && code < 256) out += static_cast<char>(code);
        start = i + 1;
    }
    return out;
}

std::optional<QString> includeFileName(QString line) {
    line.remove(QLatin1Char('\t'));
    // Only the first eight characters of the trimmed, tab-free line are compared, in any case.
    if (!line.trimmed().left(8).startsWith(QLatin1String("@include"), Qt::CaseInsensitive))
        return std::nullopt;
    static const QRegularExpression keyword(QStringLiteral("@include "),
                                            QRegularExpression::CaseInsensitiveOption);
    // Every occurrence in the line is removed, as are all double quotes, so '@include "a b.vms"'
    // gives a b.vms.
    line.remove(keyword);
    line.remove(QLatin1Char('"'));
    return line.trimmed();
}

} // namespace velmora::data
