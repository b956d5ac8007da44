/*
 * Implements Scripting.Dictionary. Entries are kept in insertion order in entries_, and index_
 * maps each key's identity string to that entry's position. Remove only marks an entry dead and
 * clears it, so positions stay valid. compact() rebuilds both containers once more than half of a
 * vector longer than 32 is dead. The identity depends on compareMode_, which is why the mode may
 * only change while the dictionary is empty.
 */
#include "vbscript/objects/dictionary.h"

#include "vbscript/core/builtins_lib.h"

#include <cstring>

namespace vbs {

namespace {

constexpr const char16_t* kRuntimeSource = u"Microsoft VBScript runtime error";

constexpr std::int32_t kKeyExists = 457;
constexpr std::int32_t kElementNotFound = 32811;

// Raised by Add and by a Key rename when the target identity is already indexed.
ScriptError keyExistsError() {
    return makeError(kKeyExists,
                     u"This key is already associated with an element of this collection",
                     kRuntimeSource);
}

ScriptError notFoundError() {
    return makeError(kElementNotFound, u"Element not found", kRuntimeSource);
}

// Widens each byte to one char16_t so raw pointer or double bits can form part of a string key. An
// 8-byte double becomes 8 characters.
std::u16string bytesOf(const void* data, std::size_t size) {
    std::u16string out;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        out += static_cast<char16_t>(p[i]);
    return out;
}

// Members and how they may be used.
enum class Member { Add, Exists, Item, Items, Keys, Remove, RemoveAll, Count, CompareMode, Key };

const struct {
    const char16_t* name;
    Member member;
} kMembers[] = {
    {u"Add", Member::Add},
    {u"Exists", Member::Exists},
    {u"Item", Member::Item},
    {u"Items", Member::Items},
    {u"Keys", Member::Keys},
    {u"Remove", Member::Remove},
    {u"RemoveAll", Member::RemoveAll},
    {u"Count", Member::Count},
    {u"CompareMode", Member::CompareMode},
    {u"Key", Member::Key},
};

// An empty name maps to Item, which makes Item the default member, so d(k) reads and d(k) = v
// writes. hasMember still rejects the empty name.
std::optional<Member> findMember(std::u16string_view name) {
    if (name.empty()) return Member::Item;
    for (const auto& m : kMembers)
        if (equalsNoCase(name, m.name)) return m.member;
    return std::nullopt;
}

// Converts a Status into an invoke result, with Empty on success.
Result<Value> okValue(Status status) {
    if (!status.ok()) return status.takeError();
    return Value();
}

} // namespace

// A kind letter and a key's text (built in place: "u" + text trips a false overlap warning of
// GCC 12 at -O3).
static std::u16string tagged(std::u16string_view kind, std::u16string_view text) {
    // The kind prefix keeps key types apart, so a string and a number can never share an identity.
    std::u16string out;
    out.reserve(kind.size() + text.size());
    out.append(kind);
    out.append(text);
    return out;
}

std::u16string Dictionary::identity(const Value& in) const {
    const Value& key = in.deref();
    switch (key.tag()) {
    case Tag::Empty:
        return u"e";
    case Tag::Null:
        return u"z";
    case Tag::String:
        return tagged(u"s", (compareMode_ == 0 ? key.asString() : lowerCase(key.asString())));
    case Tag::Object: {
        const Object* object = key.asObject();
        return tagged(u"o", bytesOf(&object, sizeof object));
    }
    case Tag::Array: {
        const ArrayData* array = key.asArray();
        return tagged(u"a", bytesOf(&array, sizeof array));
    }
    default: {
        const auto d = toDouble(key);
        const double number = d.ok() ? d.value() : 0.0;
        return tagged(u"n", bytesOf(&number, sizeof number));
    }
    }
}

// Returns null when the key is absent. The pointer is only valid until entries_ is next grown or
// compacted.
Dictionary::Entry* Dictionary::find(const Value& key) {
    const auto it = index_.find(identity(key));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

// Live entries move to new positions, so every identity is recomputed and re-indexed under the
// current compare mode.
void Dictionary::compact() {
    std::vector<Entry> alive;
    alive.reserve(count_);
    for (Entry& e : entries_)
        if (e.alive) alive.push_back(std::move(e));
    entries_ = std::move(alive);
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        index_[identity(entries_[i].key)] = i;
}

// A duplicate identity fails before anything changes. The key and item are stored dereferenced.
Status Dictionary::add(const Value& key, const Value& item) {
    const std::u16string id = identity(key);
    if (index_.count(id)) return keyExistsError();
    index_[id] = entries_.size();
    entries_.push_back({key.deref(), item.deref()});
    ++count_;
    return Ok{};
}

bool Dictionary::exists(const Value& key) const {
    return index_.count(identity(key)) > 0;
}

// Reading a missing key adds it with an Empty item, so Count grows even on a plain read.
Value Dictionary::item(const Value& key) {
    if (Entry* e = find(key)) return e->item;
    (void)add(key, Value());
    return Value();
}

void Dictionary::setItem(const Value& key, const Value& item) {
    if (Entry* e = find(key)) {
        e->item = item.deref();
        return;
    }
    (void)add(key, item);
}

Status Dictionary::remove(const Value& key) {
    const auto it = index_.find(identity(key));
    if (it == index_.end()) return notFoundError();
    Entry& e = entries_[it->second];
    e.alive = false;
    e.key = Value();
    e.item = Value();
    index_.erase(it);
    --count_;
    // For example, with 40 slots, dropping to 19 live entries triggers compaction to 19 slots.
    // With 32 slots or fewer, dead slots are only reclaimed by RemoveAll.
    if (entries_.size() > 32 && count_ < entries_.size() / 2) compact();
    return Ok{};
}

// The entry keeps its position, so enumeration order is unchanged. The new identity is checked
// before the old one is erased, so a failure leaves the dictionary intact. A rename to a key with
// the same identity, such as a case change in text mode, fails as a duplicate.
Status Dictionary::renameKey(const Value& from, const Value& to) {
    const auto it = index_.find(identity(from));
    if (it == index_.end()) return notFoundError();
    const std::u16string newId = identity(to);
    if (index_.count(newId)) return keyExistsError();
    const std::size_t position = it->second;
    index_.erase(it);
    index_[newId] = position;
    entries_[position].key = to.deref();
    return Ok{};
}

void Dictionary::removeAll() {
    entries_.clear();
    index_.clear();
    count_ = 0;
}

std::vector<Value> Dictionary::keys() const {
    std::vector<Value> out;
    for (const Entry& e : entries_)
        if (e.alive) out.push_back(e.key);
    return out;
}

std::vector<Value> Dictionary::items() const {
    std::vector<Value> out;
    for (const Entry& e : entries_)
        if (e.alive) out.push_back(e.item);
    return out;
}

// Only 0 to 2 are accepted. The mode is refused once any entry exists, because stored identities
// were built under the old mode.
Status Dictionary::setCompareMode(int mode) {
    if (mode < 0 || mode > 2) return makeError(ErrorCode::InvalidProcedureCall);
    if (count_ > 0) return makeError(ErrorCode::InvalidProcedureCall);
    compareMode_ = mode;
    return Ok{};
}

bool Dictionary::hasMember(std::u16string_view name) const {
    return !name.empty() && findMember(name).has_value();
}

// For Each yields the keys, not the items.
Result<std::unique_ptr<Enumerator>> Dictionary::enumerate() {
    return std::unique_ptr<Enumerator>(std::make_unique<ListEnumerator>(keys()));
}

Result<Value> Dictionary::invoke(std::u16string_view name, Invoke kind, std::span<Value> args) {
    const auto member = findMember(name);
    if (!member) return ErrorCode::NotSupported;
    const bool assign = kind == Invoke::Let || kind == Invoke::Set;
    const std::size_t n = args.size();
    auto arity = [&](std::size_t expected) { return n == expected; };
    switch (*member) {
    case Member::Add:
        if (assign || !arity(2)) return ErrorCode::WrongNumberOfArguments;
        return okValue(add(args[0], args[1]));
    case Member::Exists:
        if (assign || !arity(1)) return ErrorCode::WrongNumberOfArguments;
        return Value::boolean(exists(args[0]));
    case Member::Item:
        // For an assignment the key comes first and the assigned value arrives as the last
        // argument, hence two arguments.
        if (assign) {
            if (!arity(2)) return ErrorCode::WrongNumberOfArguments;
            setItem(args[0], args[1]);
            return Value();
        }
        if (!arity(1)) return ErrorCode::WrongNumberOfArguments;
        return item(args[0]);
    case Member::Items:
    case Member::Keys:
        if (assign || !arity(0)) return ErrorCode::WrongNumberOfArguments;
        return lib::makeArray(*member == Member::Keys ? keys() : items());
    case Member::Remove:
        if (assign || !arity(1)) return ErrorCode::WrongNumberOfArguments;
        return okValue(remove(args[0]));
    case Member::RemoveAll:
        if (assign || !arity(0)) return ErrorCode::WrongNumberOfArguments;
        removeAll();
        return Value();
    case Member::Count:
        // Count accepts and ignores any arguments.
        if (assign) return ErrorCode::WrongNumberOfArguments;
        return Value::long_(static_cast<std::int32_t>(count_));
    case Member::CompareMode: {
        if (!assign) return Value::long_(compareMode_);
        if (!arity(1)) return ErrorCode::WrongNumberOfArguments;
        VBS_TRY(mode, lib::longArg(args[0]));
        return okValue(setCompareMode(mode));
    }
    case Member::Key:
        // Key is write-only (d.Key(old) = new), so a read fails as a wrong argument count.
        if (!assign || !arity(2)) return ErrorCode::WrongNumberOfArguments;
        return okValue(renameKey(args[0], args[1]));
    }
    return ErrorCode::NotSupported;
}

} // namespace vbs
