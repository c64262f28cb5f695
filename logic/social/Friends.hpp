#pragma once
// Friends and blessings (a slot of the backend facade). The friend data is the logged-in user's
// record (friend ids, sent invitations, sent and received blessings); it is never changed here but
// only by the user record a response brings. A blessing received from a friend raises the Watts
// income while it lasts: the backend's friends are the income chain's blessings source. Every time
// is on the server clock; the tunables are NetworkConfig's.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/core/Refusal.hpp"
#include "logic/social/FriendModels.hpp"

namespace QuorlinLogic {

class SafeUser;

class Friends {
public:
    using Done = std::function<void()>;
    using Result = std::function<void(bool)>;
    // None when nobody is logged in.
    using ListCallback = std::function<void(std::optional<std::vector<std::shared_ptr<SafeUser>>>)>;

    // How long a counted number of blessings is answered again, in server seconds.
    static constexpr double BLESS_COUNT_SECONDS_REFRESH = 5.0;
    // The bless coin that blessing grants.
    static constexpr int ITEM_BLESS_COIN_INDEX = 112;

    // Makes the friends the income chain's blessings source.
    Friends();
    ~Friends();
    Friends(const Friends&) = delete;
    Friends& operator=(const Friends&) = delete;

    // False when not logged in or the list is missing.
    bool IsFriend(const std::string& friendId) const;
    // At least MaxNumberOfFriends friends.
    bool IsFriendsListFull() const;
    int CurrentFriendsCount() const;
    // An invitation to the user stands in FriendInvitations, whatever its age.
    bool IsInvited(const std::string& userId) const;
    // The first sent blessing of the friend decides: seconds until its time plus
    // FriendBlessCooldown; 0 without one.
    int SecondsLeftToNextBless(const std::string& friendId) const;
    bool IsAbleToBlessFriend(const std::string& friendId) const { return SecondsLeftToNextBless(friendId) <= 0; }
    // The first received blessing of the friend is still valid.
    bool IsReceivedBlessFromFriend(const std::string& friendId) const;

    // The valid received blessings, capped at MaxNumberOfFriends; a count is answered again for
    // 5 server seconds. 0 (the stored count untouched) without a user or blessings.
    std::uint32_t GetBlessingsCount();
    // BlessPowderModificator times the blessing count.
    double GetTotalPowderModificator();
    // When logged in and the bonus is above 0.01: toAdd += toAdd × bonus.
    void AddBlessingsPowderModifier(double& toAdd);

    // Seconds (rounded up, never below 0) until the invitation's time plus
    // FriendInvitationValidityTime; 0 for none.
    static int GetSecondsLeftTillInvitationExpire(const FriendInvitationModel* invitation);
    static bool IsInvitationValid(const FriendInvitationModel* invitation)
    {
        return GetSecondsLeftTillInvitationExpire(invitation) > 0;
    }
    static int GetSecondsLeftForBless(const FriendBlessModel* bless);
    static int GetSecondsLeftOfValidityForBless(const FriendBlessModel* bless);
    static bool IsBlessingValid(const FriendBlessModel* bless) { return GetSecondsLeftOfValidityForBless(bless) > 0; }

    // Blesses one friend. Refusals: not logged in (callback, then the alert), not a friend
    // (callback), cooldown not over (error line, callback), a bless in flight (warning, no
    // callback). A failed answer shows its alert and calls nothing; success grants a bless coin,
    // counts the task and the statistic, then calls back.
    void BlessFriend(const std::string& friendId, Done onFinish);
    // The first three of those refusals (a bless in flight: IsBlessInFlight).
    Refused BlessRefusal(const std::string& friendId) const;
    // Needs MaxAllButtonCost premium (checked, never spent here) and a friend off cooldown; the
    // answer's data is the number of blessings made, each worth a bless coin and a task step.
    void BlessAll(Result onFinish);
    // Why BlessAll would send nothing: the premium short (its not-enough alert), no friend off
    // cooldown (silent).
    Refused BlessAllRefusal() const;
    // Calls back true for a status-200 answer.
    void InviteFriend(const std::string& friendId, Result onFinish);
    void RemoveFriend(const std::string& friendId, Done onFinish);
    // The friends' public profiles through the profile cache.
    void GetAllFriends(ListCallback onFinish);
    void DownloadListOnStart(Done onFinish);

    // The stored count (0 when none), and an overwrite of it.
    std::uint32_t TestBlessCount() const { return _blessCount.value_or(0); }
    void SetTestBlessCount(std::uint32_t value);
    bool IsBlessInFlight() const { return _blessInFlight; }

    // As in a new process: no stored count, nothing in flight.
    void ResetState();

private:
    double _blessCountTime = 0; // server time of the stored count
    std::optional<std::uint32_t> _blessCount;
    bool _blessInFlight = false;
};

} // namespace QuorlinLogic
