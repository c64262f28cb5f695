// Special offers and NPC offers: the rotation (validity, pause, the last offer and one-time offers
// left out), the price ladder, what a purchase grants, reports and announces, the NPC offer
// catalogue, the ways an NPC offer is paid, and when the watch lets a character offer one.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/IAnalizer.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/economy/ResearchFixture.hpp"
#include "logic/shops/NpcOffer.hpp"
#include "logic/shops/NpcOffersAi.hpp"
#include "logic/shops/ShopsFixture.hpp"
#include "logic/shops/SpecialOffers.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// Records what the game reports as plain texts, so that a test can compare events and their order
// with one vector. Transactions, user properties and currency events are ignored.
class EventsAnalizer : public Harrowby::IAnalizer {
public:
    std::vector<std::string> Events; // "name" or "name:param=value"
    void Initialize() override { }
    void SendTransaction(const std::string&, double, const std::string&, const std::string&) override { }
    void SendEvent(const std::string& name, bool) override { Events.push_back(name); }
    void SendEvent(const std::string& name, const std::map<std::string, Harrowby::AnalyticsValue>& info) override
    {
        // The map yields its keys in sorted order, so the text does not depend on how the caller
        // filled it. OfferId with 7 gives "BoughtSpecialOffer:OfferId=7". std::get throws if a
        // value is not a 64-bit integer, which fails the test.
        std::string text = name;
        for (const auto& [key, value] : info)
            text += ":" + key + "=" + std::to_string(std::get<std::int64_t>(value));
        Events.push_back(text);
    }
    // The three overloads with a single parameter drop it and keep the name alone.
    void SendEvent(const std::string& name, const std::string&, double) override { Events.push_back(name); }
    void SendEvent(const std::string& name, const std::string&, float) override { Events.push_back(name); }
    void SendEvent(const std::string& name, const std::string&, const std::string&) override { Events.push_back(name); }
    void SetUserProperty(const std::string&, const std::string&) override { }
    void SetupUserSpecifics() override { }
    void SendSpendVirtualCurrencyEvent(const std::string&, double) override { }
    void SendEarnVirtualCurrencyEvent(const std::string&, double) override { }
};

// Makes an offer with an empty reward: it grants nothing until a test fills Items. Validity, pause
// and the requirement keep the model's defaults, on which the times in the rotation test rest.
std::shared_ptr<SpecialOfferModel> Offer(int id, std::string productId = "offer_1")
{
    auto offer = std::make_shared<SpecialOfferModel>();
    offer->Id = id;
    offer->ProductId = std::move(productId);
    offer->RewardModel = std::make_shared<RewardModel>();
    return offer;
}

class SpecialOffersTest : public Testing::ShopsFixture {
protected:
    std::shared_ptr<EventsAnalizer> Analytics = std::make_shared<EventsAnalizer>();
    std::vector<std::string> Shown; // "display N" and "ended" in order
    // The upper bound of each draw. It is inclusive, so two candidates give 1, and an empty list
    // shows that no draw took place.
    std::vector<std::int64_t> PickBounds;
    // The index that the next draws answer. It is returned without a check, so a test must keep it
    // within the number of candidates it expects.
    std::int64_t Pick = 0;

    void SetUp() override
    {
        ShopsFixture::SetUp();
        GameManager::RegisterAnalizer(Analytics);
        auto& events = GameManager::EventManager();
        // The fixture itself is the subscription key, with which TearDown removes the handlers
        // again.
        events.OnDisplaySpecialOffer.Add(this, [this](int id) { Shown.push_back("display " + std::to_string(id)); });
        events.SpecialOfferEnded.Add(this, [this] { Shown.push_back("ended"); });
        // Replaces chance by Pick and notes the bound, so a test sees how many offers were
        // eligible as well as choosing among them.
        SpecialOffersManager::SetRandomSource([this](std::int64_t, std::int64_t max) {
            PickBounds.push_back(max);
            return Pick;
        });
    }

    // The managers are reached through static calls, while the handlers capture this fixture. They
    // are detached here before the fixture is destroyed, and the base class goes last because it
    // undoes the game beneath them.
    void TearDown() override
    {
        auto& events = GameManager::EventManager();
        events.OnDisplaySpecialOffer.Remove(this);
        events.SpecialOfferEnded.Remove(this);
        SpecialOffersManager::SetRandomSource(nullptr);
        GameManager::SpecialOffersManager().Refresh(nullptr);
        GameManager::RegisterAnalizer(nullptr);
        ShopsFixture::TearDown();
    }

    // Refreshes the shared manager with just these offers. What the player has seen or bought is
    // not reset by this helper.
    SpecialOffersManager& Use(std::vector<std::shared_ptr<SpecialOfferModel>> offers)
    {
        auto configuration = std::make_shared<SpecialOffersConfiguration>();
        configuration->SpecialOffers = std::move(offers);
        GameManager::SpecialOffersManager().Refresh(configuration);
        return GameManager::SpecialOffersManager();
    }

    // Moves the clock by any number of seconds within one frame. It raises no event, so the tests
    // invoke one afterwards to bring about a rotation.
    void Advance(double seconds)
    {
        Now += seconds;
        ++Frame;
    }
};

TEST_F(SpecialOffersTest, TheRotationShowsOneOfferForItsValidityAndRotatesAfterThePause)
{
    // One offer for each reason to be left out: 2 only once it has been seen, 25 because it has
    // its own place, 9 because it needs level 9. Offer 7 has no restriction.
    auto oneTime = Offer(2);
    oneTime->IsOneTimeOnly = true;
    auto own = Offer(25);
    own->IsNotAbleToBeDisplayedAutomaticaly = true;
    auto locked = Offer(9);
    locked->ShowRequirement->Level = 9;
    SpecialOffersManager& manager = Use({Offer(7), oneTime, own, locked});
    auto& events = GameManager::EventManager();

    Pick = 1; // of the candidates 7 and 2: the one-time offer
    events.OnBigBangDone.Invoke();
    EXPECT_EQ(PickBounds, std::vector<std::int64_t>{1}) << "only 7 and 2 may be rotated";
    EXPECT_EQ(manager.GetCurrentId(), 2);
    EXPECT_EQ(Shown, std::vector<std::string>{"display 2"});
    // Validity and pause both count from this moment: the offer ends at 3600 s and the next may
    // come at 43200 s.
    const double picked = Timer::ServerTimestamp();
    EXPECT_EQ(manager.LastDisplay(), picked);
    EXPECT_EQ(manager.GetSecondsLeftTillEndOfOffer(), 3600);
    // Another event that can start a rotation. Shown keeps its one entry because the pause has not
    // passed.
    events.OnAchievementClaimed.Invoke();
    EXPECT_EQ(Shown.size(), 1u) << "no rotation during the pause";

    // Half a second before the end the offer still runs. The next half second reaches exactly 3600
    // s, at which it is already over.
    Advance(3599.5);
    ASSERT_NE(manager.GetCurrentOffer(), nullptr);
    EXPECT_EQ(manager.GetCurrentOffer()->Id(), 2);
    Advance(0.5);
    EXPECT_EQ(manager.GetCurrentOffer(), nullptr) << "over after its validity";
    // The pause includes the validity: 43200 - 3600 leaves 39600 s.
    EXPECT_EQ(manager.GetSecondsLeftTillNextOffer(), 43200 - 3600);

    // Brings the total since the pick to exactly 43200 s, which is enough for the next rotation.
    Advance(43200 - 3600);
    Pick = 0;
    PickBounds.clear();
    events.DailyTaskChanged.Invoke();
    // Offer 2 is out on two counts, as the last one and as a one-time offer already seen. Only 7
    // remains, so the bound is 0.
    EXPECT_EQ(PickBounds, std::vector<std::int64_t>{0}) << "the last offer and a seen one-time offer are left out";
    EXPECT_EQ(manager.GetCurrentId(), 7);

    // A full pause later the current id stays 7 although nothing new was drawn: an empty candidate
    // list leaves the old state in place.
    Advance(43200);
    PickBounds.clear();
    events.OnQuestsStateChanged.Invoke();
    EXPECT_TRUE(PickBounds.empty()) << "7 was last and 2 was seen: nothing to rotate";
    EXPECT_EQ(manager.GetCurrentId(), 7);
    EXPECT_TRUE(ThePlayer().HadSeenOffer(2) && ThePlayer().HadSeenOffer(7));
}

TEST_F(SpecialOffersTest, TryDisplayShowsTheRunningOfferAgainAndASubscriptionIsNeverDoubled)
{
    SpecialOffersManager& manager = Use({Offer(7)});
    Use({Offer(7)}); // a second refresh subscribes again without doubling
    GameManager::EventManager().OnPassiveIncomeClaimed.Invoke();
    EXPECT_EQ(Shown, std::vector<std::string>{"display 7"}) << "the pause is over at the start: a rotation";
    // The pause is running now, so this second display is a repetition of offer 7 and not a new
    // rotation.
    manager.TryDisplay();
    EXPECT_EQ(Shown, (std::vector<std::string>{"display 7", "display 7"}));
    // Set by hand in place of a purchase; the offer is still within its validity, so the flag
    // alone keeps it from being displayed.
    ThePlayer().SpecialOfferIsBought = true;
    manager.TryDisplay();
    EXPECT_EQ(Shown.size(), 2u) << "a bought offer is not shown again";
}

TEST_F(SpecialOffersTest, ABoughtOfferGrantsReportsWithItsTransactionAndEndsItsRotation)
{
    // Catches the requests instead of sending them, so the report of the purchase can be inspected
    // below.
    auto network = std::make_shared<Testing::ScriptedNetwork>();
    GameManager::RegisterNetworkManager(network);
    LogInWithVip(0);
    auto rotated = Offer(7, "offer_8");
    rotated->RewardModel->Items = {{GEMS, 300}, {GENERIC, 2}};
    auto own = Offer(25, "offer_10");
    own->IsNotAbleToBeDisplayedAutomaticaly = true;
    own->RewardModel->Items = {{GEMS, 10}};
    SpecialOffersManager& manager = Use({rotated, own});
    // Makes 7 the running offer first. Only then can its purchase show that the rotation ends.
    GameManager::EventManager().OnBigBangDone.Invoke();
    ASSERT_EQ(manager.GetCurrentId(), 7);
    int bought = 0;
    // The handler refers to a local variable, so it has to be removed before this test returns.
    GameManager::EventManager().OnSpecialOfferBougtht.Add(this, [&] { ++bought; });

    std::vector<bool> answers;
    // Buy leaves the purchase waiting in Purchases. The callback runs when AnswerPurchase is
    // called, not before.
    manager.GetOfferById(7)->Buy([&](bool value) { answers.push_back(value); });
    ASSERT_EQ(Purchases.size(), 1u);
    EXPECT_EQ(Purchases[0].ProductId, "offer_8");
    EXPECT_EQ(Purchases[0].Payload, "PackageID: 7, UserId: " + GameManager::Settings().UserId());
    // A refusal reaches the callback as false but grants, reports and announces nothing.
    AnswerPurchase(false);
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(network->Sent.empty());
    EXPECT_TRUE(Analytics->Events.empty());

    // The refused offer can be bought again; its second attempt is a purchase of its own with its
    // own answer.
    manager.GetOfferById(7)->Buy([&](bool value) { answers.push_back(value); });
    AnswerPurchase(true);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(Gems(), 300);
    EXPECT_EQ(Owned(GENERIC), 2);
    ASSERT_EQ(network->Sent.size(), 1u);
    // The cast gives null for a request of another kind, hence the fatal check before the values
    // are read.
    auto* report = dynamic_cast<ClaimSpecialOfferServerItems*>(network->Sent[0].get());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Value<0>(), 7);
    // The fixture numbers successes only, so the refusal used up no id and the first success is
    // tx-1.
    EXPECT_EQ(report->Value<1>(), "tx-1");
    EXPECT_EQ(Analytics->Events, std::vector<std::string>{"BoughtSpecialOffer:OfferId=7"});
    EXPECT_EQ(bought, 1);
    // "ended" appears once, after the success; the refusal added no entry.
    EXPECT_EQ(Shown, (std::vector<std::string>{"display 7", "ended"}));
    EXPECT_EQ(manager.GetCurrentOffer(), nullptr) << "a bought rotated offer ends at once";

    // An offer of its own place leaves the rotation alone; the guild party's is announced too.
    ThePlayer().SpecialOfferIsBought = false;
    // The flag was cleared just above, so that a purchase which wrongly counted as the rotated one
    // would be seen to set it again.
    manager.GetOfferById(25)->Buy([&](bool value) { answers.push_back(value); });
    AnswerPurchase(true);
    // Still the two entries from before: buying offer 25 neither displays anything nor ends a
    // rotation.
    EXPECT_EQ(Shown.size(), 2u);
    EXPECT_FALSE(ThePlayer().SpecialOfferIsBought);
    // The guild party's own event comes before the general one. Offer 7 caused only the general
    // one.
    EXPECT_EQ(Analytics->Events,
        (std::vector<std::string>{
            "BoughtSpecialOffer:OfferId=7", "GuildPartyPackageBought", "BoughtSpecialOffer:OfferId=25"}));
    GameManager::EventManager().OnSpecialOfferBougtht.Remove(this);
    GameManager::RegisterNetworkManager(nullptr);
}

TEST_F(SpecialOffersTest, ALadderBoughtPastItsEndStaysOnItsLastStep)
{
    // Three products but two tags, so that the last step also shows what happens when the tags run
    // out.
    auto ladder = Offer(1, "");
    ladder->HasMultiplePrices = true;
    ladder->ProductIds = {"offer_3", "offer_5", "offer_8"};
    ladder->AdditionalTags = {"FIRST", "SECOND"};
    ladder->RewardModel->Items = {{GEMS, 1}};
    SpecialOffersManager& manager = Use({ladder});
    std::vector<std::string> products;
    std::vector<std::string> tags;
    // Four purchases on three steps. The price index goes 0, 1, 2 and then stays at 2, so the
    // fourth purchase asks for offer_8 again.
    for (int i = 0; i < 4; ++i) {
        std::shared_ptr<SpecialOffer> offer = manager.GetOfferById(1);
        // The tag has to be read before the purchase is answered, because a success moves the
        // ladder to its next step.
        tags.push_back(offer->GetAdditionalTag());
        offer->Buy([](bool) {});
        products.push_back(Purchases.back().ProductId);
        AnswerPurchase(true);
    }
    EXPECT_EQ(products, (std::vector<std::string>{"offer_3", "offer_5", "offer_8", "offer_8"}));
    // Index 2 lies past the two tags and gives an empty text instead of an error, both times it is
    // reached.
    EXPECT_EQ(tags, (std::vector<std::string>{"FIRST", "SECOND", "", ""}));
    EXPECT_EQ(ThePlayer().GetOfferPriceIndex(1), 2);
    // The reward does not grow with the step: four purchases of 1 gem each.
    EXPECT_EQ(Gems(), 4);

    // A ladder without any product has no step to stand on. It yields an empty id and an error in
    // the log.
    auto empty = Offer(3, "");
    empty->HasMultiplePrices = true;
    Use({empty});
    Testing::LogCapture log;
    EXPECT_EQ(GameManager::SpecialOffersManager().GetOfferById(3)->GetProductId(), "");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Product Id not setup"));
    std::vector<bool> answers;
    // The false answer arrives within Buy itself, without AnswerPurchase.
    GameManager::SpecialOffersManager().GetOfferById(3)->Buy([&](bool value) { answers.push_back(value); });
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the store refuses an empty product id";
}

TEST_F(SpecialOffersTest, TheConfiguredPlacesFindTheirOffers)
{
    // These ids are the ones that the four places are configured with by default, so each lookup
    // must find its own offer.
    SpecialOffersManager& manager = Use({Offer(25), Offer(37), Offer(38), Offer(46)});
    EXPECT_EQ(manager.GetGuildPartyOffer()->Id(), 25);
    EXPECT_EQ(manager.GetEnhanceOffer()->Id(), 37);
    EXPECT_EQ(manager.GetMineOffer()->Id(), 38);
    EXPECT_EQ(manager.GetAdSkippersOffer()->Id(), 46) << "the remote configuration's default";
    EXPECT_EQ(manager.GetOfferById(7)->BoughtSpecialOfferId(), 1000000);
    Testing::LogCapture log;
    // An unknown id yields an offer object without data, not a null pointer. Callers must test
    // Data() to learn whether the offer exists.
    EXPECT_EQ(manager.GetOfferById(99)->Data(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Can't find special offer by id: 99"));
}

// NPC offers.

std::shared_ptr<NpcOffer> Npc(int id, SpecialOfferType type, std::map<int, double> items = {})
{
    // With neither a store product nor the video flag set, the offer is free; a test adds one of
    // them to make it a paid one. OfferedItems is present even when no items are given.
    auto offer = std::make_shared<NpcOffer>();
    offer->Id = id;
    offer->Type = type;
    offer->OfferedItems = std::make_shared<Reward>();
    offer->OfferedItems->ItemIdsAmount = std::move(items);
    return offer;
}

class NpcOffersTest : public Testing::ShopsFixture { };

TEST_F(NpcOffersTest, TheCatalogueIsRebuiltAtEachLoadAndUpdateAndDrawsOnlyOfferableOnes)
{
    Save->SpecialOffers = ModelList<NpcOffer>(std::vector<std::shared_ptr<NpcOffer>>{
        Npc(1, SpecialOfferType::UnableToResearch), Npc(2, SpecialOfferType::Unknown)});
    // The catalogue is shared by the whole program, which is why the test empties it again at its
    // end.
    SpecialOffers& catalogue = GameManager::SpecialOffers();
    catalogue.Initialize(*Save);
    catalogue.Initialize(*Save); // a reload: nothing appended twice
    // Scripts the draw to take the first candidate.
    ScriptDraws({0});
    EXPECT_EQ(catalogue.DrawSpecialOfferOfType(SpecialOfferType::UnableToResearch)->Id, 1);

    // Level 9 is beyond the player of this fixture, so offer 3 is in the catalogue but cannot be
    // drawn.
    auto locked = Npc(3, SpecialOfferType::UnableToResearch);
    locked->Requirement = std::make_shared<Requirements>();
    locked->Requirement->Level = 9;
    // Has the id of an offer already loaded but another type, so an index by type must forget the
    // old place as well.
    auto changed = Npc(1, SpecialOfferType::Unknown, {{GEMS, 4}});
    // The new list replaces the old one as a whole. Offer 2 is not in it and disappears; it is not
    // merged in from before.
    catalogue.UpdateModels(ModelList<NpcOffer>(std::vector<std::shared_ptr<NpcOffer>>{changed, locked}));
    EXPECT_EQ(catalogue.GetById(2), nullptr) << "dropped with the newer models";
    EXPECT_EQ(catalogue.GetById(1)->Type, SpecialOfferType::Unknown);
    EXPECT_EQ(catalogue.DrawSpecialOfferOfType(SpecialOfferType::UnableToResearch), nullptr)
        << "offer 1 moved to another type, offer 3 is locked";
    EXPECT_EQ(catalogue.DrawSpecialOfferOfType(SpecialOfferType::Unknown)->Id, 1);
    // The locked offer is counted: a requirement limits the draw, not what is saved.
    EXPECT_EQ(catalogue.GetSave()->size(), 2u);
    catalogue.Initialize(GameSave{});
}

TEST_F(NpcOffersTest, PaidOffersClaimOnlyInsideATrueAnswer)
{
    // One offer for each way of paying: through the store, by a video, and free.
    auto store = Npc(1, SpecialOfferType::UnableToResearch, {{GEMS, 150}});
    store->StoreProductId = "offer_2";
    auto video = Npc(2, SpecialOfferType::UnableToResearch, {{GENERIC, 3}});
    video->IsForRewardedAd = true;
    auto free = Npc(3, SpecialOfferType::UnableToResearch, {{GENERIC, 1}});
    std::vector<bool> answers;
    auto record = [&](bool value) { answers.push_back(value); };

    // The items are prepared before the purchase; further down, a claim without this step fails.
    store->GetPreparedItems();
    store->Buy(record);
    ASSERT_EQ(Purchases.size(), 1u);
    EXPECT_EQ(Purchases[0].ProductId, "offer_2");
    AnswerPurchase(false);
    EXPECT_EQ(Gems(), 0);
    // The prepared items outlive a refusal, so the second attempt grants 150 gems without
    // preparing them again.
    store->Buy(record);
    AnswerPurchase(true);
    EXPECT_EQ(Gems(), 150);

    video->GetPreparedItems();
    video->Buy(record);
    EXPECT_EQ(Video->Placements, std::vector<std::string>{"npc_offer"});
    // A video that was not watched to its end counts like a refused purchase: the callback gets
    // false and nothing is granted.
    Video->Answer(false);
    EXPECT_EQ(Owned(GENERIC), 0);
    video->Buy(record);
    Video->Answer(true);
    EXPECT_EQ(Owned(GENERIC), 3);

    Testing::LogCapture log;
    // Prepared again, so that the refusal by Claim comes from the offer being paid and not from
    // missing items.
    store->GetPreparedItems();
    store->Claim();
    EXPECT_EQ(Gems(), 150) << "Claim serves free offers only";
    EXPECT_TRUE(log.Has(LogLevel::Error, "is paid; it is claimed through its purchase"));
    // Nothing has been prepared for this offer yet, so Claim logs an error and grants nothing.
    free->Claim();
    EXPECT_TRUE(log.Has(LogLevel::Error, "Gift reward is null"));
    free->GetPreparedItems();
    // A free offer needs no outside answer: Buy grants at once and reports true. 3 from the video
    // and 1 here make 4.
    free->Buy(record);
    EXPECT_EQ(Owned(GENERIC), 4);
    // Five calls of Buy give five answers. The direct calls of Claim add none.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true, true}));
}

// Drives the watch second by second against a loaded game and notes which NPC offers it asks to
// display.
class NpcWatch : public Testing::ResearchFixture {
protected:
    std::vector<int> Offered;
    NpcOffersAi Ai;

    void SetUp() override
    {
        ResearchFixture::SetUp();
        // Put into the save before LoadStuckPlayer loads it, one offer for each of the two types
        // that the tests ask for.
        Save->SpecialOffers = ModelList<NpcOffer>(std::vector<std::shared_ptr<NpcOffer>>{
            Npc(1, SpecialOfferType::UnableToResearch), Npc(2, SpecialOfferType::Unknown)});
        // A null offer is noted as 0, so it would show up in the comparison rather than crash the
        // test.
        GameManager::EventManager().OnDisplayNpcOffer.Add(
            this, [this](NpcOffer* offer) { Offered.push_back(offer ? offer->Id : 0); });
    }

    void TearDown() override
    {
        GameManager::EventManager().OnDisplayNpcOffer.Remove(this);
        GameManager::SpecialOffers().Initialize(GameSave{});
        ResearchFixture::TearDown();
    }

    // Loads the save with 100 Jules and 10 Jules a second (amount 10 x 40 + 100 = 500).
    void LoadStuckPlayer(bool tutorialFinished = true)
    {
        AddObject(1, 10, 1, 1);
        Load();
        ThePlayer().IsTutorialFinished = tutorialFinished;
        // Follows Load so that the loaded amount cannot replace the 100 Jules.
        Jules().Initialize(100);
    }

    // Each step is one frame with one Update, after the clock has moved: 30 seconds in steps of 1
    // give 30 updates. This matters because the watch counts play, not mere passing of time.
    void Play(double seconds, double step = 1)
    {
        for (double done = 0; done < seconds; done += step) {
            Now += step;
            ++LogicClockFixture::Frame;
            Ai.Update();
        }
    }
};

TEST_F(NpcWatch, AStuckPlayerGetsAnOfferAfterAMinuteOfPlayOnly)
{
    LoadStuckPlayer();
    ASSERT_DOUBLE_EQ(GameManager::Pocket().GetIncomePerSecondForCurrencyType(CurrencyType::Basic, false), 10);
    Ai.Update(); // the first call only starts the count
    Play(30);
    // Puts the amount back to 100, so that the limit of 500 holds for the second half whatever was
    // earned in the first.
    Jules().Initialize(100);
    EXPECT_TRUE(Offered.empty()) << "30 s of play";
    // Reaches exactly 60 s since the first Update, which is enough for the offer.
    Play(30);
    EXPECT_EQ(Offered, std::vector<int>{1});

    // Another type may come 180 s after, the same type 360 s after.
    Now += 179;
    // The clock is moved without an Update, so the watch makes no offer by itself and only the
    // direct calls below count.
    ++LogicClockFixture::Frame;
    EXPECT_FALSE(Ai.TryDrawSpecialOfferForType(SpecialOfferType::Unknown));
    Now += 1;
    ++LogicClockFixture::Frame;
    // At 180 s the same type is still refused while the other type is accepted, which shows that
    // the two waits are separate.
    EXPECT_FALSE(Ai.IsAbleToDisplayOfferForType(SpecialOfferType::UnableToResearch));
    // Accepting this type displays offer 2 and starts a new wait of 180 s.
    EXPECT_TRUE(Ai.TryDrawSpecialOfferForType(SpecialOfferType::Unknown));
    Now += 179;
    ++LogicClockFixture::Frame;
    EXPECT_FALSE(Ai.IsAbleToDisplayOfferForType(SpecialOfferType::UnableToResearch)) << "359 s after its last";
    // Now 360 s have passed since offer 1 and 180 s since offer 2, so both waits end at the same
    // moment.
    Now += 1;
    ++LogicClockFixture::Frame;
    EXPECT_TRUE(Ai.IsAbleToDisplayOfferForType(SpecialOfferType::UnableToResearch));
    EXPECT_EQ(Offered, (std::vector<int>{1, 2}));
}

TEST_F(NpcWatch, NoOfferWhileTheTutorialRunsOrSomethingIsAffordable)
{
    struct Case {
        const char* Name;
        // The limit is 500, from 100 Jules and 40 seconds of income at 10. A cost of 500 is within
        // reach and 501 is not, so these values test the edge.
        double Cost; // of the one research; 0: none
        bool Running;
        bool Tutorial;
        double NextAgeCost; // 0: no next age
        bool Offered;
    };
    const std::vector<Case> cases = {
        {"every research costs more than 500", 501, false, true, 0, true},
        {"a research costs 500", 500, false, true, 0, false},
        {"a research runs", 501, true, true, 0, false},
        {"the tutorial is not finished", 501, false, false, 0, false},
        {"the next age costs 400", 501, false, true, 400, false},
        {"no research and no age at all", 0, false, true, 0, true},
    };
    for (const Case& c : cases) {
        // Names the case in each failure message; without it the shared assertion would not tell
        // which one failed.
        SCOPED_TRACE(c.Name);
        // All cases share one save. Emptying the lists removes the last case's research and ages,
        // and its income object, which would otherwise add to the 10 Jules a second.
        Save->Researches.emplace();
        Save->Ages.emplace();
        Save->IncomeObjects.emplace();
        if (c.Cost > 0) {
            auto research = AddResearch(11, c.Cost, 60);
            // Started 1 s ago with 1000 s to go through, so the research is still running after
            // the 61 s of play.
            if (c.Running) {
                research->InventionStartTimestamp = Now - 1;
                research->CalculatedInventionTime = 1000;
            }
        }
        if (c.NextAgeCost > 0) {
            // A next age needs a current one before it. This one carries a start time and no cost,
            // so the price that counts is that of the second age.
            AddAge(1, AgeType::Archean, 0, 1)->InventionStartTimestamp = 1; // the current age, invented
            AddAge(2, AgeType::Proterozoik, c.NextAgeCost, 60);
            Save->IterationData->CurrentAgeType = AgeType::Archean;
        }
        // A fresh watch has no count of play and no earlier offer, so the waits after the previous
        // case's offer do not carry over.
        Ai = NpcOffersAi{};
        Offered.clear();
        LoadStuckPlayer(c.Tutorial);
        // Starts the count, as in the test above; the 61 s that follow are then past the minute.
        Ai.Update();
        Play(61);
        // Both sides are reduced to a bool, so one line covers the cases that must bring an offer
        // and those that must not.
        EXPECT_EQ(!Offered.empty(), c.Offered);
    }
}

} // namespace
} // namespace QuorlinLogic
