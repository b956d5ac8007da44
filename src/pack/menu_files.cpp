#include "pack/menu_files.h"

#include "data/field_record.h"
#include "data/menu_files.h"
#include "data/record_file.h"
#include "pack/text_rules.h"

#include <array>
#include <set>

namespace velmora::pack {
namespace {

using data::FieldKind;
using data::FieldSpec;

using data::MenuConfigField;
using data::MenuConfigLayout;
using data::MenuConfigRecordSize;
using data::MenuTestField;
using data::MenuTestLayout;
using data::MenuTestRecordSize;

// An enumerator's value is taken as its field's position in the matching layout.
constexpr int index(MenuConfigField f) {
    return static_cast<int>(f);
}
constexpr int index(MenuTestField f) {
    return static_cast<int>(f);
}

// A plain record: blanks, with raw fields laid in and texts stored.
QByteArray encodePlain(std::span<const FieldSpec> layout, int size, const RawFields& raw,
                       const std::vector<std::pair<int, QString>>& texts,
                       const std::function<void(const QString&)>& fail) {
    // Every byte not set below stays a blank.
    QByteArray bytes(size, ' ');
    for (const auto& entry : raw) {
        const int offset = entry.first;
        const QByteArray& value = entry.second;
        // A raw value goes only into an Unread field that starts at its offset and has exactly its
        // width. Any other value is reported and skipped, and the remaining values are still laid
        // in, so all bad values are reported in one pass.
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
    // Texts are written after the raw fields, each into its own layout field.
    for (const auto& [index, text] : texts)
        data::field_bytes::setText(bytes, layout[index], 0, text);
    return bytes;
}

// Only Unread fields that hold something other than blanks are kept; an all-blank field is left to
// encodePlain's blank fill.
RawFields plainRaw(QByteArrayView bytes, std::span<const FieldSpec> layout) {
    RawFields raw;
    for (const auto& f : layout) {
        if (f.kind != FieldKind::Unread) continue;
        const QByteArray value = bytes.sliced(f.offset, f.width).toByteArray();
        if (value != QByteArray(f.width, ' ')) raw[f.offset] = value;
    }
    return raw;
}

// Extends short input with zero bytes up to size; longer input is kept whole.
QByteArray padded(QByteArrayView bytes, int size) {
    QByteArray out = bytes.toByteArray();
    if (out.size() < size) out.append(QByteArray(size - out.size(), '\0'));
    return out;
}

} // namespace

std::optional<MenuFiles> encodeMenu(const MenuSource& menu, Findings& errors) {
    // Failure is detected by errors growing, so findings already in errors do not count against
    // this menu.
    const std::size_t before = errors.size();
    auto fail = [&](const QString& m) { errors.push_back(findingAt(menu.origin, 0, {}, m)); };
    MenuFiles files;
    files.config = encodePlain(MenuConfigLayout, MenuConfigRecordSize, menu.raw,
                               {{index(MenuConfigField::Copyright), menu.copyright},
                                {index(MenuConfigField::Title), menu.title}},
                               fail);
    // Test records are joined in menu order.
    for (const auto& t : menu.tests)
        files.tests += encodePlain(MenuTestLayout, MenuTestRecordSize, t.raw,
                                   {{index(MenuTestField::Title), t.title}}, fail);
    if (errors.size() != before) return std::nullopt;
    return files;
}

MenuSource decodeMenu(QByteArrayView config, QByteArrayView tests) {
    MenuSource menu;
    // Only the first config record is read; a short or empty file is padded with zero bytes.
    const QByteArray c =
        padded(config.first(std::min<qsizetype>(config.size(), MenuConfigRecordSize)),
               MenuConfigRecordSize);
    menu.copyright =
        data::field_bytes::text(c, MenuConfigLayout[index(MenuConfigField::Copyright)], 0);
    menu.title = data::field_bytes::text(c, MenuConfigLayout[index(MenuConfigField::Title)], 0);
    menu.raw = plainRaw(c, MenuConfigLayout);
    const qint64 count = data::recordCountForLength(tests.size(), MenuTestRecordSize);
    for (qint64 i = 0; i < count; ++i) {
        // Each test record is sliced at i times the record size and padded when the end of the
        // file cuts it short.
        const qsizetype start = i * MenuTestRecordSize;
        const QByteArray r = padded(
            tests.sliced(start, std::min<qsizetype>(MenuTestRecordSize, tests.size() - start)),
            MenuTestRecordSize);
        menu.tests.push_back(
            {data::field_bytes::text(r, MenuTestLayout[index(MenuTestField::Title)], 0),
             plainRaw(r, MenuTestLayout), {}});
    }
    return menu;
}

} // namespace velmora::pack
