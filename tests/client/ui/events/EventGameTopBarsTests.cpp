// The event games' top bars built as the event screen builds them (one template for every event of
// a kind): their counters show the event's own items and the player's amounts and follow a refresh
// of the events' progress while the bar is shown.
#include <functional>
#include <string>

#include "client/ui/events/EventGameTopBars.hpp"
#include "client/ui/events/EventGamesScreenFixture.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/Kit.hpp"
#include "engine/data/Inventory.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora::Testing {
namespace {

class EventGameTopBarsTest : public EventGamesScreenTest {
protected:
    static std::string Shown(const Platform::Ref<ItemQuantityBehaviour>& counter)
    {
        return counter && counter->_number ? std::string(counter->_number->GetText()) : std::string("(none)");
    }
};

TEST_F(EventGameTopBarsTest, TheCountersShowTheEventsItemsAndFollowItsProgress)
{
    struct Case {
        const char* Name;
        void (*Build)(Platform::SceneObject&);
        int Event;
        // The two counters' items, then what they show before and after the progress changes.
        std::function<std::pair<Platform::Ref<ItemQuantityBehaviour>, Platform::Ref<ItemQuantityBehaviour>>(
            EventPopupComponent&)>
            Counters;
        int First, Second;
        const char *Before1, *Before2, *After1, *After2;
    };
    const Case cases[] = {
        {"card board", BuildCardGameTopBar, CARDS,
            [](EventPopupComponent& p) {
                auto& bar = static_cast<CardGameEventTopBar&>(p);
                return std::pair{bar._token, bar._collectables};
            },
            TOKEN, ACTION, "4", "5", "9", "1"},
        {"card shop", BuildCardGameShopTopBar, CARDS,
            [](EventPopupComponent& p) {
                auto& bar = static_cast<CardGameEventShopTopBar&>(p);
                return std::pair{bar._numberOfCollectables, bar._numberOfTokens};
            },
            ACTION, TOKEN, "5", "4", "1", "9"},
        {"wheel", BuildSpinWheelTopBar, SPIN,
            [](EventPopupComponent& p) {
                auto& bar = static_cast<SpinWheelTopBar&>(p);
                return std::pair{bar._item1, bar._item2};
            },
            TOKEN, GEMS, "4", "100", "9", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LogInWith({{TOKEN, 4}, {ACTION, 5}});
        Platform::SceneObject* root = Kit::Stretched("EventTopBar", *Canvas);
        c.Build(*root);
        auto* bar = root->GetComponent<EventPopupComponent>();
        ASSERT_NE(bar, nullptr);
        bar->Setup(c.Event);
        const auto [first, second] = c.Counters(*bar);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->TemplateId, c.First);
        EXPECT_EQ(second->TemplateId, c.Second);
        EXPECT_EQ(Shown(first), c.Before1);
        EXPECT_EQ(Shown(second), c.Before2);
        // The amounts change with no word of the inventory; then the events' progress is refreshed.
        Harrowby::Inventory* server = QuorlinLogic::GameManager::Backend().LoggedInUser()->Inventory();
        server->AddItem(TOKEN, 5);
        server->Spend(ACTION, 4);
        QuorlinLogic::GameManager::EventManager().OnEventsProgressesRefreshed.Invoke();
        EXPECT_EQ(Shown(first), c.After1);
        EXPECT_EQ(Shown(second), c.After2);
        root->Destroy();
        Frames(1);
    }
}

} // namespace
} // namespace Velmora::Testing
