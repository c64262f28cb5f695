#pragma once
// The guild rankings. GuildsLeaderboardPopupBehaviour (kind GuildLeaderboard, opened with a boxed
// GuildLeaderboardType) shows one server ranking of guilds with its refresh countdown and a loading
// switch while it is fetched. GuildPartyLeaderboardPopup (kind GuildLeaderboardParty) is the guild
// party ranking of one season, stepped through with the previous and next buttons (held to 1 ..
// the current party season) and with the season's ranking rewards behind a button;
// RankingRewardsPopupBehaviour (kind RankingRewards) lists those rewards by place.
//
// The loading switch is a pending flag: it is cleared by the answer, by an answer that a server
// alert took away (nothing else would ever clear it) and whenever the popup is enabled. An answer
// to an earlier request (another season asked meanwhile) is dropped.
//
//   GuildLeaderboard       Dim, Window: Title, Close, Content/Refresh, Content/Loading,
//                          Content/List/Content/Cell[n] (Rank, Emblem (Tag, Level), Name, Members,
//                          Experience, Score)
//   GuildLeaderboardParty  as above, and Window: PrevSeason, Rewards, NextSeason
//   RankingRewards         Dim, Window: Title, Close, Content/List/Content/Cell[n] (Places, Reward)
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/main/PopupBases.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/social/Leaderboards.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RecyclingListView.hpp"
#include "platform/ui/Text.hpp"

namespace QuorlinLogic {
class GuildRank;
class RankingReward;
} // namespace QuorlinLogic

namespace Velmora {

class RewardBehaviour;

class GuildsLeaderboardPopupBehaviour : public PopableObject {
public:
    using Type = QuorlinLogic::GuildLeaderboardType;

    // Template settings.
    Platform::Ref<Platform::Text> _leaderboardTitleLabel;
    Platform::Ref<Platform::Text> _leaderboardRefreshLabel;
    Platform::Ref<Platform::RecyclingListView> _scrollList;
    Platform::Ref<Harrowby::SwitchBehaviour> _isLoading;

    // The title key of a ranking type ("GUILD_LEADERBOARD", "GUILD_PARTY", else "UNKNOWN").
    static std::string TitleKey(Type type);

    void Setup(const Harrowby::PopupParameter& parameter) override;
    virtual void Refresh();
    virtual void SetupTitle();

    const std::shared_ptr<QuorlinLogic::GuildLeaderboard>& Shown() const { return _leaderboard; }
    Type CurrentType() const { return _type; }
    bool IsLoading() const;

protected:
    void OnEnable() override;
    void Update() override;
    // The refresh countdown, written only when its seconds change.
    void UpdateCountdown();
    // Asks for the ranking of the type (and season); `titleFirst`: the title is set before the list.
    void Request(std::optional<int> season, bool titleFirst);
    void Fill();
    void SetLoading(bool on, bool animate);

    std::shared_ptr<QuorlinLogic::GuildLeaderboard> _leaderboard;
    Type _type = Type::Unknown;
    int _lastSeconds = -1;

private:
    int _requestNumber = 0;
};

class GuildPartyLeaderboardPopup : public GuildsLeaderboardPopupBehaviour {
public:
    // The value held to 1 .. currentSeason; 1 when the current season is 0 (no party downloaded).
    static int ClampSeason(int value, int currentSeason);

    int ChosenSeason() const { return _season; }
    // Holds the season to 1 .. the current party season.
    void SetChosenSeason(int season);

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Refresh() override;
    void SetupTitle() override;
    void OnClickNxtSeason();
    void OnClickPrevSeason();
    void OnClickShowRewards();

protected:
    void Update() override;

private:
    int _season = 1;
    std::optional<std::string> _cachedText;
};

// A guild row of a guild ranking.
class GuildLeaderboardSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    static constexpr const char* SCORE_FORMAT = "### ### ### ### ### ### ###";

    struct Config {
        std::shared_ptr<QuorlinLogic::GuildRank> GuildRank;
        QuorlinLogic::GuildLeaderboardType Type = QuorlinLogic::GuildLeaderboardType::Unknown;
    };

    // Template settings.
    Platform::Ref<Platform::Text> _nameLabel;
    Platform::Ref<Platform::Text> _levelLabel;
    Platform::Ref<Platform::Text> _experienceLabel;
    Platform::Ref<Platform::Text> _rankLabel;
    Platform::Ref<Platform::Text> _membersCount;
    Platform::Ref<Platform::Text> _scoreText; // may be absent
    Platform::Ref<Platform::Text> _emblemTag;
    Platform::Ref<Platform::Image> _emblem;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void Setup();
    // Opens the row's guild (nothing for a row without an id).
    void OnClickEmblem();

private:
    std::shared_ptr<const Config> _config;
};

class RankingRewardsPopupBehaviour : public PopableObject {
public:
    using Rewards = std::vector<std::shared_ptr<QuorlinLogic::RankingReward>>;

    // Template settings.
    Platform::Ref<Platform::RecyclingListView> _verticalScroll;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    const std::optional<Rewards>& Shown() const { return _rewards; }

private:
    std::optional<Rewards> _rewards;
};

class RankingRewardSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    static constexpr const char* SINGLE_PLACE_FORMAT = "#{0}";
    static constexpr const char* MULTI_PLACE_FORMAT = "#{0}-{1}";

    // Template settings.
    Platform::Ref<Platform::Text> _rewardedPositionsLabel;
    Platform::Ref<RewardBehaviour> _rewardBehaviour;

    // "#3" for one place, "#4-10" for several, empty without a reward.
    static std::string PlacesText(const QuorlinLogic::RankingReward* reward);

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void Setup(std::shared_ptr<QuorlinLogic::RankingReward> rankingReward);

private:
    std::shared_ptr<QuorlinLogic::RankingReward> _rankingReward;
};

} // namespace Velmora
