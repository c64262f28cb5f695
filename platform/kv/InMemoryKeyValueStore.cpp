/*
 * Serves every operation from one sorted map under one mutex, so calls from several threads take
 * turns.
 */
#include "platform/kv/InMemoryKeyValueStore.hpp"

namespace Platform {

StoreRead InMemoryKeyValueStore::Read(std::string_view key)
{
    std::lock_guard lock(_mutex);
    auto found = _values.find(key);
    if (found == _values.end())
        return StoreRead::Missing();
    // The text is copied while the lock is held, so a later write cannot change what the caller
    // got.
    return StoreRead::Found(found->second);
}

bool InMemoryKeyValueStore::Set(std::string_view key, std::string_view value)
{
    std::lock_guard lock(_mutex);
    // The map compares transparently, so the view is looked up as it is and a std::string key is
    // built only for a new entry.
    auto found = _values.find(key);
    if (found == _values.end())
        _values.emplace(std::string(key), std::string(value));
    else
        found->second.assign(value);
    return true;
}

bool InMemoryKeyValueStore::SetMany(std::span<const Entry> entries)
{
    // One lock spans the whole loop, so other callers see no half-written batch; given (a, 1) then
    // (a, 2), the key ends as 2.
    std::lock_guard lock(_mutex);
    for (const auto& [key, value] : entries)
        _values.insert_or_assign(std::string(key), std::string(value));
    return true;
}

bool InMemoryKeyValueStore::Has(std::string_view key)
{
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

bool InMemoryKeyValueStore::Remove(std::string_view key)
{
    std::lock_guard lock(_mutex);
    auto found = _values.find(key);
    if (found != _values.end())
        _values.erase(found);
    return true;
}

std::vector<std::string> InMemoryKeyValueStore::Keys()
{
    std::lock_guard lock(_mutex);
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& [key, value] : _values)
        keys.push_back(key);
    return keys;
}

} // namespace Platform
