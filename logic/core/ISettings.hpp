#pragma once
// The device's key-value store as the logic sees it (GameManager::PlayerData): typed values stored
// as their JSON text (not indented) under a key, written through the one JSON mapping.
//
// Reading: a missing key or an empty text gives the caller's default; a text that cannot be read as
// the type also gives the default, with an error line. Writing: a value held by shared_ptr or
// optional is stored as the value it holds, and one that holds nothing is not saved at all (the
// older text stays); enumerations are stored as their number. Implementations supply the text
// store and the serializer.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/IJsonSerializer.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/GameplaySettings.hpp"
#include "platform/kv/KeyValueStore.hpp"

namespace QuorlinLogic {

class ISettings {
public:
    virtual ~ISettings() = default;

    template <class T> T Load(const std::string& key, const T& defaultValue);

    template <class T> void Save(const T& value, const std::string& key);

    // Runs `writes` so that every write they make to the device store (through this service or
    // another path to the same store, such as the save sink) is stored in one transaction: all of
    // them or none. Answers false when the store refused them. A store without transactions runs
    // the writes one by one and answers true.
    virtual bool WriteTogether(const std::function<void()>& writes)
    {
        writes();
        return true;
    }

protected:
    // The text stored under the key, or none.
    virtual std::optional<std::string> LoadText(const std::string& key) = 0;
    virtual void SaveText(const std::string& key, const std::string& text) = 0;
    virtual const Harrowby::IJsonSerializer* Serializer() const = 0;
};

template <class T> T ISettings::Load(const std::string& key, const T& defaultValue)
{
    using Value = Harrowby::SettingsDetail::SettingValue<T>;
    std::optional<std::string> text = LoadText(key);
    if (!text || text->empty())
        return defaultValue;
    const Harrowby::IJsonSerializer* serializer = Serializer();
    if (!serializer) {
        Harrowby::Log::Error(
            "Cannot read the setting " + Platform::KeyForLog(key) + " without a serializer; using the default");
        return defaultValue;
    }
    typename Value::Stored stored{};
    if (!serializer->TryDeserialize(*text, stored)) {
        Harrowby::Log::Error("The stored setting " + Platform::KeyForLog(key) + " (" + std::to_string(text->size())
            + " bytes) cannot be read; using the default");
        return defaultValue;
    }
    return Value::Wrap(std::move(stored));
}

template <class T> void ISettings::Save(const T& value, const std::string& key)
{
    using Value = Harrowby::SettingsDetail::SettingValue<T>;
    if (Value::IsNone(value))
        return;
    const Harrowby::IJsonSerializer* serializer = Serializer();
    if (!serializer) {
        Harrowby::Log::Error("Cannot store the setting " + Platform::KeyForLog(key) + " without a serializer");
        return;
    }
    SaveText(key, serializer->Serialize(Value::Unwrap(value), false));
}

} // namespace QuorlinLogic
