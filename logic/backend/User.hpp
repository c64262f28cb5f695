#pragma once
// The logged-in user over its server record, refreshed from the response envelopes.
#include <memory>
#include <string>
#include <utility>

#include "engine/data/DataObject.hpp"
#include "logic/backend/UserModel.hpp"

namespace QuorlinLogic {

class User : public Harrowby::Networking::DataObject<UserModel> {
public:
    explicit User(std::shared_ptr<UserModel> model)
        : DataObject(std::move(model))
    { }

    std::string UserId() const { return Data() ? Data()->UserId : std::string(); }
    std::string NickName() const { return Data() ? Data()->NickName : std::string(); }
    int Avatar() const { return Data() ? Data()->Avatar : 0; }
    int Frame() const { return Data() ? Data()->Frame : 0; }
    int GetFrame() const { return Frame(); }
    double VipValidity() const { return Data() ? Data()->VipValidity : 0; }
};

} // namespace QuorlinLogic
