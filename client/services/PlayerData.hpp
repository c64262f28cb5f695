#pragma once
// The client's typed local store for the logic: JSON texts per key in the device key-value store,
// flushed on every write, read through the engine's serializer.
#include "logic/core/ISettings.hpp"

namespace Velmora {

class PlayerData : public QuorlinLogic::ISettings {
public:
    bool WriteTogether(const std::function<void()>& writes) override;

protected:
    std::optional<std::string> LoadText(const std::string& key) override;
    void SaveText(const std::string& key, const std::string& text) override;
    const Harrowby::IJsonSerializer* Serializer() const override;
};

} // namespace Velmora
