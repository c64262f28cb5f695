// The big bang panel and its animation, and the offline income popup, on the shell's popups over
// the packaged data: the panel's button states, the unclaimed-quests question, a stop during the
// animation, and the offline claims once and fourfold.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/services/AdsManager.hpp"
#include "client/shell/ClientFixture.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/ui/economy/BigBangPanel.hpp"
#include "client/ui/economy/PassiveIncomePopup.hpp"
#include "client/ui/items/RewardPopup.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/progression/DailyLoginCalendar.hpp"
#include "logic/progression/Quests.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// The shell runs at 50 frames a second here, so a wait of 0.3 s is 15 frames.
constexpr double FRAME = 1.0 / 50.0;
constexpr int POTION = 116;
constexpr int TICKET = 151;
constexpr const char* PANEL = "Shell/Popups/BigBang/Window/Content";
constexpr const char* OFFLINE = "Shell/Popups/PassiveIncomePopup/Window";

// Works the screens as a player would: Driver finds and clicks objects by path, Run lets fades,
// videos and the animation pass, and the result is read from the game's managers or from the
// stored save. Helpers set exact amounts first, so each case starts from known numbers.
class BigBangScreensTest : public Testing::ClientLoadTest {
protected:
    void SetUp() override
    {
        ClientLoadTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        // The size is set before the UI system and the shell are made, so they are laid out for
        // this portrait screen from the beginning.
        Platform::Screen::SetSize(1080, 1920);
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        ShellScreen::Build();
        // Both calls clear static memory that outlives a test; without them a ticket or an income
        // left by an earlier test could appear in this one.
        BigBangPanel::ForgetVideoTicket();
        PassiveIncomePopupBehaviour::ForgetIncomeInformation();
        // The rewarded videos load.
        Run(0.2);
        ASSERT_TRUE(GameMaster::AdsManager()->IsRewardedVideoReady());
    }
    void TearDown() override
    {
        QuorlinLogic::AlertManager::Register(nullptr);
        QuorlinLogic::InputBlocker::Register(nullptr);
        // The driver works on the UI system, so it goes first, and both go before the base fixture
        // drops the host they were built on.
        Driver.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }

    void Run(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame. Division such as 0.3 / 0.02 may come out just
        // under 15, and plain truncation would then lose a frame.
        const int frames = static_cast<int>(seconds / FRAME + 0.5);
        RunFrames(frames, FRAME);
    }

    static QuorlinLogic::Player& Player() { return *GameManager::Player(); }
    static QuorlinLogic::Currency& Watts() { return GameManager::Pocket().Watts(); }
    static QuorlinLogic::Currency& Jules() { return GameManager::Pocket().Jules(); }
    // Sets an exact amount by spending all there is and adding the new one, whatever the balance
    // was before.
    static void SetWatts(double amount)
    {
        Watts().Spend(Watts().Amount());
        Watts().AddSingle(amount, true, false);
    }
    static double Owned(int id) { return Player().GetInventory().GetAmount(id); }
    // A claim is presented by the reward overlay above every popup; tap it away as a player would.
    void DismissRewards()
    {
        // Several rewards can follow one another, so it taps until the overlay is gone, ten times
        // at most. The 0.4 s on each side of the tap leave time for it to appear and to fade.
        for (int i = 0; i < 10 && RewardPopupBehaviour::Instance() && RewardPopupBehaviour::Instance()->IsVisible();
             ++i) {
            Run(0.4);
            Driver->Click("Shell/Reward/Dim");
            Run(0.4);
        }
    }
    // After the offline popup, the shop's featured products the player has not seen open the
    // limited offers: closed as a player would. Returns whether they were open.
    bool CloseLimitedOffers()
    {
        // Not being open is a normal answer and not a failure, so the caller can add up how often
        // the popup came.
        if (!GameMaster::PopupManager()->IsOpened(PopAbleType::LimitedOffers))
            return false;
        Run(0.3);
        EXPECT_TRUE(Driver->Click("Shell/Popups/LimitedOffers/Window/Close"));
        Run(0.5);
        EXPECT_FALSE(GameMaster::PopupManager()->IsOpened(PopAbleType::LimitedOffers));
        return true;
    }
    static void SetOwned(int id, double amount)
    {
        // Moves the amount by the difference only: owning 3 and wanting 1 spends 2, owning 0 and
        // wanting 2 adds 2, and an equal amount calls neither.
        QuorlinLogic::Inventory& inventory = Player().GetInventory();
        const double owned = inventory.GetAmount(id);
        if (owned > amount)
            inventory.Spend(id, owned - amount);
        else if (owned < amount)
            inventory.AddItem(id, amount - owned);
    }

    // Shows the panel through the popup manager and waits 15 frames before looking at it. The
    // reference belongs to the shell, so it must not be used after a TearDown.
    BigBangPanel& OpenPanel()
    {
        GameMaster::PopupManager()->Show(PopAbleType::BigBang);
        Run(0.3);
        auto* panel = Driver->Find("Shell/Popups/BigBang")->GetComponent<BigBangPanel>();
        EXPECT_TRUE(panel->IsVisible());
        return *panel;
    }

    std::string Text(const std::string& path) const { return Driver->PlainText(path).value_or("<none>"); }

    // Parses what is in the store at this moment, so a test can tell what a restart would find
    // from what is only in memory.
    QuorlinLogic::GameSave Stored() const
    {
        QuorlinLogic::GameSave saved;
        EXPECT_TRUE(Harrowby::JsonSerializer().TryDeserialize(StoredSave(), saved));
        return saved;
    }

    // Declared before Driver, so that even without TearDown the driver, which refers to it, is
    // destroyed first.
    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::UiDriver> Driver;
};

TEST_F(BigBangScreensTest, ThePanelsButtonsFollowTheWattsThePotionsTheTicketAndTheCooldown)
{
    // The potion section is shown only once the tutorial is over.
    Player().IsTutorialFinished = true;
    struct Case {
        const char* Name;
        double Watts;
        int Potions;
        int Tickets;
        bool Cooling;
        bool Able; // the big bang button
        bool Boost; // the potion button shown
        const char* Video; // the video button's text, after its icon
        bool Locked; // the cooldown covers the offer
    };
    // The boost button needs Watts as well as a potion: the first case has a potion but no Watts
    // and hides it. The last case shows that a cooldown locks the offer alone and leaves both big
    // bang buttons as they were.
    const Case cases[] = {
        {"no Watts", 0, 1, 0, false, false, false, "Watch a video", false},
        {"able, no potion", 5000, 0, 0, false, true, false, "Watch a video", false},
        {"able with a potion", 5000, 2, 0, false, true, true, "Watch a video", false},
        {"a ticket", 5000, 0, 1, false, true, false, "Use a video ticket", false},
        {"on cooldown", 5000, 1, 0, true, true, true, "Watch a video", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetWatts(c.Watts);
        SetOwned(POTION, c.Potions);
        SetOwned(TICKET, c.Tickets);
        // The cooldown is counted from this timestamp. Setting it to now gives the full six hours,
        // and 0 lies so far back that none is left.
        Player().LastExpBoosterCollectTs = c.Cooling ? QuorlinLogic::Timer::ServerTimestamp() : 0;

        BigBangPanel& panel = OpenPanel();
        EXPECT_EQ(panel.ButtonMakeBigBang.IsInteractable(), c.Able);
        EXPECT_EQ(panel.ButtonMakeBigBang.Text(), "Make the big bang");
        EXPECT_EQ(panel.ButtonUseBoost.IsActive(), c.Boost);
        // It stays clickable even on cooldown; the refusal comes from its handler, as the next
        // test shows.
        EXPECT_TRUE(panel.WideoButton.IsInteractable());
        // Searched for and not compared whole, because an icon comes before the words.
        EXPECT_NE(panel.WideoButton.Text().find(c.Video), std::string::npos) << panel.WideoButton.Text();
        EXPECT_EQ(Driver->IsActive(std::string(PANEL) + "/Booster/Locker"), c.Locked);
        if (c.Locked) {
            EXPECT_NE(
                Text(std::string(PANEL) + "/Booster/Locker/Timer").find("6:00:00 until the next"), std::string::npos)
                << Text(std::string(PANEL) + "/Booster/Locker/Timer");
        }
        EXPECT_EQ(Text(std::string(PANEL) + "/Booster/Potions"), std::to_string(c.Potions));
        // Logged out, no event values whatever runs.
        EXPECT_FALSE(Driver->IsActive(std::string(PANEL) + "/ExpEvent"));
        EXPECT_FALSE(Driver->IsActive(std::string(PANEL) + "/DoubleXp"));
        // Closing the panel makes the next case open it afresh, with buttons set from that case's
        // amounts.
        GameMaster::PopupManager()->Hide(PopAbleType::BigBang, nullptr);
        Run(0.3);
    }
}

TEST_F(BigBangScreensTest, ThePotionOfferSpendsATicketOrPlaysTheVideoAndIsRefusedDuringItsCooldown)
{
    Player().IsTutorialFinished = true;
    SetWatts(5000);
    Player().GetInventory().AddItem(TICKET, 1);
    BigBangPanel& panel = OpenPanel();
    const std::string video = std::string(PANEL) + "/Booster/Video/Button";

    ASSERT_TRUE(Driver->Click(video));
    // A ticket replaces the video, so a tenth of a second is enough for the ticket to go from 1 to
    // 0 and the potion from 0 to 1.
    Run(0.1);
    EXPECT_EQ(Owned(TICKET), 0);
    EXPECT_EQ(Owned(POTION), 1);
    EXPECT_TRUE(panel.ButtonUseBoost.IsActive()) << "the potion makes the boosted big bang possible";
    EXPECT_TRUE(Driver->IsActive(std::string(PANEL) + "/Booster/Locker"));

    // During the cooldown: the alert, nothing granted.
    panel.OnClickWideoAdButton();
    Run(0.1);
    EXPECT_EQ(Owned(POTION), 1);

    // After it, without a ticket: the video, and the potion when it rewards.
    Player().LastExpBoosterCollectTs = 0;
    // The timestamp was changed behind the panel's back, so the panel is set up again to take it
    // in.
    panel.Setup({});
    panel.OnClickWideoAdButton();
    // One second is well inside the video and must grant nothing. The 16 s after it carry the
    // video past its end, where the potion is given.
    Run(1);
    EXPECT_EQ(Owned(POTION), 1) << "nothing before the video's reward";
    Run(16);
    EXPECT_EQ(Owned(POTION), 2);
    // The potion earned by video starts the cooldown anew, just as the one bought with a ticket
    // did.
    EXPECT_GT(Player().GetSecondsLeftOfExpBoostCooldown(), 0);
}

TEST_F(BigBangScreensTest, ABigBangFromThePanelAnimatesThenHappensOnceAndAStopDuringItLeavesTheRunWhole)
{
    // After the tutorial the potion section shows; no quest waits, so nothing is asked.
    Player().IsTutorialFinished = true;
    ASSERT_FALSE(GameManager::Quests().AreAnyQuestsToClaim());
    SetWatts(5000);
    Player().GetInventory().AddItem(POTION, 1);
    const std::uint32_t before = Player().NumberOfDoneBigBangs;
    const double experience = Player().Experience;
    // The gain is read now because it depends on Watts, which the big bang sets back to 0; asked
    // for afterwards it would no longer be the amount that was added.
    const double gained = Player().GetExpToAddAfterBigBang();
    int started = 0;
    int done = 0;
    // Both handlers count in locals by reference, so they are removed at the end of the test.
    GameManager::EventManager().OnBigBangStarted.Add(this, [&] { ++started; });
    GameManager::EventManager().OnBigBangDone.Add(this, [&] { ++done; });

    BigBangPanel& panel = OpenPanel();
    ASSERT_TRUE(Driver->Click(std::string(PANEL) + "/Booster/UseBoost/Button"));
    Run(0.1);
    BigBangAnimator* animator = BigBangAnimator::Instance();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsAnimating());
    EXPECT_EQ(animator->Trigger(), BigBangAnimator::TAG_ANIMATION_START);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Player().IsNextBigBangBoosted);
    // A second press while it runs starts nothing more.
    panel.OnClickMakeBigBankBoosted();
    animator->Animate();

    // Half-way: the run is as it was, in memory and in the stored save; a stop now loses nothing.
    Run(0.9);
    EXPECT_TRUE(Driver->IsActive("Shell/Popups/BigBangAnimation/Overlay"));
    EXPECT_EQ(Player().NumberOfDoneBigBangs, before);
    EXPECT_EQ(Watts().Amount(), 5000);
    // Forces a save in the middle, then reads it back: the stored count and experience have to be
    // those from before the big bang.
    GameManager::TrySaveGame(true);
    QuorlinLogic::GameSave halfWay = Stored();
    ASSERT_TRUE(halfWay.Player);
    EXPECT_EQ(halfWay.Player->NumberOfDoneBigBangs, before);
    EXPECT_EQ(halfWay.Player->Experience, experience);

    // The end: one big bang, the potion spent, the boosted experience, the new run saved.
    Run(1.5);
    EXPECT_FALSE(animator->IsAnimating());
    EXPECT_FALSE(Driver->IsActive("Shell/Popups/BigBangAnimation/Overlay"));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Player().NumberOfDoneBigBangs, before + 1);
    // The boost applies to the gain alone and not to the experience already there, so the sum is
    // the old total plus the boosted gain.
    EXPECT_EQ(Player().Experience, experience + QuorlinLogic::Player::GetBoostedExtValue(gained));
    EXPECT_EQ(Owned(POTION), 0);
    EXPECT_FALSE(Player().IsNextBigBangBoosted);
    EXPECT_EQ(Watts().Amount(), 0);
    // No save is asked for after the end, so finding the new count in the store shows that the big
    // bang writes its own save.
    QuorlinLogic::GameSave after = Stored();
    ASSERT_TRUE(after.Player);
    EXPECT_EQ(after.Player->NumberOfDoneBigBangs, before + 1);
    EXPECT_EQ(after.Player->Experience, Player().Experience);
    Run(3);
    EXPECT_EQ(done, 1) << "never twice";
    GameManager::EventManager().OnBigBangStarted.Remove(this);
    GameManager::EventManager().OnBigBangDone.Remove(this);
}

TEST_F(BigBangScreensTest, AGameStoppedDuringTheAnimationRestartsWithTheRunWhole)
{
    SetWatts(5000);
    // Saves the 5000 Watts and the run before the animation, and the figures to compare with are
    // copied into locals because the player object will not survive the restart.
    GameManager::TrySaveGame(true);
    const std::uint32_t before = Player().NumberOfDoneBigBangs;
    const double experience = Player().Experience;
    const int level = Player().GetCurrentLevel();
    OpenPanel();
    ASSERT_TRUE(Driver->Click(std::string(PANEL) + "/MakeBigBang/Button"));
    Run(1.0);
    ASSERT_TRUE(BigBangAnimator::Instance() && BigBangAnimator::Instance()->IsAnimating());
    GameManager::TrySaveGame(true); // a save that falls during the animation

    // The process ends here; the next start loads what was stored.
    BigBangScreensTest::TearDown();
    BigBangScreensTest::SetUp();
    EXPECT_EQ(Player().NumberOfDoneBigBangs, before);
    EXPECT_EQ(Player().Experience, experience);
    EXPECT_EQ(Player().GetCurrentLevel(), level);
    EXPECT_EQ(Watts().Amount(), 5000) << "the run is the one before the big bang";
    EXPECT_FALSE(BigBangAnimator::Instance()->IsAnimating());
    // Longer than a whole animation, so one that had somehow carried on over the restart would
    // have finished by now.
    Run(3);
    EXPECT_EQ(Player().NumberOfDoneBigBangs, before) << "nothing finishes it later";
}

TEST_F(BigBangScreensTest, AfterTheTutorialUnclaimedQuestsAreAskedAboutFirst)
{
    // A hundred taps make the first quest claimable.
    Player().NumberOfClicks = 100;
    ASSERT_TRUE(GameManager::Quests().AreAnyQuestsToClaim());
    // No comes first because it leaves the run standing; yes then ends it. The count before is
    // read anew in each pass.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        Player().IsTutorialFinished = true;
        SetWatts(5000);
        const std::uint32_t before = Player().NumberOfDoneBigBangs;
        OpenPanel();
        ASSERT_TRUE(Driver->Click(std::string(PANEL) + "/MakeBigBang/Button"));
        // The panel is concealed, then the question fades in.
        Run(0.6);
        ASSERT_TRUE(GameMaster::PopupManager()->IsOpened(PopAbleType::ConfirmPopup));
        EXPECT_EQ(Text("Shell/Popups/ConfirmPopup/Window/Text"), "You have quests to claim. Make the big bang anyway?");
        ASSERT_TRUE(
            Driver->Click(yes ? "Shell/Popups/ConfirmPopup/Window/Yes" : "Shell/Popups/ConfirmPopup/Window/No"));
        Run(0.1);
        // Three seconds cover a full animation after yes. After no they show that none was started
        // behind the question.
        Run(3);
        EXPECT_EQ(Player().NumberOfDoneBigBangs, before + (yes ? 1 : 0));
        // No keeps the panel (and opens the quests screen where it is built); yes closes them all.
        EXPECT_EQ(GameMaster::PopupManager()->IsOpened(PopAbleType::BigBang), !yes);
        EXPECT_FALSE(GameMaster::PopupManager()->IsOpened(PopAbleType::ConfirmPopup));
        // Set again so that the next pass has a quest to claim even after a big bang has begun a
        // new run.
        Player().NumberOfClicks = 100;
        GameMaster::PopupManager()->HideAll(nullptr);
        Run(1);
    }
}

TEST_F(BigBangScreensTest, TheOfflineIncomeIsClaimedOnceOrFourTimesAndNeverTwice)
{
    Player().IsTutorialFinished = true;
    // Today's calendar day claimed first, so the calendar does not open after each claim.
    GameManager::DailyLoginCalendar().ClaimCurrentDay();
    Run(0.5);
    DismissRewards();
    struct Case {
        const char* Name;
        const char* Button;
        int Tickets;
        double VideoSeconds; // how long the claim waits for a video
        double Factor;
    };
    // The claim waits only in the video case, 16 s; the ticket pays for the fourfold claim at
    // once. The plain case also owns a ticket, to show that an ordinary claim does not spend it.
    const Case cases[] = {
        {"plain", "Claim", 1, 0, 1},
        {"x4 with a ticket", "Video", 1, 0, 4},
        {"x4 with a video", "Video", 0, 16, 4},
    };
    int limitedOffersShown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetOwned(TICKET, c.Tickets);
        // A fresh object for each case, kept by the test after the popup closes. Whether the
        // income was claimed is remembered in this object, which is what the repeated showing
        // below depends on.
        auto information = std::make_shared<QuorlinLogic::PassiveIncomeInformation>();
        information->BasicCurrency = 1000;
        // 7200 s is what the popup must show as 2:00:00.
        information->SecondsInBackground = 7200;
        information->IsAbleToShow = true;
        // The checks compare exactly, which works only while nothing but the claim adds Jules
        // during the frames that follow.
        const double jules = Jules().Amount();

        GameMaster::PopupManager()->Show(PopAbleType::PassiveIncomePopup, information);
        Run(0.3);
        EXPECT_EQ(Text(std::string(OFFLINE) + "/Content/Time"), "2:00:00");
        EXPECT_NE(Text(std::string(OFFLINE) + "/Video/Label").find("Claim x4"), std::string::npos);
        ASSERT_TRUE(Driver->Click(std::string(OFFLINE) + "/" + c.Button));
        // The extra half second lets the popup close and the reward overlay come up before it is
        // tapped away.
        Run(c.VideoSeconds + 0.5);
        DismissRewards();
        limitedOffersShown += CloseLimitedOffers() ? 1 : 0;
        // The factor applies to the base of 1000, so the fourfold claim adds 4000 in total and not
        // 4000 on top of a plain claim.
        EXPECT_EQ(Jules().Amount(), jules + 1000 * c.Factor);
        EXPECT_FALSE(GameMaster::PopupManager()->IsOpened(PopAbleType::PassiveIncomePopup));
        // Only the fourfold claim made with a ticket uses one, 1 to 0. The plain claim keeps its
        // 1, and the video case had 0 from the start.
        EXPECT_EQ(Owned(TICKET), c.Factor == 4 && c.Tickets ? 0 : c.Tickets);

        // Shown again with the same offer: both buttons grant nothing more and spend nothing.
        Player().GetInventory().AddItem(TICKET, 1);
        for (const char* button : {"Claim", "Video"}) {
            GameMaster::PopupManager()->Show(PopAbleType::PassiveIncomePopup, information);
            Run(0.3);
            ASSERT_TRUE(Driver->Click(std::string(OFFLINE) + "/" + button));
            Run(0.5);
            DismissRewards();
            limitedOffersShown += CloseLimitedOffers() ? 1 : 0;
        }
        EXPECT_EQ(Jules().Amount(), jules + 1000 * c.Factor);
        // The amount after the real claim plus the ticket just added, for example 0 + 1 after the
        // ticket case, so both repeated clicks left it alone.
        EXPECT_EQ(Owned(TICKET), (c.Factor == 4 && c.Tickets ? 0 : c.Tickets) + 1);
    }
    EXPECT_EQ(limitedOffersShown, 1) << "the featured products once, after the first claim; seen, never again";
}

TEST_F(BigBangScreensTest, AnOfflinePopupClosedFromElsewhereGrantsThePlainClaimOnce)
{
    auto information = std::make_shared<QuorlinLogic::PassiveIncomeInformation>();
    information->BasicCurrency = 500;
    information->IsAbleToShow = true;
    const double jules = Jules().Amount();
    GameMaster::PopupManager()->Show(PopAbleType::PassiveIncomePopup, information);
    Run(0.3);
    // Closes the popup without either of its buttons, as another part of the game might. The
    // income must not be lost, so closing makes the plain claim of 500.
    GameMaster::PopupManager()->HideAll(nullptr);
    Run(0.5);
    EXPECT_TRUE(information->IsClaimed());
    EXPECT_EQ(Jules().Amount(), jules + 500);
    // The other kind of claim on the same object must add nothing, which shows that the claimed
    // mark holds for every way of claiming and not just for the popup.
    information->ClaimX2();
    EXPECT_EQ(Jules().Amount(), jules + 500);
}

} // namespace
} // namespace Velmora
