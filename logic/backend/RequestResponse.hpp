#pragma once
// The envelope of every backend answer. Its JSON keys differ from the field names. The records the
// envelope may carry besides these (user, events, guild, hell mine) join it with the features that
// read them.
#include <memory>
#include <optional>
#include <string>

#include "logic/backend/ResponseStatus.hpp"
#include "logic/items/RewardModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class RequestResponse {
public:
    ResponseStatus Status = static_cast<ResponseStatus>(0);
    // The call's result as text: a number, "true", or a JSON document.
    std::string RawData;
    std::string Error;
    // The server's clock, seconds since the Unix epoch.
    double Timestamp = 0;
    // A text to show to the player as it comes (not a translation key).
    std::string Alert;
    // Items the server grants with this answer, claimed before the request's callback runs.
    std::shared_ptr<RewardModel> Reward;

    bool IsOk() const { return Status == ResponseStatus::Ok; }

    std::string GetString() const { return RawData; }
    // 0 when the text is empty or not a 32-bit integer.
    int GetInt() const;
    // The data read as a record of type T; none when the data is empty or does not parse (the
    // parse error is logged).
    template <class T> std::optional<T> GetData() const;

    HARROWBY_JSON_DESCRIBE(self, visitor)
    {
        visitor.Field("status", self.Status);
        visitor.Field("data", self.RawData);
        visitor.Field("error", self.Error);
        visitor.Field("serverTimestamp", self.Timestamp);
        visitor.Field("alert", self.Alert);
        visitor.Field("reward", self.Reward);
    }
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
    if (!serializer)
        return std::nullopt;
    T value{};
    if (!serializer->TryDeserialize(RawData, value))
        return std::nullopt;
    return value;
}

} // namespace QuorlinLogic
