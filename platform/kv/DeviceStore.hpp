#pragma once
// The process-wide key-value store of this device. The host installs the persistent store at start;
// until it does (or when it never does, as in most tests) an in-memory store stands in, announced
// once by a warning, so that nothing is silently believed to be persistent.
#include <memory>

#include "platform/kv/KeyValueStore.hpp"

namespace Platform {

class DeviceStore {
public:
    // Makes the store the device store. Installing none drops the current store; the next use then
    // starts a fresh in-memory store.
    static void Install(std::shared_ptr<KeyValueStore> store);
    // The installed store, or the in-memory fallback. Never none.
    static std::shared_ptr<KeyValueStore> Current();
    // True when a store was installed (the fallback does not count).
    static bool IsInstalled();
};

} // namespace Platform
