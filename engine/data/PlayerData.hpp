#pragma once
// The engine's access to the device's key-value store of texts (Platform::DeviceStore). Every
// write is stored and flushed to the device before SaveData returns.
#include <optional>
#include <string>
#include <string_view>

namespace Harrowby {

class PlayerData {
public:
    // Stores the text under the key. The first write of a key logs a debug line naming the key and
    // the text's length; the text itself never goes to the log (saves and settings may be large or
    // private). Answers false when the store refused the write (the store logs why).
    static bool SaveData(std::string_view key, std::string_view data);
    // The stored text, or none when the key does not exist.
    static std::optional<std::string> LoadData(std::string_view key);
};

} // namespace Harrowby
