#pragma once
// The free gift offered at intervals during play. The cycle has two states: waiting (a gift is
// offered once the tutorial is finished, income object 1 has at least 100 objects and
// Config::TimeBetweenGifts seconds have passed since the last gift) and offered (nothing more is
// offered until the offered gift is claimed). The time of the last gift is process-wide, so a
// reload keeps the interval running. A re-initialisation (a big bang, a player override, a reload)
// while a gift waits withdraws the offer: OnDisplayGift is raised with none (screens drop the
// gift they show), and the interval starts again from the re-initialisation.
#include <map>
#include <memory>

#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/items/Gift.hpp"

namespace QuorlinLogic {

class GiftsManager {
public:
    static constexpr int REQUIRED_FIRST_INCOME_OBJECTS = 100;

    const double MIN_TIME_BETWEEN_UPDATE;

    GiftsManager();

    // Starts the gift interval on the first call of the process (or withdraws a waiting offer and
    // starts the interval again), then refills the gift table from the save's templates by Id (a
    // later duplicate replaces).
    void Initialize(const GameSave& save);
    // Newer game data: existing ids take their model, new ids are added, missing ids removed.
    void UpdateModels(const ModelList<Gift>& models);
    // The gift step of the facade's tick (at most one check a second).
    void Update();

    bool IsGiftClaimed() const { return _isGiftClaimed; }
    std::shared_ptr<Gift> GetGift(int id) const;
    // The gift offered and not claimed yet; none.
    const std::shared_ptr<Gift>& OfferedGift() const { return _offeredGift; }
    std::size_t Count() const { return _allgifts.size(); }
    // The process-wide time of the last gift (-1 before the first initialisation).
    static double LastGiftTimestamp() { return _lastGiftTimestamp; }
    // Back to the process start (-1), for tools and tests that simulate a fresh process.
    static void ResetLastGiftTimestamp() { _lastGiftTimestamp = -1; }

private:
    void TryToRedeemGift();
    void WithdrawOffer();

    static inline double _lastGiftTimestamp = -1;
    double _lastTimestamp = 0;
    bool _isGiftClaimed = true;
    // The offered gift, kept alive while it waits (newer game data may drop its template).
    std::shared_ptr<Gift> _offeredGift;
    std::map<int, std::shared_ptr<Gift>> _allgifts;
};

} // namespace QuorlinLogic
