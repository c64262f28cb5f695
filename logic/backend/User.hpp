#pragma once
// The logged-in user over its server record, refreshed from the response envelopes.
#include <memory>
#include <string>
#include <utility>

#include "engine/data/DataObject.hpp"
#include "engine/data/IItem.hpp"
#include "logic/backend/UserModel.hpp"

namespace Harrowby {
class Inventory;
}

namespace QuorlinLogic {

class User : public Harrowby::Networking::DataObject<UserModel> {
public:
    explicit User(std::shared_ptr<UserModel> model);
    ~User() override;

    std::string UserId() const { return Data() ? Data()->UserId : std::string(); }
    std::string NickName() const { return Data() ? Data()->NickName : std::string(); }
    int Avatar() const { return Data() ? Data()->Avatar : 0; }
    int Frame() const { return Data() ? Data()->Frame : 0; }
    int GetFrame() const { return Frame(); }
    double VipValidity() const { return Data() ? Data()->VipValidity : 0; }

    // The server inventory "ServerInventory" over the record's inventory, made on first use
    // (unregistered, so nothing expires it locally) and kept for the life of the user; a refresh
    // of the record points it at the new record's inventory. None without a record.
    Harrowby::Inventory* Inventory();
    // The server inventory's item factory: a ServerItem over Item::Create(amount, id), none for an
    // unknown template. The validity time is not used.
    static std::shared_ptr<Harrowby::IItem> GetItemTemplate(int id, double amount, double validityTs);

    // Whether a refresh of the record raises OnUserRefreshed (on unless switched off).
    void EnableUpdateEvent(bool enabled) { _updateEventEnabled = enabled; }

protected:
    void OnDataRefreshed() override;

private:
    std::unique_ptr<Harrowby::Inventory> _inventory;
    bool _updateEventEnabled = true;
};

} // namespace QuorlinLogic
