#include "engine/data/PlayerData.hpp"

#include "engine/core/Log.hpp"
#include "platform/kv/DeviceStore.hpp"

namespace Harrowby {

bool PlayerData::SaveData(std::string_view key, std::string_view data)
{
    auto store = Platform::DeviceStore::Current();
    if (!store->Has(key))
        Log::Debug("Data have not been saved under " + Platform::KeyForLog(key)
            + " key. Given data : " + std::to_string(data.size()) + " bytes");
    return store->Set(key, data);
}

std::optional<std::string> PlayerData::LoadData(std::string_view key)
{
    return Platform::DeviceStore::Current()->Get(key);
}

} // namespace Harrowby
