#pragma once
// Opens server-held packages: POST "/users/loots/open/" with the form fields "lootboxId" and
// "amount". The granted items arrive in the response envelope (its reward record and the refreshed
// user record), not in the data.
#include <string>

#include "logic/backend/Request.hpp"

namespace QuorlinLogic {

class LootboxesOpenLootRequest : public Request {
public:
    LootboxesOpenLootRequest(int lootboxId, double amount, Callback completion = nullptr);

    Method GetMethod() const override { return Method::Post; }
    std::string Route() const override { return "/users/loots/open/"; }
    // "lootboxId" in decimal, then "amount" as a real ("3", "2.5").
    std::optional<Pairs> GetParams() const override;

private:
    int _lootboxId;
    double _amount;
};

} // namespace QuorlinLogic
