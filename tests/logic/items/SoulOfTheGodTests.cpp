// The soul of the god: totals, levels and caps from the user's enhances, the cached totals and what
// empties them, the effect texts, the reset reward, the enhance screen's items, the soul's effects
// on the big bang and the income objects, and the three requests with every kind of answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/core/Player.hpp"
#include "logic/events/HellMine.hpp"
#include "logic/events/HellMineConfigModel.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Reward.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/items/SoulOfTheGod.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/RefusalExpect.hpp"

namespace QuorlinLogic::Testing {
namespace {

using Type = SoulOfTheGodEnhanceType;

// Drives the soul of the god through the global GameManager. Config goes to the backend in SetUp,
// LogInWith supplies a user whose enhances are a list of effect ids, and Soul() then derives
// levels and totals from the two. Requests end in a ScriptedNetwork, where a test reads the values
// sent and completes the request itself; enhance results come back through an event into
// ResultValues. As the backend is global, TearDown resets it before the base fixture is taken
// down.
class SoulOfTheGodTest : public RewardFixture {
protected:
    // STONE is a base and not an item: the stones are STONE + 1 to STONE + 9, ids 301 to 309,
    // which leaves the ids from 311 free for the others.
    enum SoulIds { STONE = 300, BOOSTER_ITEM = 311, CATALYST = 320, ESSENCE = 321, BOX = 322 };

    // The backend gets this same object, so a test can change a field after SetUp and have Soul()
    // read the new value. Only effect 2 is given a cap, of 3.
    std::shared_ptr<SoulOfTheGodConfigModel> Config = std::make_shared<SoulOfTheGodConfigModel>();
    // An empty entry means the event was raised with a null result, which differs from no event at
    // all.
    std::vector<std::optional<int>> ResultValues; // each OnSoulOfTheGodUpgradeResult's Result

    void SetUp() override
    {
        RewardFixture::SetUp();
        // Refresh replaces the whole catalogue, so the new one starts as a copy of the current
        // one. Otherwise the base fixture's items would be gone.
        auto templates = std::make_shared<ItemTemplates>(*GameManager::Items().Data());
        auto add = [&](int id, bool server) {
            auto model = std::make_shared<ItemModel>();
            model->Id = id;
            model->Amount = 1;
            model->NameTag = "NAME_" + std::to_string(id);
            model->IsServerItem = server;
            templates->Items.push_back(model);
        };
        for (int e = 1; e <= 9; ++e)
            add(STONE + e, true);
        add(BOOSTER_ITEM, false);
        for (int id : {CATALYST, ESSENCE, BOX})
            add(id, true);
        GameManager::Items().Refresh(templates);
        // Effect e with stone 300 + e; value 0.05 except the stamina effects.
        for (int e = 1; e <= 9; ++e)
            Config->Effects.push_back({e, STONE + e, e == 3 ? 2.0 : e == 4 ? 60.0 : 0.05, e == 2 ? 3 : 0});
        Config->Boosters.push_back({BOOSTER_ITEM, 25});
        Config->CatalystId = CATALYST;
        Config->EssenceId = ESSENCE;
        Config->ActivityBoxId = BOX;
        GameManager::Backend().SetSoulOfTheGodConfig(Config);
        // The handler captures this and is registered on a global event, so TearDown has to remove
        // it before the fixture is destroyed.
        GameManager::EventManager().OnSoulOfTheGodUpgradeResult.Add(
            this, [this](const SoulOfTheGodEnhanceResultModel* result) {
                ResultValues.push_back(result ? std::optional<int>(result->Result) : std::nullopt);
            });
    }

    void TearDown() override
    {
        GameManager::EventManager().OnSoulOfTheGodUpgradeResult.Remove(this);
        GameManager::Backend().ResetState();
        RewardFixture::TearDown();
    }

    static SoulOfTheGod& Soul() { return GameManager::Backend().SoulOfTheGod(); }

    // Logs in a user with those enhances (none: the record has no list) and server items.
    std::shared_ptr<User> LogInWith(std::optional<std::vector<int>> enhances, std::map<int, double> serverItems = {})
    {
        auto model = std::make_shared<UserModel>();
        model->UserId = "user-1";
        model->Enhances = std::move(enhances);
        model->Inventory = std::make_shared<Harrowby::InventoryModel>();
        // Server items arrive with the user record, while local ones such as the boosters are
        // added to ThePlayer().GetInventory(). The enhance screen draws on both.
        model->Inventory->ItemIdToAmount = std::move(serverItems);
        auto user = std::make_shared<User>(model);
        GameManager::Backend().SetLoggedInUser(user);
        return user;
    }

    static std::shared_ptr<RequestResponse> Answer(const std::string& text)
    {
        // Callers hand the raw pointer on with get(), so the response lives only until the end of
        // the statement that completes the request.
        auto response = RequestResponse::Parse(text);
        EXPECT_TRUE(response) << text;
        return response;
    }
};

TEST_F(SoulOfTheGodTest, TotalsAreTheLevelTimesTheValueAndZeroWithoutAUserOrEnhances)
{
    EXPECT_EQ(Soul().GetPlayersSoulEffectValue(Type::ExperienceBoost), 0); // logged out
    EXPECT_EQ(Soul().GetSoulEffectTypeLevel(Type::ExperienceBoost), 0);
    LogInWith(std::nullopt);
    EXPECT_EQ(Soul().GetPlayersSoulEffectValue(Type::ExperienceBoost), 0);
    LogInWith(std::vector<int>{});
    EXPECT_EQ(Soul().GetPlayersSoulEffectValue(Type::ExperienceBoost), 0);

    // Each entry is one level of the effect with that id, in any order. Effect 2 occurs three
    // times, so its level is 3 and its total 3 × 0.05 = 0.15; effect 5 occurs once and gives 0.05.
    LogInWith(std::vector<int>{2, 2, 5, 2});
    EXPECT_DOUBLE_EQ(Soul().GetPlayersSoulEffectValue(Type::ExperienceBoost), 0.15);
    EXPECT_EQ(Soul().GetSoulEffectTypeLevel(Type::ExperienceBoost), 3);
    EXPECT_DOUBLE_EQ(Soul().GetPlayersSoulEffectValue(Type::EnergyIncome), 0.05);
    EXPECT_EQ(Soul().GetSoulEffectTypeLevel(Type::ExtraExperienceBoost), 0);
    EXPECT_EQ(Soul().GetPlayersSoulEffectValue(Type::ExtraExperienceBoost), 0);
    // Unknown and 10 lie outside the effects 1 to 9 and give zero.
    EXPECT_EQ(Soul().GetPlayersSoulEffectValue(Type::Unknown), 0);
    EXPECT_EQ(Soul().GetPlayersSoulEffectValue(static_cast<Type>(10)), 0);

    // The hell mine's two totals.
    LogInWith(std::vector<int>{3, 3, 4});
    // Two levels of effect 3 at 2 points each give 4, and one level of effect 4 gives 60 seconds.
    EXPECT_DOUBLE_EQ(Soul().GetPlayersSoulEffectValue(Type::StaminaAddition), 4);
    EXPECT_DOUBLE_EQ(Soul().GetPlayersSoulEffectValue(Type::StaminaTimeCut), 60);
    // The mine reads them by default: four more points, each a minute sooner.
    auto mine = std::make_shared<HellMineConfigModel>();
    // With the totals above the maximum becomes 10 + 4 = 14 and the time for one point 600 - 60 =
    // 540 seconds.
    mine->MaximumStamina = 10;
    mine->SecondsForOneStamina = 600;
    GameManager::Backend().SetHellMineConfig(mine);
    EXPECT_EQ(GameManager::Backend().HellMine().MaxStamina(), 14);
    EXPECT_DOUBLE_EQ(GameManager::Backend().HellMine().SecondsForOneStamina(), 540);
    GameManager::Backend().SetLoggedInUser(nullptr);
    EXPECT_EQ(GameManager::Backend().HellMine().MaxStamina(), 10) << "nobody logged in";
}

TEST_F(SoulOfTheGodTest, ConfigurationFaultsGiveZeroAndAreLoggedOncePerCacheFill)
{
    LogInWith(std::vector<int>{2, 5});
    // Index 4 holds effect 5. The user owns a level of it, so the zero below comes from the
    // missing configuration entry and not from a missing enhance.
    Config->Effects.erase(Config->Effects.begin() + 4); // no EnergyIncome
    GameManager::Backend().SetSoulOfTheGodConfig(Config);
    {
        LogCapture log;
        EXPECT_EQ(Soul().GetPlayersSoulEffectValue(Type::EnergyIncome), 0);
        // The zero is cached like any other total, so asking again does not log the error a second
        // time.
        EXPECT_EQ(Soul().GetPlayersSoulEffectValue(Type::EnergyIncome), 0);
        EXPECT_EQ(log.CountContaining("Didn't found soul effect by type: EnergyIncome"), 1);
    }
    {
        // A configuration without effects counts as wrongly defined: the total is zero and the
        // lookup by type gives null.
        GameManager::Backend().SetSoulOfTheGodConfig(std::make_shared<SoulOfTheGodConfigModel>());
        LogCapture log;
        EXPECT_EQ(Soul().GetPlayersSoulEffectValue(Type::ExperienceBoost), 0);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Soul of the god config is null or is wrongly defined"));
        EXPECT_EQ(Soul().GetSoulEffectOfType(Type::ExperienceBoost), nullptr);
    }
}

TEST_F(SoulOfTheGodTest, TheTotalsCacheEmptiesOnAUserRefreshAndAnEnhanceAnswer)
{
    std::shared_ptr<User> user = LogInWith(std::vector<int>{2});
    // This read also fills the cache; without it the check after the next change would prove
    // nothing.
    EXPECT_DOUBLE_EQ(Soul().GetPlayersSoulEffectValue(Type::ExperienceBoost), 0.05);
    // The record changes without a refresh: the cached total stays.
    user->Data()->Enhances->push_back(2);
    EXPECT_DOUBLE_EQ(Soul().GetPlayersSoulEffectValue(Type::ExperienceBoost), 0.05);
    // A refresh of the user (as an envelope brings it) empties the cache.
    auto refreshed = std::make_shared<UserModel>(*user->Data());
    // The new record is a copy with its own list of two enhances, hence 2 × 0.05 = 0.1. From here
    // on the user holds this record, so the push_back below changes it behind the cache again.
    user->Refresh(refreshed);
    EXPECT_DOUBLE_EQ(Soul().GetPlayersSoulEffectValue(Type::ExperienceBoost), 0.1);

    refreshed->Enhances->push_back(2);
    // This transport completes the request at once with a null response. Even an enhance without
    // an answer empties the cache, and the third level becomes visible.
    auto network = UseNetwork([] { return nullptr; });
    Soul().UpgradeSoulOfTheGod(STONE + 2, 0, 0);
    EXPECT_DOUBLE_EQ(Soul().GetPlayersSoulEffectValue(Type::ExperienceBoost), 0.15);
    // Injected enhances too.
    GameManager::Backend().InjectEnhancesToLoggedUser({2, 2, 2, 2});
    // The injected list replaces the three enhances the user had: 4 × 0.05 = 0.2, where adding to
    // them would give 0.35.
    EXPECT_DOUBLE_EQ(Soul().GetPlayersSoulEffectValue(Type::ExperienceBoost), 0.2);
}

TEST_F(SoulOfTheGodTest, CapsLevelsAndStones)
{
    LogInWith(std::vector<int>{2, 2, 2, 5});
    EXPECT_EQ(Soul().GetCapOfEffectType(5), SoulOfTheGod::NO_CAP); // cap 0 is no cap
    EXPECT_EQ(Soul().GetCapOfEffectType(42), SoulOfTheGod::NO_CAP);
    EXPECT_EQ(Soul().GetCapOfEffectType(2), 3);
    // Three levels against a cap of 3 count as reached, so the comparison includes equality.
    EXPECT_TRUE(Soul().IsCapReached(2));
    EXPECT_FALSE(Soul().IsCapReached(5));

    EXPECT_EQ(Soul().GetAllEffects(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Soul().GetEnahancePowderIds().front(), STONE + 1);
    EXPECT_EQ(Soul().GetBoostPowderIds(), std::vector<int>{BOOSTER_ITEM});
    EXPECT_EQ(Soul().GetEnhanceStoneByEnhanceId(6), STONE + 6);
    EXPECT_EQ(Soul().GetEnhanceStoneByEnhanceId(42), 0);
    EXPECT_EQ(Soul().GetEnhanceStoneConfigByItemId(STONE + 4).EnhanceId, 4);
    // An item that is no stone gives an entry whose EnhanceId is 0, so callers test the id and not
    // a pointer.
    EXPECT_EQ(Soul().GetEnhanceStoneConfigByItemId(GENERIC).EnhanceId, 0);
    ASSERT_TRUE(Soul().GetEnhanceStoneItem(3));
    EXPECT_EQ(Soul().GetEnhanceStoneItem(3)->Id(), STONE + 3);
    LogCapture log;
    EXPECT_FALSE(Soul().GetEnhanceStoneItem(42));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Can't get enhance stone by enhance id: 42"));
    // The change reaches the soul through the shared configuration. An effect that exists but
    // whose stone has no template is logged with a different message from an unknown effect, and
    // both give a null item.
    Config->Effects[0].EnhanceStoneItemId = 999;
    EXPECT_FALSE(Soul().GetEnhanceStoneItem(1));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Can't find enhance stone item by stone id 999"));

    // A booster the configuration does not list adds 1 to the shown chance.
    EXPECT_EQ(Soul().GetBoosterChanceUpgradeValue(Item::Create(1, BOOSTER_ITEM).get()), 25);
    EXPECT_EQ(Soul().GetBoosterChanceUpgradeValue(Item::Create(1, GENERIC).get()), 1);
    EXPECT_EQ(Soul().GetBoosterChanceUpgradeValue(nullptr), 1);
}

TEST_F(SoulOfTheGodTest, EffectTexts)
{
    struct Case {
        Type Kind;
        double Value;
        const char* Text;
    };
    // Percentages are cut and not rounded, so 0.057 shows 5, but a plain cut would turn 0.29 into
    // 28 and the text must show 29. The catalyst chance is already in percent: it is not
    // multiplied by 100 and is cut to three decimals, without trailing zeros. The time cut is
    // shown as minutes and seconds, 125 s being 2:05.
    const Case cases[] = {
        {Type::EnergyIncome, 0.057, "+5%"},
        {Type::ExperienceBoost, 0.29, "+29%"}, // 28.999... in doubles
        {Type::CatalystDropChance, 0.1234, "+0.123%"},
        {Type::CatalystDropChance, 2, "+2%"},
        {Type::StaminaAddition, 2, "+2"},
        {Type::StaminaAddition, 2.5, "+2.5"},
        {Type::StaminaTimeCut, 125, "-2:05"},
        {Type::Unknown, 5, ""},
        {static_cast<Type>(10), 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoulOfTheGod::GetEffectValueFormatted(c.Kind, c.Value), c.Text) << c.Value;

    LogInWith(std::vector<int>{5, 5, 3});
    EXPECT_EQ(Soul().GetPlayersSoulEffectValueDescrption(5), "+10%");
    EXPECT_EQ(Soul().GetPlayersSingleValueOfEffect(3), "+2");
    // The second argument is the level to show, independent of the user's own: 4 × 2 = 8, although
    // the user has one level of effect 3.
    EXPECT_EQ(Soul().GetFormattedValueOfEffectId(3, 4), "+8");
    EXPECT_EQ(Soul().GetFormattedValueOfEffectId(42, 4), "");
    // An effect the user has no level of still gets a text, unlike the unknown id 42 above.
    EXPECT_EQ(Soul().GetPlayersSoulEffectValueDescrption(9), "+0%");
}

TEST_F(SoulOfTheGodTest, TheResetRewardGrowsWithTheEnhances)
{
    Config->CatalystPerLevelReset = 2.5;
    Config->EssencePerLevelReset = 1;
    Config->ActivityBoxesPerLevelReset = 0.5;
    // The items in the order the reset screen shows them (catalyst, essence, activity box),
    // whatever their ids: here the catalyst has the highest.
    Config->CatalystId = BOX;
    // With the two ids swapped, sorting by id would list 320, 321, 322, the reverse of the
    // expected order. A reward that kept these items in its id-ordered map would therefore fail
    // here.
    Config->ActivityBoxId = CATALYST;
    const auto listed = [] {
        std::vector<std::pair<int, double>> items;
        for (const std::shared_ptr<Item>& item : Soul().GetRewardForReset()->GetItems())
            items.emplace_back(item->Id(), item->Amount());
        return items;
    };
    EXPECT_TRUE(listed().empty()); // logged out
    LogInWith(std::vector<int>{1, 2, 2, 9});
    // Every enhance counts, whatever its effect. Four of them give 4 × 2.5 = 10, 4 × 1 = 4 and 4 ×
    // 0.5 = 2.
    EXPECT_EQ(listed(), (std::vector<std::pair<int, double>>{{BOX, 10}, {ESSENCE, 4}, {CATALYST, 2}}));
    LogInWith(std::vector<int>{});
    // Without enhances the reward has no items at all, not three items of amount zero.
    EXPECT_TRUE(listed().empty());
}

TEST_F(SoulOfTheGodTest, TheEnhanceScreenOffersStonesPerEffectThenListedBoosters)
{
    // This list decides which local items are offered as boosters. The generic item added below is
    // owned but not listed, so it must stay out.
    TheConfig().EnhantBoostersItemIds = std::vector<int>{BOOSTER_ITEM};
    ThePlayer().GetInventory().AddItem(BOOSTER_ITEM, 2);
    ThePlayer().GetInventory().AddItem(GENERIC, 1);
    Config->Effects.push_back({10, STONE + 5, 1, 0}); // a second effect on the same stone
    LogInWith(std::vector<int>{}, {{STONE + 5, 1}, {TOKEN, 3}, {STONE + 1, 2}});
    std::vector<int> ids;
    for (const auto& item : Soul().GetAllEnhanceItems())
        ids.push_back(item->Id());
    // The stones follow the effects: one entry for each effect whose stone the user owns, so 305
    // appears for effect 5 and again for effect 10. The token is a server item but no stone and is
    // left out. The booster appears once although two are owned.
    EXPECT_EQ(ids, (std::vector<int>{STONE + 1, STONE + 5, STONE + 5, BOOSTER_ITEM}));
}

TEST_F(SoulOfTheGodTest, TheSoulBoostsTheBigBangAndTheIncomeObjectsOnlyWhileLoggedIn)
{
    std::shared_ptr<IncomeObject> object = AddObject(1, 100, 1, 1, 10, 1.1f, 40);
    Load();
    GameManager::Pocket().Watts().Initialize(1000);
    TheConfig().ExperiencePerWatt = 1;
    // The three baselines are taken while nobody is logged in, so the checks below compare the
    // soul's factor alone.
    const double bigBang = ThePlayer().GetExpToAddAfterBigBang();
    const double income = object->TotalAmountToGet(true, nullptr);
    const double watts = static_cast<double>(object->TotalWattsToAdd(5));

    // Two levels of effect 2 give 1 + 2 × 0.05 = 1.1 for the big bang, one level of effect 5 gives
    // 1.05 for the income, and four levels of effect 6 give 1.2 for the Watts. Experience and
    // Watts are rounded down after the factor, the income is not.
    LogInWith(std::vector<int>{2, 2, 5, 6, 6, 6, 6});
    EXPECT_DOUBLE_EQ(ThePlayer().GetExpToAddAfterBigBang(), std::floor(bigBang * 1.1));
    EXPECT_DOUBLE_EQ(object->TotalAmountToGet(true, nullptr), income * 1.05);
    EXPECT_DOUBLE_EQ(static_cast<double>(object->TotalWattsToAdd(5)), std::floor(watts * 1.2));

    // Logging out must bring back the plain values, so no boosted amount may outlive the user.
    GameManager::Backend().SetLoggedInUser(nullptr);
    EXPECT_DOUBLE_EQ(ThePlayer().GetExpToAddAfterBigBang(), bigBang);
    EXPECT_DOUBLE_EQ(object->TotalAmountToGet(true, nullptr), income);
}

TEST_F(SoulOfTheGodTest, AnEnhanceSpendsTheBoosterOnlyOnAnOkAnswerWithData)
{
    LogInWith(std::vector<int>{});
    ThePlayer().GetInventory().AddItem(BOOSTER_ITEM, 10);
    struct Case {
        const char* Name;
        std::string Text; // empty: no answer
        bool Dropped;
        std::optional<int> Result;
        bool BoosterSpent;
    };
    // The booster is the price of the attempt and not of success: a failed roll with Result 2
    // spends it too. A status of 500 spends nothing even though its data carries a Result, and the
    // event then reports null.
    const Case cases[] = {
        {"success", R"({"status":200,"data":{"Result":1,"AlertMessage":""}})", false, 1, true},
        {"a failed roll", R"({"status":200,"data":{"Result":2}})", false, 2, true},
        {"no data", R"({"status":200})", false, std::nullopt, false},
        {"refused", R"({"status":500,"data":{"Result":1}})", false, std::nullopt, false},
        {"no answer", "", false, std::nullopt, false},
        {"a server alert", "", true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResultValues.clear();
        const double before = Owned(BOOSTER_ITEM);
        // Answer is left unset, so the request stays open and its values can be read before the
        // test completes it.
        auto network = std::make_shared<ScriptedNetwork>();
        GameManager::RegisterNetworkManager(network);
        Soul().UpgradeSoulOfTheGod(STONE + 2, BOOSTER_ITEM, 3);
        ASSERT_EQ(network->Sent.size(), 1u);
        auto* sent = dynamic_cast<EnhanceSoulOfGodRequest*>(network->Sent[0].get());
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->Value<0>(), STONE + 2);
        EXPECT_EQ(sent->Value<1>(), BOOSTER_ITEM);
        EXPECT_EQ(sent->Value<2>(), 3);
        if (c.Dropped)
            sent->OnDroppedByAlert();
        else
            sent->CallOnFinished(c.Text.empty() ? nullptr : Answer(c.Text).get());
        // Exactly one event is raised for each request, also when the request is dropped by an
        // alert and CallOnFinished is never called.
        EXPECT_EQ(ResultValues, std::vector<std::optional<int>>{c.Result});
        EXPECT_EQ(Owned(BOOSTER_ITEM), before - (c.BoosterSpent ? 1 : 0));
    }
    // Without a booster nothing is spent.
    auto network = std::make_shared<ScriptedNetwork>();
    GameManager::RegisterNetworkManager(network);
    Soul().UpgradeSoulOfTheGod(STONE + 2, 0, 0);
    network->Sent.at(0)->CallOnFinished(Answer(R"({"status":200,"data":{"Result":1}})").get());
    // Of the 10 boosters the first two cases spent one each; this enhance succeeds without a
    // booster and leaves 8.
    EXPECT_EQ(Owned(BOOSTER_ITEM), 8);
}

TEST_F(SoulOfTheGodTest, AnEnhanceWithABoosterTheInventoryLacksSendsNothing)
{
    LogInWith(std::vector<int>{});
    auto network = std::make_shared<ScriptedNetwork>();
    GameManager::RegisterNetworkManager(network);
    // The booster has a template but none is owned, so the alert carries its name tag. The id 4242
    // has no template, and the alert falls back to the number.
    Soul().UpgradeSoulOfTheGod(STONE + 2, BOOSTER_ITEM, 0);
    Soul().UpgradeSoulOfTheGod(STONE + 2, 4242, 0); // no such template
    EXPECT_TRUE(network->Sent.empty());
    ASSERT_EQ(Alerts->Shown.size(), 2u);
    EXPECT_EQ(Alerts->Shown[0], "NOT_ENOUGH_ITEM_ALERT:NAME_311");
    EXPECT_EQ(Alerts->Shown[1], "NOT_ENOUGH_ITEM_ALERT:4242");
    // The refusal comes before any request exists, so no result event follows. Code that waits for
    // that event must not start waiting after a refused enhance.
    EXPECT_TRUE(ResultValues.empty());
}

TEST_F(SoulOfTheGodTest, TheEnhanceQueryAnswersTheRefusalTheEnhanceShows)
{
    LogInWith(std::vector<int>{});
    auto network = std::make_shared<ScriptedNetwork>();
    GameManager::RegisterNetworkManager(network);
    // The cast gives both elements the type int, which the braced list needs to deduce its own
    // type.
    for (int booster : {static_cast<int>(BOOSTER_ITEM), 4242}) {
        SCOPED_TRACE(booster);
        Alerts->Shown.clear();
        // The refusal is asked for before the enhance is tried, and both must agree: a screen can
        // use the query to explain beforehand what the enhance would show.
        const Refused refusal = SoulOfTheGod::UpgradeRefusal(booster);
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(Alerts->Shown.empty()) << "asking shows nothing";
        Soul().UpgradeSoulOfTheGod(STONE + 2, booster, 0);
        EXPECT_EQ(Alerts->Shown, Testing::AsShown(refusal));
    }
    EXPECT_EQ(SoulOfTheGod::UpgradeRefusal(4242)->Arguments, (std::vector<std::string>{"4242", "1"}));
    // Booster 0 means no booster, which is never refused.
    EXPECT_FALSE(SoulOfTheGod::UpgradeRefusal(0));
    EXPECT_TRUE(network->Sent.empty());
}

TEST_F(SoulOfTheGodTest, AStoneCraftReportsItsResultOnceForEveryAnswer)
{
    struct Case {
        const char* Name;
        std::string Text;
        bool Dropped;
        bool Result;
        std::vector<std::string> Alerts;
    };
    // The result is reported as false for every failure, but the alerts differ. A refusal shows
    // its tag first and then its message, recorded here with a leading "!". An error status or a
    // missing answer shows the connection alert, while a good status without data shows nothing. A
    // request dropped by a server alert adds no alert of its own.
    const Case cases[] = {
        {"made", R"({"status":200,"data":{"Result":true}})", false, true, {}},
        {"refused with a tag and a message",
            R"({"status":200,"data":{"Result":false,"AlertTag":"NO_STONES","AlertMessage":"Not now"}})", false, false,
            {"NO_STONES", "!Not now"}},
        {"no data", R"({"status":200})", false, false, {}},
        {"an error status", R"({"status":500})", false, false, {"CONNECTION_PROBLEMS"}},
        {"no answer", "", false, false, {"CONNECTION_PROBLEMS"}},
        {"a server alert", "", true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Alerts->Shown.clear();
        Blocker->Plain.clear();
        auto network = std::make_shared<ScriptedNetwork>();
        GameManager::RegisterNetworkManager(network);
        std::vector<bool> reported;
        Soul().CraftEnhanceStone(STONE + 3, 4, [&](bool made) { reported.push_back(made); });
        // Input is blocked as soon as the request is sent, before any answer exists.
        EXPECT_EQ(Blocker->Plain, std::vector<bool>{true});
        ASSERT_EQ(network->Sent.size(), 1u);
        auto* sent = dynamic_cast<CraftEnhanceStoneRequest*>(network->Sent[0].get());
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->Value<0>(), STONE + 3);
        EXPECT_EQ(sent->Value<1>(), 4);
        if (c.Dropped)
            sent->OnDroppedByAlert();
        else
            sent->CallOnFinished(c.Text.empty() ? nullptr : Answer(c.Text).get());
        EXPECT_EQ(reported, std::vector<bool>{c.Result});
        EXPECT_EQ(Alerts->Shown, c.Alerts);
        // The block must be lifted once on every path, including the dropped request; a path that
        // forgot it would leave the input blocked.
        EXPECT_EQ(Blocker->Plain, (std::vector<bool>{true, false}));
    }
}

TEST_F(SoulOfTheGodTest, AResetEndsItsWaitWhateverTheAnswer)
{
    // Kind 0 is a good answer, kind 1 no answer and kind 2 a drop by a server alert. The callback
    // must run exactly once in each, since the caller's wait ends with it, and it carries no word
    // of success or failure.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        auto network = std::make_shared<ScriptedNetwork>();
        GameManager::RegisterNetworkManager(network);
        int finished = 0;
        Soul().ResetSoulOfTheGod([&] { ++finished; });
        ASSERT_EQ(network->Sent.size(), 1u);
        ASSERT_NE(dynamic_cast<SoulOfTheGodResetRequest*>(network->Sent[0].get()), nullptr);
        if (kind == 0)
            network->Sent[0]->CallOnFinished(Answer(R"({"status":200})").get());
        else if (kind == 1)
            network->Sent[0]->CallOnFinished(nullptr);
        else
            network->Sent[0]->OnDroppedByAlert();
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(SoulOfTheGodTest, TheSoulUnlocksAtTheNetworkConfigurationsLevel)
{
    auto tunables = std::make_shared<NetworkConfig>();
    tunables->SoulOfTheGodRequiredLevel = 1;
    GameManager::Backend().SetNetworkConfiguration(tunables);
    EXPECT_TRUE(Soul().IsSoulOfTheGodUnlocked());
    // The level is changed in the shared configuration without setting it again, so the soul has
    // to read it on each call and must not keep a copy.
    tunables->SoulOfTheGodRequiredLevel = 1000;
    EXPECT_FALSE(Soul().IsSoulOfTheGodUnlocked());
}

} // namespace
} // namespace QuorlinLogic::Testing
