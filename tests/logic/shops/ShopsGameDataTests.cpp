// The data check of the shops, offers, VIP and store configurations (generated from
// client/gamedata): each reads without loss; the store catalogue is the game's 23 store products
// plus the two VIP packages, and every product the data sells is in it; price ladders rise; the
// offers the configuration names exist; every shop item and price resolves, the Avatars shop
// sells avatars; and what is granted only locally (store products, NPC offers, shop slots) holds
// no server item.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/JsonSerializer.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemType.hpp"
#include "logic/shops/GameShopConfigurations.hpp"
#include "logic/shops/NpcOffer.hpp"
#include "logic/shops/ShopProduct.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "logic/shops/StoreCatalogue.hpp"
#include "logic/shops/VIPConfig.hpp"
#include "logic/support/JsonContainment.hpp"
#include "logic/support/PackagedGameData.hpp"
#include "platform/json/JsonDocument.hpp"

namespace QuorlinLogic::Testing {
namespace {

// The store products every store of the game registers, in this order.
const std::vector<std::string> STORE_PRODUCTS = {"gems_300", "gems_600", "gems_900", "gems_1200", "gems_2000",
    "gems_2800", "offer_1", "offer_2", "offer_3", "offer_5", "offer_8", "offer_10", "offer_15", "offer_20", "offer_25",
    "offer_30", "offer_40", "offer_50", "offer_60", "offer_70", "offer_80", "offer_100", "piggybank"};
// Registered beside them: the two VIP packages.
const std::vector<std::string> ADDED_STORE_PRODUCTS = {"vip_package", "vip_package_discount"};

// Keeps the raw text of a packaged file beside the record read from it, because the check for loss
// needs both. Loaded stays false when the text is empty as well as when it cannot be read into a
// T.
template <class T> struct Packaged {
    std::string Text;
    T Record;
    bool Loaded = false;
    // gtest's fatal assertions cannot be used in a constructor, so the outcome goes into Loaded
    // and SetUp of the fixture turns a false value into a failure.
    explicit Packaged(const std::string& path)
        : Text(ReadPackagedFile(path))
    {
        // The emptiness test comes first, so an empty text is not passed to the deserializer and
        // Record keeps its default values.
        Loaded = !Text.empty() && Harrowby::JsonSerializer().TryDeserialize(Text, Record);
    }
};

// gtest builds a new fixture for each test, so the five files are read again every time and a test
// may change its maps without disturbing another. The members borrow from each other: pointers
// taken from Save or Offers are good for one test.
class ShopsGameDataCheck : public ::testing::Test {
protected:
    Packaged<GameSave> Save{"player/default_game_data.json"};
    Packaged<GameShopConfigurations> Shops{"player/shop_conf.json"};
    Packaged<SpecialOffersConfiguration> Offers{"player/iaoff.json"};
    Packaged<VIPConfig> Vip{"config/vip_config.json"};
    Packaged<StoreCatalogue> Catalogue{"config/store_products.json"};
    std::map<std::string, double> Prices; // store product id to its price

    // When a fatal assertion fails here, gtest skips the test body. The tests rely on this and
    // dereference the checked lists without asking again.
    void SetUp() override
    {
        ASSERT_TRUE(Save.Loaded && Shops.Loaded && Offers.Loaded && Vip.Loaded && Catalogue.Loaded)
            << "a packaged shop configuration is missing or unreadable in " << PackagedResources();
        // Reading can succeed while one of these lists is absent, so their presence is a condition
        // of its own.
        ASSERT_TRUE(Save.Record.ItemTemplates && Save.Record.ShopProducts && Save.Record.SpecialOffers);
        // A repeated id would leave the later price in the map. The comparison of the id list in
        // the catalogue test is what notices a repetition.
        for (const auto& product : Catalogue.Record.Products)
            Prices[product.Id] = product.LocalizedPrice;
    }

    // Answers null for an id without a template, so callers must check before they dereference.
    // The pointer stays owned by the save.
    const ItemModel* Template(int id) const
    {
        auto found = Save.Record.ItemTemplates->find(id);
        return found == Save.Record.ItemTemplates->end() ? nullptr : found->second.get();
    }

    // The item exists and is kept locally.
    void ExpectLocalItem(int id, const std::string& owner) const
    {
        const ItemModel* item = Template(id);
        EXPECT_NE(item, nullptr) << owner << " names item " << id << ", which has no template";
        // EXPECT_NE records the failure and goes on, so the null case still has to be kept away
        // from the dereference.
        if (item) {
            EXPECT_FALSE(item->IsServerItem) << owner << " grants or takes the server item " << id << " locally";
        }
    }

    void ExpectSold(const std::string& productId, const std::string& owner) const
    {
        // contains adds nothing to the map, whereas operator[] would enter an unknown product with
        // price 0 and would not compile in this const method.
        EXPECT_TRUE(Prices.contains(productId)) << owner << " sells \"" << productId << "\", which the store lacks";
    }
};

// Each call takes the text and the record made from it, which is why Packaged keeps the text after
// reading. The save is not among the four compared here.
TEST_F(ShopsGameDataCheck, EveryConfigurationReadsWithoutLoss)
{
    ExpectReadWithoutLoss(Shops.Text, Shops.Record, "GameShopConfigurations");
    ExpectReadWithoutLoss(Offers.Text, Offers.Record, "SpecialOffersConfiguration");
    ExpectReadWithoutLoss(Vip.Text, Vip.Record, "VIPConfig");
    ExpectReadWithoutLoss(Catalogue.Text, Catalogue.Record, "StoreCatalogue");
}

TEST_F(ShopsGameDataCheck, TheStoreCatalogueIsTheGamesProductsAndEveryProductSoldIsInIt)
{
    // Ids are collected as a vector rather than a set, so that a missing, extra, repeated or
    // reordered product makes the comparison below fail.
    std::vector<std::string> ids;
    for (const auto& product : Catalogue.Record.Products) {
        ids.push_back(product.Id);
        EXPECT_GT(product.LocalizedPrice, 0) << product.Id;
        EXPECT_FALSE(product.LocalizedPriceString.empty()) << product.Id;
    }
    // The expected list is 23 products followed by the 2 VIP packages, 25 in all, and the packages
    // must come last in the file too.
    std::vector<std::string> expected = STORE_PRODUCTS;
    expected.insert(expected.end(), ADDED_STORE_PRODUCTS.begin(), ADDED_STORE_PRODUCTS.end());
    EXPECT_EQ(ids, expected);

    for (const auto& product : *Save.Record.ShopProducts)
        ExpectSold(product->ShopProductId, "store product " + std::to_string(product->Id));
    // An empty StoreProductId means that the offer is not paid through the store, so there is
    // nothing to look up.
    for (const auto& offer : *Save.Record.SpecialOffers)
        if (!offer->StoreProductId.empty())
            ExpectSold(offer->StoreProductId, "NPC offer " + std::to_string(offer->Id));
    for (const auto& shop : Shops.Record.GameShops)
        for (const auto& slot : shop.Slots)
            if (slot.IsForMoney)
                ExpectSold(slot.ProductId,
                    "slot " + std::to_string(slot.Id) + " of shop " + std::to_string(static_cast<int>(shop.Type)));
    // A ladder offer is sold through the entries of ProductIds and its single ProductId is not
    // looked at; for other offers it is the reverse.
    for (const auto& offer : Offers.Record.SpecialOffers) {
        const std::string owner = "special offer " + std::to_string(offer->Id);
        if (offer->HasMultiplePrices)
            for (const auto& id : offer->ProductIds)
                ExpectSold(id, owner);
        else
            ExpectSold(offer->ProductId, owner);
    }
    ExpectSold(Vip.Record.VipPackageId, "the VIP package");
    ExpectSold(Vip.Record.VipPackageSpecialOffer, "the discounted VIP package");
}

TEST_F(ShopsGameDataCheck, StoreProductsAndNpcOffersGrantLocalItemsOnly)
{
    std::set<int> ids;
    // Gathers over the whole loop whether a piggy bank was met; its absence can only be judged
    // after the last product.
    bool piggyBank = false;
    for (const auto& product : *Save.Record.ShopProducts) {
        const std::string owner = "store product " + std::to_string(product->Id);
        EXPECT_TRUE(ids.insert(product->Id).second) << owner << " twice";
        piggyBank = piggyBank || product->IsPiggyBank;
        // The piggy bank is excused from listing paid items. Any other product needs at least one,
        // and bonus items alone do not count.
        EXPECT_TRUE(product->IsPiggyBank || (product->PaidProducts && !product->PaidProducts->ItemIdsAmount.empty()))
            << owner << " grants nothing";
        // Either reward may be null, and the same rule applies to both: bonus items must be local
        // as well.
        for (const auto& reward : {product->PaidProducts, product->BonusProducts})
            if (reward)
                for (const auto& [item, amount] : reward->ItemIdsAmount)
                    ExpectLocalItem(item, owner);
        // The time stamps matter for limited products alone. The comparison is strict, so a window
        // that starts and ends at 100 fails.
        if (product->IsLimitedInTime) {
            EXPECT_LT(product->StartTimestamp, product->EndTimestamp) << owner;
        }
    }
    EXPECT_TRUE(piggyBank) << "the store sells the piggy bank";
    for (const auto& offer : *Save.Record.SpecialOffers) {
        const std::string owner = "NPC offer " + std::to_string(offer->Id);
        // Fatal, because the lines below dereference OfferedItems.
        ASSERT_TRUE(offer->OfferedItems) << owner;
        // An offer of the basic currency may have an empty item map; the flag then stands for its
        // content.
        EXPECT_TRUE(!offer->OfferedItems->ItemIdsAmount.empty() || offer->IsContainingBasicCurrency) << owner;
        for (const auto& [item, amount] : offer->OfferedItems->ItemIdsAmount)
            ExpectLocalItem(item, owner);
        // Store and video exclude each other. An offer with neither passes, since it is free.
        EXPECT_FALSE(offer->IsForRewardedAd && !offer->StoreProductId.empty()) << owner << " is paid twice";
    }
}

TEST_F(ShopsGameDataCheck, LaddersRiseAndTheConfiguredOffersExist)
{
    // Borrowed pointers into Offers, by id. emplace does not overwrite, so a repeated id shows up
    // as a false second value.
    std::map<int, const SpecialOfferModel*> byId;
    for (const auto& offer : Offers.Record.SpecialOffers) {
        ASSERT_TRUE(offer);
        EXPECT_TRUE(byId.emplace(offer->Id, offer.get()).second) << "special offer " << offer->Id << " twice";
        EXPECT_TRUE(offer->RewardModel && !offer->RewardModel->Items.empty()) << "offer " << offer->Id;
        // Only the existence of the template is asked. A server item passes here, unlike in store
        // products and NPC offers.
        for (const auto& item : offer->RewardModel->Items)
            EXPECT_NE(Template(item.TemplateId), nullptr) << "offer " << offer->Id << " item " << item.TemplateId;
        if (!offer->HasMultiplePrices)
            continue;
        // With an empty list the loop below would run no comparison and the ladder would pass
        // unnoticed.
        ASSERT_FALSE(offer->ProductIds.empty()) << "the ladder of offer " << offer->Id << " is empty";
        // Compares neighbours, so three steps give two comparisons and equal prices fail. An id
        // that the store lacks would read as 0 here; its presence is the business of the catalogue
        // test.
        for (std::size_t step = 1; step < offer->ProductIds.size(); ++step)
            EXPECT_GT(Prices[offer->ProductIds[step]], Prices[offer->ProductIds[step - 1]])
                << "the ladder of offer " << offer->Id << " does not rise at step " << step;
    }
    const Config& config = *Save.Record.Config;
    // Three ids come from the configuration in the save. 46 is written out because it is the
    // remote configuration's default for the ad skippers' offer, not a field read here.
    for (int id : {config.GuildPartySpecialOfferId, config.EnhanceSpecialOfferId, config.MineSpecialOfferId, 46}) {
        // Must be fatal and come before byId[id], which would insert a null pointer for an unknown
        // id and then dereference it.
        ASSERT_TRUE(byId.contains(id)) << "the configured special offer " << id << " does not exist";
        EXPECT_TRUE(byId[id]->IsNotAbleToBeDisplayedAutomaticaly) << "offer " << id << " is opened from its place";
    }
    // One offer with exactly three product ids is enough; ladders of other lengths are allowed
    // beside it.
    bool ladder = false;
    for (const auto& [id, offer] : byId)
        ladder = ladder || (offer->HasMultiplePrices && offer->ProductIds.size() == 3);
    EXPECT_TRUE(ladder) << "a three-step ladder";
}

TEST_F(ShopsGameDataCheck, EveryShopItemAndPriceResolvesAndTheAvatarsShopSellsAvatars)
{
    std::set<GameShopType> types;
    for (const auto& shop : Shops.Record.GameShops) {
        const std::string name = "shop " + std::to_string(static_cast<int>(shop.Type));
        EXPECT_TRUE(types.insert(shop.Type).second) << name << " twice";
        EXPECT_FALSE(shop.Slots.empty()) << name;
        // A randomized shop needs a refresh time above 0.001; a shop with fixed slots may leave it
        // at 0.
        if (shop.AreSlotsRandomized) {
            EXPECT_GT(shop.RefreshTime, 0.001) << name << " draws its slots only on a timer";
        }
        // Made anew for each shop, so slot ids must be unique within a shop but may repeat between
        // shops.
        std::set<int> slots;
        for (const auto& slot : shop.Slots) {
            const std::string owner = name + " slot " + std::to_string(slot.Id);
            EXPECT_TRUE(slots.insert(slot.Id).second) << owner << " twice";
            EXPECT_GT(slot.ToBuy.Amount, 0) << owner;
            ExpectLocalItem(slot.ToBuy.TemplateId, owner);
            // A slot is paid in exactly one of three ways: money, a video or an item price. The
            // checks below demand the item price when both flags are off and forbid it when one is
            // on.
            const bool paidOtherwise = slot.IsForMoney || slot.IsForVideo;
            EXPECT_FALSE(slot.IsForMoney && slot.IsForVideo) << owner;
            if (paidOtherwise) {
                // A template id of 0 or less counts as no price.
                EXPECT_LE(slot.PriceModel.TemplateId, 0) << owner << " is paid otherwise and has a price";
            } else {
                EXPECT_GT(slot.PriceModel.TemplateId, 0) << owner << " has no price";
                EXPECT_GT(slot.PriceModel.Amount, 0) << owner;
                ExpectLocalItem(slot.PriceModel.TemplateId, owner);
            }
            if (shop.Type == GameShopType::Avatars) {
                // Looked up again because ExpectLocalItem returns nothing; the null test keeps an
                // unknown item from being dereferenced.
                const ItemModel* item = Template(slot.ToBuy.TemplateId);
                EXPECT_TRUE(item && item->Type == ItemType::Avatar) << owner << " does not sell an avatar";
            }
        }
    }
    // The set drops repetitions, so 6 counts distinct types. With Unknown ruled out on the next
    // line, a seventh or missing type is noticed.
    EXPECT_EQ(types.size(), 6u) << "a shop of every type 1 to 6";
    EXPECT_FALSE(types.contains(GameShopType::Unknown));
}

TEST_F(ShopsGameDataCheck, TheTextsOfOffersHaveEnglishTexts)
{
    Platform::JsonDocument english = Platform::JsonDocument::Parse(ReadPackagedFile("translations/EN/language.json"));
    ASSERT_TRUE(english.IsValid());
    std::vector<std::string> keys;
    // The dialog tag of an NPC offer is required, so even an empty one is put on the list and
    // looked up.
    for (const auto& offer : *Save.Record.SpecialOffers)
        keys.push_back(offer->DialogLanguageTag);
    for (const auto& offer : Offers.Record.SpecialOffers) {
        // This tag is optional and is checked only when set, while each entry of AdditionalTags
        // below is checked as it stands.
        if (!offer->AdditionalTextTag.empty())
            keys.push_back(offer->AdditionalTextTag);
        for (const auto& tag : offer->AdditionalTags)
            keys.push_back(tag);
    }
    for (const auto& key : keys) {
        std::optional<Platform::JsonNode> text = english.Root().Find(key);
        // The order of the conditions matters: the key must exist and hold a string before the
        // string is dereferenced.
        EXPECT_TRUE(text && text->IsString() && !text->AsString()->empty()) << "\"" << key << "\" has no English text";
    }
}

} // namespace
} // namespace QuorlinLogic::Testing
