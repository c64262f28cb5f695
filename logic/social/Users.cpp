/*
 * Carries out the player's account actions and fetches other players' profiles. Each action first
 * settles what it can locally (validation, unchanged value, login, cache) and only then blocks
 * input and sends a request; the handler unblocks input before anything else, then stores the
 * result or shows an alert. Blocks and unblocks must stay paired, so the early returns all come
 * before the block. Fetched profiles go through GetAndCacheSafeUser into a map by user id, which
 * TryGetCachedProfile reads and prunes before a new request is made.
 */
#include "logic/social/Users.hpp"

#include <memory>

#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Refusal.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/items/ReedemCode.hpp"
#include "logic/social/SafeUser.hpp"

namespace QuorlinLogic {

// Walks the text by lead byte and counts one unit per sequence of up to three bytes and two for
// four bytes: "aé" is 3 bytes and 2 units, one four-byte emoji is 2 units.
std::size_t Users::Utf16Length(const std::string& text)
{
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        // 0x80 to 0xC1 and 0xF5 to 0xFF cannot start a sequence and keep length 1.
        if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else if (lead >= 0xE0)
            length = lead <= 0xEF ? 3 : 1;
        else if (lead >= 0xC2)
            length = 2;
        // The size test comes before the loop so that a sequence cut off at the end is never read
        // past it. ASCII is also not valid here, as its length is 1, and counts one unit below.
        bool valid = length > 1 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // Only one byte is passed over, so what follows a broken lead byte is judged afresh: 0xE2
        // followed by 'A' counts 2.
        if (!valid) {
            ++units;
            ++i;
            continue;
        }
        units += length == 4 ? 2 : 1; // beyond the basic plane: a surrogate pair
        i += length;
    }
    return units;
}

void Users::RedeemCoupon(const std::string& coupon)
{
    if (Utf16Length(coupon) != COUPON_LENGTH) {
        AlertManager::Show("WRONG_COUPON_CHARACTERS_COUNT", {std::to_string(COUPON_LENGTH)});
        return;
    }
    InputBlocker::Block();
    auto request = std::make_shared<GetCouponRequest>(coupon, [](const RequestResponse* response) {
        InputBlocker::Unblock();
        if (!response || !response->IsOk()) {
            // A failed answer is still passed on for its envelope's reward; with no response there
            // is no envelope to read.
            if (response)
                Request::ClaimEnvelopeReward(*response);
            AlertManager::Show("WE_CANT_CONNECT_TO_SERVER");
            return;
        }
        const ReedemCode code = response->GetData<ReedemCode>().value_or(ReedemCode{"wrong", std::nullopt, 0});
        const RedeemCodeStatus status = code.GetStatus();
        // Stays null for every status but Ok, which sends a claimed or wrong code to the envelope
        // branch below.
        std::shared_ptr<Reward> reward = status == RedeemCodeStatus::Ok ? code.GetReward() : nullptr;
        // One reward, granted once: the data's, else the envelope's.
        if (reward)
            reward->Claim(false, 1, false);
        else
            Request::ClaimEnvelopeReward(*response);
        if (status == RedeemCodeStatus::Claimed) {
            AlertManager::Show("CLAIMED_COUPON_CODE");
            return;
        }
        if (reward)
            return;
        AlertManager::Show("WRONG_COUPON_CODE");
    });
    request->Send();
}

bool Users::ValidateNick(const std::string& name)
{
    const std::size_t length = Utf16Length(name);
    if (length < NICK_MIN_LENGTH) {
        AlertManager::Show("ALERT_NICK_TOO_SHORT", {std::to_string(NICK_MIN_LENGTH)});
        return false;
    }
    if (length > NICK_MAX_LENGTH) {
        AlertManager::Show("ALERT_NICK_TOO_LONG", {std::to_string(NICK_MAX_LENGTH)});
        return false;
    }
    // The forbidden list holds the space too; testing it here first gives it an alert of its own.
    if (name.find(' ') != std::string::npos) {
        AlertManager::Show("ALERT_NICK_CONTAINS_SPACE_CHAR");
        return false;
    }
    // The order of the list decides, not that of the name: "a?b!" is reported for '!', which is
    // listed before '?'.
    for (const char forbidden : FORBIDDEN_NICK_CHARACTERS)
        if (name.find(forbidden) != std::string::npos) {
            AlertManager::Show("ALERT_NICK_CONTAINS_NONALPHANUMERIC_CHAR", {std::string(1, forbidden)});
            return false;
        }
    return true;
}

bool Users::ChangeNickName(const std::string& nick)
{
    if (!GameManager::Backend().IsLoggedIn())
        return true;
    if (!ValidateNick(nick))
        return false;
    InputBlocker::Block();
    std::make_shared<UsersChangeNameRequest>(nick, [nick](const RequestResponse* response) {
        InputBlocker::Unblock();
        if (response && response->IsOk())
            GameManager::Settings().SetCurrentNickname(nick);
        else
            AlertManager::Show("WE_COULDNT_UPDATE_YOUR_NICKNAME");
    })->Send();
    // True means the request was sent, not that the server took the name; a refusal shows only as
    // the handler's alert.
    return true;
}

void Users::ChangeCurrentAvatar(int avatarId, std::function<void()> onFinish, bool forceRefresh)
{
    if (!forceRefresh && avatarId == GameManager::Settings().CurrentAvatarId()) {
        if (onFinish)
            onFinish();
        return;
    }
    if (!GameManager::Backend().IsLoggedIn()) {
        NotLoggedInAlert();
        if (onFinish)
            onFinish();
        return;
    }
    InputBlocker::Block();
    std::make_shared<UsersChangeAvatarRequest>(avatarId,
        [avatarId, onFinish = std::move(onFinish)](const RequestResponse* response) {
            InputBlocker::Unblock();
            if (response && response->IsOk())
                GameManager::Settings().SetCurrentAvatarId(avatarId);
            else
                AlertManager::Show("WE_COULDNT_UPDATE_YOUR_AVATAR");
            if (onFinish)
                onFinish();
            // Raised after a refused change as well, so a listener has to read the current avatar
            // from the settings.
            GameManager::EventManager().OnAvatarChanged.Invoke();
        })
        ->Send();
}

void Users::ChangeCurrentFrame(int frameId, std::function<void(bool)> onFinish, bool forceRefresh)
{
    // Holds its own copy of the callback and its null test, so the request's handler can take it
    // along and use it after this call has returned.
    auto answer = [onFinish](bool changed) {
        if (onFinish)
            onFinish(changed);
    };
    if (!forceRefresh && frameId == GameManager::Settings().CurrentFrameId()) {
        answer(false);
        return;
    }
    if (!GameManager::Backend().IsLoggedIn()) {
        NotLoggedInAlert();
        answer(false);
        return;
    }
    // Frames are for VIP players; the screens offer nothing else, so nothing happens at all.
    const Player* player = GameManager::Player();
    if (!player || !player->IsVip())
        return;
    if (_isEmulatingServerOnFrames) {
        // Stored before the event, so that listeners reading the settings find the new frame.
        GameManager::Settings().SetCurrentFrameId(frameId);
        GameManager::EventManager().OnFrameChanged.Invoke();
        answer(true);
        return;
    }
    InputBlocker::Block();
    std::make_shared<ChangeFrameRequest>(frameId, [frameId, answer](const RequestResponse* response) {
        InputBlocker::Unblock();
        if (response && response->IsOk()) {
            GameManager::Settings().SetCurrentFrameId(frameId);
            GameManager::EventManager().OnFrameChanged.Invoke();
            answer(true);
            return;
        }
        AlertManager::Show("WE_COULDNT_UPDATE_YOUR_FRAME");
        answer(false);
    })->Send();
}

bool Users::CachedSafeUser::IsValid() const
{
    // Stored at 1000, an entry is valid at 1600 and expired at 1601.
    return Timer::ServerTimestamp() - Timestamp <= PROFILE_CACHE_SECONDS;
}

bool Users::TryGetCachedProfile(const std::string& id, CachedSafeUser& cached)
{
    auto found = _cachedProfiles.find(id);
    if (found == _cachedProfiles.end())
        return false;
    if (!found->second.IsValid() || !found->second.User) {
        _cachedProfiles.erase(found);
        return false;
    }
    // Copying the entry shares ownership of the profile, which then outlives a later erase from
    // the map.
    cached = found->second;
    return true;
}

std::shared_ptr<SafeUser> Users::GetAndCacheSafeUser(std::shared_ptr<SafeUserModel> record)
{
    auto user = std::make_shared<SafeUser>(std::move(record));
    // The key is the record's own id, read from the profile because `record` has been moved from.
    _cachedProfiles[user->UserId()] = CachedSafeUser{user, Timer::ServerTimestamp()};
    return user;
}

void Users::GetProfile(const std::string& userId, ProfileCallback onFinish, bool withAlerts)
{
    CachedSafeUser cached;
    if (TryGetCachedProfile(userId, cached)) {
        if (onFinish)
            onFinish(cached.User);
        return;
    }
    InputBlocker::Block();
    // The handler uses this service to cache the profile, so the service must still exist when the
    // answer comes.
    std::make_shared<GetProfileRequest>(userId,
        [this, withAlerts, onFinish = std::move(onFinish)](const RequestResponse* response) {
            InputBlocker::Unblock();
            if (response && response->IsOk()) {
                if (std::optional<SafeUserModel> record = response->GetData<SafeUserModel>()) {
                    if (onFinish)
                        onFinish(GetAndCacheSafeUser(std::make_shared<SafeUserModel>(std::move(*record))));
                    return;
                }
                if (withAlerts)
                    AlertManager::Show("ALERT_CANT_GET_PROFILE");
            } else if (withAlerts) {
                AlertManager::Show("WE_CANT_CONNECT_TO_SERVER");
            }
            if (onFinish)
                onFinish(nullptr);
        })
        ->Send();
}

void Users::GetProfiles(const std::vector<std::string>& ids, ProfilesCallback onFinish, bool withAlerts)
{
    std::vector<std::string> remaining = ids;
    std::vector<std::shared_ptr<SafeUser>> result;
    // Going backwards, an erase shifts only ids already visited. With a, b, c, d and b and d
    // cached, the result starts as d, b and a, c are requested.
    for (std::size_t i = remaining.size(); i-- > 0;) {
        CachedSafeUser cached;
        if (TryGetCachedProfile(remaining[i], cached)) {
            result.push_back(cached.User);
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (remaining.empty()) {
        if (onFinish)
            onFinish(std::move(result));
        return;
    }
    InputBlocker::Block();
    // The handler is mutable because it appends to the cached profiles it took over and then moves
    // the list out.
    std::make_shared<GetSafeUsersRequest>(std::move(remaining),
        [this, withAlerts, result = std::move(result), onFinish = std::move(onFinish)](
            const RequestResponse* response) mutable {
            InputBlocker::Unblock();
            if (response && response->IsOk()) {
                std::optional<std::vector<std::shared_ptr<SafeUserModel>>> records
                    = response->GetData<std::vector<std::shared_ptr<SafeUserModel>>>();
                bool any = false;
                if (records)
                    for (std::shared_ptr<SafeUserModel>& record : *records)
                        if (record) {
                            result.push_back(GetAndCacheSafeUser(std::move(record)));
                            any = true;
                        }
                // The list starts with the cached profiles, so one cached hit is enough to
                // suppress this alert.
                if (!any && withAlerts && result.empty())
                    AlertManager::Show("ALERT_CANT_GET_PROFILES");
            } else if (withAlerts) {
                AlertManager::Show("WE_CANT_CONNECT_TO_SERVER");
            }
            if (onFinish)
                onFinish(std::move(result));
        })
        ->Send();
}

void Users::ResetState()
{
    _cachedProfiles.clear();
    _isEmulatingServerOnFrames = false;
}

} // namespace QuorlinLogic
