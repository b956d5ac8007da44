#include "pack/menu_files.h"

#include "data/field_record.h"
#include "data/record_file.h"
#include "pack/text_rules.h"

#include <array>
#include <set>

namespace velmora::pack {
namespace {

using data::FieldKind;
using data::FieldSpec;

constexpr std::array<FieldSpec, 6> kConfigLayout{{
    {"Copyright", 0, 100, 1, FieldKind::Plain},
    {"Unread100", 100, 20, 1, FieldKind::Unread},
    {"Unread120", 120, 20, 1, FieldKind::Unread},
    {"Title", 140, 50, 1, FieldKind::Plain},
    {"Unread190", 190, 20, 1, FieldKind::Unread},
    {"Unread210", 210, 20, 1, FieldKind::Unread},
}};
constexpr int kConfigSize = 230;
static_assert(data::isContiguousLayout(kConfigLayout, kConfigSize));

constexpr std::array<FieldSpec, 3> kTestLayout{{
    {"Unread0", 0, 100, 1, FieldKind::Unread},
    {"Title", 100, 50, 1, FieldKind::Plain},
    {"Unread150", 150, 500, 1, FieldKind::Unread},
}};
constexpr int kTestSize = 650;
static_assert(data::isContiguousLayout(kTestLayout, kTestSize));

// A plain record: blanks, with raw fields laid in and texts stored.
QByteArray encodePlain(std::span<const FieldSpec> layout, int size, const RawFields& raw,
                       const std::vector<std::pair<int, QString>>& texts,
                       const std::function<void(const QString&)>& fail) {
    QByteArray bytes(size, ' ');
    for (const auto& entry : raw) {
        const int offset = entry.first;
        const QByteArray& value = entry.second;
        auto it = std::find_if(layout.begin(), layout.end(), [offset](const FieldSpec& f) {
            return f.offset == offset && f.kind == FieldKind::Unread;
        });
        if (it == layout.end() || value.size() != it->width) {
            fail(QStringLiteral("raw: no unread field of %1 bytes at offset %2")
                     .arg(value.size())
                     .arg(offset));
            continue;
        }
        bytes.replace(offset, value.size(), value);
    }
    for (const auto& [index, text] : texts)
        data::field_bytes::setText(bytes, layout[index], 0, text);
    return bytes;
}

RawFields plainRaw(QByteArrayView bytes, std::span<const FieldSpec> layout) {
    RawFields raw;
    for (const auto& f : layout) {
        if (f.kind != FieldKind::Unread) continue;
        const QByteArray value = bytes.sliced(f.offset, f.width).toByteArray();
        if (value != QByteArray(f.width, ' ')) raw[f.offset] = value;
    }
    return raw;
}

QByteArray padded(QByteArrayView bytes, int size) {
    QByteArray out = bytes.toByteArray();
    if (out.size() < size) out.append(QByteArray(size - out.size(), '\0'));
    return out;
}

} // namespace

std::optional<MenuFiles> encodeMenu(const MenuSource& menu, Findings& errors) {
    const std::size_t before = errors.size();
    auto fail = [&](const QString& m) { errors.push_back(findingAt(menu.origin, 0, {}, m)); };
    MenuFiles files;
    files.config = encodePlain(kConfigLayout, kConfigSize, menu.raw,
                               {{0, menu.copyright}, {3, menu.title}}, fail);
    for (const auto& t : menu.tests)
        files.tests += encodePlain(kTestLayout, kTestSize, t.raw, {{1, t.title}}, fail);
    if (errors.size() != before) return std::nullopt;
    return files;
}

MenuSource decodeMenu(QByteArrayView config, QByteArrayView tests) {
    MenuSource menu;
    const QByteArray c =
        padded(config.first(std::min<qsizetype>(config.size(), kConfigSize)), kConfigSize);
    menu.copyright = data::field_bytes::text(c, kConfigLayout[0], 0);
    menu.title = data::field_bytes::text(c, kConfigLayout[3], 0);
    menu.raw = plainRaw(c, kConfigLayout);
    const qint64 count = data::recordCountForLength(tests.size(), kTestSize);
    for (qint64 i = 0; i < count; ++i) {
        const qsizetype start = i * kTestSize;
        const QByteArray r = padded(
            tests.sliced(start, std::min<qsizetype>(kTestSize, tests.size() - start)), kTestSize);
        menu.tests.push_back(
            {data::field_bytes::text(r, kTestLayout[1], 0), plainRaw(r, kTestLayout)});
    }
    return menu;
}

} // namespace velmora::pack
