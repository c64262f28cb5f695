// Items and the player's inventories: where each kind of item lives, amounts read through an item,
// timed items, the cached bonus sums of trophies and guild runes, and what saves the player.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/data/Inventory.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/economy/Modifiers.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/BackendItem.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/ServerItem.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/LogicFacadeFixture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// Checks where each kind of item is stored, how amounts are read, added, spent and expired, and
// how trophies and guild runes add up to bonuses. The ids name templates that SetUp puts into the
// catalogue, and the tests reach the stores either through an Item made by Of or through an
// Inventory directly. Bonus sums depend on both the catalogue and the modifiers, so SetUp fills
// both before a test runs. The first three ids are also the catalogue's template ids for the three
// currencies. The catalogue, the modifiers and the open handlers are shared between tests, and
// TearDown clears them.
enum Ids {
    JULES = 1,
    WATTS = 2,
    GEMS = 3,
    TOKEN = 10, // a server item
    TROPHY = 20, // non-stackable trophy, modifiers 100 and 101
    STACKED_TROPHY = 21, // stackable trophy, modifier 100
    AVATAR = 30,
    RUNE = 40, // guild rune, modifier 102
    PACKAGE = 50,
    BOOSTER = 60, // timed
    GENERIC = 70,
    MODYFIER = 80,
};

// Provides a small catalogue and three modifiers, with helpers to log a user in, to make items and
// to watch whether the player was saved.
class ItemsFixture : public Testing::LogicFacadeFixture {
protected:
    void SetUp() override
    {
        LogicFacadeFixture::SetUp();
        auto templates = std::make_shared<ItemTemplates>();
        // Returns a reference so that a caller can set further fields in place. It stays valid
        // while the list grows, because the list holds shared pointers and the model itself does
        // not move.
        auto add = [&](int id, ItemType type, double amount = 1) -> ItemModel& {
            auto model = std::make_shared<ItemModel>();
            model->Id = id;
            model->Type = type;
            model->Amount = amount;
            templates->Items.push_back(model);
            return *model;
        };
        add(JULES, ItemType::Generic, 100);
        add(WATTS, ItemType::Generic, 5);
        add(GEMS, ItemType::Generic, 10);
        add(TOKEN, ItemType::Generic).IsServerItem = true;
        // Modifier 999 is not defined below, so the bonus sums must pass over an id that has no
        // modifier.
        add(TROPHY, ItemType::Trophy).ModifiersList = {100, 101, 999};
        auto& stacked = add(STACKED_TROPHY, ItemType::Trophy);
        stacked.IsStackable = true;
        stacked.ModifiersList = {100};
        add(AVATAR, ItemType::Avatar);
        add(RUNE, ItemType::GuildRune).ModifiersList = {102};
        add(PACKAGE, ItemType::Package);
        auto& booster = add(BOOSTER, ItemType::Generic);
        booster.IsTimeValid = true;
        booster.ValiditySeconds = 1800;
        add(GENERIC, ItemType::Generic);
        add(MODYFIER, ItemType::Modyfier);
        GameManager::Items().Refresh(templates);

        auto modifiers = std::map<int, std::shared_ptr<Modifier>>{};
        auto modifier = [&](int id, float value, CurrencyType currency, IncomeObject::Family family) -> Modifier& {
            auto made = std::make_shared<Modifier>();
            made->Id = id;
            made->Value = value;
            made->CurrencyType = currency;
            made->FamilyTarget = family;
            modifiers[id] = made;
            return *made;
        };
        // The values are exact binary fractions, so the sums expected in the tests carry no
        // rounding error. Modifiers 100 and 102 name no particular family, while 101 counts for
        // Plants only.
        modifier(100, 0.5f, CurrencyType::Basic, IncomeObject::Family::Unknown).IsExperienceModiifer = true;
        modifier(101, 0.25f, CurrencyType::Basic, IncomeObject::Family::Plants);
        modifier(102, 0.125f, CurrencyType::Watts, IncomeObject::Family::Unknown).IsGiftTimeModifier = true;
        Save->Modifiers = modifiers;
        // Set reads the modifiers from the save, so it has to follow the assignment, here and in
        // TearDown.
        GameManager::Modifiers().Set(*Save);
    }

    void TearDown() override
    {
        // The handlers are static, and one test installs a lambda that refers to its own locals;
        // left in place, it would be called after those are gone.
        Item::SetLocalOpenHandler(nullptr);
        Item::SetServerOpenHandler(nullptr);
        GameManager::Items().Refresh(nullptr);
        Save->Modifiers.reset();
        GameManager::Modifiers().Set(*Save);
        LogicFacadeFixture::TearDown();
    }

    // Logs a user in whose server inventory holds the given amounts.
    void LogInWithServerItems(std::map<int, double> amounts)
    {
        auto model = std::make_shared<UserModel>();
        model->UserId = "user-1";
        model->Inventory = std::make_shared<Harrowby::InventoryModel>();
        model->Inventory->ItemIdToAmount = std::move(amounts);
        GameManager::Backend().SetLoggedInUser(std::make_shared<User>(model));
    }

    // Takes the id first, while Item::Create takes the amount first. The result is null for an id
    // without a template.
    std::shared_ptr<Item> Of(int id, double amount) { return Item::Create(amount, id); }
    // Looks for the player's key in the store, so it answers for a single save only if ForgetSave
    // was called before the step under test.
    bool Saved() const { return Store->Texts.count(Settings::PLAYER_SAVE_KEY) > 0; }
    // Forgets the stored copy of the player; the clock moves on so that the next save is newer.
    void ForgetSave()
    {
        Store->Texts.erase(Settings::PLAYER_SAVE_KEY);
        Now += 1;
        ++Frame;
    }
};

TEST_F(ItemsFixture, EachKindIsReadFromItsOwnPlace)
{
    Pocket& pocket = GameManager::Pocket();
    pocket.Jules().Initialize(11);
    pocket.Watts().Initialize(12);
    pocket.Premium().Initialize(13);
    // The amounts from 90 to 93 are decoys: they sit in the general inventory under ids that
    // belong elsewhere. If one of them is read, the item was looked up in the wrong place.
    ThePlayer().GetInventory().ItemIdToAmount = std::map<int, double>{
        {RUNE, 14}, {PACKAGE, 15}, {GENERIC, 16}, {TROPHY, 90}, {AVATAR, 91}, {TOKEN, 92}, {JULES, 93}};
    ThePlayer().GetTrophies().ItemIdToAmount = std::map<int, double>{{TROPHY, 17}};
    ThePlayer().GetAvatars().ItemIdToAmount = std::map<int, double>{{AVATAR, 18}};

    // TOKEN is expected to be 0 although the local inventory holds 92, because a server item
    // counts only in the inventory of a logged-in user.
    const std::vector<std::pair<int, double>> owned = {{JULES, 11}, {WATTS, 12}, {GEMS, 13}, {RUNE, 14}, {PACKAGE, 15},
        {GENERIC, 16}, {TROPHY, 17}, {AVATAR, 18}, {TOKEN, 0}};
    for (const auto& [id, amount] : owned) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Of(id, 1)->GetOwnedAmount(), amount);
    }
    // Passing false asks without raising an alert, which the empty alert list on the next lines
    // confirms.
    EXPECT_FALSE(Of(TOKEN, 1)->IsEnough(false)); // nobody logged in
    EXPECT_TRUE(Alerts->Shown.empty());

    LogInWithServerItems({{TOKEN, 19}});
    EXPECT_EQ(Of(TOKEN, 1)->GetOwnedAmount(), 19);
    EXPECT_TRUE(Of(TOKEN, 19)->IsEnough(false));
    EXPECT_FALSE(Of(TOKEN, 20)->IsEnough(false));

    // The server inventory's items are server items over the catalogue's templates.
    auto listed = GameManager::Backend().LoggedInUser()->Inventory()->GetItems();
    ASSERT_EQ(listed.size(), 1u);
    // The cast proves that the entry is a ServerItem and not a plain Item that happens to carry
    // the same amount.
    auto* serverItem = dynamic_cast<ServerItem*>(listed.front().get());
    ASSERT_NE(serverItem, nullptr);
    EXPECT_EQ(serverItem->Amount(), 19);
    EXPECT_TRUE(serverItem->IsEnough(false));
}

// Asks for a little more than is owned in each place and expects one alert per refusal, in the
// order of the calls, with a text of its own for each currency and one for ordinary items.
TEST_F(ItemsFixture, SufficiencyLooksOnlyAtTheItemsOwnPlaceAndAlerts)
{
    GameManager::Pocket().Jules().Initialize(50);
    GameManager::Pocket().Watts().Initialize(1000);
    GameManager::Pocket().Premium().Initialize(2);

    EXPECT_FALSE(Of(JULES, 60)->IsEnough()); // the Watts would cover it; the Jules do not
    EXPECT_FALSE(Of(GEMS, 3)->IsEnough());
    EXPECT_FALSE(Of(WATTS, 1001)->IsEnough());
    EXPECT_FALSE(Of(GENERIC, 1)->IsEnough());
    ASSERT_EQ(Alerts->Shown.size(), 4u);
    // rfind with position 0 tests for a prefix, so whatever follows the key in the alert does not
    // matter.
    EXPECT_EQ(Alerts->Shown[0].rfind("NOT_ENOUGH_ENERGY_ALERT", 0), 0u);
    EXPECT_EQ(Alerts->Shown[1].rfind("NOT_ENOUGH_GEMS_ALERT", 0), 0u);
    EXPECT_EQ(Alerts->Shown[2].rfind("NOT_ENOUGH_POWDER_ALERT", 0), 0u);
    EXPECT_EQ(Alerts->Shown[3].rfind("NOT_ENOUGH_ITEM_ALERT", 0), 0u);
    // Owning exactly the amount asked for is enough.
    EXPECT_TRUE(Of(JULES, 50)->IsEnough());
}

TEST_F(ItemsFixture, AmountsReadThroughAnItemRoundHalfToEven)
{
    // Ties go to the even neighbour: 2.5 reads as 2 but 3.5 as 4, and 0.5 disappears. Values that
    // are not ties, such as 2.6, go to the nearest whole number.
    const std::vector<std::pair<double, double>> cases = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {2.6, 3}};
    for (const auto& [forced, read] : cases) {
        SCOPED_TRACE(forced);
        EXPECT_EQ(Of(GENERIC, forced)->Amount(), read);
    }
    auto model = std::make_shared<ItemModel>();
    model->Amount = 2.5;
    EXPECT_EQ(Item(model).Amount(), 2); // the template's amount when none is forced

    // The inventory itself keeps the fraction.
    ThePlayer().GetInventory().AddItem(GENERIC, 1.25);
    EXPECT_DOUBLE_EQ(ThePlayer().GetInventory().GetAmount(GENERIC), 1.25);
}

TEST_F(ItemsFixture, SpendingSavesThePlayerAndAddingDoesNot)
{
    Inventory& inventory = ThePlayer().GetInventory();
    int changes = 0;
    GameManager::EventManager().InventoryStateChanged.Add(this, [&] { ++changes; });
    ForgetSave();

    // Adding raises the change event but writes nothing, so a caller that needs the gain stored
    // must save the player itself.
    inventory.AddItem(GENERIC, 3);
    EXPECT_EQ(inventory.GetAmount(GENERIC), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Saved());

    Testing::LogCapture log;
    inventory.AddItem(999, 1); // no template
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Tried to add not existing item"));
    // Both the unknown id and the negative amount are refused before anything changes, so the
    // event count stays at 1.
    inventory.AddItem(GENERIC, -2); // would spend without saving
    EXPECT_EQ(inventory.GetAmount(GENERIC), 3);
    EXPECT_EQ(changes, 1);

    // Takes 2 of the 3, raises the event once more and stores the player at once.
    Of(GENERIC, 2)->Spend();
    EXPECT_EQ(inventory.GetAmount(GENERIC), 1);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(Saved());
    GameManager::EventManager().InventoryStateChanged.Remove(this);

    // Of the currencies only the gems save.
    GameManager::Pocket().Jules().Initialize(500);
    GameManager::Pocket().Premium().Initialize(20);
    // The earlier spend left a saved copy behind; it has to go, or the check after spending Jules
    // would find it.
    ForgetSave();
    Of(JULES, 100)->Spend();
    EXPECT_EQ(GameManager::Pocket().Jules().Amount(), 400);
    EXPECT_FALSE(Saved());
    Of(GEMS, 10)->Spend();
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 10);
    EXPECT_TRUE(Saved());

    // Server items are never spent locally.
    LogInWithServerItems({{TOKEN, 5}});
    // The call logs and returns without touching the count, which still reads 5 afterwards.
    Of(TOKEN, 1)->Spend();
    EXPECT_TRUE(log.Has(LogLevel::Info, "Skipping spending network item"));
    EXPECT_EQ(Of(TOKEN, 1)->GetOwnedAmount(), 5);
}

TEST_F(ItemsFixture, TimedItemsExtendFromTheLaterEndAndExpireAtTheStrictEnd)
{
    Inventory& inventory = ThePlayer().GetInventory();
    const double start = Timer::ServerTimestamp();
    // The first end is start + 1800. The second add comes 100 seconds later and extends that end,
    // not the current time, giving start + 3600 with 3500 seconds left.
    inventory.AddItem(BOOSTER, 1, 1800);
    Now += 100;
    inventory.AddItem(BOOSTER, 1, 1800);
    EXPECT_DOUBLE_EQ(inventory.ItemIdToValidityTimestamp->at(BOOSTER), start + 3600);
    EXPECT_EQ(inventory.SecondsLeft(BOOSTER), 3500);
    // The duration is ignored because the GENERIC template is not marked as time-valid; the item
    // is added without an end and so never expires.
    inventory.AddItem(GENERIC, 1, 1800); // not timed: no end
    EXPECT_FALSE(inventory.ItemIdToValidityTimestamp->contains(GENERIC));

    // Expiry runs from the Loop event, and the player only listens to it after this call.
    ThePlayer().RegisterEvents();
    auto tickAt = [&](double time) {
        Now = time;
        ++Frame;
        GameManager::EventManager().Loop.Invoke();
    };
    tickAt(start + 3599.999);
    EXPECT_EQ(inventory.GetAmount(BOOSTER), 2);
    // This moves the clock on by a second, but tickAt sets an absolute time, so the next tick
    // still falls exactly on the end.
    ForgetSave();
    tickAt(start + 3600);
    // Both units share one end, so the whole amount goes at once, and the validity entry goes with
    // it.
    EXPECT_EQ(inventory.GetAmount(BOOSTER), 0);
    EXPECT_FALSE(inventory.ItemIdToValidityTimestamp->contains(BOOSTER));
    EXPECT_EQ(inventory.GetAmount(GENERIC), 1);
    EXPECT_FALSE(Saved()); // expiry does not save

    // Ended but not yet removed: the new end counts from now.
    inventory.AddItem(BOOSTER, 1, 1800);
    // No tick runs in between, so the ended entry is still there when the next one is added. It
    // ended 200 seconds ago; extending from it would leave only 1600 seconds of the 1800.
    Now += 2000;
    inventory.AddItem(BOOSTER, 1, 1800);
    EXPECT_DOUBLE_EQ(inventory.ItemIdToValidityTimestamp->at(BOOSTER), Timer::ServerTimestamp() + 1800);
}

TEST_F(ItemsFixture, BonusSumsWeighStacksAndFollowTheChangesThatAffectThem)
{
    Inventory& trophies = ThePlayer().GetTrophies();
    trophies.AddItem(TROPHY, 3); // not stackable: counts once
    trophies.AddItem(STACKED_TROPHY, 2); // stackable: counts twice
    // Three non-stackable trophies give 0.5 once and two stackable ones give 0.5 each, 1.5 in all.
    // The 0.25 for Plants is not part of this sum; it is read only when that family is asked for.
    EXPECT_DOUBLE_EQ(trophies.GetIncomeModifier(CurrencyType::Basic), 0.5 + 0.5 * 2);
    EXPECT_DOUBLE_EQ(trophies.GetIncomeModifier(CurrencyType::Basic, IncomeObject::Family::Plants), 0.25);
    EXPECT_DOUBLE_EQ(trophies.GetIncomeModifier(CurrencyType::Watts), 0);
    EXPECT_DOUBLE_EQ(trophies.GetExperienceModifier(), 1.5);

    // The sums are cached by the reads above, so AddItem, and Spend below, must drop them for the
    // new amounts to show.
    trophies.AddItem(STACKED_TROPHY, 1);
    EXPECT_DOUBLE_EQ(trophies.GetIncomeModifier(CurrencyType::Basic), 0.5 + 0.5 * 3);
    EXPECT_DOUBLE_EQ(trophies.GetExperienceModifier(), 2.0);
    trophies.Spend(TROPHY, 3);
    EXPECT_DOUBLE_EQ(trophies.GetIncomeModifier(CurrencyType::Basic), 0.5 * 3);
    EXPECT_DOUBLE_EQ(trophies.GetExperienceModifier(), 1.5);

    // Edits of the maps are seen after ClearCached.
    (*trophies.ItemIdToAmount)[STACKED_TROPHY] = 1;
    EXPECT_DOUBLE_EQ(trophies.GetExperienceModifier(), 1.5);
    trophies.ClearCached();
    EXPECT_DOUBLE_EQ(trophies.GetExperienceModifier(), 0.5);

    // A new catalogue drops the sums built over the old templates.
    auto templates = std::make_shared<ItemTemplates>(*GameManager::Items().Data());
    for (auto& model : templates->Items) {
        if (model->Id == STACKED_TROPHY) {
            model = std::make_shared<ItemModel>(*model);
            model->ModifiersList = {};
        }
    }
    GameManager::Items().Refresh(templates);
    EXPECT_DOUBLE_EQ(trophies.GetExperienceModifier(), 0);

    // Guild runes count per unit; expiry drops the sums too.
    Inventory guild;
    // Four runes at 0.125 each give 0.5. GENERIC has no modifiers, so its 9 units add nothing.
    guild.ItemIdToAmount = std::map<int, double>{{RUNE, 4}, {GENERIC, 9}};
    guild.ItemIdToValidityTimestamp = std::map<int, double>{{RUNE, Timer::ServerTimestamp() + 5}};
    EXPECT_DOUBLE_EQ(guild.GetGiftsCooldownModifier(), 0.5);
    EXPECT_DOUBLE_EQ(guild.GetIncomeModifier(CurrencyType::Watts), 0.5);
    // Called exactly at the end, which already counts as expired. The runes go, and the cached
    // sums over them have to go too.
    guild.RemoveExpired(Timer::ServerTimestamp() + 5);
    EXPECT_DOUBLE_EQ(guild.GetGiftsCooldownModifier(), 0);
    EXPECT_DOUBLE_EQ(guild.GetIncomeModifier(CurrencyType::Watts), 0);
    EXPECT_DOUBLE_EQ(guild.GetDonateXpModifier(), 0);
}

TEST_F(ItemsFixture, InitializeDropsRemovedIdsFromTheCachedListToo)
{
    Inventory& inventory = ThePlayer().GetInventory();
    inventory.ItemIdToAmount = std::map<int, double>{{GENERIC, 1}, {PACKAGE, 2}};
    // Reading the items here also builds the cached list. Without this call the list would first
    // be built after the removal and could not show a stale entry.
    ASSERT_EQ(inventory.GetItems().size(), 2u);
    TheConfig().RemovedItemsIds = std::vector<int>{PACKAGE};
    ThePlayer().Initialize();
    EXPECT_FALSE(inventory.ItemIdToAmount->contains(PACKAGE));
    ASSERT_EQ(inventory.GetItems().size(), 1u);
    EXPECT_EQ(inventory.GetItems().front()->Id(), GENERIC);
}

// Open passes the item and a count to the installed handler and spends that count only if the
// handler returns true. A failed or missing claim therefore costs the player nothing.
TEST_F(ItemsFixture, PackagesOpenOnlyThroughTheLootSeam)
{
    Inventory& inventory = ThePlayer().GetInventory();
    inventory.AddItem(PACKAGE, 3);
    Testing::LogCapture log;

    Of(PACKAGE, 1)->Open(); // no loot feature: nothing granted, nothing spent
    EXPECT_TRUE(log.Has(LogLevel::Info, "Loot is null"));
    EXPECT_EQ(inventory.GetAmount(PACKAGE), 3);

    std::vector<int> claimed;
    bool grant = false;
    // grant is held by reference, so the test can switch the outcome later without installing
    // another handler.
    Item::SetLocalOpenHandler([&](Item& package, int count) {
        claimed.push_back(count);
        return grant && package.Id() == PACKAGE;
    });
    Of(PACKAGE, 1)->Open(); // the claim failed: nothing spent
    EXPECT_EQ(inventory.GetAmount(PACKAGE), 3);
    grant = true;
    Of(PACKAGE, 1)->Open();
    EXPECT_EQ(inventory.GetAmount(PACKAGE), 2);
    // Passing true opens all that are owned in one claim, here the remaining 2.
    Of(PACKAGE, 1)->Open(true);
    EXPECT_EQ(inventory.GetAmount(PACKAGE), 0);
    Of(PACKAGE, 1)->Open(true); // none left: no claim
    Of(GENERIC, 1)->Open();
    // The refused claim is in the list as well, since the handler ran: 1 refused, 1 granted, then
    // 2 at once. The empty stack and the GENERIC item never reached it.
    EXPECT_EQ(claimed, (std::vector<int>{1, 1, 2}));
    EXPECT_FALSE(Of(PACKAGE, 1)->IsAbleToBeOpened());
}

TEST_F(ItemsFixture, CatalogueAndOrder)
{
    Items& items = GameManager::Items();
    EXPECT_EQ(items.GetCurrencyTemplateId(CurrencyType::Basic), 1);
    EXPECT_EQ(items.GetCurrencyTemplateId(CurrencyType::Watts), 2);
    EXPECT_EQ(items.GetCurrencyTemplateId(CurrencyType::Premium), 3);
    Testing::LogCapture log;
    // An unknown currency gives 0 and an error in the log instead of a template id, so callers
    // have to treat 0 as none.
    EXPECT_EQ(items.GetCurrencyTemplateId(CurrencyType::Unknown), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "can't get currency item template idUnknown"));
    EXPECT_EQ(items.GetPremiumCurrencyTemplateItem()->Id(), GEMS);
    EXPECT_EQ(items.GetTrophies().size(), 2u);
    EXPECT_EQ(items.GetAvatars().size(), 1u);
    EXPECT_EQ(Item::Create(1, 999), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Template is null for id: 999"));

    auto modyfierOne = std::make_shared<ItemModel>();
    modyfierOne->Id = 1;
    modyfierOne->Type = ItemType::Modyfier;
    auto generic99 = std::make_shared<ItemModel>();
    generic99->Id = 99;
    // Type decides before id: a Modyfier with id 1 still sorts after a Generic with id 99. Both
    // directions are checked, because a sort needs the comparison to be consistent.
    EXPECT_GT(Item(modyfierOne).CompareTo(Item(generic99)), 0);
    EXPECT_LT(Item(generic99).CompareTo(Item(modyfierOne)), 0);
    EXPECT_LT(Of(PACKAGE, 1)->CompareTo(*Of(GENERIC, 1)), 0);

    ItemAmountModel record{TROPHY, 2};
    EXPECT_EQ(BackendItem(std::make_shared<ItemAmountModel>(record)).GetItem()->Amount(), 2);
    // The record with id 999 stays in the list although no template exists for it, so the size of
    // the list does not tell how many entries have an item.
    EXPECT_EQ(BackendItem::GetList({record, {999, 1}}).size(), 2u);
}

} // namespace
} // namespace QuorlinLogic
