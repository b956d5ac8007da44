#include "data/runtime_script_file.h"

#include <QRegularExpression>

namespace velmora::data {

QByteArray encodeScriptFile(QByteArrayView text) {
    QByteArray out;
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

QByteArray decodeScriptFile(QByteArrayView content) {
    QByteArray out;
    qsizetype start = 0;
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
    if (!line.trimmed().left(8).startsWith(QLatin1String("@include"), Qt::CaseInsensitive))
        return std::nullopt;
    static const QRegularExpression keyword(QStringLiteral("@include "),
                                            QRegularExpression::CaseInsensitiveOption);
    line.remove(keyword);
    line.remove(QLatin1Char('"'));
    return line.trimmed();
}

} // namespace velmora::data
