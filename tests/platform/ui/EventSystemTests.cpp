#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Controls.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace Platform {
namespace {

// Records every pointer event it receives as "event:object".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IScrollHandler {
public:
    explicit Recorder(std::vector<std::string>* log)
        : _log(log)
    { }
    void OnPointerDown(PointerEventData&) override { Mark("down"); }
    void OnPointerUp(PointerEventData&) override { Mark("up"); }
    void OnPointerClick(PointerEventData&) override { Mark("click"); }
    void OnPointerEnter(PointerEventData&) override { Mark("enter"); }
    void OnPointerExit(PointerEventData&) override { Mark("exit"); }
    void OnBeginDrag(PointerEventData&) override { Mark("begin-drag"); }
    void OnDrag(PointerEventData&) override { Mark("drag"); }
    void OnEndDrag(PointerEventData&) override { Mark("end-drag"); }
    void OnDrop(PointerEventData&) override { Mark("drop"); }
    void OnScroll(PointerEventData& data) override
    {
        Mark("scroll" + std::to_string(static_cast<int>(data.ScrollDelta.Y)));
    }

private:
    void Mark(const std::string& what) { _log->push_back(what + ":" + Name()); }
    std::vector<std::string>* _log;
};

class EventSystemTest : public Testing::UiFixture {
protected:
    EventSystemTest()
    {
        auto* canvas = MakeCanvas();
        Root = canvas;
        A = MakeImage("a", canvas, {0, 0, 200, 200})->GetSceneObject();
        B = MakeImage("b", canvas, {400, 0, 200, 200})->GetSceneObject();
        Inner = MakeImage("inner", A, {50, 50, 50, 50})->GetSceneObject();
        A->AddComponent<Recorder>(&Events);
        B->AddComponent<Recorder>(&Events);
        Frames(1);
    }
    std::vector<std::string> Events;
    SceneObject* Root = nullptr;
    SceneObject* A = nullptr;
    SceneObject* B = nullptr;
    SceneObject* Inner = nullptr;
};

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedObject)
{
    Driver.Click("a");
    Frames(1);
    EXPECT_EQ(Events, (std::vector<std::string>{"enter:a", "down:a", "up:a", "click:a"}));

    // Pressed on a, released over b: a (a drag handler) is dragged there, and neither gets a click.
    Events.clear();
    Driver.PointerDown({100, 100});
    Driver.PointerUp({500, 100});
    Frames(1);
    EXPECT_EQ(Events,
        (std::vector<std::string>{
            "down:a", "exit:a", "enter:b", "begin-drag:a", "drag:a", "up:a", "drop:b", "end-drag:a"}));
}

// A click that hides its own object and shows another in its place (a research's start button
// giving way to its finish button): the next click on the same spot, the pointer unmoved, reaches
// the object shown now, not the hidden one.
TEST_F(EventSystemTest, AClickOnTheSameSpotReachesWhatIsShownThereNow)
{
    SceneObject* shown = MakeImage("shown", Root, {0, 0, 200, 200})->GetSceneObject();
    shown->AddComponent<Recorder>(&Events);
    shown->SetActive(false);
    Driver.Click("a");
    Frames(1);
    A->SetActive(false);
    shown->SetActive(true);
    Frames(1);
    Events.clear();
    Driver.PointerDown({100, 100});
    Driver.PointerUp({100, 100});
    Frames(1);
    EXPECT_EQ(Events, (std::vector<std::string>{"enter:shown", "down:shown", "up:shown", "click:shown"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstObjectWithAHandler)
{
    Driver.Click("inner"); // the inner image has no handler: its parent gets the events
    Frames(1);
    EXPECT_EQ(Events, (std::vector<std::string>{"enter:a", "down:a", "up:a", "click:a"}));
    Events.clear();
    Driver.Wheel({0, 2});
    Frames(1);
    EXPECT_EQ(Events, (std::vector<std::string>{"scroll2:a"}));
}

TEST_F(EventSystemTest, ADragBeginsPastTheThresholdAndEndsWithADrop)
{
    Driver.Drag({100, 100}, {500, 100}, 4);
    Frames(6);
    // Moves to x 200 (a's edge), 300 (between the two), 400 and 500 (over b).
    EXPECT_EQ(Events,
        (std::vector<std::string>{"enter:a", "down:a", "begin-drag:a", "drag:a", "exit:a", "drag:a", "enter:b",
            "drag:a", "drag:a", "up:a", "drop:b", "end-drag:a"}));
    Events.clear();
    Driver.PointerDown({100, 100});
    Driver.PointerMove({105, 100}); // under the 10-pixel threshold: still a click
    Driver.PointerUp({105, 100});
    Frames(1);
    EXPECT_EQ(Events, (std::vector<std::string>{"exit:b", "enter:a", "down:a", "up:a", "click:a"}));
}

TEST_F(EventSystemTest, ADragOfAnotherObjectCancelsThePress)
{
    // A button inside a draggable panel: dragging moves the panel and the button gets no click.
    auto* button = MakeImage("button", A, {0, 0, 100, 100})->GetSceneObject()->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    Frames(1);
    Driver.Drag({50, 50}, {150, 50}, 2);
    Frames(3);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(
        Events, (std::vector<std::string>{"enter:a", "begin-drag:a", "drag:a", "drag:a", "drop:a", "end-drag:a"}));
    Driver.Click("button");
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, InputScheduledForALaterFrameWaitsForIt)
{
    const std::uint64_t later = Host.FrameCount() + 3;
    Driver.Click("b", later);
    Frames(2);
    EXPECT_TRUE(Events.empty());
    Frames(1);
    EXPECT_EQ(Events.back(), "click:b");
    EXPECT_EQ(Ui.ScheduledInputCount(), 0u);
}

} // namespace
} // namespace Platform
