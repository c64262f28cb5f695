#pragma once
// The users service of the backend: the player's nickname, avatar and frame, coupons, and other
// players' public profiles with a cache of 600 s of server time. Everything runs on the main
// thread; every answer handler first releases the input block its request took.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QuorlinLogic {

class SafeUser;
struct SafeUserModel;

class Users {
public:
    static constexpr std::size_t COUPON_LENGTH = 9;
    static constexpr std::size_t NICK_MIN_LENGTH = 3;
    static constexpr std::size_t NICK_MAX_LENGTH = 12;
    // How long a fetched profile is served from the cache, in server seconds (that long inclusive).
    static constexpr double PROFILE_CACHE_SECONDS = 600;
    // The characters a nickname may not hold, tested in this order (the underscore twice).
    static constexpr std::string_view FORBIDDEN_NICK_CHARACTERS = "_!#$%^&*()<>_-+={}:;'\",./?|[] ";

    using ProfileCallback = std::function<void(std::shared_ptr<SafeUser>)>;
    using ProfilesCallback = std::function<void(std::vector<std::shared_ptr<SafeUser>>)>;

    struct CachedSafeUser {
        std::shared_ptr<SafeUser> User;
        double Timestamp = 0; // server time of storing
        // At most 600 s of server time old.
        bool IsValid() const;
    };

    // When set, a frame change is applied locally instead of being sent (never set by the game).
    bool IsEmulatingServerOnFrames() const { return _isEmulatingServerOnFrames; }
    void SetIsEmulatingServerOnFrames(bool value) { _isEmulatingServerOnFrames = value; }

    // Logged out: true, nothing sent. A nickname that fails ValidateNick: false. Else
    // UsersChangeNameRequest is sent (input blocked) and true answered; status 200 stores the
    // nickname in the settings, anything else shows "WE_COULDNT_UPDATE_YOUR_NICKNAME".
    bool ChangeNickName(const std::string& nick);
    // Lengths in UTF-16 units, the text as typed; the first failing rule shows its alert:
    // shorter than 3 "ALERT_NICK_TOO_SHORT" (3), longer than 12 "ALERT_NICK_TOO_LONG" (12), a space
    // "ALERT_NICK_CONTAINS_SPACE_CHAR", the first listed forbidden character it holds
    // "ALERT_NICK_CONTAINS_NONALPHANUMERIC_CHAR" (that character).
    static bool ValidateNick(const std::string& name);

    // A coupon whose length is not exactly 9 (UTF-16 units) shows "WRONG_COUPON_CHARACTERS_COUNT"
    // with the argument 9 and sends nothing. Otherwise input is blocked and GetCouponRequest sent;
    // on the answer input is unblocked and:
    // - no response or a status other than 200 shows "WE_CANT_CONNECT_TO_SERVER";
    // - a missing or unreadable answer counts as "wrong";
    // - Claimed shows "CLAIMED_COUPON_CODE";
    // - Ok with a reward claims it once, locally;
    // - Wrong, or Ok without a reward, shows "WRONG_COUPON_CODE".
    // A reward the envelope carries as well is not claimed beside the data's; without one in the
    // data, the envelope's is claimed once.
    void RedeemCoupon(const std::string& coupon);

    // Unforced and the current avatar already: `onFinish` at once. Logged out:
    // "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN", then `onFinish`. Else UsersChangeAvatarRequest
    // (input blocked): status 200 stores the avatar, anything else shows
    // "WE_COULDNT_UPDATE_YOUR_AVATAR"; then `onFinish` and OnAvatarChanged, in that order.
    void ChangeCurrentAvatar(int avatarId, std::function<void()> onFinish, bool forceRefresh);
    // Unforced and the current frame already: false at once. Logged out: the not-logged-in alert
    // and false. Logged in but not VIP: nothing at all (no request, no alert, no callback).
    // Emulating: stored, OnFrameChanged, true. Else ChangeFrameRequest (input blocked): status 200
    // stores it, raises OnFrameChanged and answers true; anything else shows
    // "WE_COULDNT_UPDATE_YOUR_FRAME" and answers false.
    void ChangeCurrentFrame(int frameId, std::function<void(bool)> onFinish, bool forceRefresh);

    // A valid cached profile at once (no input block, no request); else GetProfileRequest (input
    // blocked). A profile read from a status 200 is cached and handed over only when a callback is
    // given; status 200 without a profile ("ALERT_CANT_GET_PROFILE") or a failed answer
    // ("WE_CANT_CONNECT_TO_SERVER") answer none, alerting only `withAlerts`.
    void GetProfile(const std::string& userId, ProfileCallback onFinish, bool withAlerts);
    // The cached profiles first (walking the ids from the last), then the others in one
    // GetSafeUsersRequest in the server's order, each cached. Everything cached: at once, nothing
    // sent. With alerts: "ALERT_CANT_GET_PROFILES" for a status 200 without profiles while nothing
    // was cached, "WE_CANT_CONNECT_TO_SERVER" for a failed answer. `onFinish` gets the list
    // (possibly partial or empty) in every answered case.
    void GetProfiles(const std::vector<std::string>& ids, ProfilesCallback onFinish, bool withAlerts);

    // A valid entry of the id; an expired one is removed. False without a valid entry.
    bool TryGetCachedProfile(const std::string& id, CachedSafeUser& cached);
    // Wraps the record in a new profile and caches it under its user id with the server time now
    // (replacing any entry).
    std::shared_ptr<SafeUser> GetAndCacheSafeUser(std::shared_ptr<SafeUserModel> record);
    std::size_t CachedProfileCount() const { return _cachedProfiles.size(); }

    // As in a new process: an empty profile cache, not emulating frames.
    void ResetState();

    // The length of a UTF-8 text in UTF-16 units (a byte that is no valid UTF-8 counts as one).
    static std::size_t Utf16Length(const std::string& text);

private:
    bool _isEmulatingServerOnFrames = false;
    std::map<std::string, CachedSafeUser> _cachedProfiles;
};

} // namespace QuorlinLogic
