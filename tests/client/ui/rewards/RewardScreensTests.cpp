// The video reward button, the floating gifts with the gift popup and the review prompt, played
// through their buttons: every way to pay (a ticket, a video watched, closed early, none ready,
// answered twice, pressed twice) grants only what was paid and only once; the 21st gift; a gift
// withdrawn or closed unclaimed; the store page opened through the link service.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/services/AdsManager.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/PaidScreensFixture.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/rewards/AppReviewPopup.hpp"
#include "client/ui/rewards/Gifts.hpp"
#include "client/ui/rewards/VideoRewardButton.hpp"
#include "engine/core/IAnalizer.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Links.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Gift.hpp"
#include "logic/items/GiftsManager.hpp"
#include "logic/progression/AppReview.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {
namespace {

using Platform::LogLevel;
using QuorlinLogic::GameManager;

// The item id of the ticket that pays in place of a video. The tests set its amount with Own and
// read it back with Owned.
constexpr int VIDEO_TICKET = 151;

// The logic's videos played by the root's ads manager (the local video service), as the game plays
// them.
class GameAds final : public QuorlinLogic::IRewardedVideo {
public:
    bool IsRewardedVideoReady() override { return GameMaster::AdsManager()->IsRewardedVideoReady(); }
    // The callback is moved on to the ads manager, which alone decides when it is called and with
    // what answer.
    void ShowRewardedVideo(std::function<void(bool)> result, const std::string& placement) override
    {
        GameMaster::AdsManager()->ShowRewardedVideo(std::move(result), placement);
    }
};

// Keeps the addresses in the order they were asked for and opens nothing, so a test can check both
// the link and how often it was requested.
class RecordedLinks : public QuorlinLogic::ILinkService {
public:
    std::vector<std::string> Opened;
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
};

// Records just the names sent through the overload that takes a name and a bool. The other calls
// are accepted and dropped, so an event sent with parameters would not appear in Events.
class EventNames : public Harrowby::IAnalizer {
public:
    std::vector<std::string> Events;
    void Initialize() override { }
    void SendTransaction(const std::string&, double, const std::string&, const std::string&) override { }
    void SendEvent(const std::string& name, bool) override { Events.push_back(name); }
    void SendEvent(const std::string&, const std::map<std::string, Harrowby::AnalyticsValue>&) override { }
    void SendEvent(const std::string&, const std::string&, double) override { }
    void SendEvent(const std::string&, const std::string&, float) override { }
    void SendEvent(const std::string&, const std::string&, const std::string&) override { }
    void SetUserProperty(const std::string&, const std::string&) override { }
    void SetupUserSpecifics() override { }
    void SendSpendVirtualCurrencyEvent(const std::string&, double) override { }
    void SendEarnVirtualCurrencyEvent(const std::string&, double) override { }
};

// The cases hold steps that take a RewardScreensTest&. A test's own class is derived from this one
// and may not reach protected members through such a reference, so the members and the inherited
// Run are public. The fixture adds the gift popup, the review popup and the floating gifts to the
// shell, and pays through a scripted Video.
class RewardScreensTest : public Testing::PaidScreensTest {
public: // the cases' steps drive the fixture
    using Testing::PaidScreensTest::Run;
    static constexpr const char* GIFT = "Shell/Popups/Gift/Window/";

    void SetUp() override
    {
        SetUpShell();
        auto& popups = *Driver->Find("Shell/Popups")->GetComponent<Platform::RectTransform>();
        // Both popups are spawned under the shell's popup root before any test shows them, which
        // is also what makes their Shell/Popups paths valid.
        SpawnPopup({PopAbleType::Gift, "Gift", MakeGiftPopup}, popups);
        SpawnPopup({PopAbleType::AppReview, "AppReview", MakeAppReviewPopup}, popups);
        Panel = AttachGiftsPanel(*Canvas);
        QuorlinLogic::AlertManager::Register(Alerts);
        // From here on the logic asks Video for its videos. The last test replaces it with the
        // game's own service.
        QuorlinLogic::RewardedVideo::Register(Video);
        Frames(3);
    }
    void TearDown() override
    {
        // Only the review test registers a link recorder, but clearing it after every test keeps
        // the recorder from reaching the next one.
        QuorlinLogic::Links::Register(nullptr);
        PaidScreensTest::TearDown();
    }

    static double Gems() { return GameManager::Pocket().Premium().Amount(); }
    // A gift of two gems and some Jules (the game data's first), five-fold or not.
    static std::shared_ptr<QuorlinLogic::Gift> GemsGift(bool x5)
    {
        // The gift is copied, so switching the five-fold offer on or off leaves the game data
        // alone. Every call gives a separate object, which lets tests tell gifts apart by pointer.
        auto gift = std::make_shared<QuorlinLogic::Gift>(*GameManager::Gifts().GetGift(1));
        gift->IsAvailableX5 = x5;
        return gift;
    }
    // Slot 0 gives Canvas/Gifts/Slot[0]/Icon, the part that takes the tap.
    static std::string SlotPath(int slot) { return "Canvas/Gifts/Slot[" + std::to_string(slot) + "]/Icon"; }

    // A plain pointer that owns nothing; it is null until SetUp attaches the panel.
    GiftsPanelBehaviour* Panel = nullptr;
};

// ---- The video reward button

TEST_F(RewardScreensTest, TheVideoButtonGrantsForATicketOrAWatchedVideoOnlyAndAnswersEachPressOnce)
{
    using Step = std::function<void(RewardScreensTest&)>;
    struct Case {
        const char* Name;
        double Tickets;
        bool VideoReady;
        int Cooldown;
        int Presses;
        Step After; // the video's answer
        // What the callback was given, in order. An empty list means that it was not called at
        // all, which differs from being called with false.
        std::vector<bool> Heard;
        double TicketsLeft;
        // How often a video was asked for, counting requests that find none ready.
        std::size_t Videos;
    };
    // With one ticket and two presses, the first takes the ticket and answers true; the second
    // finds none, asks for a video that is not ready and answers false, which makes one request. A
    // press while a video plays adds neither an answer nor a request, and a cooldown stops the
    // press before the ticket is touched.
    const Case cases[] = {
        {"ticket, no video ready", 1, false, 0, 1, nullptr, {true}, 0, 0},
        {"ticket pressed twice, one ticket", 1, false, 0, 2, nullptr, {true, false}, 0, 1},
        {"two tickets pressed twice", 2, true, 0, 2, nullptr, {true, true}, 0, 0},
        {"video watched", 0, true, 0, 1, [](RewardScreensTest& t) { t.Video->Answer(true); }, {true}, 0, 1},
        {"video closed early", 0, true, 0, 1, [](RewardScreensTest& t) { t.Video->Answer(false); }, {false}, 0, 1},
        {"no video ready", 0, false, 0, 1, nullptr, {false}, 0, 1},
        {"video answered twice", 0, true, 0, 1, [](RewardScreensTest& t) { t.Video->Answer(true, 2); }, {true}, 0, 1},
        {"pressed twice while the video plays", 0, true, 0, 2, [](RewardScreensTest& t) { t.Video->Answer(true); },
            {true}, 0, 1},
        {"cooldown, even with a ticket", 1, true, 90, 1, nullptr, {}, 1, 0},
    };
    // One button serves all the cases, so a state left behind by one of them would show in the
    // next.
    VideoRewardButtonBehaviour* button = MakeVideoRewardButton("Video", *Canvas, {0.0f, 0.0f}, {480.0f, 120.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Own(VIDEO_TICKET, c.Tickets);
        Video->Ready = c.VideoReady;
        Video->Placements.clear();
        // Drops an answer still waiting from an earlier case, so that it cannot reach the new
        // callback.
        Video->Pending = nullptr;
        Alerts->Shown.clear();
        std::vector<bool> heard;
        button->Setup(
            "Spin", [&heard](bool value) { heard.push_back(value); }, "event_cards",
            [cooldown = c.Cooldown] { return cooldown; });
        Frames(2);
        // The presses call OnClick directly because the button cannot be clicked on screen when
        // there is neither a ticket nor a video, and that case has to be tried too.
        for (int i = 0; i < c.Presses; ++i)
            button->OnClick();
        if (c.After)
            c.After(*this);
        Frames(2);
        // Comparing the whole list checks the number of answers as well as their values, so a
        // video answered twice must still be heard once.
        EXPECT_EQ(heard, c.Heard);
        EXPECT_EQ(Owned(VIDEO_TICKET), c.TicketsLeft);
        EXPECT_EQ(Video->Placements.size(), c.Videos);
        for (const std::string& placement : Video->Placements)
            EXPECT_EQ(placement, "event_cards");
        // A cooldown of 90 seconds is announced as 1:30; the other cases must stay silent.
        EXPECT_EQ(Alerts->Shown,
            c.Cooldown > 0 ? std::vector<std::string>{"NEXT_AD_COOLDOWN:1:30"} : std::vector<std::string>{});
        EXPECT_FALSE(button->IsWaitingForVideo());
    }
}

TEST_F(RewardScreensTest, TheVideoButtonShowsWhatPaysAndItsCooldownAndRefusesWithoutACallback)
{
    VideoRewardButtonBehaviour* button = MakeVideoRewardButton("Video", *Canvas, {0.0f, 0.0f}, {480.0f, 120.0f});
    // The callback below captures this variable by reference, so changing it later changes what
    // the button reads without a new Setup.
    int cooldown = 5;
    button->Setup(
        "Spin", [](bool) {}, "event_cards", [&cooldown] { return cooldown; });
    Own(VIDEO_TICKET, 0);
    Video->Ready = false;
    Run(0.5);
    EXPECT_FALSE(Driver->IsInteractable("Canvas/Video/Button")) << "neither a ticket nor a video";
    EXPECT_EQ(Driver->PlainText("Canvas/Video/Cooldown").value_or(""), "Next video in 0:05");
    EXPECT_TRUE(Driver->IsActive("Canvas/Video/Cooldown"));
    // The ticket makes the button pressable although the cooldown still stands at 5 and no video
    // is ready.
    Own(VIDEO_TICKET, 1);
    Frames(2);
    EXPECT_TRUE(Driver->IsInteractable("Canvas/Video/Button"));
    // The icon in the label tells the player what the press will cost: the ticket's while one is
    // owned, the video's otherwise.
    EXPECT_NE(button->_button.Text().find(IconStringGetter::GetIcon(TextIcon::VideoTicket)), std::string::npos);
    Own(VIDEO_TICKET, 0);
    Video->Ready = true;
    cooldown = 0;
    Run(0.5);
    EXPECT_NE(button->_button.Text().find(IconStringGetter::GetIcon(TextIcon::Video)), std::string::npos);
    EXPECT_FALSE(Driver->IsActive("Canvas/Video/Cooldown")) << "the cooldown's line goes when it is over";

    // Without a callback there would be nobody to grant the reward, so the press must end in a
    // logged error before any video is requested. The list of placements is still empty because
    // nothing was pressed earlier in this test.
    button->Setup("Spin", nullptr, "event_cards");
    button->OnClick();
    EXPECT_TRUE(Log.Has(LogLevel::Error, "_onVideoFinished is null"));
    EXPECT_TRUE(Video->Placements.empty());
}

// ---- The gift popup

TEST_F(RewardScreensTest, TheGiftPopupGrantsFiveTimesOnlyForAPaidClaimAndEveryGiftOnlyOnce)
{
    using Step = std::function<void(RewardScreensTest&)>;
    const std::string claim = std::string(GIFT) + "Claim";
    const std::string video = std::string(GIFT) + "Video";
    struct Case {
        const char* Name;
        double Tickets;
        bool VideoReady;
        std::string Press;
        Step After;
        // The gift holds two gems, so a paid claim gives 2 x 5 = 10 and a plain one gives 2. A
        // case with 0 must leave the gift unclaimed.
        double GemsGranted;
        double TicketsLeft;
        std::vector<std::string> Alerts;
        bool StaysOpen;
    };
    // A ticket pressed twice costs one of two tickets. A video closed early still gives the plain
    // 2 gems and an alert, whereas a missing video gives nothing and keeps the popup open, so the
    // player can still choose the plain claim.
    const Case cases[] = {
        {"ticket", 1, false, video, nullptr, 10, 0, {}, false},
        {"ticket pressed twice", 2, false, video, [video](RewardScreensTest& t) { t.Click(video); }, 10, 1, {}, false},
        {"video watched", 0, true, video, [](RewardScreensTest& t) { t.Video->Answer(true); }, 10, 0, {}, false},
        {"video closed early", 0, true, video, [](RewardScreensTest& t) { t.Video->Answer(false); }, 2, 0,
            {"REWARDED_VIDEO_SKIPPED"}, false},
        {"video answered twice", 0, true, video, [](RewardScreensTest& t) { t.Video->Answer(true, 2); }, 10, 0, {},
            false},
        {"no video ready", 0, false, video, nullptr, 0, 0, {"REWARDED_VIDEO_NOT_AVAILABLE"}, true},
        {"video pending, claim pressed", 0, true, video,
            [claim](RewardScreensTest& t) {
                // The claim button is pressed while the video is still unanswered. If both
                // counted, the player would get 2 + 10 = 12 gems; the expected 10 shows that the
                // pending video blocks the plain claim.
                t.Click(claim);
                t.Video->Answer(true);
            },
            10, 0, {}, false},
        {"plain claim pressed twice", 1, true, claim, [claim](RewardScreensTest& t) { t.Click(claim); }, 2, 1, {},
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs a new gift, as one that was claimed in an earlier case could not be
        // granted again.
        std::shared_ptr<QuorlinLogic::Gift> gift = GemsGift(true);
        // Starting from zero makes the balance at the end equal to what was granted.
        GameManager::Pocket().Premium().Initialize(0);
        Own(VIDEO_TICKET, c.Tickets);
        // A video is ready while the popup opens and the case's own value follows only afterwards.
        // "No video ready" therefore tries a video that is lost while the popup is already open.
        Video->Ready = true;
        Video->Placements.clear();
        Popups().Show(PopAbleType::Gift, gift, 0);
        Run(0.5);
        Video->Ready = c.VideoReady;
        Alerts->Shown.clear();
        Frames(2);
        ASSERT_TRUE(Click(c.Press));
        if (c.After)
            c.After(*this);
        Run(0.5);
        DismissRewards();
        EXPECT_EQ(Gems(), c.GemsGranted);
        EXPECT_EQ(Owned(VIDEO_TICKET), c.TicketsLeft);
        EXPECT_EQ(Alerts->Shown, c.Alerts);
        EXPECT_EQ(Popups().IsOpened(PopAbleType::Gift), c.StaysOpen);
        // The request is checked only where a video should pay. Exactly one entry is expected,
        // even when the answer comes twice.
        if (c.VideoReady && c.Press == video) {
            EXPECT_EQ(Video->Placements, std::vector<std::string>{"claim_gift_x5"});
        }
        // Only a refused claim leaves the popup open, so it is closed here to give the next case a
        // fresh start.
        if (c.StaysOpen) {
            Popups().Hide(PopAbleType::Gift, nullptr);
            Run(0.5);
        }
    }
}

TEST_F(RewardScreensTest, AGiftPopupClosedUnclaimedFloatsTheGiftAgainAndAWithdrawnGiftGrantsNothing)
{
    std::shared_ptr<QuorlinLogic::Gift> gift = GemsGift(true);
    GameManager::Pocket().Premium().Initialize(0);
    Own(VIDEO_TICKET, 0);
    // The panel is given a plain pointer, so the test keeps the shared one alive for as long as
    // the icon and the popup may use the gift.
    Panel->DisplayGift(gift.get());
    Run(0.5);
    ASSERT_TRUE(Click(SlotPath(0)));
    Run(0.5);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::Gift)) << "an x5 gift with a video ready opens the popup";
    EXPECT_FALSE(Panel->Slot(0)->IsDisplayed) << "its icon went, unclaimed";
    EXPECT_EQ(Gems(), 0);
    // Closing is not claiming: the popup hands the gift back to the panel, and the same object
    // must return to the slot.
    ASSERT_TRUE(Click(std::string(GIFT) + "Close"));
    Run(0.5);
    ASSERT_TRUE(Panel->Slot(0)->IsDisplayed) << "closed unclaimed: the gift floats again";
    EXPECT_EQ(Panel->Slot(0)->CurrentGift(), gift);

    // The logic withdraws its offer: the icon goes, and neither it nor the popup can grant it.
    GameManager::EventManager().OnDisplayGift.Invoke(nullptr);
    Run(0.5);
    EXPECT_FALSE(Panel->Slot(0)->IsDisplayed);
    // The slot was emptied by the withdrawal, so a direct claim on it has nothing to grant.
    Panel->Slot(0)->ClaimGift();
    EXPECT_EQ(Gems(), 0);
    // The popup is opened directly this time, without an icon, to check that a withdrawal also
    // reaches a gift already on show there.
    Popups().Show(PopAbleType::Gift, gift, 0);
    Run(0.5);
    GameManager::EventManager().OnDisplayGift.Invoke(nullptr);
    Run(0.5);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::Gift)) << "a withdrawn gift closes its popup";
    EXPECT_EQ(Gems(), 0);
}

// ---- The floating gifts

TEST_F(RewardScreensTest, ATapClaimsOnceAndAnX5GiftWithoutAVideoIsClaimedPlainlyEvenWithATicket)
{
    GameManager::Pocket().Premium().Initialize(0);
    // A ticket without a video is the case of interest: the tap then claims the plain gift at once
    // and opens no popup that could spend the ticket.
    Own(VIDEO_TICKET, 1);
    Video->Ready = false;
    std::shared_ptr<QuorlinLogic::Gift> gift = GemsGift(true);
    Panel->DisplayGift(gift.get());
    Run(0.5);
    Popups().Show(PopAbleType::AppReview, {}, 0);
    Run(0.5);
    EXPECT_FALSE(Driver->IsInteractable(SlotPath(0))) << "under a popup the gifts take no taps";
    Popups().Hide(PopAbleType::AppReview, nullptr);
    Run(0.5);
    ASSERT_TRUE(Click(SlotPath(0)));
    // The call goes to the slot itself, past the hidden icon's own input handling. A second grant
    // would make 4 gems where 2 are expected.
    Panel->Slot(0)->ClaimGift(); // a second tap while it hides
    Run(0.5);
    DismissRewards();
    EXPECT_EQ(Gems(), 2);
    EXPECT_EQ(Owned(VIDEO_TICKET), 1) << "no ticket for a plain claim";
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::Gift));
    EXPECT_FALSE(Panel->Slot(0)->IsDisplayed) << "free again once hidden";
}

TEST_F(RewardScreensTest, TheTwentyFirstGiftIsDroppedUntilASlotIsFreeAgain)
{
    std::vector<std::shared_ptr<QuorlinLogic::Gift>> gifts;
    for (int i = 0; i < 21; ++i) {
        // The vector keeps every gift alive and separate, so the slots can be compared with it by
        // pointer.
        gifts.push_back(GemsGift(false));
        Panel->DisplayGift(gifts.back().get());
    }
    Run(0.5);
    EXPECT_TRUE(Log.Has(LogLevel::Error, "Couldn't get slot for the gift!"));
    // Gifts 0 to 19 take the slots in the order they came. Gift 20 finds none and is dropped with
    // an error in the log; it is not queued.
    for (int slot = 0; slot < GiftsPanelBehaviour::MAX_SPAWNED_SLOTS; ++slot)
        EXPECT_EQ(Panel->Slot(slot)->CurrentGift(), gifts[slot]);
    // An index past the last slot gives null, so it can be asked for without a check.
    EXPECT_EQ(Panel->Slot(20), nullptr) << "no 21st icon is made";

    // A claimed icon stays taken until its hiding ends. The first attempt is therefore refused,
    // and after half a second slot 3 is the one free place for the same gift.
    Panel->Slot(3)->ClaimGift();
    Panel->DisplayGift(gifts[20].get());
    EXPECT_NE(Panel->Slot(3)->CurrentGift(), gifts[20]) << "a hiding icon is not free yet";
    Run(0.5);
    Panel->DisplayGift(gifts[20].get());
    EXPECT_EQ(Panel->Slot(3)->CurrentGift(), gifts[20]) << "the first free slot, reused";
}

// ---- The review prompt

TEST_F(RewardScreensTest, TheReviewIconOpensThePromptAndItsAnswersGoToTheStoreOrThankThePlayer)
{
    // The test keeps its own shared pointers to the recorder and the analytics, as it reads them
    // after handing them over.
    auto links = std::make_shared<RecordedLinks>();
    QuorlinLogic::Links::Register(links);
    auto analytics = std::make_shared<EventNames>();
    GameManager::RegisterAnalizer(analytics);
    StoreListing& listing = StoreListing::Current();
    // The listing is shared by the whole program and the reference changes it in place. This copy
    // is put back at the end so that other tests find it unchanged.
    const StoreListing kept = listing;
    listing.PackageId = "org.velmora.test";

    // The review offer takes a slot like a gift does; with no gifts floating, that is slot 0.
    GameManager::EventManager().OnDisplayAppReview.Invoke();
    Run(0.5);
    ASSERT_TRUE(Panel->Slot(0)->IsAppReview());
    ASSERT_TRUE(Click(SlotPath(0)));
    Run(0.5);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::AppReview));
    // The prompt counts as seen when it opens, whatever the player answers.
    EXPECT_FALSE(GameManager::AppReview().IsArmed()) << "opening the prompt marks it seen";
    ASSERT_TRUE(Click("Shell/Popups/AppReview/Window/Yes"));
    Run(0.5);
    EXPECT_EQ(links->Opened, std::vector<std::string>{"market://details?id=org.velmora.test"});
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::AppReview));

    // The second round opens the popup directly, because the icon has already been used up by the
    // first.
    Popups().Show(PopAbleType::AppReview, {}, 0);
    Run(0.5);
    ASSERT_TRUE(Click("Shell/Popups/AppReview/Window/No"));
    Run(0.5);
    std::vector<std::string> answers;
    // rfind with position 0 matches only at the start of the name, so other events recorded along
    // the way are left out.
    for (const std::string& event : analytics->Events)
        if (event.rfind("App_Review", 0) == 0)
            answers.push_back(event);
    EXPECT_EQ(answers, (std::vector<std::string>{"App_Review_Yes", "App_Review_No"}));
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"APP_REVIEW_THANK_YOU"});
    // The count is still one from the first round, so "No" did not open the store.
    EXPECT_EQ(links->Opened.size(), 1u);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::AppReview));

    // The store pages by platform; an id the listing lacks opens nothing.
    listing.AppStoreId = "1234567";
    EXPECT_EQ(listing.ReviewLink("ios"), "itms-apps://itunes.apple.com/app/id1234567");
    listing.PackageId.clear();
    EXPECT_EQ(listing.ReviewLink("android"), "");
    // The listing and the analytics are global, so both are reset before the test ends.
    listing = kept;
    GameManager::RegisterAnalizer(nullptr);
}

// ---- Through the game's own ads service

TEST_F(RewardScreensTest, TheGiftPopupPlaysTheGamesVideoServiceAndAVideoClosedEarlyGrantsThePlainGift)
{
    // Replaces the scripted video with the real chain from the logic through the ads manager to
    // the local video screen. Answers can no longer be given by hand; the video must be played or
    // closed.
    QuorlinLogic::RewardedVideo::Register(std::make_shared<GameAds>());
    // The service needs a little run time before its first video is ready, and without one the
    // popup could not offer to play it.
    Run(0.3);
    ASSERT_TRUE(GameMaster::AdsManager()->IsRewardedVideoReady());
    Own(VIDEO_TICKET, 0);
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        GameManager::Pocket().Premium().Initialize(0);
        Popups().Show(PopAbleType::Gift, GemsGift(true), 0);
        Run(0.5);
        ASSERT_TRUE(Click(std::string(GIFT) + "Video"));
        // The watched video is left to run for 16 seconds so that it ends by itself; the other is
        // closed on its own screen, which counts as not watched.
        if (watched)
            Run(16.0);
        else
            ASSERT_TRUE(Click("Shell/TestVideo/Screen/Close"));
        Run(0.5);
        DismissRewards();
        // The same gift gives 2 x 5 = 10 gems for the watched video and its plain 2 for the closed
        // one, just as with the scripted answers above.
        EXPECT_EQ(Gems(), watched ? 10 : 2);
        EXPECT_FALSE(Popups().IsOpened(PopAbleType::Gift));
        Run(0.5);
    }
}

} // namespace
} // namespace Velmora
