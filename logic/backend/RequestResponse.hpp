#pragma once
// The envelope of every backend answer. Its JSON keys differ from the field names:
//
//   "status" Status, "data" RawData, "error" Error, "serverTimestamp" Timestamp, "alert" Alert,
//   "user" User, "eventsCalendar" EventsCalendar, "eventsProgress" EventProgress,
//   "guildParty" GuildParty, "hellMine" HellMine, "reward" Reward, "guild" Guild.
//
// Absent keys leave the field empty; a member of the wrong kind is left empty too. "data" that is
// not a string (an object, a number, true) is kept as its compact JSON text.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "logic/backend/ResponseStatus.hpp"
#include "logic/backend/UserModel.hpp"
#include "logic/events/EventProgressModels.hpp"
#include "logic/events/HellMineModel.hpp"
#include "logic/events/NewEventsCalendar.hpp"
#include "logic/items/RewardModel.hpp"
#include "logic/social/GuildModels.hpp"
#include "logic/social/GuildPartyConfigModel.hpp"

namespace QuorlinLogic {

class RequestResponse {
public:
    ResponseStatus Status = static_cast<ResponseStatus>(0);
    // The call's result as text: a number, "true", or a JSON document.
    std::string RawData;
    std::string Error;
    // The server's clock, seconds since the Unix epoch; none when absent or not a finite number.
    std::optional<double> Timestamp;
    // A text to show to the player as it comes (not a translation key).
    std::string Alert;
    std::shared_ptr<UserModel> User;
    std::shared_ptr<CalendarModel> EventsCalendar;
    std::shared_ptr<EventsProgressModel> EventProgress;
    std::shared_ptr<GuildPartyModel> GuildParty;
    std::shared_ptr<HellMineModel> HellMine;
    // Items the server grants with this answer, claimed before the request's callback runs.
    std::shared_ptr<RewardModel> Reward;
    // The player's own guild.
    std::shared_ptr<GuildModel> Guild;

    // Reads an envelope; none when the text does not parse or is not a JSON object.
    static std::shared_ptr<RequestResponse> Parse(std::string_view text);

    bool IsOk() const { return Status == ResponseStatus::Ok; }

    std::string GetString() const { return RawData; }
    // 0 when the text is empty or not wholly an integer of the range.
    int GetInt() const;
    long long GetLong() const;
    // 0 when the text is empty or not wholly a number ("C" notation: "." as decimal point).
    double GetDouble() const;
    // True only when the text is exactly "true".
    bool GetBool() const { return RawData == "true"; }
    // The data read as a record of type T; none when the data is empty, and none after the error
    // "deserializing json error, T\r\n..." when it does not read as T.
    template <class T> std::optional<T> GetData() const;

private:
    static void LogDataError(const std::type_info& type, std::string_view reason);
};

} // namespace QuorlinLogic

#include "engine/core/IJsonSerializer.hpp"
#include "logic/core/GameManager.hpp"

namespace QuorlinLogic {

template <class T> std::optional<T> RequestResponse::GetData() const
{
    if (RawData.empty())
        return std::nullopt;
    const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
    if (!serializer) {
        LogDataError(typeid(T), "no serializer is registered");
        return std::nullopt;
    }
    T value{};
    if (!serializer->TryDeserialize(RawData, value)) {
        LogDataError(typeid(T), "the data does not read as this type (" + std::to_string(RawData.size()) + " bytes)");
        return std::nullopt;
    }
    return value;
}

} // namespace QuorlinLogic
