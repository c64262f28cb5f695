#pragma once
// The engine's access to the device's key-value store of texts (Platform::DeviceStore). Every
// write is stored and flushed to the device before SaveData returns, except inside WriteTogether,
// which stores its writes at its end, all in one transaction.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kv/KeyValueStore.hpp"

namespace Harrowby {

class PlayerData {
public:
    // Stores the text under the key. The first write of a key logs a debug line naming the key and
    // the text's length; the text itself never goes to the log (saves and settings may be large or
    // private). Answers false when the store refused the write (the store logs why). Inside
    // WriteTogether the text is held back and the answer is true; WriteTogether answers for it.
    static bool SaveData(std::string_view key, std::string_view data);
    // The stored text, or none when the key does not exist or cannot be read.
    static std::optional<std::string> LoadData(std::string_view key);
    // What is stored under the key: the text, a missing key, or a failed read (busy or failed).
    static Platform::StoreRead ReadData(std::string_view key);

    // Runs `writes` and stores every SaveData it makes on this thread in one transaction, at the
    // end: all of them or, when the answer is false, none. Reads inside see the held-back texts.
    // A WriteTogether inside another one joins it (the outer one stores and answers).
    static bool WriteTogether(const std::function<void()>& writes);
};

} // namespace Harrowby
