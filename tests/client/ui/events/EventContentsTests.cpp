// The shop and craft contents of the event screen played against the stateful backend with the
// packaged bazaar (event 5) and forge (event 6), and the guild craft log's views over made-up lines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/events/EventContents.hpp"
#include "client/ui/events/EventScreen.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/social/SocialScreensFixture.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Timer.hpp"
#include "logic/events/EventCraftLog.hpp"
#include "logic/events/EventCrafts.hpp"
#include "logic/events/EventShop.hpp"
#include "logic/items/ICraft.hpp"
#include "logic/items/ServerItem.hpp"
#include "logic/support/EventsFixture.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

class EventContentsTest : public Testing::SocialScreensTest {
protected:
    static constexpr const char* CONTENT = "Shell/Popups/EventPopup/Window/Area/Content/";

    void SetUp() override
    {
        // Offsets are in seconds from the fixture's server time: events 5 and 6 began a minute ago
        // and end in an hour, event 7 starts in two hours.
        const auto at = [](double s) { return std::to_string(static_cast<long long>(SERVER_NOW + s)); };
        Stateful.SetEventsCalendar(R"([{"Id":5,"StartTs":)" + at(-60) + R"(,"EndTs":)" + at(3600)
            + R"(},{"Id":6,"StartTs":)" + at(-60) + R"(,"EndTs":)" + at(3600) + R"(},{"Id":7,"StartTs":)" + at(7200)
            + R"(,"EndTs":)" + at(9000) + "}]");
        // These are the balances the later sums start from: 1000 bazaar tokens (item 205) and 100
        // embers (item 206).
        Stateful.SetStartingServerItems({{205, 1000}, {206, 100}});
        SocialScreensTest::SetUp();
        // The server sells the bazaar's packaged offers for their packaged prices.
        ASSERT_TRUE(Stateful.UsePackagedEventShops());
    }

    void Open(int eventId)
    {
        // Settling lets the screen open and its requests finish, so a test can look up slots and
        // cells right after this call.
        Popups().Show(PopAbleType::EventPopup, eventId);
        Settle();
    }
    std::string Slot(int i, const char* part) const
    {
        // Slots count from 0, while the offer ids passed to Purchases count from 1: slot 0 sells
        // offer 1. An empty part gives the path of the slot itself.
        const std::string slot = std::string(CONTENT) + "EventContent5/Grid/Slot[" + std::to_string(i) + "]";
        return *part ? slot + "/" + part : slot;
    }
    // The texts of the active labels at and under the path, in tree order.
    std::string Texts(const std::string& path) const
    {
        std::string all;
        std::function<void(Platform::Transform&)> walk = [&](Platform::Transform& at) {
            // An inactive object ends the walk for its whole subtree, so labels left over in
            // hidden parts do not get into the result.
            if (!at.GetSceneObject()->ActiveInHierarchy())
                return;
            if (auto* label = at.GetSceneObject()->GetComponent<Platform::Text>())
                all += label->PlainText() + " ";
            for (Platform::Transform* child : at.Children())
                walk(*child);
        };
        // A path that finds nothing yields an empty string, which makes a search for expected text
        // fail and not crash.
        if (Platform::SceneObject* object = Driver->Find(path))
            walk(object->GetTransform());
        return all;
    }
    int Purchases(int offer)
    {
        auto user = Stateful.FindUser(PLAYER);
        // A missing user gives -1, which cannot be mistaken for an offer that was never bought,
        // counted as 0.
        return user ? user->ShopPurchases[5][offer] : -1;
    }
};

TEST_F(EventContentsTest, TwoQuickTapsOnTwoOffersBuyOnlyTheFirst)
{
    Open(5);
    ASSERT_TRUE(Driver->IsActive(Slot(0, "Buy")));
    ASSERT_TRUE(Driver->IsActive(Slot(1, "Buy")));
    // The handler is called directly, with no frames run between the two taps, so the second
    // surely meets a purchase still in flight. The buying flag is static: it is shared by the
    // slots, which is why a tap on another offer is held back too.
    Driver->Find(Slot(0, ""))->GetComponent<EventShopSlot>()->OnClickBuy();
    EXPECT_TRUE(EventShopSlot::IsBuying());
    // The second tap, on another offer, before the first one's answer.
    Driver->Find(Slot(1, ""))->GetComponent<EventShopSlot>()->OnClickBuy();
    Settle();
    EXPECT_FALSE(EventShopSlot::IsBuying()) << "the answer frees the shop";
    EXPECT_EQ(Purchases(1), 1);
    EXPECT_EQ(Purchases(2), 0) << "the second tap came while the first was in flight";
    // The answer's progress redraws the shop with the new count.
    EXPECT_NE(Text(Slot(0, "Limit")).find("1/"), std::string::npos) << Text(Slot(0, "Limit"));
}

TEST_F(EventContentsTest, AnOfferAtItsLimitIsRedAndRefused)
{
    Open(5);
    auto event = GameManager::Backend().NewEvents().GetEventById(5, false);
    ASSERT_TRUE(event && event->Shop());
    const auto& offer = event->Shop()->ShopOffers().at(0);
    const int limit = offer->Limit();
    auto* slot = Driver->Find(Slot(0, ""))->GetComponent<EventShopSlot>();
    // Each purchase has to settle before the next tap, because a tap made during a purchase is
    // dropped and the loop would end below the limit.
    for (int i = 0; i < limit; ++i) {
        slot->OnClickBuy();
        Settle();
    }
    EXPECT_EQ(Purchases(1), limit);
    auto* label = Driver->Find(Slot(0, "Limit"))->GetComponent<Platform::Text>();
    // Finding the tag at position 0 with rfind is a "starts with" check: the colour has to open
    // the label, not just occur somewhere in it.
    EXPECT_EQ(std::string(label->GetText()).rfind("<color=red>", 0), 0u) << label->GetText();
    Alerts->Shown.clear();
    // The button still takes the click at the limit; the refusal shows as an alert carrying the
    // limit, and the server's count stays where it was.
    ASSERT_TRUE(Driver->Click(Slot(0, "Buy")));
    Settle();
    EXPECT_EQ(Purchases(1), limit);
    ASSERT_FALSE(Alerts->Shown.empty());
    EXPECT_EQ(Alerts->Shown.back(), "ALERT_LIMIT_REACHED:" + std::to_string(limit));
    EXPECT_FALSE(EventShopSlot::IsBuying());
}

// The bazaar's tokens are the server's: a purchase spends them there and the answer's user record
// brings the new count; server goods ride in the record, others (gems) are granted once from the
// answer's reward; a server that sees too few tokens refuses and nothing changes.
TEST_F(EventContentsTest, APurchaseSpendsTheServersTokensAndGrantsTheGoodsOnce)
{
    Open(5);
    auto event = GameManager::Backend().NewEvents().GetEventById(5, false);
    ASSERT_TRUE(event && event->Shop());
    const auto& offers = event->Shop()->ShopOffers();
    ASSERT_GE(offers.size(), 4u);
    const auto& stone = offers.at(0);
    const auto& gems = offers.at(3);
    // Guards the sums below: they read this offer's goods through Gems(), so a change in the
    // packaged offers should fail here with a clear message.
    ASSERT_EQ(gems->ItemId().TemplateId, 3) << "the packaged bazaar's fourth offer sells gems";
    // Looks the user up again at each call, so every comparison sees the server's present count
    // and not one taken before the purchase.
    auto tokens = [&] { return Stateful.FindUser(PLAYER)->ServerItems[205]; };

    const double gemsBefore = Gems();
    Driver->Find(Slot(3, ""))->GetComponent<EventShopSlot>()->OnClickBuy();
    Settle();
    // The spending is checked on the server's record and the gems on the player's side, as the two
    // are kept in different places.
    EXPECT_EQ(tokens(), 1000 - gems->Price().Amount);
    EXPECT_EQ(Gems(), gemsBefore + gems->ItemId().Amount);
    ASSERT_TRUE(event->Shop()->Token());
    EXPECT_EQ(event->Shop()->Token()->Amount(), tokens()) << "the client reads the server's count";

    Driver->Find(Slot(0, ""))->GetComponent<EventShopSlot>()->OnClickBuy();
    Settle();
    EXPECT_EQ(tokens(), 1000 - gems->Price().Amount - stone->Price().Amount);
    // The player starts with tokens and embers as the only server items, so after one purchase the
    // count equals the offer's amount; a double grant would show as twice that.
    EXPECT_EQ(Stateful.FindUser(PLAYER)->ServerItems[stone->ItemId().TemplateId], stone->ItemId().Amount);
    EXPECT_EQ(Purchases(1), 1);

    // The server's count drops behind the client's back: it refuses, nothing is spent or counted.
    ASSERT_TRUE(Stateful.UpdateUser(PLAYER, [&](auto& user) { user.ServerItems[205] = stone->Price().Amount - 1; }));
    // The change above touched the server alone, so the client still believes it can pay and sends
    // the request. With a price of 25 the server holds 24 and must refuse, and those 24 must still
    // be there afterwards.
    Alerts->Shown.clear();
    Driver->Find(Slot(0, ""))->GetComponent<EventShopSlot>()->OnClickBuy();
    Settle();
    EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"ALERT_COULDNT_BUY_EVENT_SHOP_OFFER"}));
    EXPECT_EQ(Purchases(1), 1);
    EXPECT_EQ(tokens(), stone->Price().Amount - 1);
    EXPECT_FALSE(EventShopSlot::IsBuying());
}

// Each price shows the bazaar token's symbol beside its amount; the top bar's countdown fits in
// every form it takes, the longest (days, hours, minutes and seconds before the start) included.
TEST_F(EventContentsTest, PricesShowTheTokensSymbolAndEveryCountdownFormFits)
{
    Open(5);
    const auto token = ThingPictures::Find(ThingKind::Item, 205);
    ASSERT_TRUE(token);
    ASSERT_TRUE(Driver->IsActive(Slot(0, "PriceIcon")));
    EXPECT_EQ(Driver->Find(Slot(0, "PriceIcon"))->GetComponent<Platform::Image>()->Sprite(),
        ThingPictures::SymbolSprite(token->Symbol));
    EXPECT_EQ(Text(Slot(0, "Price")), "25");
    // The amount has to end at or before the left edge of its icon, so the two never overlap on
    // screen.
    EXPECT_LE(Driver->ScreenRect(Slot(0, "Price"))->XMax(), Driver->ScreenRect(Slot(0, "PriceIcon"))->XMin());

    EventPopupComponent* bar = Driver->Find("Shell/Popups/EventPopup")->GetComponent<EventPopup>()->TopBarOf(5);
    ASSERT_NE(bar, nullptr);
    Platform::Transform* timer = &bar->GetSceneObject()->GetTransform();
    // Goes down one level at a time so that a failed lookup names the part that is absent.
    for (const char* part : {"Countdown", "Timer", "Text"}) {
        timer = timer->Find(part);
        ASSERT_NE(timer, nullptr) << part;
    }
    auto* label = timer->GetSceneObject()->GetComponent<Platform::Text>();
    const auto at = [](double s) { return std::to_string(static_cast<long long>(SERVER_NOW + s)); };
    // Start and end as seconds from the server time. Each form sits one second below a round value
    // to get the widest digits: 7 * 86400 - 1 is 604799 seconds, which reads 6d 23h 59m 59s.
    const std::pair<double, double> forms[] = {
        {30 * 86400.0 - 1, 40 * 86400.0}, // starts in 29d 23h 59m 59s
        {-60, 7 * 86400.0 - 1}, // ends in 6d 23h 59m 59s
        {-60, 86399}, // ends in 23:59:59
        {-7200, -3600}, // finished
    };
    for (const auto& [start, end] : forms) {
        QuorlinLogic::Testing::EventsSetup::SetCalendarJson(
            R"([{"Id":5,"StartTs":)" + at(start) + R"(,"EndTs":)" + at(end) + "}]");
        // The popup stays open while its calendar is replaced; these frames let the same label
        // take its new text before it is measured.
        Frames(2);
        SCOPED_TRACE(label->GetText());
        // An empty label would pass both fit checks below, so the text is required first.
        EXPECT_FALSE(label->GetText().empty());
        // Whole at its own size with the tests' narrow letters: the shrinking is left for wider fonts.
        EXPECT_FALSE(label->Layout().Truncated);
        // Equal sizes mean the label did not shrink its font to make the text fit.
        EXPECT_EQ(label->UsedFontSize(), label->FontSize());
    }
}

// The forge's recipes are the server's: a craft spends the server's embers and answers the new
// count; a server result rides in the user record, a local one comes once as the answer's reward,
// a guild craft's goes to the guild, not the crafter; a refused craft changes nothing.
TEST_F(EventContentsTest, ACraftSpendsTheServersIngredientsAndGrantsItsResultOnce)
{
    ASSERT_TRUE(Stateful.UsePackagedEventCrafts());
    constexpr int EMBER = 206, CATALYST = 320, CHARM = 311, RUNE = 330, STARDUST = 7;
    Open(6);
    auto event = GameManager::Backend().NewEvents().GetEventById(6, false);
    ASSERT_TRUE(event && event->Crafts());
    // Searches guild and normal crafts together, so one id is enough to reach any recipe in the
    // table; an unknown id gives null, caught by the assertion in the loop.
    auto recipe = [&](int id) -> std::shared_ptr<QuorlinLogic::EventCraft> {
        for (const auto& craft : event->Crafts()->GuildAndNormalCrafts())
            if (craft->Id() == id)
                return craft;
        return nullptr;
    };
    // An item absent from the record counts as 0, so the table can state amounts for things the
    // player never received.
    auto server = [&](int item) {
        auto user = Stateful.FindUser(PLAYER);
        return user && user->ServerItems.contains(item) ? user->ServerItems.at(item) : 0.0;
    };
    auto local = [](int item) { return GameManager::Player()->GetInventory().GetAmount(item); };
    auto crafts = [&](int id) { return Stateful.FindUser(PLAYER)->EventCrafts[6][id]; };
    // The charm recipe also takes stardust, which is held on the player's side and not among the
    // starting server items, so it is added here.
    GameManager::Player()->GetInventory().AddItem(STARDUST, 50);
    // Taken as a base because the player may already own charms; the table expects one more than
    // this.
    const double charms = local(CHARM);
    const std::string list = std::string(CONTENT) + "EventContent6/Crafts/List/Content/";

    struct Case {
        const char* Name;
        int Craft;
        std::function<void()> Before; // changes on the server before the tap
        bool Made;
        double Embers; // after
        int Item;
        double Server; // of Item, after
        double Local; // of Item, after
    };
    // The rows run in order on one player and build on each other. Embers go 100, 95, 85, stay at
    // 85 for the refused craft, then drop to 65; the last row sets them to 4, one less than the 5
    // the first recipe takes. The 3 catalysts in that row are those made in the first. Moving or
    // adding a row changes the numbers after it.
    const Case cases[] = {
        {"embers for catalysts", 1, nullptr, true, 95, CATALYST, 3, 0},
        {"embers and stardust for a charm", 2, nullptr, true, 85, CHARM, 0, charms + 1},
        {"a guild craft in no guild", 3, nullptr, false, 85, RUNE, 0, 0},
        {"a guild craft's rune goes to the guild", 3,
            [&] { Stateful.UpdateUser(PLAYER, [](auto& user) { user.GuildId = "g-stars"; }); }, true, 65, RUNE, 0, 0},
        {"embers short behind the client's back", 1,
            [&] { Stateful.UpdateUser(PLAYER, [](auto& user) { user.ServerItems[206] = 4; }); }, false, 4, CATALYST, 3,
            0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Before)
            c.Before();
        const int before = crafts(c.Craft);
        Alerts->Shown.clear();
        auto craft = recipe(c.Craft);
        ASSERT_TRUE(craft);
        // The recipe is made directly, without a cell, so the test covers the request and its
        // answer whichever tab the screen shows.
        craft->MakeCraft(nullptr);
        Settle();
        // Compared with the count taken just before, since recipes 1 and 3 appear in two rows and
        // their counts carry over.
        EXPECT_EQ(crafts(c.Craft), before + (c.Made ? 1 : 0));
        EXPECT_EQ(Alerts->Shown,
            c.Made ? std::vector<std::string>{} : std::vector<std::string>{"ALERT_COULDNT_MAKE_EVENT_CRAFT"});
        EXPECT_EQ(server(EMBER), c.Embers);
        EXPECT_EQ(server(c.Item), c.Server);
        EXPECT_EQ(local(c.Item), c.Local);
        if (c.Made) {
            ASSERT_TRUE(event->Crafts()->Token());
            EXPECT_EQ(event->Crafts()->Token()->Amount(), c.Embers) << "the client reads the server's count";
            // Every cell counts the embers left, not only the one that crafted.
            for (int cell = 0; cell < 3; ++cell)
                EXPECT_NE(Texts(list + "Cell[" + std::to_string(cell) + "]/Required")
                              .find(std::to_string(static_cast<int>(c.Embers)) + "/"),
                    std::string::npos)
                    << "cell " << cell << ": " << Texts(list + "Cell[" + std::to_string(cell) + "]/Required");
        }
    }
}

TEST(EventCraftLimit, TheLimitLineNamesUnlimitedOrTheCount)
{
    // A limit of zero or below means unlimited, and the number already made is then left out of
    // the line, as 3 with -1 shows. With a positive limit the line reads made/limit: 2 of 5 gives
    // "2/5".
    EXPECT_EQ(EventCraftSlotBehaviour::LimitText(0, 0), Kit::Tr("LIMIT", {Kit::Tr("UNLIMITED")}));
    EXPECT_EQ(EventCraftSlotBehaviour::LimitText(3, -1), Kit::Tr("LIMIT", {Kit::Tr("UNLIMITED")}));
    EXPECT_EQ(EventCraftSlotBehaviour::LimitText(2, 5), Kit::Tr("LIMIT", {"2/5"}));
}

// The forge's member tab crafts with the server; the leader tab lists the leader's recipe only; a
// tap while the event does not run crafts nothing and shows its countdown.
TEST_F(EventContentsTest, GuildCraftTabsListTheirCraftsAndCraftOnlyWhileTheEventRuns)
{
    Open(6);
    auto* content = static_cast<GuildCraftEventContent*>(
        Driver->Find("Shell/Popups/EventPopup")->GetComponent<EventPopup>()->ContentOf(6));
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->IsShowingLeaderCrafts());
    const std::string list = std::string(CONTENT) + "EventContent6/Crafts/List/Content/";
    ASSERT_TRUE(Driver->IsActive(list + "Cell[0]"));
    auto* cell = Driver->Find(list + "Cell[0]")->GetComponent<EventCraftSlotBehaviour>();
    ASSERT_TRUE(cell && cell->Craft());
    EXPECT_FALSE(cell->Craft()->IsLeaderCraft());
    // The id is kept as a number because the cell is reused: after a change of tab the same cell
    // holds another recipe.
    const int craftId = cell->Craft()->Id();
    cell->OnClick();
    Settle();
    auto user = Stateful.FindUser(PLAYER);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->EventCrafts[6][craftId], 1);
    EXPECT_EQ(Text(list + "Cell[0]/Limit"), EventCraftSlotBehaviour::LimitText(1, cell->Craft()->GetLimit()));

    ASSERT_TRUE(Driver->Click(std::string(CONTENT) + "EventContent6/Tabs/Leader"));
    Frames(2);
    EXPECT_TRUE(content->IsShowingLeaderCrafts());
    // The overlay lies on the tab that is not chosen, so after the click it covers Members and
    // leaves Leader clear.
    EXPECT_TRUE(Driver->IsActive(std::string(CONTENT) + "EventContent6/Tabs/Members/Overlay"));
    EXPECT_FALSE(Driver->IsActive(std::string(CONTENT) + "EventContent6/Tabs/Leader/Overlay"));
    // The pointer taken on the member tab is still valid here: changing tabs refills the first
    // cell and hides the ones the shorter list does not need.
    ASSERT_TRUE(cell->Craft());
    EXPECT_TRUE(cell->Craft()->IsLeaderCraft());
    EXPECT_FALSE(Driver->IsActive(list + "Cell[1]"));

    // The forge is over: a tap shows its countdown text and sends nothing.
    const auto at = [](double s) { return std::to_string(static_cast<long long>(SERVER_NOW + s)); };
    // The event now ended an hour ago, while the popup opened during its run stays on screen.
    QuorlinLogic::Testing::EventsSetup::SetCalendarJson(
        R"([{"Id":6,"StartTs":)" + at(-7200) + R"(,"EndTs":)" + at(-3600) + "}]");
    // Back to the member tab, so that the tap falls on the recipe whose count was 1 and the last
    // check can show that it did not grow.
    content->OnClickMmeberCrafts();
    Frames(2);
    Alerts->Shown.clear();
    cell = Driver->Find(list + "Cell[0]")->GetComponent<EventCraftSlotBehaviour>();
    cell->OnClick();
    Settle();
    ASSERT_EQ(Alerts->Shown.size(), 1u);
    // The alert holds text already translated, marked by the leading exclamation mark, where other
    // alerts here are recorded by their key.
    EXPECT_EQ(Alerts->Shown[0], "!" + Kit::Tr("EVENT_FINISHED"));
    EXPECT_EQ(Stateful.FindUser(PLAYER)->EventCrafts[6][craftId], 1);
}

// ---- The log's views

class FakeLine : public QuorlinLogic::IEventLogLine {
public:
    // One text serves as user id, nickname and description, so a test can recognise a line by it
    // wherever a view shows it. The event defaults to the forge's id.
    FakeLine(std::string text, double timestamp, int eventId = 6)
        : _text(std::move(text))
        , _timestamp(timestamp)
        , _eventId(eventId)
    { }
    int EventId() const override { return _eventId; }
    const std::string& UserId() const override { return _text; }
    const std::string& NickName() const override { return _text; }
    int ItemId() const override { return 0; }
    double Amount() const override { return 1; }
    double Timestamp() const override { return _timestamp; }
    // Answers at once, before returning, and with no user, so a view has to manage with the line
    // alone.
    void GetUser(UserCallback callback) override { callback(nullptr); }
    std::string Describe() override { return _text; }

private:
    std::string _text;
    double _timestamp;
    int _eventId;
};

using Lines = std::vector<std::shared_ptr<QuorlinLogic::IEventLogLine>>;

// Builds the list oldest first, numbered from 1 and one second apart: 3 lines from 1000 carry the
// times 1001, 1002 and 1003. The views have to turn this order round to show the newest on top.
Lines MakeLines(int count, double from)
{
    Lines lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(std::make_shared<FakeLine>("line " + std::to_string(i), from + i));
    return lines;
}

class EventLogViewsTest : public Testing::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        GameManager::Player()->IsTutorialFinished = true;
        ShellScreen::Build();
        QuorlinLogic::AlertManager::Register(Alerts);
        Frames(2);
    }
    // The texts of the active views under a parent, top to bottom.
    std::vector<std::string> Shown(Platform::RectTransform& parent)
    {
        std::vector<std::string> texts;
        // Looks at direct children in their tree order and skips inactive ones, so views kept for
        // reuse do not count as shown. Markup is stripped, which lets the tests compare plain
        // words.
        for (Platform::Transform* child : parent.GetSceneObject()->GetTransform().Children())
            if (child->GetSceneObject()->ActiveSelf())
                if (auto* view = child->GetSceneObject()->GetComponent<EventLogBehaviour>())
                    texts.push_back(Platform::ParseRichText(view->_logText->GetText()).PlainText());
        return texts;
    }
};

TEST_F(EventLogViewsTest, TheScreenShowsOneLineMoreThanItsNumberNewestFirst)
{
    Platform::SceneObject* object = Kit::Element("Log", *Canvas);
    auto* log = object->AddComponent<EventLogComponent>();
    log->_numberToDisplay = 3;
    log->_parent = object->GetComponent<Platform::RectTransform>();
    // Stands in for the screen's own line template: it makes a bare view with just the label that
    // Shown reads, under the parent the component passes in.
    log->_template = [](Platform::RectTransform& parent, int index) {
        Platform::SceneObject* line
            = Kit::Element(("Line[" + std::to_string(index) + "]").c_str(), *parent.GetSceneObject());
        auto* view = line->AddComponent<EventLogBehaviour>();
        view->_logText = Kit::Label(*line, Kit::Small);
        return view;
    };
    // Setup takes the list by address, so both lists are named locals that live to the end of the
    // test, past the later click.
    const Lines ten = MakeLines(10, 1000);
    log->Setup(&ten);
    // The number to display is 3, yet four lines appear, 10 down to 7: the limit is passed by one,
    // and the older six are left out.
    EXPECT_EQ(Shown(*log->_parent.Get()), (std::vector<std::string>{"line 10", "line 9", "line 8", "line 7"}));

    Alerts->Shown.clear();
    const Lines none;
    log->Setup(&none);
    // Setting up with an empty list also has to clear the four lines shown before, not just add
    // none.
    EXPECT_TRUE(Shown(*log->_parent.Get()).empty());
    log->OnClickLogPopup();
    EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"ALERT_NOTHING_TO_SHOW_YET"}));
    EXPECT_FALSE(GameMaster::PopupManager()->IsOpened(PopAbleType::EventLogPopup));
}

TEST_F(EventLogViewsTest, ThePopupPutsTheNewestLineOnTopWithItsUtcTime)
{
    // 1736035200 is midnight UTC; the lines come 1, 2 and 3 seconds later.
    GameMaster::PopupManager()->Show(PopAbleType::EventLogPopup, MakeLines(3, 1736035200));
    Run(0.5);
    auto* popup = Driver->Find("Shell/Popups/EventLogPopup")->GetComponent<EventLogPopupBehaviour>();
    const std::vector<std::string> shown = Shown(*popup->_parent.Get());
    ASSERT_EQ(shown.size(), 3u);
    // The last line of the list comes first on screen, with the time of day put before its text.
    EXPECT_EQ(shown[0], "00:00:03 UTC: line 3");
    EXPECT_EQ(shown[2], "00:00:01 UTC: line 1");
    // A value this large is taken as milliseconds, while the lines above use seconds. 45296000 ms
    // is 45296 s, or 12 h (43200) + 34 min (2040) + 56 s past midnight; the extra 123 ms do not
    // show.
    EXPECT_EQ(EventLogBehaviour::TimeText(1736035200123.0 + 45296000.0), "12:34:56 UTC") << "milliseconds";
}

TEST_F(EventLogViewsTest, LiveAlertsShowOneAtATimeAndNeverAnOldLine)
{
    auto* displayer = Driver->Find("Shell/LogAlert")->GetComponent<LogAlertDisplayer>();
    ASSERT_NE(displayer, nullptr);
    const double now = QuorlinLogic::Timer::ServerTimestamp();
    auto& events = GameManager::EventManager();
    // Stamped a minute before the present server time, this line must be dropped on arrival and
    // not even queued, as the queue count below confirms.
    events.OnEventLogReceived.Invoke(std::make_shared<FakeLine>("before the game", now - 60));
    EXPECT_EQ(displayer->Current(), nullptr);
    for (const auto& line : MakeLines(3, now + 1))
        events.OnEventLogReceived.Invoke(line);
    // The first line is taken up at once, so three lines leave one showing and two waiting.
    ASSERT_NE(displayer->Current(), nullptr);
    EXPECT_EQ(displayer->Current()->Describe(), "line 1");
    EXPECT_EQ(displayer->Queued(), 2u);
    // The checks fall 2, 4.2, 8.4 and 12.6 seconds after the lines arrive. The first is in the
    // middle of an alert, when it is unfolded; by each of the others one more alert has run its
    // course, and by the last the queue is used up.
    Run(2.0);
    EXPECT_GT(displayer->GetSceneObject()->GetTransform().LocalScale().Y, 0.5f) << "open in the middle";
    Run(2.2);
    ASSERT_NE(displayer->Current(), nullptr);
    EXPECT_EQ(displayer->Current()->Describe(), "line 2");
    Run(4.2);
    EXPECT_EQ(displayer->Current()->Describe(), "line 3");
    Run(4.2);
    EXPECT_EQ(displayer->Current(), nullptr);
    // The vertical scale is what opens and folds the alert, so near zero means nothing of it is
    // left on screen.
    EXPECT_LT(displayer->GetSceneObject()->GetTransform().LocalScale().Y, 0.01f) << "folded again";
}

} // namespace
} // namespace Velmora
