/*
 * Implements the store helpers that need no particular backing store: the plain text lookup rests
 * on the virtual Read, and the rest makes outcomes and keys fit for log lines.
 */
#include "platform/kv/KeyValueStore.hpp"

#include <algorithm>

namespace Platform {

const char* OutcomeName(StoreRead::Outcome outcome)
{
    switch (outcome) {
    case StoreRead::Outcome::Found:
        return "found";
    case StoreRead::Outcome::Missing:
        return "missing";
    case StoreRead::Outcome::Busy:
        return "busy";
    case StoreRead::Outcome::Failed:
        return "failed";
    }
    return "failed";
}

std::optional<std::string> KeyValueStore::Get(std::string_view key)
{
    StoreRead read = Read(key);
    if (!read.IsFound())
        return std::nullopt;
    return std::move(read.Value);
}

std::string KeyForLog(std::string_view key)
{
    static constexpr std::size_t MAX_LOGGED_KEY = 200;
    std::string shown;
    // The 3 extra bytes are for the dots: a 250-byte key is shown as its first 200 bytes plus
    // "...", 203 in all.
    shown.reserve(std::min(key.size(), MAX_LOGGED_KEY) + 3);
    for (std::size_t i = 0; i < key.size() && i < MAX_LOGGED_KEY; ++i) {
        // Unsigned, so that bytes from 0x80 up are not taken for negative values below 0x20 and
        // replaced.
        auto c = static_cast<unsigned char>(key[i]);
        shown.push_back(c < 0x20 || c == 0x7F ? '?' : key[i]);
    }
    if (key.size() > MAX_LOGGED_KEY)
        shown += "...";
    return shown;
}

} // namespace Platform
