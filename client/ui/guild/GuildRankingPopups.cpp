/*
 * Fetches guild rankings and shows them in recycling lists, lists the party's ranking rewards, and
 * builds the windows for both. Setup chooses a type or season, Refresh hands it to Request, and an
 * accepted answer is stored, turned into rows by Fill and given its title; Update then keeps the
 * countdown line current. Rows travel to the cells as boxed shared pointers, which a cell unboxes
 * by exact type. The party ranking shares the base's request, fill and countdown, and replaces the
 * title, the refresh and the per-frame update. The Make functions create the widgets and set the
 * refs the popups work through.
 */
#include "client/ui/guild/GuildRankingPopups.hpp"

#include <utility>

#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/social/LeaderboardsPopup.hpp"
#include "client/ui/social/SocialParts.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/social/GuildParty.hpp"
#include "logic/social/MiniGuild.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using QuorlinLogic::GuildLeaderboardType;
using namespace ScreenParts;

namespace {

int CurrentPartySeason()
{
    return GameManager::Backend().GuildParty().Season();
}

// Zero and negative seconds both give the finished text, so an overdue ranking shows no negative
// time; 1 second still goes through the timer format.
void WriteCountdown(Platform::Text* label, int seconds)
{
    label->SetText(seconds <= 0
            ? Translate("LEADERBOARDS_TIMER_FINISHED")
            : Translate("LEADERBOARDS_TIMER", {QuorlinLogic::StringFormat::Stoper(seconds, false)}));
}

// The pattern with "{0}", "{1}" ... replaced by the arguments.
std::string WithArguments(std::string pattern, const std::vector<std::string>& arguments)
{
    // One pass per argument, in index order: "#{0}-{1}" with 2 and 5 becomes "#2-{1}" and then
    // "#2-5". An argument that itself held a later mark would be expanded by a later pass; the
    // callers here pass plain numbers.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted text, so an argument containing its own mark
        // cannot loop forever.
        for (std::size_t at = pattern.find(mark); at != std::string::npos;
             at = pattern.find(mark, at + arguments[i].size()))
            pattern.replace(at, mark.size(), arguments[i]);
    }
    return pattern;
}

} // namespace

// ---- GuildsLeaderboardPopupBehaviour

std::string GuildsLeaderboardPopupBehaviour::TitleKey(Type type)
{
    switch (type) {
    case Type::Experience:
        return "GUILD_LEADERBOARD";
    case Type::Party:
        return "GUILD_PARTY";
    default:
        return "UNKNOWN";
    }
}

void GuildsLeaderboardPopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    // Get yields null when the parameter holds no ranking type, and the type becomes Unknown; the
    // request is still sent. The member has to be set before Refresh, because Request reads it.
    const Type* type = parameter.Get<Type>();
    _type = type ? *type : Type::Unknown;
    Refresh();
}

void GuildsLeaderboardPopupBehaviour::OnEnable()
{
    PopableObject::OnEnable();
    // A fetch whose answer went by while the popup was closed (or never came) keeps no spinner.
    SetLoading(false, false);
}

bool GuildsLeaderboardPopupBehaviour::IsLoading() const
{
    const Harrowby::SwitchBehaviour* loading = _isLoading.Get();
    return loading && loading->Value();
}

void GuildsLeaderboardPopupBehaviour::SetLoading(bool on, bool animate)
{
    if (Harrowby::SwitchBehaviour* loading = _isLoading.Get())
        loading->SetValue(on, animate);
}

void GuildsLeaderboardPopupBehaviour::Refresh()
{
    Request(std::nullopt, false);
}

void GuildsLeaderboardPopupBehaviour::Request(std::optional<int> season, bool titleFirst)
{
    // The flag is raised and the number taken before the backend is called, so an answer delivered
    // within the call itself still counts as current and clears the flag.
    SetLoading(true, false);
    // Stepping quickly from season 3 to 2 and then 1 might send requests 5 and 6: when 5 is
    // answered the member is already 6, so season 2's rows are dropped and the loading line stays
    // until 6 is answered.
    const int number = ++_requestNumber;
    // The callbacks hold a Ref and not the bare pointer, since the popup may be destroyed before
    // the answer arrives.
    Platform::Ref<GuildsLeaderboardPopupBehaviour> self(this);
    GameManager::Backend().GuildLeaderboards().GetLeaderboard(
        _type,
        [self, number, titleFirst](std::shared_ptr<QuorlinLogic::GuildLeaderboard> ranking) {
            GuildsLeaderboardPopupBehaviour* popup = self.Get();
            // Another ranking was asked for since: this answer is not the one shown.
            if (!popup || popup->_requestNumber != number)
                return;
            popup->SetLoading(false, true);
            popup->_leaderboard = std::move(ranking);
            // Forgets the seconds last written, so the next Update writes the new ranking's
            // countdown even if it equals the old one.
            popup->_lastSeconds = -1;
            if (titleFirst)
                popup->SetupTitle();
            popup->Fill();
            if (!titleFirst)
                popup->SetupTitle();
        },
        season,
        [self, number] {
            // On failure only the switch is cleared; the ranking, rows and title already shown
            // stay. A late failure of an older request is ignored, as it would otherwise hide the
            // loading line of the newer one.
            if (GuildsLeaderboardPopupBehaviour* popup = self.Get(); popup && popup->_requestNumber == number)
                popup->SetLoading(false, true);
        });
}

void GuildsLeaderboardPopupBehaviour::Fill()
{
    Platform::RecyclingListView* list = _scrollList.Get();
    if (!list)
        return;
    // The old rows go first and the count starts at 0, so a null ranking empties the list.
    list->Data().clear();
    int count = 0;
    if (_leaderboard) {
        // Row and type are boxed as a shared pointer to a const Config. The cell's any_cast asks
        // for precisely that type, constness included, and gets null for any other.
        const GuildLeaderboardType type = _leaderboard->GetLeaderboardType();
        for (const auto& row : _leaderboard->Ranking())
            list->Data().emplace_back(std::make_shared<const GuildLeaderboardSlotBehaviour::Config>(
                GuildLeaderboardSlotBehaviour::Config{row, type}));
        count = static_cast<int>(list->Data().size());
    }
    // The refill comes last, since the cells are filled from the data and count set before it.
    list->SetTotalCount(count);
    list->RefillCells(0);
}

void GuildsLeaderboardPopupBehaviour::SetupTitle()
{
    // The type comes from the ranking received and not from `_type`, so the title names what the
    // list shows.
    SetText(_leaderboardTitleLabel,
        Translate(_leaderboard ? TitleKey(_leaderboard->GetLeaderboardType()) : std::string("LEADERBOARDS_MISSING")));
}

void GuildsLeaderboardPopupBehaviour::Update()
{
    UpdateCountdown();
}

void GuildsLeaderboardPopupBehaviour::UpdateCountdown()
{
    Platform::Text* label = _leaderboardRefreshLabel.Get();
    if (!label)
        return;
    // The emptiness test keeps this per-frame call from setting a label that is already blank.
    if (!_leaderboard) {
        if (!label->GetText().empty())
            label->SetText(std::string());
        _lastSeconds = -1;
        return;
    }
    const int seconds = _leaderboard->SecondsLeftTillRefresh();
    if (seconds == _lastSeconds)
        return;
    _lastSeconds = seconds;
    WriteCountdown(label, seconds);
}

// ---- GuildPartyLeaderboardPopup

int GuildPartyLeaderboardPopup::ClampSeason(int value, int currentSeason)
{
    // A current season of 0 or less would leave no valid range, so it is answered with 1 first.
    // With a current season of 5, the value 0 gives 1, 3 stays 3 and 9 gives 5.
    if (currentSeason <= 0)
        return 1;
    return value < 1 ? 1 : (value > currentSeason ? currentSeason : value);
}

void GuildPartyLeaderboardPopup::SetChosenSeason(int season)
{
    _season = ClampSeason(season, CurrentPartySeason());
}

void GuildPartyLeaderboardPopup::Setup(const Harrowby::PopupParameter&)
{
    // The base Setup is not called, as the type is fixed and the parameter ignored. Season and
    // type must both be set before Refresh, because the request is made from them.
    SetChosenSeason(CurrentPartySeason());
    _type = Type::Party;
    Refresh();
}

void GuildPartyLeaderboardPopup::Refresh()
{
    Request(_season, true);
}

void GuildPartyLeaderboardPopup::SetupTitle()
{
    // The numeral comes from `_season` and not from the answer; the number check in Request keeps
    // the two together by dropping answers to seasons already stepped past. Season 4 is headed IV.
    SetText(_leaderboardTitleLabel,
        _leaderboard ? Translate("GUILD_PARTY_LEADERBOARD_HEADER", {Harrowby::StringFormatter::ToRoman(_season)})
                     : Translate("LEADERBOARDS_MISSING"));
}

void GuildPartyLeaderboardPopup::Update()
{
    // The countdown belongs to the current season; another one shows the fixed finished text. The
    // comparison is made on each Update, so a season change in the backend switches the label
    // while the popup is open.
    if (_season == CurrentPartySeason()) {
        UpdateCountdown();
        return;
    }
    Platform::Text* label = _leaderboardRefreshLabel.Get();
    if (!label)
        return;
    if (!_cachedText)
        _cachedText = Translate("GUILD_PARTY_SEASON_FINISHED");
    if (label->GetText() != *_cachedText)
        label->SetText(*_cachedText);
    // The label no longer shows a countdown, so the remembered seconds are voided; otherwise
    // UpdateCountdown could find them unchanged and leave the finished text standing.
    _lastSeconds = -1;
}

void GuildPartyLeaderboardPopup::OnClickNxtSeason()
{
    // "At least" rather than "equal": with a current season of 0 the chosen one is 1, and the step
    // must still be refused.
    if (_season >= CurrentPartySeason()) {
        QuorlinLogic::AlertManager::Show("ALERT_GUILD_PARTY_LEADERBOARD_SEASON_MAX");
        return;
    }
    SetChosenSeason(_season + 1);
    Refresh();
}

void GuildPartyLeaderboardPopup::OnClickPrevSeason()
{
    // Going back needs season 2 or higher: from 2 the step leads to 1, while from 1 it shows the
    // alert and sends no request.
    if (_season < 2) {
        QuorlinLogic::AlertManager::Show("ALERT_GUILD_PARTY_LEADERBOARD_SEASON_MIN");
        return;
    }
    SetChosenSeason(_season - 1);
    Refresh();
}

void GuildPartyLeaderboardPopup::OnClickShowRewards()
{
    // The rewards are read at the tap and travel in the parameter, so the rewards popup makes no
    // request of its own.
    ShowOrArrivesLater(
        PopAbleType::RankingRewards, Harrowby::PopupParameter(GameManager::Backend().GuildParty().RankingRewards()));
}

// ---- GuildLeaderboardSlotBehaviour

void GuildLeaderboardSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast yields null instead of throwing when the entry holds another
    // type; the cell is then set up blank.
    const auto* config = std::any_cast<std::shared_ptr<const Config>>(&data.Data);
    _config = config ? *config : nullptr;
    Setup();
}

void GuildLeaderboardSlotBehaviour::Setup()
{
    const QuorlinLogic::GuildRank* row = _config ? _config->GuildRank.get() : nullptr;
    // Cells are reused while scrolling, so the labels are written with and without a row; one
    // skipped for a null row would keep the text of the guild shown before.
    SetText(_nameLabel, row ? Social::Plain(row->Name()) : std::string());
    SetText(_levelLabel, std::to_string(row ? row->GetCurrentLevel() : 0));
    std::string experience;
    if (row)
        experience = Translate("GUILD_TOTAL_EXPERIENCE",
            {row->Experience() == 0 ? std::string("0")
                                    : FormatScore(static_cast<double>(row->Experience()), SCORE_FORMAT)});
    SetText(_experienceLabel, experience);
    SetText(_rankLabel, row ? std::to_string(row->Rank()) + "." : std::string());
    SetText(_membersCount,
        row ? Translate("GUILD_MEMBERS_COUNT_RANKING", {std::to_string(row->MembersCount())}) : std::string());
    // The emblem: the flag's background tints the frame, the tag stands on it.
    if (Platform::Image* emblem = _emblem.Get()) {
        // In C++ the remainder of a negative number is not positive, so negative flags go to tier
        // 0 before the modulo is taken. A flag equal to TIER_COUNT wraps round to 0 as well.
        const int flag = row ? row->FlagBg() : 0;
        emblem->SetColor(Theme::TierColor(flag < 0 ? 0 : flag % Theme::TIER_COUNT));
    }
    SetText(_emblemTag, row ? Social::Plain(row->Tag()) : std::string());
    if (_scoreText)
        SetText(_scoreText,
            row ? Translate("SCORE", {FormatScore(static_cast<double>(row->Score()), SCORE_FORMAT)}) : std::string());
}

void GuildLeaderboardSlotBehaviour::OnClickEmblem()
{
    // Either the config or the row inside it may be null; both cases end as an empty id, which
    // opens nothing.
    const std::string id = _config && _config->GuildRank ? _config->GuildRank->GuildId() : std::string();
    if (!id.empty())
        ShowOrArrivesLater(PopAbleType::GuildPopup, Harrowby::PopupParameter(id));
}

// ---- RankingRewardsPopupBehaviour

void RankingRewardsPopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    const Rewards* rewards = parameter.Get<Rewards>();
    // Stored before the list is looked up, so Shown reports the rewards even without a list. A
    // parameter of another type gives nullopt, which shows no rows, just like an empty vector.
    _rewards = rewards ? std::optional<Rewards>(*rewards) : std::nullopt;
    Platform::RecyclingListView* list = _verticalScroll.Get();
    if (!list)
        return;
    list->Data().clear();
    if (_rewards)
        for (const auto& reward : *_rewards)
            list->Data().emplace_back(reward);
    list->SetTotalCount(static_cast<int>(list->Data().size()));
    list->RefillCells(0);
}

std::string RankingRewardSlotBehaviour::PlacesText(const QuorlinLogic::RankingReward* reward)
{
    if (!reward)
        return {};
    if (reward->IsSinglePlacedReward())
        return WithArguments(SINGLE_PLACE_FORMAT, {std::to_string(reward->FirstPlace())});
    return WithArguments(
        MULTI_PLACE_FORMAT, {std::to_string(reward->FirstPlace()), std::to_string(reward->LastPlace())});
}

void RankingRewardSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    const auto* reward = std::any_cast<std::shared_ptr<QuorlinLogic::RankingReward>>(&data.Data);
    Setup(reward ? *reward : nullptr);
}

void RankingRewardSlotBehaviour::Setup(std::shared_ptr<QuorlinLogic::RankingReward> rankingReward)
{
    // The member is used from here on, because the parameter is null after the move.
    _rankingReward = std::move(rankingReward);
    SetText(_rewardedPositionsLabel, PlacesText(_rankingReward.get()));
    if (RewardBehaviour* reward = _rewardBehaviour.Get())
        reward->SetupBackendReward(_rankingReward ? _rankingReward->Reward() : nullptr, false, false);
}

// ---- The builders

namespace {

constexpr float GUILD_ROW = 176.0f;
constexpr float EMBLEM = 128.0f;

void BuildGuildCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* row = cell.AddComponent<GuildLeaderboardSlotBehaviour>();
    Kit::LabelStyle rank = Kit::Amount;
    rank.Alignment = Platform::TextAnchor::MiddleCenter;
    row->_rankLabel = Kit::Label(*Kit::Anchored("Rank", cell, {0.0f, 0.5f}, {8.0f, 0.0f}, {104.0f, 72.0f}), rank);

    Platform::Button* emblemButton
        = Kit::TextButton("Emblem", cell, {0.0f, 0.0f}, {EMBLEM, EMBLEM}, Kit::ButtonKind::Secondary, "CLOSE");
    // The emblem's own label is not used: its tag stands on the flag.
    if (Platform::Text* label = ButtonLabel(Platform::Ref<Platform::Button>(emblemButton)))
        label->GetSceneObject()->Destroy();
    PlaceAt(*emblemButton->GetSceneObject(), {0.0f, 0.5f}, {120.0f, 0.0f});
    Platform::SceneObject* emblem = emblemButton->GetSceneObject();
    Platform::SceneObject* flag = Kit::Stretched("Flag", *emblem, Theme::Step);
    row->_emblem = Kit::Picture(*flag, Theme::FrameSprite, Theme::TierColor(0));
    Kit::LabelStyle tag = Kit::Caption;
    tag.Bold = true;
    tag.Color = Theme::Text;
    tag.Wrap = false;
    row->_emblemTag = Kit::Label(*Kit::Stretched("Tag", *emblem, Theme::Step * 2.0f), tag);
    Platform::SceneObject* levelBadge = Kit::Anchored("Level", *emblem, {1.0f, 0.0f}, {8.0f, -8.0f}, {64.0f, 48.0f});
    Kit::Panel(*levelBadge, Theme::Panel);
    Kit::LabelStyle level = Kit::Caption;
    level.Bold = true;
    level.Color = Theme::Jules;
    level.Wrap = false;
    row->_levelLabel = Kit::Label(*Kit::Stretched("Value", *levelBadge), level);
    Bind(emblemButton, row, &GuildLeaderboardSlotBehaviour::OnClickEmblem);

    // The texts start to the right of the emblem, which is placed at 120: 120 + 128 + 8 = 256,
    // plus RowGap. Moving the emblem means changing the 120 in both places.
    const float left = 120.0f + EMBLEM + Theme::RowGap + 8.0f;
    Kit::LabelStyle name = Kit::Amount;
    name.Size = Theme::BodySize;
    name.Alignment = Platform::TextAnchor::MiddleLeft;
    row->_nameLabel = Kit::Label(*Kit::Anchored("Name", cell, {0.0f, 1.0f}, {left, -20.0f}, {340.0f, 56.0f}), name);
    Kit::LabelStyle small = Kit::Small;
    small.Alignment = Platform::TextAnchor::MiddleLeft;
    small.Wrap = false;
    row->_membersCount
        = Kit::Label(*Kit::Anchored("Members", cell, {0.0f, 1.0f}, {left, -96.0f}, {340.0f, 44.0f}), small);
    Kit::LabelStyle score = Kit::Amount;
    score.Size = Theme::SmallSize;
    score.Alignment = Platform::TextAnchor::MiddleRight;
    score.Color = Theme::Jules;
    score.Wrap = false;
    row->_scoreText = Kit::Label(*Kit::Anchored("Score", cell, {1.0f, 1.0f}, {-24.0f, -28.0f}, {360.0f, 52.0f}), score);
    Kit::LabelStyle experience = Kit::Caption;
    experience.Alignment = Platform::TextAnchor::MiddleRight;
    experience.Wrap = false;
    row->_experienceLabel
        = Kit::Label(*Kit::Anchored("Experience", cell, {1.0f, 1.0f}, {-24.0f, -96.0f}, {360.0f, 44.0f}), experience);
}

// One window serves both ranking popups: the popup class is the template argument, and the frame
// goes back through the out parameter so that the party version can add its footer buttons to it.
template <class Popup>
Popup* BuildGuildRanking(
    const char* name, Platform::RectTransform& parent, const char* titleKey, bool footer, Kit::PopupFrame& frame)
{
    frame = PopupWithClose(name, parent, titleKey, {1000.0f, 1640.0f}, footer);
    auto* popup = frame.Root->AddComponent<Popup>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    popup->_leaderboardTitleLabel = frame.Title;
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Platform::SceneObject* refresh = Kit::TopBand("Refresh", *content, 48.0f, 0.0f, 0.0f);
    Kit::LabelStyle timer = Kit::Small;
    timer.Wrap = false;
    popup->_leaderboardRefreshLabel = Kit::Label(*refresh, timer);
    Platform::SceneObject* area = Kit::Stretched("Area", *content);
    // Lowers the top edge of the stretched area by the refresh band and one gap, so the list does
    // not run under the countdown; the 48 has to match the band's height above.
    area->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(48.0f + Theme::RowGap)});
    popup->_scrollList = Kit::MakeList("List", *area, GUILD_ROW, BuildGuildCell, "LEADERBOARDS_EMPTY").List;
    // The loading line over the list while the ranking is fetched.
    Platform::SceneObject* loading = Kit::Centred("Loading", *content, {0.0f, 0.0f}, {600.0f, 96.0f});
    Kit::Panel(*loading, Theme::PanelRaised);
    Kit::KeyLabel(*Kit::Stretched("Label", *loading, Theme::Step), "LOADING", Kit::Body);
    // The switch sits on the content and not on the loading line it turns on and off, so hiding
    // the line does not disable the switch itself.
    auto* isLoading = content->AddComponent<Harrowby::SwitchBehaviour>();
    isLoading->TrueObject = loading;
    isLoading->SetValue(false, false);
    popup->_isLoading = isLoading;
    return popup;
}

void BuildRewardCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* row = cell.AddComponent<RankingRewardSlotBehaviour>();
    Kit::LabelStyle places = Kit::Amount;
    places.Alignment = Platform::TextAnchor::MiddleLeft;
    places.Wrap = false;
    row->_rewardedPositionsLabel
        = Kit::Label(*Kit::Anchored("Places", cell, {0.0f, 0.5f}, {32.0f, 0.0f}, {240.0f, 72.0f}), places);
    Platform::SceneObject* reward = Kit::Anchored("Reward", cell, {1.0f, 0.5f}, {-24.0f, 0.0f}, {560.0f, 136.0f});
    row->_rewardBehaviour = BuildRewardRow(*reward, 120.0f, 4);
}

} // namespace

PopableObject* MakeGuildLeaderboardPopup(Platform::RectTransform& parent)
{
    Kit::PopupFrame frame;
    return BuildGuildRanking<GuildsLeaderboardPopupBehaviour>(
        "GuildLeaderboard", parent, "GUILD_LEADERBOARD", false, frame);
}

Harrowby::PopupParameter GuildLeaderboardPopupExample()
{
    return Harrowby::PopupParameter(GuildLeaderboardType::Experience);
}

PopableObject* MakeGuildLeaderboardPartyPopup(Platform::RectTransform& parent)
{
    Kit::PopupFrame frame;
    auto* popup
        = BuildGuildRanking<GuildPartyLeaderboardPopup>("GuildLeaderboardParty", parent, "GUILD_PARTY", true, frame);
    // The three buttons take slots 0, 1 and 2 of the footer, which exists because the builder was
    // called with `true` for it.
    Bind(Kit::FooterButton("PrevSeason", frame, 0, 3, Kit::ButtonKind::Secondary, "GUILD_PARTY_PREV_SEASON"), popup,
        &GuildPartyLeaderboardPopup::OnClickPrevSeason);
    Bind(Kit::FooterButton("Rewards", frame, 1, 3, Kit::ButtonKind::Primary, "GUILD_PARTY_RANKING_REWARDS_BTN"), popup,
        &GuildPartyLeaderboardPopup::OnClickShowRewards);
    Bind(Kit::FooterButton("NextSeason", frame, 2, 3, Kit::ButtonKind::Secondary, "GUILD_PARTY_NEXT_SEASON"), popup,
        &GuildPartyLeaderboardPopup::OnClickNxtSeason);
    return popup;
}

PopableObject* MakeRankingRewardsPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = PopupWithClose("RankingRewards", parent, "GUILD_PARTY_RANKING_REWARDS", {1000.0f, 1400.0f}, false);
    auto* popup = frame.Root->AddComponent<RankingRewardsPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    popup->_verticalScroll = Kit::MakeList(
        "List", *Kit::ContentArea("Content", frame), 176.0f, BuildRewardCell, "GUILD_PARTY_NO_RANKING_REWARDS")
                                 .List;
    return popup;
}

Harrowby::PopupParameter RankingRewardsPopupExample()
{
    // Read from the backend when called, so the example shows the rewards the party holds at that
    // moment.
    return Harrowby::PopupParameter(GameManager::Backend().GuildParty().RankingRewards());
}

} // namespace Velmora
