/*
 * Keeps the NPC offers in a map by id, which is the source, and in lists by type derived from it.
 * Changes go into the id map first and RebuildTypes then follows, so that both hold the same
 * objects. Draws filter the list of one type and pick from what can be offered at that moment.
 */
#include "logic/shops/SpecialOffers.hpp"

#include <cstdint>
#include <exception>
#include <set>
#include <string>

#include "logic/core/LogicLog.hpp"
#include "logic/items/LootRandom.hpp"

namespace QuorlinLogic {

void SpecialOffers::Initialize(const GameSave& save)
{
    _specialOffers.clear();
    _specialOffersByType.clear();
    try {
        if (save.SpecialOffers)
            for (const auto& offer : *save.SpecialOffers)
                if (offer)
                    _specialOffers[offer->Id] = offer;
        RebuildTypes();
    } catch (const std::exception& error) {
        LogicLog::Error(std::string("Can't load save for special offers") + error.what());
    }
}

// Offers already present are updated in place, so pointers to them stay valid. No list at all
// leaves the id set empty and thus removes every offer.
void SpecialOffers::UpdateModels(const ModelList<NpcOffer>& models)
{
    std::set<int> ids;
    if (models) {
        for (const auto& model : *models) {
            if (!model)
                continue;
            ids.insert(model->Id);
            auto found = _specialOffers.find(model->Id);
            if (found != _specialOffers.end() && found->second)
                found->second->UpdateModel(model.get());
            else
                _specialOffers[model->Id] = model;
        }
    }
    std::erase_if(_specialOffers, [&](const auto& entry) { return !ids.contains(entry.first); });
    // Needed even when no id came or went, because an update may have changed an offer's type.
    RebuildTypes();
}

void SpecialOffers::RebuildTypes()
{
    _specialOffersByType.clear();
    for (const auto& [id, offer] : _specialOffers)
        if (offer)
            _specialOffersByType[offer->Type].push_back(offer);
}

ModelList<NpcOffer> SpecialOffers::GetSave() const
{
    std::vector<std::shared_ptr<NpcOffer>> list;
    for (const auto& [id, offer] : _specialOffers)
        list.push_back(offer);
    return list;
}

std::shared_ptr<NpcOffer> SpecialOffers::GetById(int id) const
{
    auto found = _specialOffers.find(id);
    return found == _specialOffers.end() ? nullptr : found->second;
}

std::shared_ptr<NpcOffer> SpecialOffers::DrawSpecialOfferOfType(SpecialOfferType type)
{
    auto found = _specialOffersByType.find(type);
    if (found == _specialOffersByType.end())
        return nullptr;
    _candidates.clear();
    for (const auto& offer : found->second)
        if (offer && offer->IsAbleToBeOffered())
            _candidates.push_back(offer.get());
    if (_candidates.empty())
        return nullptr;
    // The highest index of the draw: three candidates give 2, so the index lies between 0 and 2.
    // The empty list was ruled out above, as it would give -1. The lookup by id turns the raw
    // pointer back into a shared one.
    const auto last = static_cast<std::int64_t>(_candidates.size()) - 1;
    return GetById(_candidates[static_cast<std::size_t>(LootRandom::Next(0, last))]->Id);
}

} // namespace QuorlinLogic
