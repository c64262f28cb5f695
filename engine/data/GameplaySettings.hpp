#pragma once
// Typed values stored as their JSON text (not indented) under a key of the device store.
//
// Values held by shared_ptr or optional are stored as the value they hold, and one that holds
// nothing is not saved at all (the older text stays). Enumerations are stored as their number.
// Reading never writes. A missing or empty text, and a text that cannot be read as the type, read
// as the caller's default; the unreadable case also logs an error line.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/GameMaster.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/PlayerData.hpp"
#include "platform/kv/KeyValueStore.hpp"

namespace Harrowby {
namespace SettingsDetail {

// How a value of type T is written and read: Stored is the type that goes through the serializer.
template <class T, class = void> struct SettingValue {
    using Stored = T;
    static bool IsNone(const T&) { return false; }
    static const Stored& Unwrap(const T& value) { return value; }
    static T Wrap(Stored&& stored) { return std::move(stored); }
};

template <class T> struct SettingValue<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Stored = std::underlying_type_t<T>;
    static bool IsNone(const T&) { return false; }
    static Stored Unwrap(const T& value) { return static_cast<Stored>(value); }
    static T Wrap(Stored&& stored) { return static_cast<T>(stored); }
};

template <class U> struct SettingValue<std::shared_ptr<U>, void> {
    using Stored = std::remove_const_t<U>;
    static bool IsNone(const std::shared_ptr<U>& value) { return value == nullptr; }
    static const U& Unwrap(const std::shared_ptr<U>& value) { return *value; }
    static std::shared_ptr<U> Wrap(Stored&& stored) { return std::make_shared<Stored>(std::move(stored)); }
};

template <class U> struct SettingValue<std::optional<U>, void> {
    using Stored = U;
    static bool IsNone(const std::optional<U>& value) { return !value.has_value(); }
    static const U& Unwrap(const std::optional<U>& value) { return *value; }
    static std::optional<U> Wrap(Stored&& stored) { return std::optional<U>(std::move(stored)); }
};

} // namespace SettingsDetail

class GameplaySettings {
public:
    template <class T> static T Load(std::string_view tag, T defaultValue)
    {
        using Value = SettingsDetail::SettingValue<T>;
        auto text = PlayerData::LoadData(tag);
        if (!text || text->empty())
            return defaultValue;
        IJsonSerializer* serializer = GameMaster::Serializer();
        if (!serializer) {
            Log::Error(
                "Cannot read the setting " + Platform::KeyForLog(tag) + " without a serializer; using the default");
            return defaultValue;
        }
        typename Value::Stored stored{};
        if (!serializer->TryDeserialize(*text, stored)) {
            Log::Error("The stored setting " + Platform::KeyForLog(tag) + " (" + std::to_string(text->size())
                + " bytes) cannot be read; using the default");
            return defaultValue;
        }
        return Value::Wrap(std::move(stored));
    }

    // Load("key", "text") reads a text rather than a character pointer.
    static std::string Load(std::string_view tag, const char* defaultValue)
    {
        return Load<std::string>(tag, defaultValue ? std::string(defaultValue) : std::string());
    }

    // Answers true when the text was stored; false for a none value or a refused write.
    template <class T> static bool Save(const T& toSave, std::string_view tag)
    {
        using Value = SettingsDetail::SettingValue<T>;
        if (Value::IsNone(toSave))
            return false;
        IJsonSerializer* serializer = GameMaster::Serializer();
        if (!serializer)
            return false;
        std::string text = serializer->Serialize(Value::Unwrap(toSave), false);
        // An empty text would read back as the default; keep the older text instead.
        if (text.empty()) {
            Log::Error("The setting " + Platform::KeyForLog(tag) + " has no JSON form; it was not saved");
            return false;
        }
        return PlayerData::SaveData(tag, text);
    }

    // Save("text", "key") stores a JSON string; a null pointer is none and is not saved.
    static bool Save(const char* toSave, std::string_view tag)
    {
        if (!toSave)
            return false;
        return Save(std::string(toSave), tag);
    }
};

} // namespace Harrowby
