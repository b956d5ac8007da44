#pragma once
// The package menu files of a multi-test package, shared by the client's package menu and the
// authoring tool. Plain single-byte text, not scrambled:
// - "lpcfg.dat": one 230-byte record, the package copyright line and the package title;
// - "xlptest.dat": 650-byte records, record n giving the title of test folder n;
// - "nontest.dat": a text of "<nontest>" + title + "</nontest>" entries naming listed entries
//   that are not tests.

#include "data/field_record.h"

#include <QString>
#include <vector>

namespace velmora::data {

inline constexpr char MenuConfigFileName[] = "lpcfg.dat";
inline constexpr char MenuTestsFileName[] = "xlptest.dat";
inline constexpr char MenuNonTestFileName[] = "nontest.dat";

// name, offset, width, count, kind
#define VELMORA_MENU_CONFIG_FIELDS(X)                                                              \
    X(Copyright, 0, 100, 1, Plain)                                                                 \
    X(Unread100, 100, 20, 1, Unread)                                                               \
    X(Unread120, 120, 20, 1, Unread)                                                               \
    X(Title, 140, 50, 1, Plain)                                                                    \
    X(Unread190, 190, 20, 1, Unread)                                                               \
    X(Unread210, 210, 20, 1, Unread)

#define VELMORA_MENU_TEST_FIELDS(X)                                                                \
    X(Unread0, 0, 100, 1, Unread)                                                                  \
    X(Title, 100, 50, 1, Plain)                                                                    \
    X(Unread150, 150, 500, 1, Unread)

enum class MenuConfigField {
#define VELMORA_X(name, offset, width, count, kind) name,
    VELMORA_MENU_CONFIG_FIELDS(VELMORA_X)
#undef VELMORA_X
};

enum class MenuTestField {
#define VELMORA_X(name, offset, width, count, kind) name,
    VELMORA_MENU_TEST_FIELDS(VELMORA_X)
#undef VELMORA_X
};

inline constexpr std::array MenuConfigLayout = {
#define VELMORA_X(name, offset, width, count, kind)                                                \
    FieldSpec{#name, offset, width, count, FieldKind::kind},
    VELMORA_MENU_CONFIG_FIELDS(VELMORA_X)
#undef VELMORA_X
};

inline constexpr std::array MenuTestLayout = {
#define VELMORA_X(name, offset, width, count, kind)                                                \
    FieldSpec{#name, offset, width, count, FieldKind::kind},
    VELMORA_MENU_TEST_FIELDS(VELMORA_X)
#undef VELMORA_X
};

inline constexpr int MenuConfigRecordSize = 230;
inline constexpr int MenuTestRecordSize = 650;
static_assert(isContiguousLayout(MenuConfigLayout, MenuConfigRecordSize));
static_assert(isContiguousLayout(MenuTestLayout, MenuTestRecordSize));

class MenuConfigRecord : public FixedRecord<MenuConfigField, MenuConfigLayout.size(),
                                            MenuConfigLayout, MenuConfigRecordSize> {
public:
    MenuConfigRecord() = default;
    MenuConfigRecord(const FixedRecord& base) : FixedRecord(base) {}
    static MenuConfigRecord fromBytes(QByteArrayView bytes) {
        return FixedRecord::fromBytes(bytes);
    }

    QString copyright() const { return text(MenuConfigField::Copyright).trimmed(); }
    QString title() const { return text(MenuConfigField::Title).trimmed(); }
};

class MenuTestRecord
    : public FixedRecord<MenuTestField, MenuTestLayout.size(), MenuTestLayout, MenuTestRecordSize> {
public:
    MenuTestRecord() = default;
    MenuTestRecord(const FixedRecord& base) : FixedRecord(base) {}
    static MenuTestRecord fromBytes(QByteArrayView bytes) { return FixedRecord::fromBytes(bytes); }

    QString title() const { return text(MenuTestField::Title).trimmed(); }
};

// The trimmed test titles of the "xlptest.dat" bytes, record 1 first. The record count follows
// the record files' rule (a partial last record of more than half a record counts and is
// completed with bytes 0).
std::vector<QString> menuTestTitles(QByteArrayView tests);

// True when the "nontest.dat" text names title: it holds "<nontest>" + title + "</nontest>" in
// any letter case.
bool namesNonTest(const QString& nonTestText, const QString& title);

} // namespace velmora::data
