#include "data/text_helpers.h"

#include "platform/codepage.h"

#include <QLocale>
#include <cmath>

namespace velmora::data {

namespace {

// The Windows-1252 code of a character, or -1 when the code page has none for it.
int ansiCode(QChar c) {
    // bad starts at -1, so a non-negative report from toAnsi gives -1, and so does a result that
    // is not exactly one byte; the byte is read as unsigned so codes above 127 stay positive.
    qsizetype bad = -1;
    const QByteArray bytes = toAnsi(QStringView(&c, 1), &bad);
    return bad >= 0 || bytes.size() != 1 ? -1 : static_cast<unsigned char>(bytes[0]);
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

QString EscapeXmlText(const QString& text) {
    QString marked = text;
    // The ampersand must go first; done later, it would turn the entities below into "&amp;lt;"
    // and the like.
    marked.replace(u'&', QLatin1String("&amp;"));
    marked.replace(u'<', QLatin1String("&lt;"));
    marked.replace(u'>', QLatin1String("&gt;"));
    // Only the pair CR LF becomes "&#xA;"; a lone CR or a lone LF passes through as it is.
    marked.replace(QLatin1String("\r\n"), QLatin1String("&#xA;"));
    QString out;
    out.reserve(marked.size());
    for (QChar c : marked) {
        const int code = ansiCode(c);
        // The scan runs over the already escaped text, but every entity character is ASCII below
        // 123, so no entity is touched; "é" has code 233 and becomes "&#233;".
        if (code >= 123 && code <= 255)
            out += QStringLiteral("&#") + QString::number(code) + u';';
        else
            out += c;
    }
    return out;
}

QString formatNumber(double value, int significantDigits, bool localeDecimal) {
    QString text = QString::number(value, 'g', significantDigits);
    // Negative zero would print as "-0"; it is written as "0".
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    if (localeDecimal) {
        const QString point = QLocale::system().decimalPoint();
        // Only the period is swapped, and the 'g' format writes no group separator, so at most one
        // character changes.
        if (point != QLatin1String(".")) text.replace(u'.', point);
    }
    return text;
}

double leadingValue(QStringView text) {
    QString digits;
    qsizetype i = 0;
    // Blanks are skipped before every digit, so "1 000" collects "1000" and "- 5" collects "-5".
    const auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    const auto takeDigits = [&] {
        qsizetype taken = 0;
        // Only ASCII 0 to 9 are taken, although isDigit also accepts digits of other scripts.
        for (skipBlanks(); i < text.size() && text[i].isDigit() && text[i].unicode() < 128;
             skipBlanks())
            digits += text[i++], ++taken;
        return taken;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) digits += text[i++];
    qsizetype mantissa = takeDigits();
    if (i < text.size() && text[i] == u'.') {
        digits += text[i++];
        mantissa += takeDigits();
    }
    if (mantissa == 0) return 0.0;
    const qsizetype beforeExponent = digits.size();
    if (i < text.size() && (text[i].toLower() == u'e' || text[i].toLower() == u'd')) {
        digits += u'e';
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) digits += text[i++];
        // An exponent mark without digits is dropped together with its sign: "12e" reads 12 and
        // "3D+" reads 3; "1.5d2" becomes "1.5e2" and reads 150.
        if (takeDigits() == 0) digits.truncate(beforeExponent);
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace velmora::data
