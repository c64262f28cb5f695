/*
 * Picks a random gift from a table keyed by id and lets one offer wait at a time. Update decides
 * when the moment has come and TryToRedeemGift makes the offer, leaving a callback in the gift
 * that returns the manager to waiting when the gift is claimed. WithdrawOffer takes the same way
 * back without a claim. The claimed flag, the offered gift and the time of the last gift change
 * together on these paths.
 */
#include "logic/items/GiftsManager.hpp"

#include <exception>
#include <iterator>
#include <set>
#include <string>

#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/items/LootRandom.hpp"

namespace QuorlinLogic {

GiftsManager::GiftsManager()
    : MIN_TIME_BETWEEN_UPDATE(1.0)
{ }

void GiftsManager::Initialize(const GameSave& save)
{
    if (_lastGiftTimestamp < 0)
        _lastGiftTimestamp = Timer::Timestamp();
    // The old offer goes before the table is refilled, so its callback cannot later end an offer
    // made from the new table.
    WithdrawOffer();
    try {
        _allgifts.clear();
        if (!save.GiftTemplates)
            return;
        for (const std::shared_ptr<Gift>& gift : *save.GiftTemplates) {
            if (gift)
                _allgifts[gift->Id] = gift;
        }
    } catch (const std::exception& exception) {
        LogicLog::Error(std::string("GIFT MANAGER EXCEPTION: ") + exception.what());
    }
}

void GiftsManager::UpdateModels(const ModelList<Gift>& models)
{
    std::set<int> ids;
    if (models) {
        for (const std::shared_ptr<Gift>& model : *models) {
            if (!model)
                continue;
            ids.insert(model->Id);
            auto found = _allgifts.find(model->Id);
            if (found != _allgifts.end() && found->second)
                found->second->UpdateModel(model.get());
            else
                _allgifts[model->Id] = model;
        }
    }
    // Ids absent from the new data leave the table, so a missing model list empties it. An offer
    // already waiting is not touched here.
    for (auto it = _allgifts.begin(); it != _allgifts.end();)
        it = ids.count(it->first) ? std::next(it) : _allgifts.erase(it);
}

std::shared_ptr<Gift> GiftsManager::GetGift(int id) const
{
    auto found = _allgifts.find(id);
    return found == _allgifts.end() ? nullptr : found->second;
}

void GiftsManager::Update()
{
    const double now = Timer::Timestamp();
    // A device clock set back (by the player, or a reload on another clock) would otherwise hold
    // every gift until it caught up again: both marks move back with it.
    if (now < _lastTimestamp)
        _lastTimestamp = now - MIN_TIME_BETWEEN_UPDATE;
    // Example: with marks at 900 and the clock now at 500, the check mark becomes 499 and the gift
    // mark 500. This check still runs, and the gift interval counts from 500.
    if (now < _lastGiftTimestamp)
        _lastGiftTimestamp = now;
    if (now - _lastTimestamp < MIN_TIME_BETWEEN_UPDATE)
        return;
    _lastTimestamp = now;
    if (!_isGiftClaimed)
        return;
    const Player* player = GameManager::Player();
    if (!player || !player->IsTutorialFinished)
        return;
    std::shared_ptr<IncomeObject> first = GameManager::IncomeObjects().GetById(1);
    if (!first || first->Amount < REQUIRED_FIRST_INCOME_OBJECTS)
        return;
    const Config* config = GameManager::Config();
    const double interval = config ? config->TimeBetweenGifts : 0.0;
    if (now - _lastGiftTimestamp < interval)
        return;
    // Marked before the attempt, so an empty table is tried again after a full interval and not on
    // the next check.
    _lastGiftTimestamp = now;
    TryToRedeemGift();
}

void GiftsManager::TryToRedeemGift()
{
    if (_allgifts.empty()) {
        LogicLog::Warning("GIFTS MANAGER: No gifts to redeem");
        return;
    }
    const auto index = LootRandom::Next(0, static_cast<std::int64_t>(_allgifts.size()) - 1);
    std::shared_ptr<Gift> gift = std::next(_allgifts.begin(), static_cast<std::ptrdiff_t>(index))->second;
    // The state is complete before the event is raised, so a listener may claim the gift at once.
    // The callback sets the time again, which makes the next interval count from the claim and not
    // from the offer.
    _isGiftClaimed = false;
    _offeredGift = gift;
    gift->SetOnClaim([this] {
        _isGiftClaimed = true;
        _offeredGift.reset();
        _lastGiftTimestamp = Timer::Timestamp();
    });
    GameManager::EventManager().OnDisplayGift.Invoke(gift.get());
}

void GiftsManager::WithdrawOffer()
{
    if (_isGiftClaimed)
        return;
    std::shared_ptr<Gift> gift = std::move(_offeredGift);
    _offeredGift.reset();
    if (gift)
        gift->Withdraw();
    // Back to waiting before the event, so listeners already find no offer.
    _isGiftClaimed = true;
    _lastGiftTimestamp = Timer::Timestamp();
    GameManager::EventManager().OnDisplayGift.Invoke(nullptr);
}

} // namespace QuorlinLogic
