#include "data/text_helpers.h"

#include "platform/codepage.h"

#include <QLocale>

namespace velmora::data {

namespace {

// The Windows-1252 code of a character, or -1 when the code page has none for it.
int ansiCode(QChar c) {
    qsizetype bad = -1;
    const QByteArray bytes = toAnsi(QStringView(&c, 1), &bad);
    return bad >= 0 || bytes.size() != 1 ? -1 : static_cast<unsigned char>(bytes[0]);
}

} // namespace

QString EscapeXmlText(const QString& text) {
    QString marked = text;
    marked.replace(u'&', QLatin1String("&amp;"));
    marked.replace(u'<', QLatin1String("&lt;"));
    marked.replace(u'>', QLatin1String("&gt;"));
    marked.replace(QLatin1String("\r\n"), QLatin1String("&#xA;"));
    QString out;
    out.reserve(marked.size());
    for (QChar c : marked) {
        const int code = ansiCode(c);
        if (code >= 123 && code <= 255)
            out += QStringLiteral("&#") + QString::number(code) + u';';
        else
            out += c;
    }
    return out;
}

QString formatNumber(double value, int significantDigits, bool localeDecimal) {
    QString text = QString::number(value, 'g', significantDigits);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    if (localeDecimal) {
        const QString point = QLocale::system().decimalPoint();
        if (point != QLatin1String(".")) text.replace(u'.', point);
    }
    return text;
}

} // namespace velmora::data
