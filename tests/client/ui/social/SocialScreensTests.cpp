// The friends panel, the user picker, the mailbox and the player rankings, played through their
// buttons against the stateful backend seeded as the development backend: presence lights and
// the cooldown covers, bless and bless all, the select-all price taken only on success and only
// while the purse still holds it, the mailbox rows of each kind with the claim-all gate and the
// invitations, and the ranking tabs with the local hell mine ranking. Outside texts with markup
// read as themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/ui/guild/GuildRankingPopups.hpp"
#include "client/ui/social/AvatarView.hpp"
#include "client/ui/social/FriendsListPanel.hpp"
#include "client/ui/social/LeaderboardsPopup.hpp"
#include "client/ui/social/MailboxPanel.hpp"
#include "client/ui/social/SocialParts.hpp"
#include "client/ui/social/SocialScreensFixture.hpp"
#include "client/ui/social/UserListPopupBehaviour.hpp"
#include "logic/core/Config.hpp"
#include "logic/items/Item.hpp"
#include "logic/social/Mailbox.hpp"
#include "logic/social/SafeUser.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RecyclingListView.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;
using QuorlinLogic::LeaderboardType;

// The list paths end at the parent of the cells, so Cell and CellOf can add "Cell[i]" to them; the
// window paths take a child's name.
constexpr const char* FRIENDS = "Shell/Popups/FriendsListPanel/Window/Panel/Body/List/Content/";
constexpr const char* PICKER = "Shell/Popups/UserListPopup/Window/";
constexpr const char* MAIL = "Shell/Popups/Mailbox/Window/";
constexpr const char* MAIL_ROWS = "Shell/Popups/Mailbox/Window/Content/List/Content/";
constexpr const char* RANKING = "Shell/Popups/Leaderboard/Window/";

std::string Cell(const char* list, int index, const std::string& part)
{
    return std::string(list) + "Cell[" + std::to_string(index) + "]/" + part;
}

bool Has(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A player without a social record gives an empty list, so a check with Has is then simply false.
std::vector<std::string> BlessedBy(const std::optional<::Testing::WireSocial>& social)
{
    std::vector<std::string> ids;
    if (social)
        for (const auto& bless : social->SentBlessings)
            ids.push_back(bless.UserId);
    return ids;
}

TEST(SocialPartsTest, PresenceLightsCompareStrictlyAndIndependently)
{
    constexpr double NOW = 1000000;
    // The limits are 900 and 1800 seconds and belong to the darker side: at 899 both lights are
    // on, at exactly 900 the first goes out, and at exactly 1800 the second does too.
    const struct {
        double Ago;
        Social::Presence Lights;
    } cases[] = {{0, {true, true}}, {899, {true, true}}, {900, {false, true}}, {1799, {false, true}},
        {1800, {false, false}}, {86400, {false, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ago);
        EXPECT_EQ(Social::PresenceAt(NOW - c.Ago, NOW), c.Lights);
    }
}

using SocialScreensTest = Testing::SocialScreensTest;

TEST_F(SocialScreensTest, LastActivityAndThePresenceLightsReadTheServersClock)
{
    // The device clock runs sixteen days ahead of the server's; the friends' answer brings the
    // server's time, and both the text and the lights measure the server's moments against it.
    Clock->Set(Clock->Now() + 16 * 86400.0);
    FriendsListPanelBehaviour::Toggle();
    Settle();
    // Read against the device clock these ages would be off by sixteen days, so the exact texts
    // and Ava's green light show which clock was used.
    const struct {
        const char* Name;
        const char* LastActive;
        bool Green;
    } rows[] = {{"Ava", "1m ago", true}, {"Cleo", "7h ago", false}, {"Dax", "6d ago", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const int i = CellOf(FRIENDS, "Name", row.Name);
        ASSERT_GE(i, 0);
        EXPECT_EQ(Text(Cell(FRIENDS, i, "LastActive")), row.LastActive);
        EXPECT_EQ(Driver->IsActive(Cell(FRIENDS, i, "Lights/Green")), row.Green);
    }
}

TEST_F(SocialScreensTest, FriendRowsShowPresenceAndTheirCoversAndBlessingsCoverThem)
{
    FriendsListPanelBehaviour::Toggle();
    Settle();
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::FriendsListPanel));
    // The covers are independent of each other and of the lights: Bram has only the bless cover,
    // Cleo only the gift cover. The icon tells of a blessing received, so Ava has it without being
    // covered.
    const struct {
        const char* Name;
        bool Green, Yellow, BlessCover, GiftCover, BlessIcon;
    } rows[] = {
        {"Ava", true, true, false, false, true}, // active a minute ago, she blessed the player
        {"<color=red>Bram</color>", false, true, true, false, false}, // blessed two hours ago
        {"Cleo", false, false, false, true, false}, // a gift half an hour ago
        {"Dax", false, false, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const int i = CellOf(FRIENDS, "Name", row.Name);
        ASSERT_GE(i, 0) << "the nickname reads as itself, markup included";
        EXPECT_EQ(Driver->IsActive(Cell(FRIENDS, i, "Lights/Green")), row.Green);
        EXPECT_EQ(Driver->IsActive(Cell(FRIENDS, i, "Lights/Yellow")), row.Yellow);
        EXPECT_EQ(Driver->IsActive(Cell(FRIENDS, i, "BlessCover")), row.BlessCover);
        EXPECT_EQ(Driver->IsActive(Cell(FRIENDS, i, "GiftCover")), row.GiftCover);
        EXPECT_EQ(Driver->IsActive(Cell(FRIENDS, i, "BlessIcon")), row.BlessIcon);
    }
    const int bram = CellOf(FRIENDS, "Name", "<color=red>Bram</color>");
    // Two hours into the cooldown 22 hours are left, so it lasts 24. The timer may have moved on
    // by some seconds since the seed, hence any reading within the last minute below 22:00:00 is
    // accepted too.
    const std::string left = Text(Cell(FRIENDS, bram, "BlessCover/Timer"));
    EXPECT_TRUE(left.starts_with("21:59:") || left == "22:00:00") << left;

    // Blessing Ava covers her row once the logic calls it back.
    const int ava = CellOf(FRIENDS, "Name", "Ava");
    ASSERT_TRUE(Driver->Click(Cell(FRIENDS, ava, "Bless")));
    Settle();
    // Checks the server's record first and then the cover, so a row that covers itself without the
    // blessing being stored would fail.
    EXPECT_TRUE(Has(BlessedBy(ServerSocial.FindSocial(PLAYER)), "friend-ava"));
    EXPECT_TRUE(Driver->IsActive(Cell(FRIENDS, ava, "BlessCover")));

    // Bless all reaches the two friends still off cooldown and the reloaded rows cover them.
    SetGems(10);
    ASSERT_TRUE(Driver->Click("Shell/Popups/FriendsListPanel/Window/Panel/BlessAll"));
    Settle();
    const std::vector<std::string> blessed = BlessedBy(ServerSocial.FindSocial(PLAYER));
    EXPECT_TRUE(Has(blessed, "friend-cleo") && Has(blessed, "friend-dax")) << blessed.size();
    for (const char* name : {"Cleo", "Dax"}) {
        SCOPED_TRACE(name);
        // Looks the cell up again by name because the reload may have placed the friends in other
        // cells.
        EXPECT_TRUE(Driver->IsActive(Cell(FRIENDS, CellOf(FRIENDS, "Name", name), "BlessCover")));
    }
    // A purse that is still at ten shows that the client took nothing for blessing all.
    EXPECT_EQ(Gems(), 10) << "bless all only checks its price";
}

TEST_F(SocialScreensTest, SelectAllIsSpentOnlyWhenTheCallerSucceedsAndThePurseStillHoldsIt)
{
    // Plays a caller whose work takes time: it keeps the users and the spend callback handed over
    // at the press, so each case can decide when to answer and with what result.
    struct Pending {
        std::vector<UserListPopupBehaviour::UserPtr> Users;
        std::function<void(bool)> Spend;
    } pending;
    UserListPopupBehaviour::Config config;
    config.OnUserSelected = [](const UserListPopupBehaviour::UserPtr&) {};
    config.OnAllSelected
        = [&pending](const std::vector<UserListPopupBehaviour::UserPtr>& users, std::function<void(bool)> spend) {
              pending.Users = users;
              pending.Spend = std::move(spend);
          };
    // Cooldowns are in seconds: Ava's 100 reads "00:01:40" on her row, and a zero, as for Dax,
    // shows no cover. The user may be null, so it is tested before the name is read.
    config.GetCooldown
        = [](const UserListPopupBehaviour::UserPtr& user) { return user && user->NickName() == "Ava" ? 100 : 0; };
    UserListPopupBehaviour::Show(config);
    Settle();
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::UserListPopup));
    auto* picker = Driver->Find("Shell/Popups/UserListPopup")->GetComponent<UserListPopupBehaviour>();
    EXPECT_EQ(picker->CurrentMode(), UserListPopupBehaviour::Mode::FriendList) << "not in a guild";
    EXPECT_EQ(Text(std::string(PICKER) + "Title"), "Friends");
    const std::string rows = std::string(PICKER) + "Content/Area/List/Content/";
    const int ava = CellOf(rows, "Name", "Ava");
    ASSERT_GE(ava, 0);
    EXPECT_TRUE(Driver->IsActive(Cell(rows.c_str(), ava, "Cooldown")));
    EXPECT_EQ(Text(Cell(rows.c_str(), ava, "Cooldown/Timer")), "00:01:40");
    EXPECT_FALSE(Driver->IsActive(Cell(rows.c_str(), CellOf(rows, "Name", "Dax"), "Cooldown")));
    // The guild tab answers with an alert here, because the player has no guild whose members
    // could be listed.
    ASSERT_TRUE(Driver->Click(std::string(PICKER) + "Content/Tabs/Guild"));
    Frames(2);
    EXPECT_TRUE(Has(Alerts->Shown, "ALERT_NOT_IN_GUILD"));

    // Read from the picker so that the cases below hold for whatever the price is; it has to be
    // above zero, or price - 1 would not be a meaningful short purse.
    const double price = picker->SelectAllPrice()->Amount();
    ASSERT_GT(price, 0);
    EXPECT_EQ(Text(std::string(PICKER) + "SelectAllRow/SelectAll/Amount"), std::to_string(static_cast<int>(price)));
    // The purse is checked twice, at the press and again at the answer. With a price p, p + 5
    // leaves 5 after a success and stays p + 5 after a failure. If it has dropped to p - 1 by the
    // answer, nothing is taken and the alert shows, even though the caller succeeded. If it is
    // short at the press, the caller is not called at all.
    const struct {
        const char* Name;
        double AtPress, AtAnswer;
        bool Success;
        bool HandedOver;
        double After;
        bool Alert;
    } cases[] = {
        {"paid on success", price + 5, price + 5, true, true, 5, false},
        {"nothing on failure", price + 5, price + 5, false, true, price + 5, false},
        {"refused when the purse went short meanwhile", price + 5, price - 1, true, true, price - 1, true},
        {"nothing handed over when short at the press", price - 1, price - 1, true, false, price - 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Empties the stored callback, so whether Spend is set afterwards tells about this press
        // and not the one before.
        pending = {};
        Alerts->Shown.clear();
        SetGems(c.AtPress);
        ASSERT_TRUE(Driver->Click(std::string(PICKER) + "SelectAllRow/SelectAll"));
        Frames(2);
        ASSERT_EQ(static_cast<bool>(pending.Spend), c.HandedOver);
        if (pending.Spend) {
            // Ava is on cooldown and is still among the four: the picker hands over the whole list
            // and leaves cooldowns to the caller.
            EXPECT_EQ(pending.Users.size(), 4u) << "every listed friend";
            // Changes the purse between the press and the answer, as spending elsewhere in the
            // meantime would.
            SetGems(c.AtAnswer);
            pending.Spend(c.Success);
        }
        EXPECT_EQ(Gems(), c.After);
        EXPECT_EQ(!Alerts->Shown.empty(), c.Alert) << "the not-enough alert when short";
    }

    // Without a select-all callback the button hides.
    config.OnAllSelected = nullptr;
    // The popup is closed and shown anew because the changed callback has to come in through Show.
    Popups().HideAll(nullptr);
    Settle();
    UserListPopupBehaviour::Show(config);
    Settle();
    EXPECT_FALSE(Driver->IsActive(std::string(PICKER) + "SelectAllRow/SelectAll"));
}

TEST_F(SocialScreensTest, APickerRowIsSetUpOncePerUserWhileItsCooldownCountsDown)
{
    // Captured by reference together with the counted id, so the test can change what the picker
    // reads from one frame to the next.
    int cooldown = 3;
    std::string counted;
    UserListPopupBehaviour::Config config;
    config.OnUserSelected = [](const UserListPopupBehaviour::UserPtr&) {};
    config.GetCooldown
        = [&](const UserListPopupBehaviour::UserPtr& user) { return user && user->UserId() == counted ? cooldown : 0; };
    UserListPopupBehaviour::Show(config);
    Settle();
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::UserListPopup));
    auto* picker = Driver->Find("Shell/Popups/UserListPopup")->GetComponent<UserListPopupBehaviour>();
    const std::string rows = std::string(PICKER) + "Content/Area/List/Content/";
    // Cells are found while the labels still match the seeded names. From here on the test keeps
    // the indexes, because the records are about to be renamed.
    const int dax = CellOf(rows, "Name", "Dax");
    const int ava = CellOf(rows, "Name", "Ava");
    ASSERT_GE(dax, 0);
    ASSERT_GE(ava, 0);
    auto* daxAvatar = Driver->Find(Cell(rows.c_str(), dax, "Avatar/View"))->GetComponent<AvatarBehaviour>();
    ASSERT_TRUE(daxAvatar && daxAvatar->Snapshot());
    // Copied as a number before the record changes, so the later comparison is against the avatar
    // that was first shown.
    const int daxAvatarId = daxAvatar->Snapshot()->AvatarId;
    // The listed records change under the rows: a row that rebuilt itself every frame would show it.
    for (const auto& user : picker->Users()) {
        if (user->NickName() == "Ava")
            counted = user->UserId();
        // These edits go into the records the picker itself lists, without telling it. Only a row
        // that is set up again can show them.
        user->Data()->NickName += " (renamed)";
        user->Data()->Avatar += 1;
    }
    // Thirty frames give a row many chances to rebuild. Dax keeps the old name and avatar, while
    // Ava's timer, started after her row was set up, still appears.
    Frames(30);
    EXPECT_EQ(Text(Cell(rows.c_str(), dax, "Name")), "Dax");
    EXPECT_EQ(daxAvatar->Snapshot()->AvatarId, daxAvatarId);
    EXPECT_EQ(Text(Cell(rows.c_str(), ava, "Cooldown/Timer")), "00:00:03");

    // The timer follows the new value within one frame and the cover stays, as the cooldown is
    // still running.
    cooldown = 2;
    Frames(1);
    EXPECT_EQ(Text(Cell(rows.c_str(), ava, "Cooldown/Timer")), "00:00:02");
    EXPECT_TRUE(Driver->IsActive(Cell(rows.c_str(), ava, "Cooldown")));
    // Reaching zero is the one change that sets the row up again, so Ava's new name appears in the
    // same frame as the cover goes.
    cooldown = 0;
    Frames(1);
    EXPECT_FALSE(Driver->IsActive(Cell(rows.c_str(), ava, "Cooldown")));
    EXPECT_EQ(Text(Cell(rows.c_str(), ava, "Name")), "Ava (renamed)") << "an ended cooldown sets the row up again";
    // Rebuilding Ava's row must not spread to the others: Dax still shows the name from the first
    // setup.
    Frames(5);
    EXPECT_EQ(Text(Cell(rows.c_str(), dax, "Name")), "Dax");
}

TEST_F(SocialScreensTest, AMailboxRowKeepsTheWholeDateBesideALongSenderName)
{
    Popups().Show(PopAbleType::Mailbox, {}, 0);
    Settle();
    auto* panel = Driver->Find("Shell/Popups/Mailbox")->GetComponent<MailboxPanelBehaviour>();
    // The test reaches into the panel for its list because it needs the data behind the rows as
    // well as the cells.
    Platform::RecyclingListView* list = panel->_scroll.Get();
    ASSERT_GT(list->TotalCount(), 0);
    // The pointer form of any_cast gives null when the entry holds another type, so a mismatch
    // fails the check below instead of throwing.
    const auto* message = std::any_cast<std::shared_ptr<QuorlinLogic::MailboxMessage>>(&list->Data()[0]);
    ASSERT_TRUE(message && *message);
    (*message)->Sender = "Archduchess Wilhelmina of the Seventh Silver Nebula";
    // The sender was changed in the record shared with the list, which does not notice by itself;
    // refreshing makes the visible cells read it again.
    list->RefreshCells();
    Frames(2);
    // Found by the message text, since the sender's name is what the test has just replaced.
    const int cell = CellOf(MAIL_ROWS, "Message", (*message)->Message);
    ASSERT_GE(cell, 0);
    auto* name = Driver->Find(Cell(MAIL_ROWS, cell, "Name"))->GetComponent<Platform::Text>();
    auto* date = Driver->Find(Cell(MAIL_ROWS, cell, "Date"))->GetComponent<Platform::Text>();
    ASSERT_TRUE(name && date);
    // The name has to be cut and the date must not be, so the row gives up width on the name's
    // side.
    EXPECT_TRUE(name->Layout().Truncated) << "the long name ends with its ellipsis";
    EXPECT_FALSE(date->Layout().Truncated) << date->GetText();
    const Platform::Rect nameBox = name->GetSceneObject()->GetComponent<Platform::RectTransform>()->ScreenBounds();
    const Platform::Rect dateBox = date->GetSceneObject()->GetComponent<Platform::RectTransform>()->ScreenBounds();
    // Compares the right edge of the name with the left edge of the date on screen; touching is
    // allowed, overlapping is not.
    EXPECT_LE(nameBox.X + nameBox.Width, dateBox.X) << "the name stops before the date";
}

TEST_F(SocialScreensTest, AMailboxRowShowsItsSendersAvatarOrTheDefaultOneWithoutAnError)
{
    ::Testing::LogCapture log;
    Popups().Show(PopAbleType::Mailbox, {}, 0);
    Settle();
    auto* panel = Driver->Find("Shell/Popups/Mailbox")->GetComponent<MailboxPanelBehaviour>();
    Platform::RecyclingListView* list = panel->_scroll.Get();
    ASSERT_GT(list->TotalCount(), 0);
    // A reference to the list's own entry: setting SenderAvatar through it changes what the row
    // reads at the next refresh. The list's data must not be replaced while it is in use.
    const auto& message = *std::any_cast<std::shared_ptr<QuorlinLogic::MailboxMessage>>(&list->Data()[0]);
    ASSERT_TRUE(message);
    const int defaultAvatar = GameManager::Config()->DefaultAvatarId;
    // The first case copies the seeded avatar before the loop starts to overwrite it in the
    // record, so it can be set and expected again.
    const struct {
        const char* Name;
        int Sent, Shown;
    } cases[] = {
        {"the sender's avatar", message->SenderAvatar, message->SenderAvatar},
        {"none sent", 0, defaultAvatar},
        {"one the game does not know", 987654, defaultAvatar},
    };
    // Guards the first case: with no avatar, or with the default one, it could not be told from
    // the two that fall back.
    EXPECT_NE(cases[0].Sent, 0) << "a friend's message names the sender's avatar";
    EXPECT_NE(cases[0].Sent, defaultAvatar);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        message->SenderAvatar = c.Sent;
        list->RefreshCells();
        Frames(2);
        const int cell = CellOf(MAIL_ROWS, "Message", message->Message);
        ASSERT_GE(cell, 0);
        auto* avatar = Driver->Find(Cell(MAIL_ROWS, cell, "Avatar/View"))->GetComponent<AvatarBehaviour>();
        ASSERT_TRUE(avatar && avatar->Snapshot());
        EXPECT_EQ(avatar->Snapshot()->AvatarId, c.Shown);
    }
    // The capture began before the mailbox opened, so this covers the first listing and each
    // refresh. Falling back to the default avatar has to happen without these messages, also for
    // the id the game does not know.
    EXPECT_FALSE(log.Contains("null model"));
    EXPECT_FALSE(log.Contains("Can't find avatar item template"));
}

TEST_F(SocialScreensTest, MailboxRowsFollowTheirKindClaimAllIsGatedAndInvitationsAreAnswered)
{
    // One gem is short of the claim-all price, which the first cover check below relies on.
    SetGems(1);
    Popups().Show(PopAbleType::Mailbox, {}, 0);
    Settle();
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::Mailbox));
    // Listed in the mailbox's own order, because row i is compared with entry i of the list's
    // data. Claim without Reward is a message that can be claimed but shows no gift, and Invalid
    // means something for the two kinds of invitation only.
    const struct {
        const char* Message;
        bool Claim, Reward, Guild, Friend, Developers, Invalid;
    } rows[] = {
        {"A little stardust for your universe", true, true, false, false, false, false},
        {R"(Gems! <sprite index=1> <link="x">tap here</link>)", true, true, false, false, false, false},
        {"Welcome to the development backend!", true, false, false, false, true, false},
        {"A chest to celebrate the new season", true, true, false, false, true, false},
        {"Let's be friends!", false, false, false, true, false, false},
        {"Friends?", false, false, false, true, false, true}, // eight days old
        {"Join the Star Weavers", false, false, true, false, false, false},
        {"Join the Old Comets", false, false, true, false, false, true}, // five days old
    };
    // The first listing after opening is the mailbox's order from the top.
    auto* panel = Driver->Find("Shell/Popups/Mailbox")->GetComponent<MailboxPanelBehaviour>();
    Platform::RecyclingListView* list = panel->_scroll.Get();
    ASSERT_EQ(list->TotalCount(), 8);
    // Opening starts at the top; the later listing after a claim starts at the end.
    EXPECT_EQ(list->FirstVisibleRow(), 0);
    for (int i = 0; i < 8; ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.Message);
        const auto* message = std::any_cast<std::shared_ptr<QuorlinLogic::MailboxMessage>>(&list->Data()[i]);
        ASSERT_TRUE(message && *message);
        EXPECT_EQ((*message)->Message, row.Message);
        int cell = CellOf(MAIL_ROWS, "Message", row.Message);
        // The list has cells only for the rows around its visible part, so a miss here means the
        // row is further down. Refilling from the end hands the cells to other rows, which is why
        // the index is looked up again.
        if (cell < 0) {
            // Further down: the list scrolled to its end.
            list->RefillCellsFromEnd();
            Frames(2);
            cell = CellOf(MAIL_ROWS, "Message", row.Message);
        }
        ASSERT_GE(cell, 0) << "the message reads as itself, markup included";
        EXPECT_EQ(Driver->IsActive(Cell(MAIL_ROWS, cell, "Claim")), row.Claim);
        EXPECT_EQ(Driver->IsActive(Cell(MAIL_ROWS, cell, "Reward")), row.Reward);
        EXPECT_EQ(Driver->IsActive(Cell(MAIL_ROWS, cell, "GuildInvitation")), row.Guild);
        EXPECT_EQ(Driver->IsActive(Cell(MAIL_ROWS, cell, "FriendInvitation")), row.Friend);
        EXPECT_EQ(Driver->IsActive(Cell(MAIL_ROWS, cell, "DevAvatar")), row.Developers);
        // The developers' picture stands in place of the sender's avatar, so exactly one of the
        // two is active in each row.
        EXPECT_EQ(Driver->IsActive(Cell(MAIL_ROWS, cell, "Avatar/View")), !row.Developers);
        const char* cover = row.Guild ? "GuildInvitation/Invalid" : "FriendInvitation/Invalid";
        // Other kinds of message have no invitation to cover, so the expired cover is checked on
        // invitations alone.
        if (row.Guild || row.Friend) {
            EXPECT_EQ(Driver->IsActive(Cell(MAIL_ROWS, cell, cover)), row.Invalid);
        }
    }
    // The loop may have left the list at its end; Bram's row is near the top, so the list goes
    // back there before the lookup.
    list->RefillCells(0);
    Frames(2);
    EXPECT_GE(CellOf(MAIL_ROWS, "Name", "<color=red>Bram</color>"), 0);

    // Claim all: covered while the purse is short, open with enough gems.
    const int cost = GameManager::Config()->ClaimAllGiftsCost;
    EXPECT_TRUE(Driver->IsActive(std::string(MAIL) + "ClaimAllCover"));
    // The ten gems above the price make the spending visible: 10 are left after the claim, and 13
    // with the three gems from Bram's gift.
    SetGems(cost + 10);
    // The mailbox is closed and opened again so that the cover is worked out for the new purse.
    Popups().HideAll(nullptr);
    Settle();
    Popups().Show(PopAbleType::Mailbox, {}, 0);
    Settle();
    EXPECT_FALSE(Driver->IsActive(std::string(MAIL) + "ClaimAllCover"));
    ASSERT_TRUE(Driver->Click(std::string(MAIL) + "ClaimAll"));
    Settle();
    // The claimed gifts are presented over the mailbox; each tap takes one away.
    const auto rewardShown = [&] {
        // The overlay counts as shown while it is active and still takes input. One that is fading
        // out with interaction turned off no longer blocks a press, so it counts as gone.
        const Platform::SceneObject* dim = Driver->Find("Shell/Reward/Dim");
        return dim && dim->ActiveInHierarchy() && Platform::UiSystem::GroupsAllowInteraction(dim);
    };
    EXPECT_TRUE(rewardShown()) << "the overlay would take the next press";
    // Stops after five taps, so an overlay that does not go away fails the check below instead of
    // looping for ever.
    for (int i = 0; i < 5 && rewardShown(); ++i) {
        ASSERT_TRUE(Driver->Click("Shell/Reward/Dim"));
        Settle();
    }
    EXPECT_FALSE(rewardShown());
    EXPECT_EQ(Gems(), 10 + 3) << "the claim-all price spent, Bram's three gems granted";
    // Of eight messages two are gone. The developers' chest has a reward as well but stays, so
    // claim all takes the gifts from players and leaves those from developers.
    EXPECT_EQ(ServerSocial.Messages(PLAYER).size(), 6u) << "both regular gifts claimed";
    // The relist after the claim shows the rest reversed, scrolled to its end, and a mailbox of
    // invitations and developer messages keeps the cover up whatever the purse holds.
    ASSERT_EQ(list->TotalCount(), 6);
    const auto* first = std::any_cast<std::shared_ptr<QuorlinLogic::MailboxMessage>>(&list->Data()[0]);
    ASSERT_TRUE(first && *first);
    // This was the last of the eight rows and is the first after the reversal.
    EXPECT_EQ((*first)->Message, "Join the Old Comets");
    // Row 5 is the last of six, so the end of the list is in view.
    EXPECT_EQ(list->LastVisibleRow(), 5);
    EXPECT_TRUE(Driver->IsActive(std::string(MAIL) + "ClaimAllCover"));
    // Reopened, the mailbox's order again from the top.
    Popups().HideAll(nullptr);
    // The list pointer from the first opening is used again below, so this relies on the popup
    // keeping its objects when it is hidden.
    Settle();
    Popups().Show(PopAbleType::Mailbox, {}, 0);
    Settle();
    const auto* top = std::any_cast<std::shared_ptr<QuorlinLogic::MailboxMessage>>(&list->Data()[0]);
    ASSERT_TRUE(top && *top);
    // The two gifts above this message have been claimed, so the third message of the first
    // listing is now at the top.
    EXPECT_EQ((*top)->Message, "Welcome to the development backend!");

    // Accepting the expired invitation sends nothing; the valid one makes Rook a friend.
    const int sage = CellOf(MAIL_ROWS, "Message", "Friends?");
    ASSERT_GE(sage, 0);
    // (Its accept button is under the expired cover; the sub-panel is asked directly.)
    Driver->Find(Cell(MAIL_ROWS, sage, "FriendInvitation"))
        ->GetComponent<FriendInvitationBehaviour>()
        ->AcceptFriendInvitation();
    Settle();
    // The count is unchanged, so the expired invitation was neither accepted nor removed on the
    // server.
    EXPECT_EQ(ServerSocial.Messages(PLAYER).size(), 6u);
    const int rook = CellOf(MAIL_ROWS, "Message", "Let's be friends!");
    ASSERT_GE(rook, 0);
    ASSERT_TRUE(Driver->Click(Cell(MAIL_ROWS, rook, "FriendInvitation/Accept")));
    Settle();
    const auto social = ServerSocial.FindSocial(PLAYER);
    ASSERT_TRUE(social);
    EXPECT_TRUE(Has(social->FriendIds, "stranger-rook"));
    // One fewer than before: accepting the valid invitation takes its message out of the mailbox
    // and adds the friend.
    EXPECT_EQ(ServerSocial.Messages(PLAYER).size(), 5u);
}

TEST(LeaderboardTablesTest, TabsTypesAndKeysCross)
{
    using Popup = LeaderboardsPopupBehaviour;
    // Several types share a score key, while each type but Unknown has a tab of its own. The tab
    // numbers do not follow the order of the types: Mine is 5 and the friends and guild ranking is
    // 4.
    const struct {
        LeaderboardType Type;
        const char* Title;
        std::optional<std::string> Score;
        int Tab;
    } rows[] = {
        {LeaderboardType::Unknown, "UNKNOWN", std::nullopt, 0},
        {LeaderboardType::Experience, "HALL_OF_FAME", "EXPERIENCE_SCORE_TYPE", 2},
        {LeaderboardType::WeeklyExperience, "WEEKLY_RANKING", "EXPERIENCE_SCORE_TYPE", 1},
        {LeaderboardType::Event, "EVENT_LEADERBOARD", "EVENT_SCORE_TYPE", 3},
        {LeaderboardType::Mine, "MINE_GLOBAL", "MINE_SCORE_TYPE", 5},
        {LeaderboardType::MineFriendsAndGuild, "MINE_FRIENDS_AND_GUILD", "MINE_SCORE_TYPE", 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Title);
        EXPECT_EQ(Popup::TitleKey(row.Type), row.Title);
        EXPECT_EQ(Popup::ScoreKey(row.Type), row.Score);
        EXPECT_EQ(Popup::GetTabIdByLeaderboardType(row.Type), row.Tab) << "Unknown has none: 0";
        // Tab 0 stands for "no tab", so Unknown cannot be turned back from its number and is left
        // out of the way back.
        if (row.Tab != 0) {
            EXPECT_EQ(Popup::TypeOfTab(row.Tab), row.Type);
        }
    }
    EXPECT_EQ(Popup::TypeOfTab(0), std::nullopt);
    // Tabs run from 1 to 5; a number on either side gives no type instead of the nearest one.
    EXPECT_EQ(Popup::TypeOfTab(6), std::nullopt);
}

TEST(LeaderboardTablesTest, ScoresFillTheDigitPlacesFromTheRightAndRoundHalfToEven)
{
    // Places without a digit vanish but the spaces between groups stay. With five groups, 1234
    // puts 234 in the last and 1 in the fourth, so three spaces come before "1 234". Zero fills no
    // place and leaves just the four spaces. Halves go to the even neighbour: 2.5 gives 2 and 3.5
    // gives 4. A minus sign comes directly before the first digit.
    const struct {
        double Score;
        const char* Pattern;
        const char* Text;
    } cases[] = {
        {1234, "### ### ### ### ###", "   1 234"},
        {0, "### ### ### ### ###", "    "},
        {2.5, "### ### ### ### ###", "    2"},
        {3.5, "### ### ### ### ###", "    4"},
        {98765432, "### ### ### ### ###", "  98 765 432"},
        {1e18, "### ###", "1000000000000000 000"}, // more digits than places: all at the first place
        {-1500, "### ###", "-1 500"},
        {1234567, "### ### ### ### ### ### ###", "    1 234 567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Score);
        // Leading spaces are part of the expected text, so the comparison is exact and nothing is
        // trimmed.
        EXPECT_EQ(FormatScore(c.Score, c.Pattern), c.Text);
    }
}

TEST(LeaderboardTablesTest, TheSeasonChoiceIsHeldToTheSeasonsThatWere)
{
    // The range is 1 to the current season: 0 and -2 rise to 1, and 6 of 5 falls to 5. With a
    // current season of 0 the range would be empty, and the lower limit wins, so the result is 1
    // for 4 as well.
    const struct {
        int Value, Current, Chosen;
    } cases[] = {{3, 5, 3}, {0, 5, 1}, {-2, 5, 1}, {6, 5, 5}, {5, 5, 5}, {1, 0, 1}, {4, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Value) + " of " + std::to_string(c.Current));
        EXPECT_EQ(GuildPartyLeaderboardPopup::ClampSeason(c.Value, c.Current), c.Chosen);
    }
}

TEST_F(SocialScreensTest, RankingTabsLoadTheirRankingsAndTheFriendsMineRankingIsBuiltHere)
{
    // The type passed in decides both the ranking loaded first and the row of tabs: Experience
    // brings the general tabs, Mine the two mine tabs.
    Popups().Show(PopAbleType::Leaderboard, Harrowby::PopupParameter(LeaderboardType::Experience), 0);
    Settle();
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::Leaderboard));
    const std::string rows = std::string(RANKING) + "Content/Area/List/Content/";
    EXPECT_EQ(Text(std::string(RANKING) + "Title"), "Hall of fame");
    EXPECT_TRUE(Driver->IsActive(std::string(RANKING) + "Content/Tabs"));
    EXPECT_FALSE(Driver->IsActive(std::string(RANKING) + "Content/MineTabs"));
    EXPECT_EQ(Text(Cell(rows.c_str(), 0, "Name")), "Astra");
    EXPECT_EQ(Text(Cell(rows.c_str(), 0, "Rank")), "1.");
    // Goes through the same formatter the row uses, so this checks which score and pattern reach
    // the row; the formatting itself has its own test.
    EXPECT_EQ(Text(Cell(rows.c_str(), 0, "Score")), FormatScore(98765432, LeaderboardSlotBehaviour::SCORE_FORMAT));
    EXPECT_EQ(Text(Cell(rows.c_str(), 0, "ScoreType")), "experience");
    // The countdown keeps moving, so only its fixed beginning is compared.
    EXPECT_TRUE(Text(std::string(RANKING) + "Content/Refresh").starts_with("Next refresh in 0"));

    const struct {
        const char* Tab;
        const char* Title;
        // A fragment without the leading spaces the pattern leaves, so it is searched for inside
        // the label.
        const char* FirstScore;
    } tabs[] = {{"Tabs/Weekly", "This week", "1 234 567"}, {"Tabs/HallOfFame", "Hall of fame", "98 765 432"}};
    // Hall of fame is already open, so Weekly comes first and each click really changes the
    // ranking.
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.Tab);
        ASSERT_TRUE(Driver->Click(std::string(RANKING) + "Content/" + tab.Tab));
        Settle();
        EXPECT_EQ(Text(std::string(RANKING) + "Title"), tab.Title);
        EXPECT_NE(Text(Cell(rows.c_str(), 0, "Score")).find(tab.FirstScore), std::string::npos);
    }

    Popups().HideAll(nullptr);
    Settle();
    // The popup was closed first so that it opens with the new type as its parameter.
    Popups().Show(PopAbleType::Leaderboard, Harrowby::PopupParameter(LeaderboardType::Mine), 0);
    Settle();
    EXPECT_EQ(Text(std::string(RANKING) + "Title"), "Hell mine");
    EXPECT_FALSE(Driver->IsActive(std::string(RANKING) + "Content/Tabs"));
    EXPECT_TRUE(Driver->IsActive(std::string(RANKING) + "Content/MineTabs"));
    // Switches from the ranking of the mine the server sends to the one put together in the client
    // from the player's friends.
    ASSERT_TRUE(Driver->Click(std::string(RANKING) + "Content/MineTabs/FriendsAndGuild"));
    Settle();
    EXPECT_EQ(Text(std::string(RANKING) + "Title"), "Friends and guild");
    EXPECT_FALSE(Driver->IsActive(std::string(RANKING) + "Content/Refresh")) << "a local ranking has no countdown";
    // The friends by floor, highest first; the player (floor 0) and Dax (floor 0) are left out.
    EXPECT_EQ(Text(Cell(rows.c_str(), 0, "Name")), "Ava");
    // Bram's nickname holds markup and has to read as typed in a ranking row too, as it does in
    // the friends list.
    EXPECT_EQ(Text(Cell(rows.c_str(), 1, "Name")), "<color=red>Bram</color>");
    EXPECT_EQ(Text(Cell(rows.c_str(), 2, "Name")), "Cleo");
    EXPECT_EQ(Text(Cell(rows.c_str(), 0, "ScoreType")), "floor");
}

} // namespace
} // namespace Velmora
