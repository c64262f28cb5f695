#pragma once
// The player rankings. UserScoresPopup (kind UserScores) lists plain player scores (the guild
// members' party scores). LeaderboardsPopupBehaviour (kind Leaderboard, opened with a boxed
// LeaderboardType) shows one server ranking with its refresh countdown: the experience rankings
// under two tabs (tab 1 the weekly ranking, tab 2 the hall of fame), the hell mine rankings under
// two others (tab 4 friends and guild, built here from the mine's mini ranking and never cached;
// tab 5 the global one); the event ranking shows no tabs. Scores are written digit group by
// digit group (rounded half to even), nicknames as plain text. The guild rankings are in
// client/ui/guild/GuildRankingPopups.hpp.
//
//   Leaderboard   Dim, Window: Title, Close, Content/Tabs (Weekly, HallOfFame),
//                 Content/MineTabs (FriendsAndGuild, Global), Content/Refresh,
//                 Content/List/Content/Cell[n] (Avatar/View, Rank, Name, Level, Score, ScoreType)
//   UserScores    Dim, Window: Title, Close, Content/List/Content/Cell[n] (as above)
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "logic/social/Leaderboards.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Platform {
class Text;
}

namespace QuorlinLogic {
class UserScore;
}

namespace Velmora {

class AvatarBehaviour;

// The whole number of a score rounded half to even, written into a pattern of "#" digit places
// filled from the right; places without a digit stay empty, every other character of the pattern
// is always written ("### ###" gives "1 234" for 1234 and " " for 0).
std::string FormatScore(double score, std::string_view pattern);

class UserScoresPopup : public PopableObject {
public:
    // Template settings.
    Platform::Ref<Platform::Text> _leaderboardTitleLabel;
    Platform::Ref<Platform::RecyclingListView> _scrollList;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    virtual std::optional<std::string> GetScoreTag() const;
    virtual void SetupTitle();
    const std::shared_ptr<QuorlinLogic::Leaderboard>& Shown() const { return _leaderboard; }

protected:
    void Fill();

    std::shared_ptr<QuorlinLogic::Leaderboard> _leaderboard;
    std::optional<std::vector<std::shared_ptr<QuorlinLogic::UserScore>>> _scores;
};

class LeaderboardsPopupBehaviour : public UserScoresPopup {
public:
    using Type = QuorlinLogic::LeaderboardType;

    // Template settings.
    Platform::Ref<Platform::Text> _leaderboardRefreshLabel;
    Kit::TabRow _tabMenu;
    Kit::TabRow _mineTabMenu;

    // The tables of the types: the title key, the score label key and the tab id (none for a type
    // without one).
    static std::string TitleKey(Type type);
    static std::optional<std::string> ScoreKey(Type type);
    static std::optional<int> TabIdOf(Type type);
    // The type of a tab id; none for an unknown tab.
    static std::optional<Type> TypeOfTab(int tabId);
    // The tab id of the type, else 0 with the warning "Didn't found id for type: " and its name.
    static int GetTabIdByLeaderboardType(Type type);

    void Setup(const Harrowby::PopupParameter& parameter) override;
    std::optional<std::string> GetScoreTag() const override;
    void SetupTitle() override;
    void Refresh();
    void SetupLeaderboard(std::shared_ptr<QuorlinLogic::Leaderboard> leaderboard);
    void OnTabChanged(int tabId);
    void OnMineTabChanged(int tabId);
    void OnClickMineLeaderboards();
    void OnClickMineFreindsAndGuildLeaderboards();
    Type CurrentType() const { return _leaderboardType; }

protected:
    void Update() override;

private:
    void SetupMineTabs();
    void SetupTabs();

    int _lastSeconds = -1;
    bool _countdownShown = false;
    Type _leaderboardType = Type::Experience;
};

class LeaderboardSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    static constexpr const char* SCORE_FORMAT = "### ### ### ### ###";

    struct Config {
        std::shared_ptr<QuorlinLogic::UserScore> UserScore;
        std::optional<std::string> ScoreTag;
        QuorlinLogic::LeaderboardType Type = QuorlinLogic::LeaderboardType::Unknown;
    };

    // Template settings.
    Platform::Ref<Platform::Text> _nameLabel;
    Platform::Ref<Platform::Text> _levelLabel;
    Platform::Ref<Platform::Text> _scoreLabel;
    Platform::Ref<Platform::Text> _scoreTypeLabel;
    Platform::Ref<Platform::Text> _rankLabel;
    Platform::Ref<AvatarBehaviour> _avatarBehaviour;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void Setup();

private:
    std::shared_ptr<const Config> _config;
};

} // namespace Velmora
