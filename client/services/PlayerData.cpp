/*
 * Forwards each operation to the engine's store and serializer, adding no logic. The Harrowby
 * qualifier is required: inside these methods a bare PlayerData names this class, not the
 * engine's.
 */
#include "client/services/PlayerData.hpp"

#include "engine/core/GameMaster.hpp"
#include "engine/data/PlayerData.hpp"

namespace Velmora {

std::optional<std::string> PlayerData::LoadText(const std::string& key)
{
    return Harrowby::PlayerData::LoadData(key);
}

void PlayerData::SaveText(const std::string& key, const std::string& text)
{
    Harrowby::PlayerData::SaveData(key, text);
}

bool PlayerData::WriteTogether(const std::function<void()>& writes)
{
    return Harrowby::PlayerData::WriteTogether(writes);
}

const Harrowby::IJsonSerializer* PlayerData::Serializer() const
{
    return Harrowby::GameMaster::Serializer();
}

} // namespace Velmora
