/*
 * Answers questions about friends and blessings from the logged-in user's record and sends the
 * requests that change them. The queries read the record anew and fall back to false or 0 when the
 * user or the list in question is missing. The actions first run local checks, then block input,
 * send a request and finish in its answer callback. The object itself keeps just a short-lived
 * blessing count with its time and the mark of a running single bless. That count, times a
 * tunable, is the income bonus handed to the income chain.
 */
#include "logic/social/Friends.hpp"

#include <algorithm>

#include "engine/core/IAnalizer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/Callbacks.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Refusal.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/SocialIncomeBonuses.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"
#include "logic/progression/TaskType.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/Users.hpp"

namespace QuorlinLogic {
namespace {

// Null while nobody is logged in, so callers test it before touching a list. The pointer is
// borrowed for the current call and must not be kept.
const User* LoggedUser()
{
    return GameManager::Backend().LoggedInUser().get();
}

// The network configuration has to be present before a limit, cooldown or validity time is read.
NetworkConfig& Tunables()
{
    return *GameManager::Backend().NetworkConfiguration();
}

// Grants `count` bless coins as one reward and counts one task step per coin; nothing when the
// catalogue has no bless coin.
void GrantBlessCoins(int count)
{
    // The count can come straight from a server answer, so 0 or less must end here, before a
    // reward is built.
    if (count <= 0 || !GameManager::Items().TryGetTemplateById(Friends::ITEM_BLESS_COIN_INDEX))
        return;
    Reward reward;
    reward.ItemIdsAmount[Friends::ITEM_BLESS_COIN_INDEX] = count;
    reward.Claim(false, 1, false);
    if (Player* player = GameManager::Player())
        for (int i = 0; i < count; ++i)
            player->IncrementTaskProgress(TaskType::BlessFriend, 1);
}

} // namespace

Friends::Friends()
{
    // Looked up at every call, so the income chain never holds on to a user.
    SocialIncomeBonuses::SetBlessingsSource([] {
        // Asks the backend's friends instead of capturing this object, and gives 0.0 while logged
        // out, which means no bonus.
        Backend& backend = GameManager::Backend();
        return backend.IsLoggedIn() ? backend.Friends().GetTotalPowderModificator() : 0.0;
    });
}

Friends::~Friends() = default;

bool Friends::IsFriend(const std::string& friendId) const
{
    const User* user = LoggedUser();
    if (!user || !user->FriendIds())
        return false;
    const auto& ids = *user->FriendIds();
    return std::find(ids.begin(), ids.end(), friendId) != ids.end();
}

bool Friends::IsFriendsListFull() const
{
    const User* user = LoggedUser();
    if (!user || !user->FriendIds())
        return false;
    // The size is cast to a signed type so that it compares correctly with the signed limit. With
    // a limit of 50, the 50th friend already makes the list full.
    return static_cast<long long>(user->FriendIds()->size()) >= Tunables().MaxNumberOfFriends;
}

int Friends::CurrentFriendsCount() const
{
    const User* user = LoggedUser();
    return user && user->FriendIds() ? static_cast<int>(user->FriendIds()->size()) : 0;
}

bool Friends::IsInvited(const std::string& userId) const
{
    if (userId.empty()) {
        LogicLog::Warning("Couldnt find if user is invited because passed user Id is null");
        return false;
    }
    const User* user = LoggedUser();
    if (!user)
        return false;
    if (!user->FriendInvitations()) {
        LogicLog::Info("Couldnt find if user is invited because FriendInvitations list is null");
        return false;
    }
    const auto& invitations = *user->FriendInvitations();
    return std::any_of(invitations.begin(), invitations.end(),
        [&](const FriendInvitationModel& invitation) { return invitation.ReciverId == userId; });
}

int Friends::SecondsLeftToNextBless(const std::string& friendId) const
{
    const User* user = LoggedUser();
    if (!user || !user->SentBlessings())
        return 0;
    // The search stops at the first entry for this friend, so a later, newer entry would not be
    // seen. Reaching the end means the friend was never blessed, and 0 lets the bless go ahead.
    for (const FriendBlessModel& bless : *user->SentBlessings())
        if (bless.UserId == friendId)
            return GetSecondsLeftForBless(&bless);
    return 0;
}

bool Friends::IsReceivedBlessFromFriend(const std::string& friendId) const
{
    const User* user = LoggedUser();
    if (!user || !user->ReceivedBlessings())
        return false;
    for (const FriendBlessModel& bless : *user->ReceivedBlessings())
        if (bless.UserId == friendId)
            return IsBlessingValid(&bless);
    return false;
}

std::uint32_t Friends::GetBlessingsCount()
{
    const User* user = LoggedUser();
    // Comes before the stored count is looked at, so a user without received blessings gets 0 even
    // within the refresh time.
    if (!user || !user->ReceivedBlessings() || user->ReceivedBlessings()->empty())
        return 0;
    const double now = Timer::ServerTimestamp();
    // A count taken at server second 100 is answered again up to and including 105; after that the
    // list is walked again. A blessing that runs out in between therefore still counts for up to 5
    // seconds.
    if (_blessCount && now <= _blessCountTime + BLESS_COUNT_SECONDS_REFRESH)
        return *_blessCount;
    _blessCountTime = now;
    std::uint32_t valid = 0;
    for (const FriendBlessModel& bless : *user->ReceivedBlessings())
        if (IsBlessingValid(&bless))
            ++valid;
    // A negative limit is raised to 0 first, because the cast to unsigned would turn -1 into a
    // huge cap. With a limit of 50, 60 valid blessings count as 50.
    const int cap = std::max(0, Tunables().MaxNumberOfFriends);
    _blessCount = std::min(valid, static_cast<std::uint32_t>(cap));
    return *_blessCount;
}

double Friends::GetTotalPowderModificator()
{
    return Tunables().BlessPowderModificator * static_cast<double>(GetBlessingsCount());
}

void Friends::AddBlessingsPowderModifier(double& toAdd)
{
    if (!GameManager::Backend().IsLoggedIn())
        return;
    // The bonus is a share of the amount passed in: 3 blessings at 0.02 each give 0.06, so 100
    // becomes 106. A bonus of 0.01 or less leaves the amount as it is.
    const double bonus = GetTotalPowderModificator();
    if (bonus > 0.01)
        toAdd += toAdd * bonus;
}

int Friends::GetSecondsLeftTillInvitationExpire(const FriendInvitationModel* invitation)
{
    if (!invitation)
        return 0;
    return Timer::GetSecondsLeft(invitation->Timestamp + Tunables().FriendInvitationValidityTime, true);
}

// Measures the cooldown of a sent blessing. With a cooldown of 3600 and a bless at 10000, the time
// 13599.5 leaves half a second, which rounds up to 1 and still blocks. No blessing gives 0, which
// reads as ready.
int Friends::GetSecondsLeftForBless(const FriendBlessModel* bless)
{
    return bless ? Timer::GetSecondsLeft(bless->Timestamp + Tunables().FriendBlessCooldown, true) : 0;
}

// Same sum as the cooldown, but with BlessValidity and meant for received blessings. Here 0 reads
// as expired, so a null blessing is never valid.
int Friends::GetSecondsLeftOfValidityForBless(const FriendBlessModel* bless)
{
    return bless ? Timer::GetSecondsLeft(bless->Timestamp + Tunables().BlessValidity, true) : 0;
}

// The login check has to come first: IsFriend is also false without a user, and the silent refusal
// would then hide the login alert.
Refused Friends::BlessRefusal(const std::string& friendId) const
{
    if (!GameManager::Backend().IsLoggedIn())
        return Refusal::NotLoggedIn();
    if (!IsFriend(friendId))
        return Refusal::Silent();
    if (!IsAbleToBlessFriend(friendId))
        return Refusal::Error(
            "User wasn't able to be blessed, somehow game gave the possibility to click bless button");
    return std::nullopt;
}

void Friends::BlessFriend(const std::string& friendId, Done onFinish)
{
    // The callback runs before the refusal is shown, so an alert appears after the caller has
    // updated itself.
    if (Refused refusal = BlessRefusal(friendId)) {
        Call(onFinish);
        refusal->Show();
        return;
    }
    if (_blessInFlight) {
        LogicLog::Warning("This was attempt to send request double");
        return;
    }
    // Set before sending, so a second call made while the answer is pending stops at the check
    // above.
    _blessInFlight = true;
    InputBlocker::Block();
    auto request = std::make_shared<BlessFriendRequest>(friendId, [this, onFinish](const RequestResponse* response) {
        // The mark and the input block are released before the answer is examined, so a failed
        // bless can be tried again at once.
        _blessInFlight = false;
        InputBlocker::Unblock();
        if (!response || !response->IsOk()) {
            AlertManager::Show("THERE_WAS_A_PROBLEM_WITH_SENDING_BLESS_PLASE_TRY_AGAIN_LATER");
            return;
        }
        if (Harrowby::IAnalizer* analizer = GameManager::Analizer())
            analizer->SendEvent("FriendBlessed", std::map<std::string, Harrowby::AnalyticsValue>{});
        if (Player* player = GameManager::Player())
            player->IncrementSendedBlessStatiscitcsCount();
        AlertManager::Show("ALERT_BLESS_SENT_SUCCSEFULY");
        GrantBlessCoins(1);
        Call(onFinish);
    });
    // A server alert ends the request without its answer; the mark must not outlive it, or no
    // friend could be blessed again in this session.
    request->SetOnDroppedByAlert([this] { _blessInFlight = false; });
    request->Send();
}

Refused Friends::BlessAllRefusal() const
{
    const Config* config = GameManager::Config();
    // Without a config the price falls back to 2.
    const double cost = config ? config->MaxAllButtonCost : 2;
    // Checked before the friends, so a player short of premium gets that refusal even when no
    // friend is off cooldown.
    if (Refused premium = GameManager::Pocket().Premium().ShortfallRefusal(cost))
        return premium;
    const User* user = LoggedUser();
    // One friend off cooldown is enough. The request carries no friend ids, so this loop decides
    // only whether to send, not who gets blessed.
    if (user && user->FriendIds())
        for (const std::string& id : *user->FriendIds())
            if (IsAbleToBlessFriend(id))
                return std::nullopt;
    return Refusal::Silent();
}

void Friends::BlessAll(Result onFinish)
{
    if (Refuse(BlessAllRefusal())) {
        Call(onFinish, false);
        return;
    }
    InputBlocker::Block();
    std::make_shared<BlessAllFriendsRequest>([onFinish](const RequestResponse* response) {
        InputBlocker::Unblock();
        if (!response || !response->IsOk()) {
            Call(onFinish, false);
            return;
        }
        // The number of coins comes from the answer, not from a local count of friends; an answer
        // of 0 grants nothing but still reports success.
        GrantBlessCoins(response->GetInt());
        Call(onFinish, true);
    })->Send();
}

void Friends::InviteFriend(const std::string& friendId, Result onFinish)
{
    if (!GameManager::Backend().IsLoggedIn()) {
        Call(onFinish, false);
        NotLoggedInAlert();
        return;
    }
    // Each check here answers false before its alert, and input is blocked only once all have
    // passed, so no early return leaves it blocked.
    if (IsFriend(friendId)) {
        Call(onFinish, false);
        AlertManager::Show("ALERT_ALREADY_FRIEND");
        return;
    }
    if (IsFriendsListFull()) {
        Call(onFinish, false);
        AlertManager::Show("ALERT_FULL_FRIENDS_LIST", {std::to_string(Tunables().MaxNumberOfFriends)});
        return;
    }
    InputBlocker::Block();
    std::make_shared<InviteFriendRequest>(friendId, [onFinish](const RequestResponse* response) {
        // The callback runs while input is still blocked, unlike in the bless requests, which
        // unblock first.
        Call(onFinish, response && response->IsOk());
        InputBlocker::Unblock();
    })->Send();
}

void Friends::RemoveFriend(const std::string& friendId, Done onFinish)
{
    if (!GameManager::Backend().IsLoggedIn()) {
        Call(onFinish);
        NotLoggedInAlert();
        return;
    }
    if (!IsFriend(friendId)) {
        Call(onFinish);
        AlertManager::Show("ALERT_NOT_FRIEND");
        return;
    }
    InputBlocker::Block();
    // The callback tells that the request has ended, not that the friend is gone: the answer is
    // not examined. The refresh event comes last, after input is free again.
    std::make_shared<RemoveFriendRequest>(friendId, [onFinish](const RequestResponse*) {
        Call(onFinish);
        InputBlocker::Unblock();
        GameManager::EventManager().OnFriendsRefresh.Invoke();
    })->Send();
}

void Friends::GetAllFriends(ListCallback onFinish)
{
    const User* user = LoggedUser();
    if (!user) {
        if (onFinish)
            onFinish(std::nullopt);
        NotLoggedInAlert();
        return;
    }
    // A missing friend list becomes an empty one, so the caller gets a list and not the empty
    // optional that stands for nobody logged in.
    const std::vector<std::string> ids = user->FriendIds().value_or(std::vector<std::string>{});
    GameManager::Backend().Users().GetProfiles(
        ids,
        [onFinish](std::vector<std::shared_ptr<SafeUser>> friends) {
            if (onFinish)
                onFinish(std::move(friends));
        },
        false);
}

void Friends::DownloadListOnStart(Done onFinish)
{
    // Without a logged-in user the callback is not called at all, so a start sequence must not
    // wait for it in that case.
    GetAllFriends([onFinish](std::optional<std::vector<std::shared_ptr<SafeUser>>> friends) {
        if (!friends)
            return;
        LogicLog::Info("List of friends is downloaded");
        Call(onFinish);
    });
}

void Friends::SetTestBlessCount(std::uint32_t value)
{
    // The time of the count stays as it was, so the value is answered only for what remains of the
    // current 5 seconds and then replaced by a real count.
    _blessCount = value;
}

void Friends::ResetState()
{
    _blessCountTime = 0;
    // Clearing the count is what forces the next call to count again, whatever the server clock
    // says.
    _blessCount.reset();
    _blessInFlight = false;
}

} // namespace QuorlinLogic
