#pragma once
// Another player's public profile over its record (wrapped, not copied). The profile operations
// and the orderings come with the users and profiles feature; the requests read its id.
#include <memory>
#include <string>

#include "engine/data/DataObject.hpp"
#include "logic/social/SafeUserModel.hpp"

namespace QuorlinLogic {

class SafeUser : public Harrowby::Networking::DataObject<SafeUserModel> {
public:
    explicit SafeUser(std::shared_ptr<SafeUserModel> model)
        : DataObject(std::move(model))
    { }

    std::string UserId() const { return Data() ? Data()->UserId : std::string(); }
    std::string NickName() const { return Data() ? Data()->NickName : std::string(); }
    std::string GuildId() const { return Data() ? Data()->GuildId : std::string(); }
};

} // namespace QuorlinLogic
