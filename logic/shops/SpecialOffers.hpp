#pragma once
// The catalogue of the NPC offers of the save.
//
// Keeping the save's offers is real here; the offers by type and the merging of newer models come
// with the special offers feature.
#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/shops/NpcOffer.hpp"

namespace QuorlinLogic {

class SpecialOffers {
public:
    void Initialize(const GameSave& save) { _specialOffers = save.SpecialOffers; }
    void UpdateModels(const ModelList<NpcOffer>& /*models*/) { }

private:
    ModelList<NpcOffer> _specialOffers;
};

} // namespace QuorlinLogic
