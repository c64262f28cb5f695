#pragma once
// A store of texts under text keys. Implementations never throw: failures are logged (the key and
// the value's length, never the value itself) and answered false, none or an empty list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The text stored under the key, or none when there is none (or it cannot be read).
    virtual std::optional<std::string> Get(std::string_view key) = 0;
    // Stores the text under the key, replacing an older one. Answers true once the text is stored.
    virtual bool Set(std::string_view key, std::string_view value) = 0;
    virtual bool Has(std::string_view key) = 0;
    // Answers true when the key is absent afterwards (removing a missing key succeeds).
    virtual bool Remove(std::string_view key) = 0;
    // Every stored key, in ascending byte order.
    virtual std::vector<std::string> Keys() = 0;
};

// The key as it may appear in a log line: control characters become '?', and very long keys are
// cut, so that a hostile key cannot forge or flood log lines.
std::string KeyForLog(std::string_view key);

} // namespace Platform
