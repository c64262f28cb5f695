/*
 * Drives a PopupManager through opening, concealing, restoring and closing popups, and checks the
 * depths, visibility, call order and log lines that result. The fixture builds scene objects
 * carrying a Canvas and a TestPopup, registers each under a Key and points them at one shared
 * journal, so the order of calls across popups reads as a single list. A test that needs a hide to
 * stay unfinished sets HoldHide and later calls ReleaseHide, which runs the manager's continuation
 * at a chosen moment. GameMaster has to be initialised before the fixture can count state-change
 * events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.hpp"
#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/popups/Canvas.hpp"
#include "engine/popups/Popup.hpp"
#include "engine/popups/PopupManager.hpp"
#include "engine/popups/PopupManagerListenerBehaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {
namespace {

enum class Key { A, B, Dont, Clearing, Other };

// The registration test matches log lines that end in this text, such as "Given popup already
// exists: A". A value outside the enumerators falls through to "?".
const char* ToString(Key key)
{
    switch (key) {
    case Key::A:
        return "A";
    case Key::B:
        return "B";
    case Key::Dont:
        return "Dont";
    case Key::Clearing:
        return "Clearing";
    case Key::Other:
        return "Other";
    }
    return "?";
}

using Names = std::vector<std::string>;

// A popup that records what the manager asks of it. Show animations report at once; hide
// animations report at once unless HoldHide is set, in which case they wait for ReleaseHide.
class TestPopup : public Popup {
public:
    // Not owned. It stays null for popups built without Make, and Note then records nothing.
    Names* Journal = nullptr;
    bool HoldHide = false;
    // A list, because a popup may be asked to hide again before the earlier hide is released.
    std::vector<std::function<void()>> HeldHides;
    int ExitClicks = 0;

    void AnimateShow(std::function<void()> onEnabled) override
    {
        // Noted before the callback runs, so whatever the manager does in answer, such as the
        // set-up, lands after "show" in the journal.
        Note("show");
        onEnabled();
    }
    void AnimateHide(std::function<void()> onFinish) override
    {
        Note("hide");
        if (HoldHide)
            HeldHides.push_back(std::move(onFinish));
        else
            onFinish();
    }
    void Setup(const PopupParameter& parameter) override
    {
        // Get yields a null pointer when no int is held, which is journalled as "none".
        const int* value = parameter.Get<int>();
        Note("setup:" + (value ? std::to_string(*value) : std::string("none")));
    }
    void OnClickExit() override { ++ExitClicks; }
    void ResetState() override { Note("reset"); }

    void ReleaseHide()
    {
        // The list is emptied before the callbacks run, so a callback that hides this popup again
        // adds to a fresh list and not to the one being walked. A second release runs nothing
        // twice.
        auto held = std::exchange(HeldHides, {});
        for (auto& callback : held)
            callback();
    }
    // Reads the canvas without a null check, so call it only on popups whose object has a Canvas,
    // as those from Make do.
    int Depth() { return Canvas()->SortingOrder(); }

protected:
    Button* InstantiateExitButton(Platform::UIRect*) override
    {
        auto* object = GetSceneObject()->GetScene().CreateObject("exit", GetTransform());
        return object->AddComponent<Button>();
    }

private:
    void Note(const std::string& what)
    {
        if (Journal)
            Journal->push_back(Name() + ":" + what);
    }
};

// Exists to make a cast fail: a plain TestPopup is not an OtherPopup.
class OtherPopup : public TestPopup { };

class PopupManagerTest : public Testing::HostFixture {
protected:
    // Base depth 100 and step 20. The first popup sorts at 100 + 20 = 120 and one above it at 140,
    // while CurrentDepth leaves the base out and reports 20 and 40.
    PopupManager<Key> Manager{100, 20};
    Names Journal;
    int Changes = 0;

    PopupManagerTest()
    {
        GameMaster::Initialize(nullptr);
        // The handler captures this. The destructor body shuts GameMaster down before the members
        // are destroyed, so Changes still exists at that point.
        GameMaster::EventManager()->OnPopupsStateChanged.Add(this, [this] { ++Changes; });
    }
    ~PopupManagerTest() override { GameMaster::Shutdown(); }

    template <class TPopup = TestPopup> TPopup* Make(Key key, const std::string& name)
    {
        auto* object = Host.CreateObject(name);
        object->AddComponent<Canvas>();
        auto* popup = object->AddComponent<TPopup>();
        // Attached before registration, so calls from there on are recorded.
        popup->Journal = &Journal;
        Manager.RegisterPopup(*popup, key);
        return popup;
    }
    // Hands over the entries and leaves the journal empty, so the next check sees only what
    // happened in between.
    Names TakeJournal() { return std::exchange(Journal, {}); }
};

TEST_F(PopupManagerTest, ConcealAndRestoreKeepTheDepthsOfTheClientNumbers)
{
    auto* a = Make(Key::A, "a");
    auto* b = Make(Key::B, "b");
    Manager.Show(Key::A);
    EXPECT_EQ(a->Depth(), 120);
    // Concealing A moves its entry to the stack, so it is still opened though not visible. Three
    // rounds would show a depth that drifts: without a proper restore, B might sort at 140, then
    // 160, then 180.
    for (int round = 0; round < 3; ++round) {
        Manager.Show(Key::B);
        EXPECT_EQ(b->Depth(), 140);
        EXPECT_FALSE(a->IsVisible()); // concealed
        EXPECT_TRUE(Manager.IsOpened(Key::A));
        EXPECT_EQ(Manager.GetCurrentPopup<TestPopup>(), b);
        Manager.Hide();
        EXPECT_EQ(Manager.GetCurrentPopup<TestPopup>(), a);
        EXPECT_TRUE(a->IsVisible());
        EXPECT_FALSE(b->IsVisible());
        EXPECT_EQ(a->Depth(), 120);
        EXPECT_EQ(Manager.CurrentDepth(), 20);
    }
    Manager.Hide();
    EXPECT_FALSE(Manager.IsAnythingOpened());
    EXPECT_EQ(Manager.CurrentDepth(), 0);
}

TEST_F(PopupManagerTest, ConcealWaitsForTheHideAnimationBeforeShowing)
{
    auto* a = Make(Key::A, "a");
    Make(Key::B, "b");
    Manager.Show(Key::A);
    // Set after A is shown, so A's next hide stays pending until ReleaseHide.
    a->HoldHide = true;
    TakeJournal();
    Manager.Show(Key::B);
    EXPECT_EQ(TakeJournal(), Names{"a:hide"});
    // Between the two popups nothing counts as opened: A has left and B is only shown from A's
    // hide callback.
    EXPECT_FALSE(Manager.IsAnythingOpened());
    a->ReleaseHide();
    EXPECT_EQ(TakeJournal(), (Names{"b:show", "b:setup:none"}));
    EXPECT_TRUE(Manager.IsOpened(Key::B));
}

TEST_F(PopupManagerTest, SameKeyWithAnotherParameterReturnsToTheFirstWithoutAnimation)
{
    auto* a = Make(Key::A, "a");
    Manager.Show(Key::A, 1);
    // One popup now has two entries, for 1 and 2. The second does not climb a step, so the depth
    // stays 120 and not 140.
    Manager.Show(Key::A, 2);
    EXPECT_EQ(a->Depth(), 120);
    TakeJournal();
    const int before = Changes;
    Manager.Hide();
    // Closing the entry for 2 only sets the same popup up again with 1. No hide or show is
    // journalled, yet exactly one state change is raised.
    EXPECT_EQ(TakeJournal(), Names{"a:setup:1"});
    ASSERT_TRUE(Manager.CurrentPopup());
    EXPECT_EQ(*Manager.CurrentPopup()->Data.Get<int>(), 1);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(Changes, before + 1);
    // The remembered parameter stays that of the closed entry.
    EXPECT_EQ(*a->LastParameter().Get<int>(), 2);
}

TEST_F(PopupManagerTest, ShowingTheCurrentPopupWithAnEqualParameterIsIgnored)
{
    Make(Key::A, "a");
    Manager.Show(Key::A, 7);
    TakeJournal();
    const int before = Changes;
    // The two 7s are passed separately, so the match rests on the value held. A repeated show
    // leaves no calls and no event, only the info line.
    Manager.Show(Key::A, 7);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(Changes, before);
    EXPECT_TRUE(
        Capture.Contains(Platform::LogLevel::Info, "Returning, same popup wanted to be opened multiple times!"));
}

TEST_F(PopupManagerTest, DontConcealLeavesThePopupBeneathOnScreenAndBringsItBackUntouched)
{
    auto* a = Make(Key::A, "a");
    auto* d = Make(Key::Dont, "d");
    // The flag sits on the popup being opened and spares the one beneath it. A still goes onto the
    // stack, which is why one stacked entry is expected while A stays visible.
    d->DontConceal = true;
    Manager.Show(Key::A, 3);
    Manager.Show(Key::Dont);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(d->Depth(), 140);
    ASSERT_EQ(Manager.StackedPopups().size(), 1u);
    TakeJournal();
    Manager.Hide(Key::Dont, nullptr);
    EXPECT_EQ(TakeJournal(), Names{"d:hide"}); // no show and no set-up of a
    EXPECT_EQ(Manager.GetCurrentPopup<TestPopup>(), a);
    EXPECT_EQ(a->Depth(), 120);
}

TEST_F(PopupManagerTest, HidingAStackedEntryKeepsTheCurrentPopupOnTop)
{
    Make(Key::A, "a");
    auto* b = Make(Key::B, "b");
    Manager.Show(Key::A, 1);
    Manager.Show(Key::A, 2);
    Manager.Show(Key::B);
    // The entries are A with 1, A with 2, and B on top. Hiding by key takes the uppermost A entry,
    // the one with 2, and leaves B current at depth 40. The remaining entry for 1 comes back at
    // 120 once B is hidden.
    Manager.Hide(Key::A, nullptr);
    EXPECT_EQ(Manager.GetCurrentPopup<TestPopup>(), b);
    EXPECT_EQ(Manager.CurrentDepth(), 40);
    ASSERT_EQ(Manager.StackedPopups().size(), 1u);
    EXPECT_EQ(*Manager.StackedPopups().back().Data.Get<int>(), 1);
    Manager.Hide();
    ASSERT_TRUE(Manager.CurrentPopup());
    EXPECT_EQ(Manager.CurrentPopup()->PopupType, Key::A);
    EXPECT_EQ(Manager.CurrentPopup()->Depth, 120);
}

TEST_F(PopupManagerTest, HideOfAClosedKeyCallsBackAtOnceWithoutAnEvent)
{
    Make(Key::A, "a");
    bool hidden = false;
    // The callback runs before Hide returns, so a caller can chain on it without knowing whether
    // the popup was open. The zero also shows that registering raises no event.
    Manager.Hide(Key::A, [&] { hidden = true; });
    EXPECT_TRUE(hidden);
    EXPECT_EQ(Changes, 0);
}

TEST_F(PopupManagerTest, HideAllFinishesWhenEveryHideReportedAndRefusesASecondRun)
{
    auto* a = Make(Key::A, "a");
    auto* d = Make(Key::Dont, "d");
    auto* b = Make(Key::B, "b");
    // Neither B nor d conceals what lies beneath, so three popups are on screen and three hides
    // must report.
    d->DontConceal = true;
    b->DontConceal = true;
    Manager.Show(Key::A);
    Manager.Show(Key::Dont);
    Manager.Show(Key::B);
    for (auto* popup : {a, d, b})
        popup->HoldHide = true;

    int finished = 0;
    int second = 0;
    Manager.HideAll([&] { ++finished; });
    // The refused run drops its callback for good: second is still 0 after the first run has
    // ended.
    Manager.HideAll([&] { ++second; });
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Info, "Hide All in progress..."));
    // The manager's own state is emptied at once, although no hide animation has reported yet.
    EXPECT_FALSE(Manager.IsAnythingOpened());
    EXPECT_EQ(Manager.CurrentDepth(), 0);

    a->ReleaseHide();
    d->ReleaseHide();
    // Two of three hides have reported, and further frames alone do not end the run.
    Frame(3);
    EXPECT_EQ(finished, 0);
    b->ReleaseHide();
    // The end is noticed during a frame, not inside the last hide callback, so one frame is needed
    // after the release.
    Frame();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(Manager.IsHideAllRunning());
    Frame(2);
    EXPECT_EQ(finished, 1);
    for (auto* popup : {a, d, b})
        EXPECT_FALSE(popup->IsVisible());
}

TEST_F(PopupManagerTest, HideAllGivesUpWaitingAfterTenSecondsOfGameTime)
{
    auto* a = Make(Key::A, "a");
    Manager.Show(Key::A);
    a->HoldHide = true; // never reports
    int finished = 0;
    Manager.HideAll([&] { ++finished; });
    // After two frames 8 seconds have passed, short of the limit. The third makes 12 and ends the
    // wait.
    Host.RunFrame(4.0);
    Host.RunFrame(4.0);
    EXPECT_EQ(finished, 0);
    Host.RunFrame(4.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(PopupManagerTest, AHideAllPopupClosesEverythingFirst)
{
    auto* a = Make(Key::A, "a");
    auto* clearing = Make(Key::Clearing, "c");
    // Showing this popup starts a hide-all first, and its own opening is delayed until that run
    // ends.
    clearing->HideAll = true;
    Manager.Show(Key::A);
    a->HoldHide = true;
    Manager.Show(Key::Clearing);
    EXPECT_FALSE(Manager.IsOpened(Key::Clearing)); // waits for the hide-all to end
    a->ReleaseHide();
    EXPECT_FALSE(Manager.IsOpened(Key::Clearing)); // checked after the end of the frame
    Frame();
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(Manager.IsOpened(Key::A));
    EXPECT_EQ(Manager.GetCurrentPopup<TestPopup>(), clearing);
    // It opens at 120 and not 140, because the hide-all has brought the depth back to 0.
    EXPECT_EQ(clearing->Depth(), 120);
}

TEST_F(PopupManagerTest, RegistrationAndLookupFailuresAreLogged)
{
    auto* a = Make(Key::A, "a");
    // The duplicate is refused and the first registration stays in force, so showing A below
    // brings up a.
    Make(Key::A, "duplicate");
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Error, "Given popup already exists: A"));
    Manager.Show(Key::Other);
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Error, "Can't find popup of type: Other"));
    EXPECT_FALSE(Manager.IsAnythingOpened());

    Manager.Show(Key::A);
    EXPECT_EQ(Manager.GetCurrentPopup<OtherPopup>(), nullptr);
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Error, "Invalid cast"));
    EXPECT_EQ(Manager.GetCurrentPopup<TestPopup>(), a);

    // A destroyed popup counts as not registered.
    a->GetSceneObject()->Destroy();
    // Hide comes while the open entry still belongs to the destroyed popup, and the manager has to
    // cope with that. The last error must then come from the Show.
    Manager.Hide(Key::A, nullptr);
    Manager.Show(Key::A, 5);
    EXPECT_EQ(Capture.Lines(Platform::LogLevel::Error).back(), "Can't find popup of type: A");
}

TEST_F(PopupManagerTest, DepthNeedsAnEnabledCanvas)
{
    // Built without Make because the object must have no Canvas.
    auto* bare = Host.CreateObject("bare")->AddComponent<TestPopup>();
    bare->SetDepth(10);
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Error, "Popup doesn't have canvas"));

    auto* a = Make(Key::A, "a");
    a->Canvas()->SetEnabled(false);
    // The refused call leaves the sorting order at 0. The same call takes effect once the canvas
    // is enabled again.
    a->SetDepth(10);
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Error, "Can't set depth the popup is disabled"));
    EXPECT_EQ(a->Depth(), 0);
    a->Canvas()->SetEnabled(true);
    a->SetDepth(10);
    EXPECT_EQ(a->Depth(), 10);
    EXPECT_TRUE(a->Canvas()->OverrideSorting());
}

TEST_F(PopupManagerTest, ExitButtonsCloseThePopup)
{
    auto* object = Host.CreateObject("with-exit");
    // Kept inactive while the fields are set, so the popup finds them filled in when it is
    // activated and can create and wire its exit buttons.
    object->SetActive(false);
    auto* popup = object->AddComponent<TestPopup>();
    auto* extra = Host.CreateObject("extra")->AddComponent<Button>();
    // This earlier listener is replaced by the popup's own, so the count at the end is 1 and not
    // 2.
    extra->AddListener([] {});
    popup->HaveExitButton = true;
    popup->AdditionalExitButton.emplace_back(extra);
    object->SetActive(true);
    ASSERT_TRUE(popup->ExitButton);
    popup->ExitButton->Click();
    extra->Click();
    EXPECT_EQ(popup->ExitClicks, 2);
    EXPECT_EQ(extra->ListenerCount(), 1u);
}

// An exit button that outlives its popup (it sits outside the popup's object) does nothing when
// clicked after the popup is gone; the sanitizer build catches a read of the freed popup.
TEST_F(PopupManagerTest, AnExitButtonOutlivingItsPopupDoesNothing)
{
    auto* object = Host.CreateObject("short-lived");
    object->SetActive(false);
    auto* popup = object->AddComponent<TestPopup>();
    auto* outside = Host.CreateObject("outside")->AddComponent<Button>();
    popup->AdditionalExitButton.emplace_back(outside);
    object->SetActive(true);
    outside->Click();
    EXPECT_EQ(popup->ExitClicks, 1);

    // From here popup dangles, so only the outside button may be touched. Its listener is still
    // registered and still runs on the click.
    object->DestroyImmediate();
    outside->Click();
    EXPECT_EQ(outside->ListenerCount(), 1u);
}

class CountingListener : public PopupManagerListenerBehaviour {
public:
    int Heard = 0;

protected:
    void OnPopupsStateChanged() override { ++Heard; }
};

TEST_F(PopupManagerTest, ListenerBehaviourHearsChangesWhileEnabled)
{
    Make(Key::A, "a");
    auto* listener = Host.CreateObject("listener")->AddComponent<CountingListener>();
    Manager.Show(Key::A);
    EXPECT_EQ(listener->Heard, 1);
    // The Hide below raises a second state change, which the disabled listener misses, so Heard
    // stays at 1.
    listener->SetEnabled(false);
    Manager.Hide();
    EXPECT_EQ(listener->Heard, 1);
}

} // namespace
} // namespace Harrowby
