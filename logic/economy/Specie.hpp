#pragma once
// A species of the save ("Species"): unlocking it adds its bonus to one currency's income.
#include <string>

#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/AgeType.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/Rarity.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct Specie {
    int Id = 0; // above 0
    std::string Name;
    std::string Description;
    AgeType BelongAge = AgeType::Unknown; // must be set
    QuorlinLogic::Rarity Rarity = QuorlinLogic::Rarity::Unknown;
    int GraphicId = 0;
    CurrencyType CurrencyTypeModifier = CurrencyType::Unknown; // Unknown for none
    float Modifier = 0; // the bonus as a fraction of the income

    HARROWBY_JSON_FIELDS(Id, Name, Description, BelongAge, Rarity, GraphicId, CurrencyTypeModifier, Modifier);

    // Whether the player's set of unlocked species holds the id.
    bool IsUnlocked() const
    {
        const QuorlinLogic::Player* player = GameManager::Player();
        return player && player->UnlockedSpecies && player->UnlockedSpecies->contains(Id);
    }
    // The localised name; the key itself while no language is registered.
    std::string GetName() const
    {
        ILanguage* language = GameManager::Language();
        return language ? language->Get(Name) : Name;
    }
    std::string GetDescription() const
    {
        ILanguage* language = GameManager::Language();
        return language ? language->Get(Description) : Description;
    }
    // Takes the game data's values (the id stays).
    void UpdateModel(const Specie& model)
    {
        Name = model.Name;
        Description = model.Description;
        Rarity = model.Rarity;
        GraphicId = model.GraphicId;
        BelongAge = model.BelongAge;
        CurrencyTypeModifier = model.CurrencyTypeModifier;
        Modifier = model.Modifier;
    }
};

} // namespace QuorlinLogic
