#pragma once
// The popup table read as rows (the rows themselves are VELMORA_POPUP_KINDS in
// client/shell/PopAbleType.hpp): each kind with its name and its builder. The popup manager's
// registration, the script's "popup" command and the gallery iterate it:
//
//   for (const PopupKind& row : PopupKinds())
//       if (row.Build) ...
#include <span>
#include <string_view>

#include "client/shell/PopAbleType.hpp"
#include "engine/popups/PopupParameter.hpp"

namespace Platform {
class RectTransform;
}

namespace Velmora {

class PopableObject;

// Builds a popup's object under the popups' root, asleep until first shown; the caller gives it its
// kind and registers it.
using PopupBuilder = PopableObject* (*)(Platform::RectTransform& parent);

// The parameter a popup is shown with when nothing else gives one (the gallery, the script).
using PopupExample = Harrowby::PopupParameter (*)();

struct PopupKind {
    PopAbleType Kind;
    std::string_view Name;
    PopupBuilder Build; // none for a kind with no popup yet
    PopupExample Example{}; // none for a popup shown without a parameter
};

// Every kind, in the order of their numbers.
std::span<const PopupKind> PopupKinds();
// The row of that kind, none for a value that is no kind.
const PopupKind* FindPopupKind(PopAbleType kind);

// Builds the popup of that row under `parent`, gives it its kind, runs its spawn step and registers
// it with the root's popup manager, as the start-up sequence does. None for a row without builder.
PopableObject* SpawnPopup(const PopupKind& row, Platform::RectTransform& parent);

// Shows the popup of that row with its example parameter.
void ShowExample(const PopupKind& row);

// The builders and examples of the table (client/ui/main/ShellScreen.cpp).
PopableObject* MakeConfirmPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter ConfirmPopupExample(); // the quit question, answered by nobody
PopableObject* MakePrivacyPolicyPopup(Platform::RectTransform& parent);
// The big bang panel, with the layer of its animation beside it (client/ui/economy/BigBangPanel.cpp).
PopableObject* MakeBigBangPanel(Platform::RectTransform& parent);
// The offline income popup, shown by the start-up with the offer (client/ui/economy/PassiveIncomePopup.cpp).
PopableObject* MakePassiveIncomePopup(Platform::RectTransform& parent);
// The income objects screen (client/ui/economy/IncomeObjectsPanel.cpp).
PopableObject* MakeIncomeObjectsPanel(Platform::RectTransform& parent);
// The research screen (client/ui/economy/ResearchesPanel.cpp).
PopableObject* MakeResearchesPanel(Platform::RectTransform& parent);
// The species screen (client/ui/economy/SpeciesPanel.cpp) and the skills screen
// (client/ui/economy/SkillsPanel.cpp).
PopableObject* MakeSpeciesPanel(Platform::RectTransform& parent);
PopableObject* MakeSkillsPanel(Platform::RectTransform& parent);
// The age screen and the new-age presentation (client/ui/economy/AgePanel.cpp).
PopableObject* MakeAgePanel(Platform::RectTransform& parent);
PopableObject* MakeNewAgePresentationPanel(Platform::RectTransform& parent);
// The settings screens (client/ui/settings).
PopableObject* MakeSettingsPanel(Platform::RectTransform& parent);
PopableObject* MakeChooseLanguagePopup(Platform::RectTransform& parent);
PopableObject* MakeRedeemCouponPopup(Platform::RectTransform& parent);
PopableObject* MakeNotificationSettingsPopup(Platform::RectTransform& parent);
// The item popups (client/ui/items/ItemPopups.cpp) and the inventory panels
// (client/ui/items/Inventory.cpp).
PopableObject* MakeItemPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter ItemPopupExample(); // a package of the catalogue, as from the inventory
PopableObject* MakeItemListPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter ItemListPopupExample(); // the gift choice with no gift to choose
PopableObject* MakeItemsGridPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter ItemsGridPopupExample(); // a few items of the catalogue
PopableObject* MakeInventoryPanel(Platform::RectTransform& parent);
PopableObject* MakeTrophiesPanel(Platform::RectTransform& parent);
// The crafts screen (client/ui/items/CraftsPanel.cpp), the soul of the god enhance screen
// (client/ui/items/SoulEnhancePopup.cpp) and the soul statistics of a player
// (client/ui/items/SoulOfTheGodViews.cpp).
PopableObject* MakeCraftsPanel(Platform::RectTransform& parent);
PopableObject* MakeHellMinePopup(Platform::RectTransform& parent);
PopableObject* MakeMineCraftsPanel(Platform::RectTransform& parent);
PopableObject* MakeSoulOfTheGodEnhancePanel(Platform::RectTransform& parent);
PopableObject* MakeSoulOfTheGodStatisticsPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter SoulOfTheGodStatisticsExample(); // the logged-in user's soul, or none
// The chat panel (client/ui/social/ChatPanel.cpp).
PopableObject* MakeCloudChatPanel(Platform::RectTransform& parent);
// The daily loop's screens (client/ui/progression/DailyScreens.cpp).
PopableObject* MakeDailyCalendarPopup(Platform::RectTransform& parent);
PopableObject* MakeDailyTasksPanel(Platform::RectTransform& parent);
// The quests and achievements screens (client/ui/progression/GoalScreens.cpp).
PopableObject* MakeQuestsPanel(Platform::RectTransform& parent);
PopableObject* MakeAchievementsPanel(Platform::RectTransform& parent);
// The social screens (client/ui/social): the friends panel, the user picker, the mailbox and the
// player rankings.
PopableObject* MakeFriendsListPanel(Platform::RectTransform& parent);
PopableObject* MakeUserListPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter UserListPopupExample(); // a gift to one friend at a time, no select-all
PopableObject* MakeMailboxPanel(Platform::RectTransform& parent);
PopableObject* MakeLeaderboardPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter LeaderboardPopupExample(); // the hall of fame
PopableObject* MakeUserScoresPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter UserScoresPopupExample(); // no scores
// The profile with its statistics and tips (client/ui/progression/StatisticsPanel.cpp).
PopableObject* MakeStatisticsPanel(Platform::RectTransform& parent);
// The nickname popup (client/ui/social/ChooseNamePopup.cpp).
PopableObject* MakeChooseNamePopup(Platform::RectTransform& parent);
// The avatars panel with its frames tab (client/ui/social/AvatarsPanel.cpp).
PopableObject* MakeAvatarsPanel(Platform::RectTransform& parent);
// The shop screen and the limited offers (client/ui/shop/ShopScreenBehaviour.cpp).
PopableObject* MakeShopScreen(Platform::RectTransform& parent);
PopableObject* MakeLimitedOffersPanel(Platform::RectTransform& parent);
// The flash sale popup (client/ui/shop/SpecialOfferScreens.cpp).
PopableObject* MakeFlashSalePopup(Platform::RectTransform& parent);
Harrowby::PopupParameter FlashSalePopupExample(); // the running offer, else the first one
// The gift popup and the review prompt (client/ui/rewards) and the NPC offer popup
// (client/ui/shop/NpcScreens.cpp).
PopableObject* MakeGiftPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter GiftPopupExample(); // the first gift of the game data
PopableObject* MakeAppReviewPopup(Platform::RectTransform& parent);
PopableObject* MakeNpcOfferPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter NpcOfferPopupExample(); // the video offer of the game data, else the first

// The guild party popup (client/ui/guild/GuildPartyPopup.cpp) and its milestones
// (client/ui/guild/GuildPartyMilestones.cpp).
PopableObject* MakeGuildPartyPopup(Platform::RectTransform& parent);
PopableObject* MakeMilestonesPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter MilestonesPopupExample(); // today's party's milestones
// The guild rankings and the season's ranking rewards (client/ui/guild/GuildRankingPopups.cpp).
PopableObject* MakeGuildLeaderboardPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter GuildLeaderboardPopupExample(); // the guild experience ranking
PopableObject* MakeGuildLeaderboardPartyPopup(Platform::RectTransform& parent);
PopableObject* MakeRankingRewardsPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter RankingRewardsPopupExample(); // the configured season rewards
// The guild screens (client/ui/guild): the guild popup and the promotion panel, the guild list, the
// create-or-change popup, the members list and the leader's automatic invitation setting, and the
// guild skills views.
PopableObject* MakeGuildPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter GuildPopupExample(); // the player's guild, else the development guild
PopableObject* MakeGuildPromotionPanel(Platform::RectTransform& parent);
PopableObject* MakeGuildsListPopup(Platform::RectTransform& parent);
PopableObject* MakeGuildCreateChangePopup(Platform::RectTransform& parent);
Harrowby::PopupParameter GuildChangeCreateExample(); // creation
PopableObject* MakeGuildMembersPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter GuildMembersPopupExample(); // the player's guild, every member
PopableObject* MakeGuildLeaderAutoInvitePopup(Platform::RectTransform& parent);
PopableObject* MakeGuildLeaderSkillsPopup(Platform::RectTransform& parent);
PopableObject* MakeGuildSkillDescriptionPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter GuildSkillDescriptionExample(); // the extra members skill
// The events calendar (client/ui/events/EventCalendar.cpp).
PopableObject* MakeEventCalendarPopup(Platform::RectTransform& parent);
// The event screen (client/ui/events/EventScreen.cpp).
PopableObject* MakeEventPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter EventPopupExample(); // the first enterable event, else the first configured
// The guild craft log (client/ui/events/EventContents.cpp).
PopableObject* MakeEventLogPopup(Platform::RectTransform& parent);
Harrowby::PopupParameter EventLogPopupExample(); // every craft event's lines so far
// The mini games (client/ui/minigames): the infinite runner and the flappy flight, each shown with
// the id of its mini-game event; the example is the first mini-game event the registry knows.
PopableObject* MakeRunnerMiniGamePopup(Platform::RectTransform& parent);
PopableObject* MakeFlappyMiniGamePopup(Platform::RectTransform& parent);
Harrowby::PopupParameter MiniGamePopupExample();

} // namespace Velmora
