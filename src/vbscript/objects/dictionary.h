#pragma once
// Scripting.Dictionary: keys of any type (texts, numbers, objects) mapped to items, kept in the
// order they were added; keys compare as binary or case-insensitive text (CompareMode).

#include "vbscript/core/object.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace vbs {

class Dictionary final : public Object {
public:
    std::u16string typeName() const override { return u"Dictionary"; }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override;
    bool hasMember(std::u16string_view name) const override;
    Result<std::unique_ptr<Enumerator>> enumerate() override;

    // The operations behind the members, for the host and the tests.
    Status add(const Value& key, const Value& item);
    bool exists(const Value& key) const;
    Value item(const Value& key); // adds the key with an Empty item when it is missing
    void setItem(const Value& key, const Value& item);
    Status remove(const Value& key);
    Status renameKey(const Value& from, const Value& to);
    void removeAll();
    std::size_t count() const { return count_; }
    std::vector<Value> keys() const;
    std::vector<Value> items() const;
    int compareMode() const { return compareMode_; }
    Status setCompareMode(int mode);

private:
    struct Entry {
        Value key;
        Value item;
        bool alive = true;
    };

    std::u16string identity(const Value& key) const;
    Entry* find(const Value& key);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<std::u16string, std::size_t> index_;
    std::size_t count_ = 0;
    int compareMode_ = 0;
};

} // namespace vbs
