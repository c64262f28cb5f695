#pragma once
// The catalogue of the NPC offers of the save ("SpecialOffers"), by id and by the occasion on
// which a character offers them.
#include <map>
#include <memory>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/shops/NpcOffer.hpp"
#include "logic/shops/SpecialOfferType.hpp"

namespace QuorlinLogic {

class SpecialOffers {
public:
    // Clears both maps, then puts each offer of the save under its id and in the list of its type.
    void Initialize(const GameSave& save);
    // Newer built-in models: existing offers take the model (NpcOffer::UpdateModel), new ids are
    // added, ids not among the models are removed; the lists by type are rebuilt from the result.
    void UpdateModels(const ModelList<NpcOffer>& models);
    // A new list of the offers, in id order.
    ModelList<NpcOffer> GetSave() const;
    std::shared_ptr<NpcOffer> GetById(int id) const;
    // One of the type's offers that can be offered, uniformly at random; none when none can.
    std::shared_ptr<NpcOffer> DrawSpecialOfferOfType(SpecialOfferType type);

private:
    void RebuildTypes();

    std::map<int, std::shared_ptr<NpcOffer>> _specialOffers;
    std::map<SpecialOfferType, std::vector<std::shared_ptr<NpcOffer>>> _specialOffersByType;
    // The working list of a draw, reused.
    std::vector<NpcOffer*> _candidates;
};

} // namespace QuorlinLogic
