/*
 * Conversions shared by reading and writing "package.yaml": yaml-cpp marks to 1-based lines,
 * checked UTF-8 decoding, YAML-style booleans, question kinds between name and code through the
 * kindNames() table, and colours as "r,g,b" text.
 */
#include "pack/yaml_util.h"

#include "pack/source_fields.h"

#include <QStringDecoder>
#include <QStringList>
#include <yaml-cpp/yaml.h>

namespace velmora::pack {

// yaml-cpp marks count from 0 and are negative when a node has no place, so 0 means the line is
// unknown.
int yamlLine(const YAML::Node& node) {
    const int line = node.Mark().line;
    return line >= 0 ? line + 1 : 0;
}

QString fromUtf8Checked(const std::string& bytes, bool* ok) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    *ok = !decoder.hasError();
    return text;
}

std::optional<bool> plainBoolean(const std::string& scalar) {
    // Lowercased first, so "YES" and "Off" match as well.
    const QString s = QString::fromStdString(scalar).toLower();
    if (s == u"true" || s == u"yes" || s == u"on") return true;
    if (s == u"false" || s == u"no" || s == u"off") return false;
    return std::nullopt;
}

static bool allDigits(const QString& s) {
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// Names are tried first; any digit text, the empty one included, is taken as a code as it stands.
std::optional<QString> kindCode(const QString& kind) {
    for (const auto& k : kindNames())
        if (kind == QLatin1String(k.name)) return QString::fromLatin1(k.code);
    if (allDigits(kind)) return kind;
    return std::nullopt;
}

std::optional<QString> kindName(const QString& code) {
    for (const auto& k : kindNames())
        if (code == QLatin1String(k.code)) return QString::fromLatin1(k.name);
    return std::nullopt;
}

std::optional<Rgb> parseRgb(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3) return std::nullopt;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // Each part is trimmed, so " 12, 0 ,255" parses; each value must fit a signed 16-bit
        // number, from -32768 to 32767.
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || v[i] < -32768 || v[i] > 32767) return std::nullopt;
    }
    return Rgb{v[0], v[1], v[2]};
}

QString formatRgb(const Rgb& rgb) {
    // No spaces, so the output is exactly what parseRgb reads back.
    return QStringLiteral("%1,%2,%3").arg(rgb.red).arg(rgb.green).arg(rgb.blue);
}

} // namespace velmora::pack
