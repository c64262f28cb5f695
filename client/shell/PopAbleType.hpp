/*
 * Defines the popup kinds through one macro table, from which the enum below is generated. A user
 * of the table defines a macro with four parameters, passes it to VELMORA_POPUP_KINDS, which calls
 * it once per row, and undefines it again. The builder and example columns are plain tokens until
 * an expansion uses them, so a file needs their declarations just when its macro mentions them.
 * Each row but the last ends in a backslash; a row without it would end the table there. The alias
 * at the end ties the engine's popup manager to this enum.
 */
#pragma once
// The kinds of the client's popups.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/popups/PopupManager.hpp"

namespace Velmora {

// The table of the popup kinds: one row per kind, with its fixed number, the function that builds
// its popup under the popups' root (none for a kind with no popup yet) and the function that
// makes the parameter it is shown with when nothing else gives one (none for a popup that needs
// none), which the "popup" script command and the gallery use. The enum, the names, the popup
// manager's registration, the script's names and the gallery are all read from it: a new kind is
// one row. The numbers key the popup manager, the level locks of the scene
// manager and the popups spawned at start-up (33, 41 and 42 are not used). The builders are
// declared in client/ui/main/Popups.hpp.
#define VELMORA_POPUP_KINDS(KIND)                                                                                      \
    KIND(Unknown, 1, nullptr, nullptr)                                                                                 \
    KIND(IncomeObjects, 2, MakeIncomeObjectsPanel, nullptr)                                                            \
    KIND(Researches, 3, MakeResearchesPanel, nullptr)                                                                  \
    KIND(Quests, 4, MakeQuestsPanel, nullptr)                                                                          \
    KIND(Age, 5, MakeAgePanel, nullptr)                                                                                \
    KIND(Species, 6, MakeSpeciesPanel, nullptr)                                                                        \
    KIND(BigBang, 7, MakeBigBangPanel, nullptr)                                                                        \
    KIND(SpecialOffer, 8, MakeNpcOfferPopup, NpcOfferPopupExample)                                                     \
    KIND(PassiveIncomePopup, 9, MakePassiveIncomePopup, nullptr)                                                       \
    KIND(Achievements, 10, MakeAchievementsPanel, nullptr)                                                             \
    KIND(NewAgePresentation, 11, MakeNewAgePresentationPanel, nullptr)                                                 \
    KIND(LimitedOffers, 12, MakeLimitedOffersPanel, nullptr)                                                           \
    KIND(Shop, 13, MakeShopScreen, nullptr)                                                                            \
    KIND(ChooseLanguagePopup, 14, MakeChooseLanguagePopup, nullptr)                                                    \
    KIND(InformationPopup, 15, nullptr, nullptr)                                                                       \
    KIND(Skills, 16, MakeSkillsPanel, nullptr)                                                                         \
    KIND(Settings, 17, MakeSettingsPanel, nullptr)                                                                     \
    KIND(Gift, 18, MakeGiftPopup, GiftPopupExample)                                                                    \
    KIND(ConfirmPopup, 19, MakeConfirmPopup, ConfirmPopupExample)                                                      \
    KIND(ItemPopup, 20, MakeItemPopup, ItemPopupExample)                                                               \
    KIND(Inventory, 21, MakeInventoryPanel, nullptr)                                                                   \
    KIND(Trophies, 22, MakeTrophiesPanel, nullptr)                                                                     \
    KIND(Crafts, 23, MakeCraftsPanel, nullptr)                                                                         \
    KIND(DailyTasks, 24, MakeDailyTasksPanel, nullptr)                                                                 \
    KIND(Statistics, 25, MakeStatisticsPanel, nullptr)                                                                 \
    KIND(Leaderboard, 26, MakeLeaderboardPopup, LeaderboardPopupExample)                                               \
    KIND(ChangeNickname, 27, MakeChooseNamePopup, nullptr)                                                             \
    KIND(ConfirmWithCheckbox, 28, nullptr, nullptr)                                                                    \
    KIND(GuildsListPopup, 29, MakeGuildsListPopup, nullptr)                                                            \
    KIND(GuildPopup, 30, MakeGuildPopup, GuildPopupExample)                                                            \
    KIND(GuildMembersPopup, 31, MakeGuildMembersPopup, GuildMembersPopupExample)                                       \
    KIND(GuildChangeCreate, 32, MakeGuildCreateChangePopup, GuildChangeCreateExample)                                  \
    KIND(RedeemCouponPopup, 34, MakeRedeemCouponPopup, nullptr)                                                        \
    KIND(AppReview, 35, MakeAppReviewPopup, nullptr)                                                                   \
    KIND(GuildLeaderboard, 36, MakeGuildLeaderboardPopup, GuildLeaderboardPopupExample)                                \
    KIND(Avatars, 37, MakeAvatarsPanel, nullptr)                                                                       \
    KIND(Mailbox, 38, MakeMailboxPanel, nullptr)                                                                       \
    KIND(FlashSalePopup, 39, MakeFlashSalePopup, FlashSalePopupExample)                                                \
    KIND(DailyCalendar, 40, MakeDailyCalendarPopup, nullptr)                                                           \
    KIND(RankingRewards, 43, MakeRankingRewardsPopup, RankingRewardsPopupExample)                                      \
    KIND(GuildChat, 44, nullptr, nullptr)                                                                              \
    KIND(GuildSkillDescription, 45, MakeGuildSkillDescriptionPopup, GuildSkillDescriptionExample)                      \
    KIND(GuildLeaderSkillsPopup, 46, MakeGuildLeaderSkillsPopup, nullptr)                                              \
    KIND(GuildPartyPopup, 47, MakeGuildPartyPopup, nullptr)                                                            \
    KIND(Milestones, 48, MakeMilestonesPopup, MilestonesPopupExample)                                                  \
    KIND(GuildLeaderboardParty, 49, MakeGuildLeaderboardPartyPopup, nullptr)                                           \
    KIND(UserScores, 50, MakeUserScoresPopup, UserScoresPopupExample)                                                  \
    KIND(UserListPopup, 51, MakeUserListPopup, UserListPopupExample)                                                   \
    KIND(ItemListPopup, 52, MakeItemListPopup, ItemListPopupExample)                                                   \
    KIND(FriendsListPanel, 53, MakeFriendsListPanel, nullptr)                                                          \
    KIND(GuildPromotionPanel, 54, MakeGuildPromotionPanel, nullptr)                                                    \
    KIND(HellMinePopup, 55, MakeHellMinePopup, nullptr)                                                                \
    KIND(MineCrafts, 56, MakeMineCraftsPanel, nullptr)                                                                 \
    KIND(SoulOfTheGodStatistics, 57, MakeSoulOfTheGodStatisticsPopup, SoulOfTheGodStatisticsExample)                   \
    KIND(SoulOfTheGodEnhancePanel, 58, MakeSoulOfTheGodEnhancePanel, nullptr)                                          \
    KIND(GuildLeaderAutoInvitePopup, 59, MakeGuildLeaderAutoInvitePopup, nullptr)                                      \
    KIND(NotificationSettings, 60, MakeNotificationSettingsPopup, nullptr)                                             \
    KIND(CloudChat, 61, MakeCloudChatPanel, nullptr)                                                                   \
    KIND(EventCalendar, 62, MakeEventCalendarPopup, nullptr)                                                           \
    KIND(EventPopup, 63, MakeEventPopup, EventPopupExample)                                                            \
    KIND(EventLogPopup, 64, MakeEventLogPopup, EventLogPopupExample)                                                   \
    KIND(ItemsGridPopup, 65, MakeItemsGridPopup, ItemsGridPopupExample)                                                \
    KIND(PrivacyPolicyPopup, 66, MakePrivacyPolicyPopup, nullptr)                                                      \
    KIND(RunnerMiniGame, 80, MakeRunnerMiniGamePopup, MiniGamePopupExample)                                            \
    KIND(FlappyMiniGame, 81, MakeFlappyMiniGamePopup, MiniGamePopupExample)

// The numbers are written out in the rows, so a row can be added or moved without changing the
// value of another kind. A number given to two rows would still compile, since an enum allows
// equal values, but ToString would then answer with the earlier row's name for both. Zero is no
// kind: a value-initialised PopAbleType is not Unknown, which is 1. The fixed 32-bit type lets any
// such integer be cast to the enum, so ToString can meet a value outside the table, such as 33,
// and prints it as "33".
enum class PopAbleType : std::int32_t {
// Keeps the first two columns and drops the others: KIND(Shop, 13, MakeShopScreen, nullptr) turns
// into "Shop = 13,", so the enum compiles without a builder being declared. All four parameters
// must still be listed, because calling a macro with the wrong number of arguments is an error; a
// new column in the table therefore means changing each macro that is passed to it. The first
// column is both the enumerator and, through #kind in the name list, the text that
// PopAbleTypeFromName accepts, so renaming a kind also changes the name it is found by.
#define VELMORA_POPUP_ENUM(kind, number, builder, example) kind = number,
    // Expands to one enumerator per row; the comma left after the last one is allowed in an enum.
    // Kinds whose builder is nullptr, such as InformationPopup and GuildChat, get an enumerator
    // too, so code can name them although no popup is built. The helper macro is undefined
    // straight after, because macros ignore namespaces and it would otherwise reach the files that
    // include this header. The table itself stays defined, as those files expand it with macros of
    // their own.
    VELMORA_POPUP_KINDS(VELMORA_POPUP_ENUM)
#undef VELMORA_POPUP_ENUM
};

// The kind's name ("ConfirmPopup"), or the number as text for a value that is none of the kinds;
// the popup manager's log lines use it.
std::string ToString(PopAbleType type);
// The kind of that name, none for a name that is no kind.
std::optional<PopAbleType> PopAbleTypeFromName(std::string_view name);

using PopupManager = Harrowby::PopupManager<PopAbleType>;

} // namespace Velmora
