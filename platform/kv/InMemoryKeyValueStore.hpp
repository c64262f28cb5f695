#pragma once
// A key-value store that lives in memory only: for tests, and the fallback device store when the
// host installed none.
#include <functional>
#include <map>
#include <mutex>

#include "platform/kv/KeyValueStore.hpp"

namespace Platform {

class InMemoryKeyValueStore : public KeyValueStore {
public:
    StoreRead Read(std::string_view key) override;
    bool Set(std::string_view key, std::string_view value) override;
    bool SetMany(std::span<const Entry> entries) override;
    bool Has(std::string_view key) override;
    bool Remove(std::string_view key) override;
    std::vector<std::string> Keys() override;

private:
    std::mutex _mutex;
    std::map<std::string, std::string, std::less<>> _values;
};

} // namespace Platform
