#pragma once
// The quests of the save, by id. The quest objects are the save's own records: they are written
// back at every save, so a claimed quest (its reward's flag) stays claimed.
#include <map>
#include <memory>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/core/Refusal.hpp"
#include "logic/progression/Quest.hpp"

namespace QuorlinLogic {

class Quests {
public:
    static constexpr const char* PRICE_FOR_QUESTS_CLAIM_ALL = "quests_claim_all_price";
    static constexpr int DEFAULT_CLAIM_ALL_PRICE = 2;

    // Stores the save's quests under their ids (in ascending id order, a later one replacing an
    // earlier one of the same id). The map is not cleared first: quests missing from the list stay.
    // A save without a quest list answers false and leaves IsInitialized as it was.
    bool Initialize(const GameSave& save);
    bool IsInitialized() const { return _isInitialized; }
    // Drops the quests the new list lacks; each new model updates the quest of its id (keeping its
    // claimed state) or is stored as it is. A missing list changes nothing.
    void UpdateModels(const ModelList<Quest>& quests);
    // New lists of all quests, by ascending id.
    ModelList<Quest> GetSave() const;
    std::vector<std::shared_ptr<Quest>> GetAll() const;

    // The quest of the id, or none.
    std::shared_ptr<Quest> GetById(int id) const;
    // Whether every id names a quest that is done; an id without a quest fails the test.
    bool AreDone(const std::vector<int>& ids) const;

    // The listed quests (claimable and unlocked), in display order. The flag changes nothing.
    std::vector<std::shared_ptr<Quest>> GetQuests(bool eventQuestsOnly = false) const;
    std::vector<std::shared_ptr<Quest>> GetAvailable() const { return GetQuests(false); }
    std::vector<std::shared_ptr<Quest>> GetEventQuests() const { return GetQuests(true); }
    // Some listed quest is claimable.
    bool AreAnyQuestsToClaim() const;
    // Claims every listed quest for one price in gems (the remote "quests_claim_all_price", 2 by
    // default) and grants their rewards as one summed claim. False, spending nothing, when the gems
    // fall short (after the not-enough alert) or nothing is claimable.
    bool ClaimAll();
    // Why ClaimAll would claim nothing: the gems short (their not-enough alert), no listed quest
    // able to be claimed (silent).
    Refused ClaimAllRefusal() const;
    // The price ClaimAll charges now.
    static int ClaimAllPrice();

private:
    std::map<int, std::shared_ptr<Quest>> _quests;
    bool _isInitialized = false;
};

} // namespace QuorlinLogic
