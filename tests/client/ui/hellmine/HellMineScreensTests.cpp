// The hell mine screens against the stateful backend with a green mine open for a week (ten slots:
// slot 2 a small stone and slot 7 a medium stone of three hits, slot 4 the way down under one dig,
// the rest ground), logged in as the development backend's new player: the field drawn from the
// mine's record, digs and the descent by taps on the slots, the potions and the free potions, the
// social bar's segments and the players' window, and the mine crafts' tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/hellmine/HellMinePopup.hpp"
#include "client/ui/hellmine/MineCraftsPanel.hpp"
#include "client/ui/hellmine/MineLook.hpp"
#include "client/ui/hellmine/MineSocialBar.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/social/AvatarView.hpp"
#include "client/ui/social/SocialScreensFixture.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/Settings.hpp"
#include "logic/events/FieldSlot.hpp"
#include "logic/events/HellMine.hpp"
#include "logic/events/HellMineConfigModel.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/SafeUserModel.hpp"
#include "platform/ui/Image.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// These scene paths end in a slash so that a test can append a child's name directly. CONTENT and
// PANEL both lie below the same window as POPUP, so renaming a node there means changing all
// three.
constexpr const char* POPUP = "Shell/Popups/HellMinePopup/Window/";
constexpr const char* CONTENT = "Shell/Popups/HellMinePopup/Window/Content/";
constexpr const char* PANEL = "Shell/Popups/HellMinePopup/Window/StaminaPanel/Panel/";
constexpr int POTION = 119;
constexpr int GREEN_CRYSTAL = 120;
constexpr int VIDEO_TICKET = 151;

// ---- The rules of the pictures

TEST(HellMinePictures, CrystalsFollowTheStoneAndItsHitsLeft)
{
    // Digs left 0..8 for the small, medium and large stone; a ground slot never shows any.
    const int expected[3][9] = {{0, 1, 2, 3, 0, 0, 0, 0, 0}, {0, 1, 1, 2, 2, 3, 3, 3, 3}, {0, 1, 1, 1, 2, 2, 2, 3, 3}};
    // Types count from 1 while the table's rows count from 0, hence type - 1. A medium stone with
    // 3 digs left reads expected[1][3] and shows 2 crystals; a small one with 4 or more digs left
    // shows none.
    for (int type = 1; type <= 3; ++type)
        for (int digs = 0; digs <= 8; ++digs)
            EXPECT_EQ(CrystalsOnStone(type, digs), expected[type - 1][digs]) << "type " << type << ", digs " << digs;
    // Types on either side of 1 to 3 must give 0 even with digs left, so a slot that is not a
    // stone can be asked without a check beforehand.
    EXPECT_EQ(CrystalsOnStone(0, 3), 0);
    EXPECT_EQ(CrystalsOnStone(4, 3), 0);
}

TEST(HellMinePictures, TheObjectPictureOfAStoneAndAnIdNeverReadsPastItsList)
{
    // The first argument is the stone's type and the second its crystals. Without crystals the
    // sheet's name carries no element, while with them it ends in the count and the element, as in
    // mine_stone_medium_1_fire.
    const MineLook& fire = MineLook::Of(2);
    EXPECT_EQ(fire.GetObjectSprite(1, 0).Sheet, "mine_stone_small");
    EXPECT_EQ(fire.GetObjectSprite(3, 0).Sheet, "mine_stone_large");
    EXPECT_EQ(fire.GetObjectSprite(2, 1).Sheet, "mine_stone_medium_1_fire");
    EXPECT_EQ(fire.GetObjectSprite(3, 3).Sheet, "mine_stone_large_3_fire");
    EXPECT_EQ(fire.GetObjectSprite(1, 4).Sheet, "mine_empty") << "no fourth crystal picture";
    EXPECT_EQ(fire.GetObjectSprite(5, 2).Sheet, "mine_empty") << "not a stone";
    // By id, 2 gives the plain medium stone, the same as type 2 without crystals, and an id that
    // matches nothing falls back to the empty picture.
    EXPECT_EQ(fire.GetObjectSpriteById(2).Sheet, "mine_stone_medium");
    EXPECT_EQ(fire.GetObjectSpriteById(40).Sheet, "mine_empty");
    EXPECT_EQ(MineLook::Of(9).ElementGraphics, MineLook::Of(0).ElementGraphics) << "an unknown kind looks green";
    // The same seed draws the same ground again.
    MineLook::SeedRandom(7);
    // Six draws are kept and compared one by one after seeding again, so both the choice and its
    // order have to repeat.
    std::vector<std::string> first;
    for (int i = 0; i < 6; ++i)
        first.push_back(fire.GetBasicGround().Sheet);
    MineLook::SeedRandom(7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(fire.GetBasicGround().Sheet, first[static_cast<std::size_t>(i)]);
}

TEST(HellMineFreePotions, TheButtonPrefersATicketAndIsClosedDuringTheCooldown)
{
    // The rows run through a ticket and a ready video with and without the cooldown. The cooldown
    // closes the button but leaves its icon and label alone; the label changes to not available
    // when there is neither ticket nor video.
    const struct {
        bool Ticket, Video, Cooldown, Enabled;
        TextIcon Icon;
        const char* Label;
    } cases[] = {
        {true, false, false, true, TextIcon::VideoTicket, "VIDEO_BUTTON_FREE_POTS"},
        {true, true, false, true, TextIcon::VideoTicket, "VIDEO_BUTTON_FREE_POTS"},
        {false, true, false, true, TextIcon::Video, "VIDEO_BUTTON_FREE_POTS"},
        {false, false, false, false, TextIcon::Unknown, "BUTTON_NOT_AVAILABLE"},
        {true, false, true, false, TextIcon::VideoTicket, "VIDEO_BUTTON_FREE_POTS"},
        {false, true, true, false, TextIcon::Video, "VIDEO_BUTTON_FREE_POTS"},
    };
    for (const auto& c : cases) {
        const FreePotsButtonState state = FreePotsButton(c.Ticket, c.Video, c.Cooldown);
        // The three inputs are streamed as digits, so a failure printed with 101 means ticket, no
        // video, cooldown.
        EXPECT_EQ(state.Enabled, c.Enabled) << c.Ticket << c.Video << c.Cooldown;
        EXPECT_EQ(state.Icon, c.Icon) << c.Ticket << c.Video << c.Cooldown;
        EXPECT_STREQ(state.Label, c.Label);
    }
}

// ---- The social bar's rules

MineUserPtr UserOn(int floor, const std::string& id)
{
    // Floor and id are the two values set here, and the other fields keep the model's defaults.
    // The user gets its own shared copy of the model, so nothing ties it to this local one.
    QuorlinLogic::SafeUserModel model;
    model.UserId = id;
    model.MineFloor = floor;
    return std::make_shared<QuorlinLogic::SafeUser>(std::make_shared<QuorlinLogic::SafeUserModel>(model));
}

TEST(HellMineSocialBar, APlaceShowsUsersByFloorWithThePlayerBeforeTheFirstDeeperOne)
{
    // A number in Places is an index into Floors, and E and P mark an empty place and the player.
    // With floors 2, 5, 5 and the player on 4, index 1 is the first deeper user, so the row reads
    // 0, P, 1, 2.
    constexpr int E = MINE_PLACE_EMPTY;
    constexpr int P = MINE_PLACE_PLAYER;
    const struct {
        const char* Name;
        std::vector<int> Floors;
        int Player;
        bool ShowsPlayer;
        std::vector<int> Places;
    } cases[] = {
        {"nobody: the player in the last place", {}, 4, true, {E, E, E, P}},
        {"nobody, a segment without the player", {}, 4, false, {E, E, E, E}},
        {"2, 5, 5 around the player on 4", {2, 5, 5}, 4, true, {0, P, 1, 2}},
        {"a user on the player's floor comes first", {4, 6}, 4, true, {0, P, 1, E}},
        {"full and none deeper: the last place redrawn", {1, 2, 3, 4}, 4, true, {0, 1, 2, P}},
        {"more users than places", {5, 6, 7, 8, 9}, 4, true, {P, 0, 1, 2}},
        {"users only", {1, 3}, 2, false, {0, 1, E, E}},
    };
    // Four places are laid out in each case. When the player is deeper than four users, P takes
    // the last place and user 3 drops out; with five deeper users P comes first and users 3 and 4
    // drop out.
    for (const auto& c : cases)
        EXPECT_EQ(LayoutMineSegment(c.Floors, c.Player, c.ShowsPlayer, 4), c.Places) << c.Name;

    // The segment's users: in range, ordered by floor, equal floors in the answer's order.
    const std::vector<MineUserPtr> answer
        = {UserOn(9, "a"), UserOn(5, "b"), UserOn(2, "c"), UserOn(5, "d"), UserOn(4, "e")};
    // With the player on floor 4, the offsets -2 and 1 cover floors 2 to 5, which leaves out the
    // user on 9. The two users on floor 5 stay as b, then d, so the sort has to be stable.
    std::vector<std::string> ids;
    for (const MineUserPtr& user : SelectMineSegmentUsers(answer, 4, {-2, false, 1, false}))
        ids.push_back(user->UserId());
    EXPECT_EQ(ids, (std::vector<std::string>{"c", "e", "b", "d"}));
    ids.clear();
    // The range starts at 4 + 3 = 7. The last flag leaves its deep end open, since the user on
    // floor 9 is taken although the upper offset is 0.
    for (const MineUserPtr& user : SelectMineSegmentUsers(answer, 4, {3, false, 0, true}))
        ids.push_back(user->UserId());
    EXPECT_EQ(ids, std::vector<std::string>{"a"});

    // The window's rows: the player before the first strictly deeper user, alone, or last.
    const MineUserPtr player = UserOn(5, "me");
    const auto rowIds = [](const std::vector<MineUserPtr>& rows) {
        std::vector<std::string> out;
        for (const MineUserPtr& row : rows)
            out.push_back(row->UserId());
        return out;
    };
    // The player on floor 5 comes after b, who is on the same floor, and before a on 9, because a
    // tie does not count as deeper.
    EXPECT_EQ(rowIds(MineWindowRows({UserOn(2, "c"), UserOn(5, "b"), UserOn(9, "a")}, player)),
        (std::vector<std::string>{"c", "b", "me", "a"}));
    EXPECT_EQ(rowIds(MineWindowRows({}, player)), std::vector<std::string>{"me"});
    EXPECT_EQ(rowIds(MineWindowRows({UserOn(1, "x")}, player)), (std::vector<std::string>{"x", "me"}));
    // A null player adds no row, and the users are listed as they are.
    EXPECT_EQ(rowIds(MineWindowRows({UserOn(1, "x")}, nullptr)), std::vector<std::string>{"x"});
}

// ---- The screens against the backend

class HellMineScreensTest : public Testing::SocialScreensTest {
protected:
    void SetUp() override
    {
        // The mine stays open for 7 * 86400 seconds from the fixture's server time. The backend
        // gets its mine and config before the base set-up runs.
        Stateful.SetHellMine(0, SERVER_NOW + 7 * 86400);
        Stateful.SetConfig("HellMineConfig", R"({"MaximumStamina":10,"SecondsForOneStamina":600})");
        SocialScreensTest::SetUp();
        auto config = std::make_shared<QuorlinLogic::HellMineConfigModel>();
        // These repeat the numbers in the JSON given to the backend above. Both have to change
        // together, or the client and the backend would count stamina by different rules.
        config->MaximumStamina = 10;
        config->SecondsForOneStamina = 600;
        GameManager::Backend().SetHellMineConfig(config);
        QuorlinLogic::RewardedVideo::Register(Video);
        MineLook::SeedRandom(1);
        // The call is static, so what it clears is not bound to one panel. It runs before and
        // after each test to keep a video started in one from affecting the next.
        UseStaminaPotionBehaviour::ForgetVideoTicket();
    }
    void TearDown() override
    {
        // The registration reaches beyond the fixture, so it is withdrawn here before the test's
        // scripted video goes away.
        QuorlinLogic::RewardedVideo::Register(nullptr);
        UseStaminaPotionBehaviour::ForgetVideoTicket();
        SocialScreensTest::TearDown();
    }

    // A video the test answers.
    class Scripted final : public QuorlinLogic::IRewardedVideo {
    public:
        bool Ready = true;
        std::vector<std::function<void(bool)>> Pending;
        bool IsRewardedVideoReady() override { return Ready; }
        void ShowRewardedVideo(std::function<void(bool)> result, const std::string&) override
        {
            // The callback is stored instead of called, which lets a test look at the state while
            // the video is still playing and then end it with the result it wants.
            Pending.push_back(std::move(result));
        }
    };

    static QuorlinLogic::Inventory& Owned() { return GameManager::Player()->GetInventory(); }
    static double Has(int id) { return Owned().GetAmount(id); }
    void Open()
    {
        Popups().Show(PopAbleType::HellMinePopup, {}, 0);
        Settle();
        ASSERT_TRUE(Popups().IsOpened(PopAbleType::HellMinePopup));
    }
    std::string ObjectOf(int slot) const
    {
        const std::string path = std::string(CONTENT) + "Field/Slot[" + std::to_string(slot) + "]/Object";
        const Platform::SceneObject* object = Driver->Find(path);
        const auto* image = object ? object->GetComponent<Platform::Image>() : nullptr;
        return image ? image->Sprite().Sheet : "<none>";
    }
    // A tap on a slot, and the drop's presentation tapped away.
    void Tap(int slot)
    {
        // A failed ASSERT leaves this helper but not the test that called it; the test goes on to
        // its next line with the failure recorded.
        ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Field/Slot[" + std::to_string(slot) + "]"));
        Settle();
        TapRewardsAway();
    }
    void TapRewardsAway()
    {
        // The limit of five keeps a reward window that never closes from hanging the test. Without
        // a reward on screen the loop does nothing, so it can follow any tap.
        for (int i = 0; i < 5 && Driver->IsActive("Shell/Reward/Dim"); ++i) {
            Driver->Click("Shell/Reward/Dim");
            Settle();
        }
    }
    // This reads the backend's own record and not the client's, so a check on it shows that the
    // dig or potion arrived there.
    int ServerStamina() const { return Stateful.FindUser(PLAYER)->Stamina; }

    std::shared_ptr<Scripted> Video = std::make_shared<Scripted>();
};

TEST_F(HellMineScreensTest, TapsDigTheFieldAndTheUncoveredEntranceLeadsOneFloorDown)
{
    Open();
    EXPECT_EQ(Text(std::string(POPUP) + "Title"), "Emerald mine");
    EXPECT_EQ(Text(std::string(CONTENT) + "Stats/Floor"), "Floor 1");
    EXPECT_EQ(Text(std::string(CONTENT) + "Stamina/Bar/Value"), "10/10");
    // The small stone with 3 digs left shows 3 crystals, and the medium one with 3 left shows 2,
    // following the table tested above.
    EXPECT_EQ(ObjectOf(2), "mine_stone_small_3_green");
    EXPECT_EQ(ObjectOf(7), "mine_stone_medium_2_green");
    EXPECT_EQ(ObjectOf(0), "mine_empty") << "undug ground";
    EXPECT_EQ(ObjectOf(12), "mine_empty") << "a view beyond the field";

    Tap(0);
    EXPECT_EQ(ServerStamina(), 9);
    // rfind from position 0 tests for the prefix. The rest of the name is left open because the
    // dug ground has more than one picture.
    EXPECT_EQ(ObjectOf(0).rfind("mine_mashed_", 0), 0u) << ObjectOf(0);
    EXPECT_EQ(Text(std::string(CONTENT) + "Stamina/Bar/Value"), "9/10");
    EXPECT_EQ(Text(std::string(CONTENT) + "Stats/Element/Amount"), "1") << "the ground's crystal claimed";
    Tap(2);
    EXPECT_EQ(ObjectOf(2), "mine_stone_small_2_green") << "one crystal less";
    // A dug slot is refused by the logic with nothing spent.
    Tap(0);
    // Two digs took the stamina from 10 to 8, and the refused third tap leaves it there.
    EXPECT_EQ(ServerStamina(), 8);
    EXPECT_NE(
        std::find(Alerts->Shown.begin(), Alerts->Shown.end(), "THIS_FIELD_IS_ALREADY_DUG_UP"), Alerts->Shown.end());

    // The first tap digs the ground off the way down and the second one uses it, so the same slot
    // has to be tapped twice.
    Tap(4);
    EXPECT_EQ(ObjectOf(4), "mine_downstairs");
    Tap(4);
    EXPECT_EQ(Stateful.FindUser(PLAYER)->MineFloor, 2);
    EXPECT_EQ(Text(std::string(CONTENT) + "Stats/Floor"), "Floor 2");
    // Slot 4 showed the stairs a moment ago and slot 2 had lost a crystal; both are back to their
    // undug look, so the field was redrawn from the new floor's record.
    EXPECT_EQ(ObjectOf(4), "mine_empty") << "the new floor's field";
    EXPECT_EQ(ObjectOf(2), "mine_stone_small_3_green");
}

TEST_F(HellMineScreensTest, PotionsRestoreStaminaAndTheFreeOnesComeOncePerCooldown)
{
    Owned().AddItem(POTION, 2);
    Owned().AddItem(VIDEO_TICKET, 2);
    Open();
    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "Stamina/Toggle"));
    Settle();
    ASSERT_TRUE(Driver->IsActive(std::string(PANEL) + "UsePot"));
    EXPECT_EQ(Text(std::string(PANEL) + "Timer"), "Stamina is full");
    EXPECT_EQ(Text(std::string(PANEL) + "Pots/Amount"), "2");

    ASSERT_TRUE(Driver->Click(std::string(PANEL) + "UsePot"));
    Settle();
    // A potion adds 5 even at full stamina, so 10 becomes 15 and passes the maximum of 10.
    EXPECT_EQ(ServerStamina(), 15);
    EXPECT_EQ(Has(POTION), 1);

    // A ticket brings the free potions without a video; a second tap within the cooldown spends
    // nothing and plays nothing.
    ASSERT_TRUE(Driver->Click(std::string(PANEL) + "Video"));
    Settle();
    TapRewardsAway();
    EXPECT_EQ(Has(VIDEO_TICKET), 1);
    // One potion was left after the use above, and the free ones add three: 1 + 3 = 4.
    EXPECT_EQ(Has(POTION), 4);
    EXPECT_TRUE(Video->Pending.empty());
    EXPECT_TRUE(Driver->IsActive(std::string(PANEL) + "Cooldown"));
    // The handler is called directly, not through a tap on the button, so the check covers the
    // handler's own refusal during the cooldown.
    auto* panel = Driver->Find(std::string(POPUP) + "StaminaPanel")->GetComponent<UseStaminaPotionBehaviour>();
    panel->OnClickGetPotsForVideo();
    Settle();
    EXPECT_EQ(Has(VIDEO_TICKET), 1);
    EXPECT_EQ(Has(POTION), 4);
    EXPECT_TRUE(Video->Pending.empty());

    // After the cooldown, without a ticket: two quick taps play one video, whose end grants them.
    Owned().Spend(VIDEO_TICKET, 1);
    // Setting the stored time to 0 puts the last free potions far in the past, which ends the
    // cooldown without waiting.
    GameManager::Settings().SetStaminaPotionVideoTs(0);
    panel->OnClickGetPotsForVideo();
    panel->OnClickGetPotsForVideo();
    // The first call locks the panel until the video answers, so the second adds no entry. The
    // potions stay at 4 until the callback reports true, then rise to 7 and the lock is released.
    ASSERT_EQ(Video->Pending.size(), 1u);
    EXPECT_EQ(Has(POTION), 4);
    Video->Pending.front()(true);
    Settle();
    TapRewardsAway();
    EXPECT_EQ(Has(POTION), 7);
    EXPECT_FALSE(panel->IsVideoLocked());
}

TEST_F(HellMineScreensTest, TheSocialBarPlacesFriendsByFloorAndItsWindowListsThemWithThePlayer)
{
    // Friends on floors 7, 3 and 1; the player on floor 1.
    Open();
    Settle();
    auto* bar = Driver->Find(std::string(CONTENT) + "SocialBar")->GetComponent<MineSocialBarBeahviour>();
    ASSERT_EQ(bar->_socialSlots.size(), 3u);
    // The ids come back in the segment's own order, so the comparisons below check the sorting by
    // floor as well as who belongs to the segment.
    const auto users = [&](int segment) {
        std::vector<std::string> ids;
        for (const MineUserPtr& user : bar->_socialSlots[static_cast<std::size_t>(segment)]->Users())
            ids.push_back(user->UserId());
        return ids;
    };
    EXPECT_TRUE(users(0).empty());
    EXPECT_EQ(users(1), std::vector<std::string>{"friend-cleo"});
    EXPECT_EQ(users(2), (std::vector<std::string>{"friend-bram", "friend-ava"}));
    // Places count from 0, so 3 is the last of four. Cleo shares the player's floor and is not
    // deeper, which is the case where the player goes to the end.
    EXPECT_EQ(bar->_socialSlots[1]->PlayerPlace(), 3) << "nobody deeper here: the last place";
    // Each place draws its player's avatar at the place's size with the rows' proportions: the
    // avatar's picture stays a fair part of it instead of shrinking to a dot inside the frame.
    const struct {
        // One place holds a friend and the other the player, at different sizes. The picture must
        // be wider than 0.3 of its place, about 17 for the 56.25 place and 28 for the 93.75 one.
        const char* Place;
        float Side;
    } places[] = {{"Segment[2]/Places/Place[0]", 56.25f}, {"Segment[1]/Places/Place[3]", 93.75f}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.Place);
        const std::string path = std::string(CONTENT) + "SocialBar/" + place.Place;
        const auto drawn = Driver->ScreenRect(path);
        const auto picture = Driver->ScreenRect(path + "/View/Picture/Well/Icon/Frame/Picture");
        // Either rectangle can be absent, so both are checked before their widths are read.
        ASSERT_TRUE(drawn && picture);
        EXPECT_NEAR(drawn->Width, place.Side, 0.5f);
        EXPECT_GT(picture->Width, drawn->Width * 0.3f);
    }
    const auto* view = Driver->Find(std::string(CONTENT) + "SocialBar/Segment[2]/Places/Place[0]/View/Picture")
                           ->GetComponent<PlayerAvatarBehaviour>();
    ASSERT_TRUE(view && view->Icon() && view->Icon()->Item());
    // The icon must show the avatar of the segment's first user, which ties the drawn place to the
    // data behind it.
    EXPECT_EQ(view->Icon()->Item()->Id(), bar->_socialSlots[2]->Users().front()->Avatar());

    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "SocialBar/Segment[1]/Tap"));
    Settle();
    const std::string rows = std::string(POPUP) + "Players/Panel/Area/List/Content/";
    EXPECT_EQ(Text(rows + "Cell[0]/Name"), "Cleo");
    EXPECT_EQ(Text(rows + "Cell[0]/Floor"), "Floor 1");
    EXPECT_EQ(Text(rows + "Cell[1]/Floor"), "Floor 1") << "the player after the friend on the same floor";
    EXPECT_FALSE(Driver->IsActive(rows + "Cell[0]/Lights/Green")) << "Cleo was last seen this morning";
    // A tap on a row leads on to the statistics popup.
    ASSERT_TRUE(Driver->Click(rows + "Cell[0]"));
    Settle();
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::Statistics));
}

TEST_F(HellMineScreensTest, TheMineCraftsListTheMineTabsAndTheFourCrystals)
{
    Owned().AddItem(GREEN_CRYSTAL, 12);
    Popups().Show(PopAbleType::MineCrafts, {}, 0);
    Settle();
    auto* panel = Driver->Find("Shell/Popups/MineCrafts")->GetComponent<MineCraftsPanelBehaviour>();
    ASSERT_TRUE(panel);
    // The panel opens on tab id 6, the trophies, without any tap.
    EXPECT_EQ(panel->CurrentTabId(), 6);
    EXPECT_EQ(panel->GetCurrentTab(), QuorlinLogic::CraftTab::MineTrophies);
    EXPECT_EQ(Text("Shell/Popups/MineCrafts/Window/Content/Elements/Green/Amount"), "12");
    // A crystal the player does not own still shows its counter, with 0.
    EXPECT_EQ(Text("Shell/Popups/MineCrafts/Window/Content/Elements/Fire/Amount"), "0");
    ASSERT_TRUE(Driver->Click("Shell/Popups/MineCrafts/Window/Content/Body/Tabs/Specials"));
    Settle();
    EXPECT_EQ(panel->GetCurrentTab(), QuorlinLogic::CraftTab::MineSpecials);
    // The id goes straight to the handler, since the tabs on screen are not used for it.
    panel->OnClickTab(3);
    EXPECT_EQ(panel->GetCurrentTab(), QuorlinLogic::CraftTab::Materials) << "an id outside the mine's tabs";
}

} // namespace
} // namespace Velmora
