#pragma once
// The free gifts of the game data.
//
// Keeping the record's gift templates is real here; offering, claiming and the merging of newer
// models come with the gifts feature.
#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/items/Gift.hpp"

namespace QuorlinLogic {

class GiftsManager {
public:
    static constexpr double MIN_TIME_BETWEEN_UPDATE = 1.0;

    void Initialize(const GameSave& save) { _gifts = save.GiftTemplates; }
    void UpdateModels(const ModelList<Gift>& /*models*/) { }
    // Offers a gift when one is due; called on every processed tick.
    void Update() { }

private:
    ModelList<Gift> _gifts;
};

} // namespace QuorlinLogic
