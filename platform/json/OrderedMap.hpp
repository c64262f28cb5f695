#pragma once
// A map that keeps its entries in the order they were added: the JSON mapping reads an object into
// it in the text's member order and writes it back in that order. For the few records whose rules
// walk an object in the order the data lists it (loot outcomes); lookups walk the entries, so it
// suits small maps.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

namespace Platform::Json {

template <class Key, class Value> class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    // A key given twice keeps its first place and its first value, as the JSON mapping reads it.
    OrderedMap(std::initializer_list<value_type> entries)
    {
        for (const auto& [key, value] : entries)
            try_emplace(key, value);
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }
    void reserve(std::size_t count) { _entries.reserve(count); }

    iterator find(const Key& key)
    {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    const_iterator find(const Key& key) const
    {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    bool contains(const Key& key) const { return find(key) != end(); }

    // Adds the entry at the end unless the key is there already; answers where the key is.
    template <class... Args> std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args)
    {
        auto found = find(key);
        if (found != end())
            return {found, false};
        _entries.emplace_back(
            std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(std::forward<Args>(args)...));
        return {std::prev(end()), true};
    }
    // The value of the key; a new key is added at the end with a default value.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

private:
    std::vector<value_type> _entries;
};

} // namespace Platform::Json
