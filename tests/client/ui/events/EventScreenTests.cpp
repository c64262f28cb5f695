// The event screen: parts loaded by event id and kept per event, a late definition kept for its own
// event, the countdown, and the input blocks a content holds released whenever it is disabled.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "client/shell/Alerts.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/events/EventScreen.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/support/EventsFixture.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::Testing::EventsSetup;

// A part that counts its set-ups and carries one nested part with a nested part of its own.
class CountingPart : public EventPopupComponent {
public:
    int Setups = 0;
    int Exits = 0;
    void Setup(int eventId) override
    {
        EventPopupComponent::Setup(eventId);
        ++Setups;
    }
};

void BuildCountingPart(Platform::SceneObject& root)
{
    root.AddComponent<Platform::RectTransform>();
    auto* part = root.AddComponent<CountingPart>();
    part->OnExitAction = [part] { ++part->Exits; };
    Platform::SceneObject* child = root.GetScene().CreateObject("Child", &root.GetTransform());
    auto* nested = child->AddComponent<CountingPart>();
    Platform::SceneObject* grandChild = root.GetScene().CreateObject("GrandChild", &child->GetTransform());
    auto* deeper = grandChild->AddComponent<CountingPart>();
    nested->_additionalComponents.push_back(Platform::Ref<EventPopupComponent>(deeper));
    part->_additionalComponents.push_back(Platform::Ref<EventPopupComponent>(nested));
}

class EventScreenTest : public Testing::ControlsTest {
protected:
    static constexpr int A = 901;
    static constexpr int B = 902;

    void SetUp() override
    {
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        ShellScreen::Build();
        Frames(2);
        _events.AddEvent(A);
        _events.AddEvent(B);
        _events.Register();
        RegisterEventDefinition(A, BuildCountingPart, BuildCountingPart);
        RegisterEventDefinition(B, BuildCountingPart, BuildCountingPart);
    }
    void TearDown() override
    {
        EventsSetup::EmptyEvents();
        ControlsTest::TearDown();
    }

    EventPopup& Popup() { return *Driver->Find("Shell/Popups/EventPopup")->GetComponent<EventPopup>(); }
    CountingPart* Content(int id) { return static_cast<CountingPart*>(Popup().ContentOf(id)); }
    CountingPart* TopBar(int id) { return static_cast<CountingPart*>(Popup().TopBarOf(id)); }
    static bool Active(EventPopupComponent* part) { return part && part->GetSceneObject()->ActiveInHierarchy(); }
    void Open(int id, double seconds = 0.5)
    {
        GameMaster::PopupManager()->Show(PopAbleType::EventPopup, id);
        Run(seconds);
    }
    void Close()
    {
        Popup().OnClickExitButton();
        Run(0.5);
    }

    EventsSetup _events;
};

TEST_F(EventScreenTest, EachEventKeepsItsOwnPartsAndReopeningSetsThemUpAgain)
{
    Open(A);
    CountingPart* contentA = Content(A);
    ASSERT_NE(contentA, nullptr);
    EXPECT_TRUE(Active(contentA));
    EXPECT_TRUE(Active(TopBar(A)));
    EXPECT_EQ(contentA->EventId, A);
    Close();
    EXPECT_EQ(contentA->Exits, 1) << "leaving runs the exit action";

    Open(B);
    EXPECT_FALSE(contentA->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(TopBar(A)->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(Active(Content(B)));
    EXPECT_TRUE(Active(TopBar(B)));
    Close();

    Open(A);
    EXPECT_EQ(Content(A), contentA) << "the instance is kept, not made again";
    EXPECT_TRUE(Active(contentA));
    EXPECT_FALSE(Content(B)->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(contentA->Setups, 2);
}

TEST_F(EventScreenTest, NestedPartsAreSetUpWithTheSameId)
{
    Open(A);
    Platform::SceneObject* root = Content(A)->GetSceneObject();
    Platform::SceneObject* child = root->GetTransform().Children().at(0)->GetSceneObject();
    Platform::SceneObject* grandChild = child->GetTransform().Children().at(0)->GetSceneObject();
    EXPECT_EQ(child->GetComponent<CountingPart>()->EventId, A);
    EXPECT_EQ(grandChild->GetComponent<CountingPart>()->EventId, A);
    EXPECT_EQ(grandChild->GetComponent<CountingPart>()->Setups, 1);
}

TEST_F(EventScreenTest, ALateDefinitionIsKeptForItsEventWithoutReplacingTheShownOne)
{
    Open(B);
    // A's definition is asked for in the background; the player switches back to B before it
    // arrives (B's is known, so B shows at once).
    Popup().Setup(Harrowby::PopupParameter(A));
    Popup().Setup(Harrowby::PopupParameter(B));
    Frames(3);
    EXPECT_EQ(Popup().ShownEventId(), B);
    EXPECT_TRUE(Popup().HasDefinition(A));
    EXPECT_EQ(Content(A), nullptr) << "A's parts are not made while B is shown";
    EXPECT_TRUE(Active(Content(B)));
}

TEST_F(EventScreenTest, AMissingDefinitionClosesTheScreenAndAHalfMissingOneHidesItsParent)
{
    ::Testing::LogCapture log;
    Open(903);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Warning, "Event definition is null"));
    EXPECT_FALSE(GameMaster::PopupManager()->IsOpened(PopAbleType::EventPopup));

    RegisterEventDefinition(A, nullptr, BuildCountingPart);
    Open(A);
    EXPECT_FALSE(Popup()._topBarParent->ActiveSelf());
    EXPECT_TRUE(Active(Content(A)));
}

// The back key while a content's animation holds the blocker: the popup closes and every count the
// content held is given back, so input is not left dead; the exit action runs once.
TEST_F(EventScreenTest, ClosingMidAnimationReleasesEveryHeldInputBlock)
{
    Open(A);
    const int before = QuorlinLogic::InputBlocker::Count();
    CountingPart* content = Content(A);
    content->HoldInputBlock();
    content->HoldInputBlock();
    EXPECT_EQ(QuorlinLogic::InputBlocker::Count(), before + 2);
    content->ReleaseInputBlock();
    content->ReleaseInputBlock();
    content->ReleaseInputBlock(); // one more than held: nothing
    EXPECT_EQ(QuorlinLogic::InputBlocker::Count(), before);

    content->HoldInputBlock();
    content->HoldInputBlock();
    EXPECT_EQ(Game->HandleBackKey(), GameMaster::BackKeyAction::ClosedPopups);
    Run(0.5);
    EXPECT_FALSE(GameMaster::PopupManager()->IsOpened(PopAbleType::EventPopup));
    EXPECT_EQ(content->HeldInputBlocks(), 0);
    EXPECT_EQ(QuorlinLogic::InputBlocker::Count(), before);
    EXPECT_EQ(content->Exits, 1);
}

TEST_F(EventScreenTest, TheLoaderAnswersNobodyWhenThePopupIsGone)
{
    Platform::SceneObject* object = Host->CreateObject("Lonely", &Canvas->GetTransform());
    object->AddComponent<Platform::RectTransform>();
    auto* popup = object->AddComponent<EventPopup>();
    popup->Setup(Harrowby::PopupParameter(A));
    object->Destroy();
    Frames(3); // the definition's load completes after the popup went: nothing runs, nothing crashes
    EXPECT_EQ(Resources::EventDefinitionsCache().Contains(A), false);
}

// The countdown: an event without a calendar entry shows "Finished" at once; the text is written
// again only when the second changes; an unknown event hides it.
TEST_F(EventScreenTest, TheCountdownRedrawsOncePerSecondAndHidesForAnUnknownEvent)
{
    Platform::SceneObject* object = Host->CreateObject("Countdown", &Canvas->GetTransform());
    object->AddComponent<Platform::RectTransform>();
    auto* timer = object->AddComponent<EventTimerComponent>();
    Platform::SceneObject* label = Host->CreateObject("Text", &object->GetTransform());
    label->AddComponent<Platform::RectTransform>();
    timer->_text = label->AddComponent<Platform::Text>();
    timer->Setup(A);
    Frames(1);
    EXPECT_EQ(std::string(timer->_text->GetText()), Kit::Tr("EVENT_FINISHED"));

    EventsSetup::SetCalendar({{A, -10, 100}});
    Frames(1);
    const std::string running = std::string(timer->_text->GetText());
    EXPECT_NE(running, Kit::Tr("EVENT_FINISHED"));
    timer->_text->SetText("marker");
    Frames(2); // still within the same second
    EXPECT_EQ(std::string(timer->_text->GetText()), "marker");
    Run(1.2);
    EXPECT_NE(std::string(timer->_text->GetText()), "marker");

    timer->Setup(904);
    Frames(1);
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_EQ(timer->LastSec(), INT_MAX);
    timer->Setup(A);
    Frames(1);
    EXPECT_TRUE(label->ActiveSelf()) << "a known event shows its countdown again";
}

} // namespace
} // namespace Velmora
