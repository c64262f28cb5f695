/*
 * Builds the popups that list ranked player scores and drives what they show. The scores come
 * either from a list handed in with the popup parameter or from a leaderboard received through the
 * backend, and Fill turns each one into a config that a recycled cell reads back in
 * ScrollCellIndex. In the ranking popup _leaderboardType decides the visible tab row, the score
 * label and the request, so it must be set before any of them is worked out. Each answer passes
 * through SetupLeaderboard, which refills list and title, while Update keeps the countdown label
 * in step with the leaderboard being shown.
 */
#include "client/ui/social/LeaderboardsPopup.hpp"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/social/AvatarView.hpp"
#include "client/ui/social/SocialParts.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/events/HellMine.hpp"
#include "logic/social/UserScore.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using QuorlinLogic::LeaderboardType;
using namespace ScreenParts;

namespace {

// Ties a ranking type to its log name, title key, score label key and tab id. The lookups below
// all search this one table, so a new type needs a line in it to get a title and a tab.
struct TypeRow {
    LeaderboardType Type;
    const char* Name;
    const char* Title;
    const char* Score; // none for a type without a score label
    int Tab; // 0: no tab
};

// Tab ids and types cross: tab 1 is the weekly ranking, tab 2 the hall of fame; tab 4 friends and
// guild, tab 5 the global mine ranking.
constexpr TypeRow TYPES[] = {
    {LeaderboardType::Unknown, "Unknown", "UNKNOWN", nullptr, 0},
    {LeaderboardType::Experience, "Experience", "HALL_OF_FAME", "EXPERIENCE_SCORE_TYPE", 2},
    {LeaderboardType::WeeklyExperience, "WeeklyExperience", "WEEKLY_RANKING", "EXPERIENCE_SCORE_TYPE", 1},
    {LeaderboardType::Event, "Event", "EVENT_LEADERBOARD", "EVENT_SCORE_TYPE", 3},
    {LeaderboardType::Mine, "Mine", "MINE_GLOBAL", "MINE_SCORE_TYPE", 5},
    {LeaderboardType::MineFriendsAndGuild, "MineFriendsAndGuild", "MINE_FRIENDS_AND_GUILD", "MINE_SCORE_TYPE", 4},
};

// Gives null for a type that has no line in the table, so each caller supplies its own fallback.
const TypeRow* RowOf(LeaderboardType type)
{
    for (const TypeRow& row : TYPES)
        if (row.Type == type)
            return &row;
    return nullptr;
}

// The tabs of each row, in their order on screen.
constexpr int EXPERIENCE_TABS[] = {1, 2};
// The position in these arrays is also the button's index in the tab row made by
// MakeLeaderboardPopup, so the two orders must change together: tab 5 stands at index 1, the
// Global button.
constexpr int MINE_TABS[] = {4, 5};

// Turns a tab id into its button index, or -1 when the row has no such tab, which ShowRow takes as
// nothing to select.
template <std::size_t N> int IndexOf(const int (&tabs)[N], int tabId)
{
    for (std::size_t i = 0; i < N; ++i)
        if (tabs[i] == tabId)
            return static_cast<int>(i);
    return -1;
}

void ShowRow(const Kit::TabRow& row, bool shown, int selected)
{
    if (!row.Root)
        return;
    row.Root->SetActive(shown);
    // A negative index leaves the marked tab as it was.
    if (shown && selected >= 0)
        Kit::ShowSelectedTab(row, selected);
}

} // namespace

// Rounds the score, prints its digits and then walks the pattern from the right, using up one
// digit per "#". When the first place is reached, all digits still left go there together: 1234567
// in "### ###" places 567, the space, 4 and 3, then "12" at once, giving "1234 567".
std::string FormatScore(double score, std::string_view pattern)
{
    // NaN and the infinities have no digits to place, so they count as zero.
    if (!std::isfinite(score))
        score = 0;
    // nearbyint follows the current rounding mode, so round-to-nearest is set for this one call
    // (2.5 becomes 2, 3.5 becomes 4). The earlier mode is put back, because it applies to all
    // later floating-point work of the thread.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double whole = std::nearbyint(score);
    std::fesetround(mode);
    // The largest double has 309 digits before the point, so every finite score fits with its
    // terminator.
    char buffer[400];
    // The sign is left out here and added at the very end, so it never takes up a digit place.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(whole));
    // Zero has no digits at all, which leaves only the pattern's other characters. A score such as
    // -0.3 rounds to negative zero, which also compares equal to 0 and gets no sign.
    std::string digits = whole == 0 ? std::string() : std::string(buffer);
    std::string out;
    int places = 0;
    for (const char c : pattern)
        places += c == '#' ? 1 : 0;
    // Digits beyond the pattern's places all go where its first place is.
    std::size_t next = digits.size();
    int placesLeft = places;
    for (auto it = pattern.rbegin(); it != pattern.rend(); ++it) {
        if (*it != '#') {
            out.insert(out.begin(), *it);
            continue;
        }
        --placesLeft;
        // The walk goes on after the digits run out, since the separators further left must still
        // be written.
        if (next == 0)
            continue;
        // This is the leftmost place, so nothing may be left over after it.
        if (placesLeft == 0) {
            out.insert(0, digits.substr(0, next));
            next = 0;
        } else {
            out.insert(out.begin(), digits[--next]);
        }
    }
    if (whole < 0)
        out.insert(out.begin(), '-');
    return out;
}

// ---- UserScoresPopup

void UserScoresPopup::Setup(const Harrowby::PopupParameter& parameter)
{
    using Scores = std::vector<std::shared_ptr<QuorlinLogic::UserScore>>;
    const Scores* scores = parameter.Get<Scores>();
    // A parameter of another type leaves no scores, and Fill then shows an empty list.
    _scores = scores ? std::optional<Scores>(*scores) : std::nullopt;
    // Fill prefers a leaderboard to the handed-in scores, so an old one must not remain.
    _leaderboard = nullptr;
    Fill();
    SetupTitle();
}

std::optional<std::string> UserScoresPopup::GetScoreTag() const
{
    return std::string("GUILD_PARTY_GUILD_MEMBERS_LEADERBOARD_SCORE_TYPE");
}

void UserScoresPopup::SetupTitle()
{
    SetText(_leaderboardTitleLabel, Translate("GUILD_PARTY_BTN"));
}

void UserScoresPopup::Fill()
{
    Platform::RecyclingListView* list = _scrollList.Get();
    if (!list)
        return;
    // The old configs go first; the count and the refill come only after the new ones are in
    // place, as the cells are filled from this data.
    list->Data().clear();
    if (!_leaderboard && !_scores) {
        list->SetTotalCount(0);
        list->RefillCells(0);
        return;
    }
    std::vector<std::shared_ptr<QuorlinLogic::UserScore>> rows;
    LeaderboardType type = LeaderboardType::Unknown;
    if (_leaderboard) {
        rows = _leaderboard->Ranking();
        type = _leaderboard->GetLeaderboardType();
    } else {
        // The scores are moved out and used up, so another Fill without a new Setup shows an empty
        // list.
        rows = std::move(*_scores);
        _scores.reset();
    }
    // This call is virtual: the ranking popup answers with the key of its current type, so
    // _leaderboardType has to be right before Fill runs.
    const std::optional<std::string> tag = GetScoreTag();
    // The stored type must stay exactly a shared pointer to a const Config, because
    // ScrollCellIndex casts to that type and blanks the row on a mismatch.
    for (const auto& row : rows)
        list->Data().emplace_back(
            std::make_shared<const LeaderboardSlotBehaviour::Config>(LeaderboardSlotBehaviour::Config{row, tag, type}));
    list->SetTotalCount(static_cast<int>(rows.size()));
    list->RefillCells(0);
}

// ---- LeaderboardsPopupBehaviour

std::string LeaderboardsPopupBehaviour::TitleKey(Type type)
{
    const TypeRow* row = RowOf(type);
    return row ? row->Title : "UNKNOWN";
}

std::optional<std::string> LeaderboardsPopupBehaviour::ScoreKey(Type type)
{
    const TypeRow* row = RowOf(type);
    return row && row->Score ? std::optional<std::string>(row->Score) : std::nullopt;
}

std::optional<int> LeaderboardsPopupBehaviour::TabIdOf(Type type)
{
    const TypeRow* row = RowOf(type);
    return row && row->Tab ? std::optional<int>(row->Tab) : std::nullopt;
}

std::optional<LeaderboardsPopupBehaviour::Type> LeaderboardsPopupBehaviour::TypeOfTab(int tabId)
{
    // Tab 0 means no tab, so the first test keeps an id of 0 from finding the Unknown line.
    for (const TypeRow& row : TYPES)
        if (row.Tab != 0 && row.Tab == tabId)
            return row.Type;
    return std::nullopt;
}

int LeaderboardsPopupBehaviour::GetTabIdByLeaderboardType(Type type)
{
    if (const std::optional<int> tab = TabIdOf(type))
        return *tab;
    const TypeRow* row = RowOf(type);
    // A type missing from the table has no name, so its number is logged instead.
    Platform::LogSink::Write(Platform::LogLevel::Warning,
        std::string("Didn't found id for type: ") + (row ? row->Name : std::to_string(static_cast<int>(type))));
    return 0;
}

void LeaderboardsPopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    // Without a type in the parameter the current one stays, which is Experience in a new popup.
    if (const Type* type = parameter.Get<Type>())
        _leaderboardType = *type;
    SetupMineTabs();
    SetupTabs();
    Refresh();
}

void LeaderboardsPopupBehaviour::SetupMineTabs()
{
    const bool mine = _leaderboardType == Type::Mine || _leaderboardType == Type::MineFriendsAndGuild;
    // The tab id is looked up only for a type of this row, so hiding the row logs no warning.
    // Mine, for example, has tab 5 and selects index 1.
    ShowRow(_mineTabMenu, mine, mine ? IndexOf(MINE_TABS, GetTabIdByLeaderboardType(_leaderboardType)) : -1);
}

void LeaderboardsPopupBehaviour::SetupTabs()
{
    const bool experience = _leaderboardType == Type::Experience || _leaderboardType == Type::WeeklyExperience;
    // WeeklyExperience has tab 1 and selects index 0. For the event ranking both this row and the
    // mine row stay hidden.
    ShowRow(
        _tabMenu, experience, experience ? IndexOf(EXPERIENCE_TABS, GetTabIdByLeaderboardType(_leaderboardType)) : -1);
}

std::optional<std::string> LeaderboardsPopupBehaviour::GetScoreTag() const
{
    return ScoreKey(_leaderboardType);
}

void LeaderboardsPopupBehaviour::SetupTitle()
{
    // The answer may carry no leaderboard. The list is then empty, the countdown hidden and the
    // title says so.
    if (!_leaderboard) {
        SetText(_leaderboardTitleLabel, Translate("LEADERBOARDS_MISSING"));
        return;
    }
    // The local ranking carries no server type: it is the friends-and-guild one.
    const Type type = _leaderboard->DontHaveTimer() ? Type::MineFriendsAndGuild : _leaderboard->GetLeaderboardType();
    SetText(_leaderboardTitleLabel, Translate(TitleKey(type)));
}

void LeaderboardsPopupBehaviour::Refresh()
{
    // Only the types with a server ranking are asked for; the friends-and-guild mine ranking is
    // always built here.
    if (_leaderboardType == Type::MineFriendsAndGuild) {
        OnClickMineFreindsAndGuildLeaderboards();
        return;
    }
    // The answer can come after the popup is gone, so the callback holds a Ref and checks it
    // instead of keeping a bare pointer.
    Platform::Ref<LeaderboardsPopupBehaviour> self(this);
    GameManager::Backend().Leaderboards().GetLeaderboard(
        _leaderboardType, [self](std::shared_ptr<QuorlinLogic::Leaderboard> leaderboard) {
            if (LeaderboardsPopupBehaviour* popup = self.Get())
                popup->SetupLeaderboard(std::move(leaderboard));
        });
}

void LeaderboardsPopupBehaviour::SetupLeaderboard(std::shared_ptr<QuorlinLogic::Leaderboard> leaderboard)
{
    _leaderboard = std::move(leaderboard);
    // Forces Update to write the label again, even if the new ranking happens to have the same
    // number of seconds left as the old one.
    _lastSeconds = -1;
    Fill();
    SetupTitle();
}

void LeaderboardsPopupBehaviour::OnTabChanged(int tabId)
{
    // An unknown id keeps the current type, and the ranking is still asked for again.
    if (const std::optional<Type> type = TypeOfTab(tabId))
        _leaderboardType = *type;
    SetupTabs();
    Refresh();
}

void LeaderboardsPopupBehaviour::OnMineTabChanged(int tabId)
{
    if (const std::optional<Type> type = TypeOfTab(tabId))
        _leaderboardType = *type;
}

void LeaderboardsPopupBehaviour::OnClickMineLeaderboards()
{
    // Set first, because both the tab selection and the request read it.
    _leaderboardType = Type::Mine;
    SetupMineTabs();
    Refresh();
}

void LeaderboardsPopupBehaviour::OnClickMineFreindsAndGuildLeaderboards()
{
    Platform::Ref<LeaderboardsPopupBehaviour> self(this);
    GameManager::Backend().HellMine().GetSortedMiniRanking([self](std::vector<QuorlinLogic::UserScoreModel> rows) {
        LeaderboardsPopupBehaviour* popup = self.Get();
        if (!popup)
            return;
        auto model = std::make_shared<QuorlinLogic::LeaderboardModel>();
        // Creates the list even when there are no rows, so the ranking is empty rather than
        // absent.
        model->Ranking.emplace();
        for (auto& row : rows)
            model->Ranking->push_back(std::make_shared<QuorlinLogic::UserScoreModel>(std::move(row)));
        model->LastRefreshTs = 0;
        model->NextRefreshTs = 999999999;
        // The type changes only once the rows have arrived, and before the two calls below:
        // SetupMineTabs selects the tab from it and Fill takes the score label from it.
        popup->_leaderboardType = Type::MineFriendsAndGuild;
        popup->SetupMineTabs();
        popup->SetupLeaderboard(std::make_shared<QuorlinLogic::Leaderboard>(model, true));
    });
}

void LeaderboardsPopupBehaviour::Update()
{
    Platform::Text* label = _leaderboardRefreshLabel.Get();
    if (!label)
        return;
    const bool timer = _leaderboard && !_leaderboard->DontHaveTimer();
    if (!timer) {
        // Clears and hides the label once instead of every frame. The check of the object itself
        // also catches a label that is active although this popup never showed it.
        if (_countdownShown || label->GetSceneObject()->ActiveSelf()) {
            label->SetText(std::string());
            label->GetSceneObject()->SetActive(false);
            _countdownShown = false;
        }
        return;
    }
    if (!_countdownShown) {
        label->GetSceneObject()->SetActive(true);
        _countdownShown = true;
        // No text has been written since the label was hidden, so the next comparison should find
        // a difference.
        _lastSeconds = -1;
    }
    const int seconds = _leaderboard->SecondsLeftTillRefresh();
    // Update runs every frame, but the text is translated and set only when the second changes.
    if (seconds == _lastSeconds)
        return;
    _lastSeconds = seconds;
    label->SetText(seconds <= 0
            ? Translate("LEADERBOARDS_TIMER_FINISHED")
            : Translate("LEADERBOARDS_TIMER", {QuorlinLogic::StringFormat::Stoper(seconds, false)}));
}

// ---- LeaderboardSlotBehaviour

void LeaderboardSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast gives null for an element of another type, and Setup then
    // writes a blank row.
    const auto* config = std::any_cast<std::shared_ptr<const Config>>(&data.Data);
    _config = config ? *config : nullptr;
    Setup();
}

void LeaderboardSlotBehaviour::Setup()
{
    // The config and the score in it can each be missing, so both are checked separately from here
    // on.
    const auto row = _config ? _config->UserScore : nullptr;
    SetText(_nameLabel, row ? Social::Plain(row->NickName()) : std::string());
    SetText(_levelLabel, Translate("LEADERBOARDS_LEVEL", {std::to_string(row ? row->GetCurrentLevel() : 0)}));
    if (!_config) {
        SetText(_scoreTypeLabel, std::string());
    } else if (!_config->ScoreTag) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Config score tag is not defined");
    } else {
        SetText(_scoreTypeLabel, Translate(*_config->ScoreTag));
    }
    SetText(_scoreLabel, row ? FormatScore(row->Score(), SCORE_FORMAT) : std::string("0"));
    SetText(_rankLabel, row ? std::to_string(row->Rank()) + "." : std::string());
    // Tapping the avatar opens that player's profile (the view's own tap).
    if (AvatarBehaviour* avatar = _avatarBehaviour.Get(); avatar && _config)
        avatar->Setup(row.get());
}

// ---- The builders

namespace {

// The avatar is centred in the row, which leaves 16 above and below it: 176 less 144, halved.
constexpr float ROW_HEIGHT = 176.0f;
constexpr float AVATAR = 144.0f;

// Lays out one cell and hands its labels to the slot component; the texts come later, whenever
// Setup runs for an element.
void BuildScoreCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* row = cell.AddComponent<LeaderboardSlotBehaviour>();
    Kit::LabelStyle rank = Kit::Amount;
    rank.Alignment = Platform::TextAnchor::MiddleCenter;
    row->_rankLabel = Kit::Label(*Kit::Anchored("Rank", cell, {0.0f, 0.5f}, {8.0f, 0.0f}, {112.0f, 72.0f}), rank);
    row->_avatarBehaviour
        = Social::AvatarIn(*Kit::Anchored("Avatar", cell, {0.0f, 0.5f}, {128.0f, 0.0f}, {AVATAR, AVATAR}), AVATAR);
    // The texts start right of the avatar: 128 + 144 is 272, plus one gap.
    const float left = 128.0f + AVATAR + Theme::RowGap;
    Kit::LabelStyle name = Kit::Amount;
    name.Size = Theme::BodySize;
    row->_nameLabel = Kit::Label(*Kit::Anchored("Name", cell, {0.0f, 1.0f}, {left, -20.0f}, {380.0f, 56.0f}), name);
    Kit::LabelStyle small = Kit::Small;
    small.Alignment = Platform::TextAnchor::MiddleLeft;
    small.Wrap = false;
    row->_levelLabel = Kit::Label(*Kit::Anchored("Level", cell, {0.0f, 1.0f}, {left, -88.0f}, {380.0f, 44.0f}), small);
    Kit::LabelStyle score = Kit::Amount;
    score.Size = Theme::BodySize;
    score.Alignment = Platform::TextAnchor::MiddleRight;
    score.Color = Theme::Jules;
    row->_scoreLabel
        = Kit::Label(*Kit::Anchored("Score", cell, {1.0f, 1.0f}, {-24.0f, -28.0f}, {300.0f, 56.0f}), score);
    Kit::LabelStyle type = Kit::Caption;
    type.Alignment = Platform::TextAnchor::MiddleRight;
    row->_scoreTypeLabel
        = Kit::Label(*Kit::Anchored("ScoreType", cell, {1.0f, 1.0f}, {-24.0f, -92.0f}, {300.0f, 44.0f}), type);
}

Kit::ListParts BuildScoreList(Platform::SceneObject& area)
{
    Kit::ListParts list = Kit::MakeList("List", area, ROW_HEIGHT, BuildScoreCell, "LEADERBOARDS_EMPTY");
    return list;
}

} // namespace

PopableObject* MakeUserScoresPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("UserScores", parent, "GUILD_PARTY_BTN", {1000.0f, 1560.0f}, false);
    auto* popup = frame.Root->AddComponent<UserScoresPopup>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    // The frame's own title is used as the label, so SetupTitle replaces the key given above.
    popup->_leaderboardTitleLabel = frame.Title;
    popup->_scrollList = BuildScoreList(*Kit::ContentArea("Content", frame)).List;
    return popup;
}

Harrowby::PopupParameter UserScoresPopupExample()
{
    return Harrowby::PopupParameter(std::vector<std::shared_ptr<QuorlinLogic::UserScore>>{});
}

PopableObject* MakeLeaderboardPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("Leaderboard", parent, "LEADERBOARDS", {1000.0f, 1640.0f}, false);
    auto* popup = frame.Root->AddComponent<LeaderboardsPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    popup->_leaderboardTitleLabel = frame.Title;
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    popup->_tabMenu = Kit::MakeTabRow(
        "Tabs", *content, Theme::ButtonHeight, {{"Weekly", "WEEKLY_RANKING"}, {"HallOfFame", "HALL_OF_FAME"}});
    popup->_mineTabMenu = Kit::MakeTabRow("MineTabs", *content, Theme::ButtonHeight,
        {{"FriendsAndGuild", "MINE_FRIENDS_AND_GUILD"}, {"Global", "MINE_GLOBAL"}});
    Platform::Ref<LeaderboardsPopupBehaviour> self(popup);
    // Button i opens EXPERIENCE_TABS[i], so the row may not have more buttons than the array has
    // entries.
    for (std::size_t i = 0; i < popup->_tabMenu.Tabs.size(); ++i) {
        const int tab = EXPERIENCE_TABS[i];
        popup->_tabMenu.Tabs[i]->AddListener([self, tab] {
            if (LeaderboardsPopupBehaviour* p = self.Get())
                p->OnTabChanged(tab);
        });
    }
    // Index 0 is friends and guild and index 1 the global ranking, the order of MINE_TABS.
    Bind(popup->_mineTabMenu.Tabs[0], popup, &LeaderboardsPopupBehaviour::OnClickMineFreindsAndGuildLeaderboards);
    Bind(popup->_mineTabMenu.Tabs[1], popup, &LeaderboardsPopupBehaviour::OnClickMineLeaderboards);
    Platform::SceneObject* refresh
        = Kit::TopBand("Refresh", *content, 48.0f, 0.0f, Theme::ButtonHeight + Theme::RowGap);
    Kit::LabelStyle timer = Kit::Small;
    timer.Wrap = false;
    popup->_leaderboardRefreshLabel = Kit::Label(*refresh, timer);
    // Stays hidden until Update finds a leaderboard with a timer.
    refresh->SetActive(false);
    Platform::SceneObject* area = Kit::Stretched("Area", *content);
    // Keeps the list clear of what lies above it: the tab row, a gap, the refresh band of 48 and
    // another gap.
    area->GetComponent<Platform::RectTransform>()->SetOffsetMax(
        {0.0f, -(Theme::ButtonHeight + Theme::RowGap * 2.0f + 48.0f)});
    popup->_scrollList = BuildScoreList(*area).List;
    return popup;
}

Harrowby::PopupParameter LeaderboardPopupExample()
{
    return Harrowby::PopupParameter(QuorlinLogic::LeaderboardType::Experience);
}

} // namespace Velmora
