// The characters' panel and the NPC offers, played through taps and buttons: the dialog queue's
// order with its animation-end hooks, the picture kept for one character, the tutorial's dialogs,
// the registry, which offers are shown, and every way to pay an offer (a video watched, closed
// early, none ready, answered twice; a purchase confirmed, failed, answered twice; declined).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/Resources.hpp"
#include "client/shell/StoreFront.hpp"
#include "client/ui/PaidScreensFixture.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/shop/NpcScreens.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/core/TutorialStep.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/shops/NpcOffer.hpp"
#include "logic/shops/Shop.hpp"
#include "logic/shops/SpecialOffers.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {
namespace {

using Platform::LogLevel;
using QuorlinLogic::GameManager;

constexpr int FREE_OFFER = 1; // Jules, the sage
constexpr int VIDEO_OFFER = 2; // three research tickets (88) for a video, the merchant
constexpr int STORE_OFFER = 3; // 150 gems and a chest (53) for the store product offer_2
// The item counted in the video cases. That offer grants three of it, so a reward paid twice would
// show as six.
constexpr int TICKET = 88;

class NpcScreensTest : public Testing::PaidScreensTest {
public: // the cases' steps drive the fixture
    using Testing::PaidScreensTest::Run;
    static constexpr const char* POPUP = "Shell/Popups/SpecialOffer/Window/";

    void SetUp() override
    {
        // The shell has to exist first, since the offer popup is spawned under its Popups object.
        // The recording alerts and the scripted video are registered after it, so that they are
        // the ones in use during the test.
        SetUpShell();
        auto& popups = *Driver->Find("Shell/Popups")->GetComponent<Platform::RectTransform>();
        SpawnPopup({PopAbleType::SpecialOffer, "SpecialOffer", MakeNpcOfferPopup}, popups);
        Panel = AttachNpcPanel(*Canvas);
        QuorlinLogic::AlertManager::Register(Alerts);
        QuorlinLogic::RewardedVideo::Register(Video);
        Frames(3);
        // Checked here because the store offers and their price label depend on a ready store; the
        // three frames before it give the store time to get there.
        ASSERT_TRUE(StoreFront::IsReady());
    }
    static std::shared_ptr<QuorlinLogic::NpcOffer> Offer(int id) { return GameManager::SpecialOffers().GetById(id); }
    std::string Cloud() const { return Driver->PlainText("Canvas/Npc/Panel/Cloud/Text").value_or("<none>"); }
    // Marked as untranslated, so the lines appear as written and a test can compare the cloud with
    // the very strings it passed in.
    static QuorlinLogic::SingleDialog Dialog(int npc, std::vector<std::string> lines)
    {
        QuorlinLogic::SingleDialog dialog;
        dialog.NpcId = npc;
        dialog.DialogTags = std::move(lines);
        dialog.Untranslated = true;
        return dialog;
    }
    // The store's buy operation, recorded and answered as the case says (0: never, 1, or twice).
    struct Purchase {
        std::string Product;
        std::string Payload;
    };
    // Replaces the shop's buy operation until the next registration. The answers are given inside
    // the buy call itself. Answered twice, the purchase gets "tx-0" and "tx-1", so the second
    // answer cannot be told for a repeat by its transaction id.
    void StoreAnswers(bool bought, int times)
    {
        GameManager::Shop().RegisterBuyDelegate(
            [this, bought, times](
                const std::string& id, QuorlinLogic::Shop::PurchaseCallback result, const std::string& payload) {
                Purchases.push_back({id, payload});
                for (int i = 0; i < times; ++i)
                    result(bought, bought ? "tx-" + std::to_string(i) : std::string());
            });
    }

    std::vector<Purchase> Purchases;
    NpcPanelBehaviour* Panel = nullptr;
};

// ---- The panel

TEST_F(NpcScreensTest, DialogsPlayInQueueOrderLineByLineAndOneCharacterKeepsItsPicture)
{
    const auto a = Dialog(1, {"a1", "a2"});
    const auto b = Dialog(1, {}); // no lines: the character shows and hides
    const auto c = Dialog(2, {"c1"});
    Panel->Setup(&a);
    EXPECT_TRUE(Panel->IsVisible());
    // Five frames leave the panel in the middle of its showing animation, which is the moment at
    // which a tap must have no effect.
    Frames(5);
    ASSERT_TRUE(Driver->Click("Canvas/Npc/Panel"));
    EXPECT_TRUE(Panel->CurrentTag().empty()) << "a tap while the panel shows is ignored";
    Run(1.0);
    EXPECT_EQ(Panel->CurrentTag(), "a1") << "the first line, once the character showed";
    Panel->Setup(&b);
    Panel->Setup(&c);
    // The dialog being played is not counted: a has left the queue, and b and c remain.
    EXPECT_EQ(Panel->Queued(), 2u) << "queued while a dialog plays: they wait";

    // The first tap goes from a1 to a2. The second ends a, passes through b, which has no line to
    // show, and arrives at c1. The third ends c; the panel starts to hide and its cloud keeps the
    // last text, so c1 is read twice.
    std::vector<std::string> seen{Cloud()};
    for (int tap = 0; tap < 3; ++tap) {
        // Cleared before every tap, so that the message looked for after the second tap must come
        // from the change from a to b.
        Log.Clear();
        ASSERT_TRUE(Click("Canvas/Npc/Panel"));
        Run(1.0);
        seen.push_back(Cloud());
        if (tap == 1) {
            EXPECT_TRUE(Log.Has(LogLevel::Info, "Skipping setup of sprite, npc id is the same as a current sprite"))
                << "the lineless dialog of the same character keeps its picture";
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "c1", "c1"}));
    EXPECT_EQ(Panel->SpriteNpcId(), 2);
    Run(1.0);
    EXPECT_FALSE(Panel->IsVisible()) << "the queue ran out: the panel hid";
    EXPECT_FALSE(Panel->CurrentDialog().has_value());
    EXPECT_EQ(Driver->EffectiveAlpha("Canvas/Npc/Panel"), 0.0f);

    Panel->Setup(nullptr);
    EXPECT_TRUE(Log.Has(LogLevel::Error, "Given single dialog is null"));
}

TEST_F(NpcScreensTest, ATutorialStepWithACharacterQueuesACopyOfItsLinesAndReceivedDialogsArePlayed)
{
    QuorlinLogic::Player& player = *GameManager::Player();
    player.IsTutorialFinished = false;
    player.TutorialStep = 0;
    std::shared_ptr<QuorlinLogic::TutorialStep> step = GameManager::TutorialManager().GetCurrentStep();
    // The step is tested for null before its flag is read, and the test stops here if either
    // fails, as everything below reads the step.
    ASSERT_TRUE(step && step->HasNpcBeforeStep);
    // A copy taken before the dialog plays, to be compared with the step's own lines afterwards.
    // Playing from the step itself would use them up for a later showing.
    const std::vector<std::string> lines = step->NpcDialogTags;
    ASSERT_EQ(lines.size(), 2u);
    GameManager::EventManager().OnTutorialStepChanged.Invoke(0);
    Run(1.0);
    EXPECT_EQ(Cloud(), "Welcome, creator! Tap the universe to gather your first Jules.") << "translated";
    ASSERT_TRUE(Click("Canvas/Npc/Panel"));
    ASSERT_TRUE(Click("Canvas/Npc/Panel"));
    Run(1.0);
    EXPECT_FALSE(Panel->IsVisible());
    EXPECT_EQ(step->NpcDialogTags, lines) << "the tutorial's own lines are not consumed";

    player.TutorialStep = 1; // a step without a character
    GameManager::EventManager().OnTutorialStepChanged.Invoke(1);
    EXPECT_FALSE(Panel->IsVisible());
    // Back to step 0, the very step that was played above, so the finished flag is the one thing
    // that can keep the panel hidden.
    player.IsTutorialFinished = true;
    player.TutorialStep = 0;
    GameManager::EventManager().OnTutorialStepChanged.Invoke(0);
    EXPECT_FALSE(Panel->IsVisible()) << "a finished tutorial sends no dialog";

    GameManager::EventManager().OnDialogReceived.Invoke(Dialog(2, {"<b>hi</b>"}));
    Run(1.0);
    EXPECT_EQ(Panel->CurrentTag(), "<b>hi</b>") << "an untranslated line is shown as written";
    // The cloud is read as plain text, so the check looks for the word alone and does not depend
    // on what becomes of the markup around it.
    EXPECT_NE(Cloud().find("hi"), std::string::npos);
}

TEST_F(NpcScreensTest, TheRegistryIsSingleAndCachesOnlyKnownCharacters)
{
    NpcsBehaviour* registry = NpcsBehaviour::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(NpcsBehaviour::GetNpcName(1), "The old sage");
    EXPECT_EQ(NpcsBehaviour::GetNpcSprite(99), std::nullopt);
    // One known and one unknown character were asked for above, and the count of one belongs to
    // the known one.
    EXPECT_EQ(registry->CachedCount(), 1u) << "an unknown id is not cached";
    Platform::SceneObject* second = Host->CreateObject("Second", &Canvas->GetTransform());
    second->AddComponent<NpcsBehaviour>();
    // The second registry reports itself within this one frame. The first must stay the instance
    // that others reach.
    Frames(1);
    EXPECT_TRUE(Log.Has(LogLevel::Error, "Tried to instantiate second npcs behaviour."));
    EXPECT_EQ(NpcsBehaviour::Instance(), registry);
}

// ---- The offers

TEST_F(NpcScreensTest, OnlyAnOfferThePlayerCanTakeNowIsShownTheOthersAreDeclinedAtOnce)
{
    // A copy, so that giving it a product the store does not know leaves the packaged offer as it
    // is for the other rows.
    auto unknown = std::make_shared<QuorlinLogic::NpcOffer>(*Offer(STORE_OFFER));
    unknown->StoreProductId = "no_such_product";
    struct Case {
        const char* Name;
        std::shared_ptr<QuorlinLogic::NpcOffer> Offer;
        bool VideoReady;
        bool Shown;
        const char* Pay; // the button that takes it
    };
    const Case cases[] = {
        {"video offer, a video ready", Offer(VIDEO_OFFER), true, true, "Video"},
        {"video offer, no video ready", Offer(VIDEO_OFFER), false, false, ""},
        {"store offer the store sells", Offer(STORE_OFFER), false, true, "Buy"},
        {"store offer the store does not know", unknown, true, false, ""},
        {"free offer", Offer(FREE_OFFER), false, true, "Claim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Video->Ready = c.VideoReady;
        // Prepares the reward beforehand. Without this, a null CachedReward at the end could also
        // mean that no reward had been made, and the check for a declined offer would prove
        // nothing.
        c.Offer->GetPreparedItems();
        // The event carries a raw pointer; the shared pointer in the case keeps the offer alive
        // while its popup is open.
        GameManager::EventManager().OnDisplayNpcOffer.Invoke(c.Offer.get());
        Run(0.5);
        EXPECT_EQ(Popups().IsOpened(PopAbleType::SpecialOffer), c.Shown);
        if (!c.Shown) {
            EXPECT_EQ(c.Offer->CachedReward, nullptr) << "declined: its reward dropped";
            continue;
        }
        // Exactly one of the three paying buttons may be active, the one named by the case.
        for (const char* button : {"Video", "Buy", "Claim"})
            EXPECT_EQ(Driver->IsActive(std::string(POPUP) + button), std::string(button) == c.Pay) << button;
        EXPECT_EQ(Driver->PlainText(std::string(POPUP) + "Content/Name").value_or(""),
            NpcsBehaviour::GetNpcName(c.Offer->NpcId));
        EXPECT_FALSE(Driver->PlainText(std::string(POPUP) + "Content/Text").value_or("").empty());
        if (std::string(c.Pay) == "Buy") {
            EXPECT_EQ(Driver->PlainText(std::string(POPUP) + "Buy/Label").value_or(""), "$1.99");
        }
        ASSERT_TRUE(Click(std::string(POPUP) + "Decline"));
        Run(0.5);
        EXPECT_FALSE(Popups().IsOpened(PopAbleType::SpecialOffer));
        EXPECT_EQ(c.Offer->CachedReward, nullptr);
    }
}

TEST_F(NpcScreensTest, EachWayToPayAnOfferGrantsOnlyAPaidOfferAndOnlyOnce)
{
    using Step = std::function<void(NpcScreensTest&)>;
    struct Case {
        const char* Name;
        int Offer;
        std::string Press;
        // Runs while the popup is already open but before the press, to script the store or take
        // the video away. A null step is an empty std::function, which tests as false and is
        // skipped.
        Step Before;
        Step After;
        int Item;
        double Granted;
        std::vector<std::string> Alerts;
    };
    const Case cases[] = {
        {"video watched", VIDEO_OFFER, "Video", nullptr, [](NpcScreensTest& t) { t.Video->Answer(true); }, TICKET, 3,
            {}},
        {"video closed early", VIDEO_OFFER, "Video", nullptr, [](NpcScreensTest& t) { t.Video->Answer(false); }, TICKET,
            0, {"REWARDED_VIDEO_SKIPPED"}},
        {"video answered twice", VIDEO_OFFER, "Video", nullptr, [](NpcScreensTest& t) { t.Video->Answer(true, 2); },
            TICKET, 3, {}},
        {"no video ready any more", VIDEO_OFFER, "Video", [](NpcScreensTest& t) { t.Video->Ready = false; }, nullptr,
            TICKET, 0, {"REWARDED_VIDEO_NOT_AVAILABLE"}},
        {"purchase confirmed", STORE_OFFER, "Buy", [](NpcScreensTest& t) { t.StoreAnswers(true, 1); }, nullptr, 53, 1,
            {}},
        {"purchase failed", STORE_OFFER, "Buy", [](NpcScreensTest& t) { t.StoreAnswers(false, 1); }, nullptr, 53, 0,
            {"FAILED_TO_BUY_PRODUCT"}},
        {"purchase answered twice", STORE_OFFER, "Buy", [](NpcScreensTest& t) { t.StoreAnswers(true, 2); }, nullptr, 53,
            1, {}},
        {"declined", STORE_OFFER, "Decline", [](NpcScreensTest& t) { t.StoreAnswers(true, 1); }, nullptr, 53, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starting from none, the amount owned at the end equals what this row granted, whatever
        // earlier rows gave.
        Own(c.Item, 0);
        Video->Ready = true;
        Video->Placements.clear();
        Purchases.clear();
        std::shared_ptr<QuorlinLogic::NpcOffer> offer = Offer(c.Offer);
        offer->GetPreparedItems();
        // Opened directly and not through the display event. The video is ready at this point, so
        // the row without one loses it between the opening and the press.
        Popups().Show(PopAbleType::SpecialOffer, offer, 0);
        Run(0.5);
        if (c.Before)
            c.Before(*this);
        // Emptied after the Before step, so the list compared below holds what the press and its
        // answer raised.
        Alerts->Shown.clear();
        ASSERT_TRUE(Click(std::string(POPUP) + c.Press));
        if (c.After)
            c.After(*this);
        Run(0.5);
        DismissRewards();
        EXPECT_EQ(Owned(c.Item), c.Granted);
        EXPECT_EQ(Alerts->Shown, c.Alerts);
        EXPECT_FALSE(Popups().IsOpened(PopAbleType::SpecialOffer)) << "every answer closes the offer";
        // The row whose video is taken away has a Before step, so this leaves it out and checks
        // the placement for the three rows in which a video is played.
        if (c.Press == "Video" && c.Before == nullptr) {
            EXPECT_EQ(Video->Placements, std::vector<std::string>{"npc_offer"});
        }
        if (c.Press == "Buy") {
            // One request must reach the store even in the row that is answered twice; there it is
            // the answer that repeats, not the purchase.
            ASSERT_EQ(Purchases.size(), 1u);
            EXPECT_EQ(Purchases[0].Product, "offer_2");
            EXPECT_EQ(Purchases[0].Payload, "empty payload") << "not a shop product's purchase";
        }
        if (c.Press == "Decline") {
            // The store was set to confirm any purchase in this row, so an empty list shows that
            // declining did not ask it at all.
            EXPECT_TRUE(Purchases.empty());
        }
    }
}

TEST_F(NpcScreensTest, AFreeOfferIsClaimedByItsButtonAndAnOfferClosedUnansweredIsDeclined)
{
    QuorlinLogic::Currency& jules = GameManager::Pocket().Jules();
    const double before = jules.Amount();
    std::shared_ptr<QuorlinLogic::NpcOffer> free = Offer(FREE_OFFER);
    free->GetPreparedItems();
    Popups().Show(PopAbleType::SpecialOffer, free, 0);
    Run(0.5);
    ASSERT_TRUE(Click(std::string(POPUP) + "Claim"));
    Run(0.5);
    DismissRewards();
    // The amount may not fall. That the offer was really taken is shown by the reward being gone
    // and by the missing error line about a null gift.
    EXPECT_GE(jules.Amount(), before);
    EXPECT_EQ(free->CachedReward, nullptr) << "claimed";
    EXPECT_FALSE(Log.Has(LogLevel::Error, "Gift reward is null"));
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::SpecialOffer));

    std::shared_ptr<QuorlinLogic::NpcOffer> video = Offer(VIDEO_OFFER);
    video->GetPreparedItems();
    Popups().Show(PopAbleType::SpecialOffer, video, 0);
    Run(0.5);
    // The Close button and not Decline: leaving the popup without an answer must drop the prepared
    // reward just the same.
    ASSERT_TRUE(Click(std::string(POPUP) + "Close"));
    Run(0.5);
    EXPECT_EQ(video->CachedReward, nullptr) << "closed unanswered: declined";
    EXPECT_TRUE(Video->Placements.empty());
}

} // namespace
} // namespace Velmora
