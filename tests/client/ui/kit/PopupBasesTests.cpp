// The popup bases beyond the plain fade: the depth rule, the spawn warnings, the slide-able panel,
// the minimisable popup, the yes/no question's set-up and the information popups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/core/EventManager.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/RichText.hpp"

namespace Velmora {
namespace {

using Platform::LogLevel;
using QuorlinLogic::GameManager;

// The simplest popup these tests can open. Each Setup call adds one entry to Setups, so the list
// holds the order and the text of the openings.
class PlainPopup : public PopableObject {
public:
    std::vector<std::string> Setups;
    void Setup(const Harrowby::PopupParameter& parameter) override
    {
        // Get returns a pointer that is null when the parameter holds no std::string. Such an
        // opening is still recorded, as an empty entry, so the number of entries equals the number
        // of Setup calls.
        const std::string* text = parameter.Get<std::string>();
        Setups.push_back(text ? *text : "");
    }
};

class TestSlidePanel : public SlideAbleObject {
public:
    void Setup(const Harrowby::PopupParameter&) override { }
};

class TestMinimizable : public MinimizablePopup {
public:
    void Setup(const Harrowby::PopupParameter&) override { }
};

class PopupBasesTest : public Testing::ControlsTest {
protected:
    Velmora::PopupManager& Popups() { return *GameMaster::PopupManager(); }

    // A popup object as a template makes it: inactive, its canvas, its group hidden.
    template <class T> T* MakePopup(const std::string& name, bool startActive = false)
    {
        // The object gets its active state, its canvas and its group before T is added, so the
        // popup component finds them in place. With startActive the object stays on, which is the
        // case the spawn warning is about.
        Platform::SceneObject* object = MakeElement(name, Canvas, {0, 0, 1080, 1920});
        object->SetActive(startActive);
        object->AddComponent<Platform::Canvas>()->SetOverrideSorting(true);
        auto* group = object->AddComponent<Platform::CanvasGroup>();
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        T* popup = object->AddComponent<T>();
        popup->SetCanvasGroup(group);
        return popup;
    }

    template <class T> T* Register(T* popup, PopAbleType type)
    {
        // The type is set before OnSpawned and the popup is registered last, so the manager
        // receives a popup that has already been through its spawn. Fields the spawn reads have to
        // be filled in before Register is called.
        popup->SetPopupType(type);
        popup->OnSpawned();
        Popups().RegisterPopup(*popup, type);
        return popup;
    }

    static int Depth(PopableObject* popup)
    {
        // Reads the order from the popup's own canvas, so it works for popups that carry one, as
        // those from MakePopup do.
        return popup->GetSceneObject()->GetComponent<Platform::Canvas>()->SortingOrder();
    }
};

// Layer n lies at 100 + 20 * n: 120, 140, 160. A forced offset is added on top, so the third layer
// opened with 5 comes to 165. Closing a popup gives its layer back, and the next one opened takes
// it again.
TEST_F(PopupBasesTest, EachLayerIsTwentyAboveTheOneBelowFromOneHundredAndTwenty)
{
    auto* a = Register(MakePopup<PlainPopup>("A"), PopAbleType::Quests);
    auto* b = Register(MakePopup<PlainPopup>("B"), PopAbleType::Age);
    auto* c = Register(MakePopup<PlainPopup>("C"), PopAbleType::Species);
    auto* d = Register(MakePopup<PlainPopup>("D"), PopAbleType::Statistics);
    // With DontConceal the popup opens over the one below without hiding it, so A, B and C can be
    // open together. D keeps the default and conceals A, yet still gets 140: a concealed popup
    // keeps its layer.
    b->DontConceal = true;
    c->DontConceal = true;
    struct Step {
        const char* Name;
        std::function<void()> Action;
        std::vector<std::pair<PopableObject*, int>> Depths;
        PopAbleType Current;
    };
    // The steps share one manager and build on each other, so their order matters. Three openings
    // are undone by two closings, which leaves A at 120; D then opens as the second layer at 140
    // and closes again.
    const Step steps[] = {
        {"first", [&] { Popups().Show(PopAbleType::Quests); }, {{a, 120}}, PopAbleType::Quests},
        {"over it", [&] { Popups().Show(PopAbleType::Age); }, {{a, 120}, {b, 140}}, PopAbleType::Age},
        {"forced +5", [&] { Popups().Show(PopAbleType::Species, {}, 5); }, {{c, 165}}, PopAbleType::Species},
        {"top closed", [&] { Popups().Hide(); }, {{b, 140}}, PopAbleType::Age},
        {"second closed", [&] { Popups().Hide(); }, {{a, 120}}, PopAbleType::Quests},
        {"concealing", [&] { Popups().Show(PopAbleType::Statistics); }, {{d, 140}}, PopAbleType::Statistics},
        {"back below", [&] { Popups().Hide(); }, {{a, 120}}, PopAbleType::Quests},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Action();
        // Half a second lets the opening or closing finish before the depths and the current popup
        // are read.
        Run(0.5);
        for (const auto& [popup, depth] : step.Depths)
            EXPECT_EQ(Depth(popup), depth);
        // An ASSERT, because the next line dereferences the optional and must not run when no
        // popup is current.
        ASSERT_TRUE(Popups().CurrentPopup().has_value());
        EXPECT_EQ(Popups().CurrentPopup()->PopupType, step.Current);
    }
    EXPECT_EQ(Popups().InitialDepth, GameMaster::BaseSortingOrder);
}

// The spawn repairs what it warns about: a template left on is switched off and its Animator is
// removed. Both faults are put on one object, so both warnings have to come from a single
// OnSpawned call.
TEST_F(PopupBasesTest, ASpawnWarnsAboutAnActiveTemplateAndRemovesAnAnimator)
{
    auto* active = MakePopup<PlainPopup>("LeftOn", true);
    active->GetSceneObject()->AddComponent<Platform::Animator>();
    active->OnSpawned();
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Popup is enabled by default!!! (LeftOn"));
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "This Popup hjave animator"));
    EXPECT_FALSE(active->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(active->GetSceneObject()->GetComponent<Platform::Animator>());

    // Without the clear, the two warnings of the first popup would still be counted and the zero
    // below could not hold.
    Log.Clear();
    MakePopup<PlainPopup>("Clean")->OnSpawned();
    EXPECT_EQ(Log.Count(LogLevel::Warning), 0);
}

class SlidePanelTest : public PopupBasesTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since MakePopup and Register use its canvas and
        // the popup manager.
        PopupBasesTest::SetUp();
        Panel = MakePopup<TestSlidePanel>("Inventory");
        Platform::SceneObject* object = Panel->GetSceneObject();
        Slider = MakeElement("Panel", object, {0, 0, 1080, 1200})->GetComponent<Platform::RectTransform>();
        Window = MakeElement("Window", object, {0, 0, 1080, 1200})->AddComponent<Platform::CanvasGroup>();
        LockSwitch = MakeElement("Lock", object, {0, 0, 10, 10})->AddComponent<Harrowby::SwitchBehaviour>();
        // The slider, the window and the lock are connected before Register, because the tests
        // expect the window hidden and the lock set as soon as SetUp is over.
        Panel->Panel = Slider;
        Panel->WindowCanvas = Window;
        Panel->Lock = LockSwitch;
        Panel->ToShowAndHide = PopAbleType::Trophies; // locked below level 6
        // The slide covers 1500 units. The tests find it half-way after 0.1 s, so it takes about
        // 0.2 s, and their waits of 0.25 s or 0.3 s reach its end.
        Panel->HiddenRectPosition = {0, -1500};
        Panel->ShownRectPosition = {0, 0};
        // MakePopup leaves the group at alpha 0. This panel hides by its position and its window,
        // not by a fade of its group, so it starts opaque; the big bang test fades from this 1.
        Panel->CanvasGroup()->SetAlpha(1.0f);
        Register(Panel, PopAbleType::Trophies);
        Frames(1);
    }

    TestSlidePanel* Panel = nullptr;
    Platform::RectTransform* Slider = nullptr;
    Platform::CanvasGroup* Window = nullptr;
    Harrowby::SwitchBehaviour* LockSwitch = nullptr;
};

TEST_F(SlidePanelTest, ThePanelStaysActiveSlidesInAndOutAndRestsAtTheBaseDepth)
{
    EXPECT_TRUE(Panel->GetSceneObject()->ActiveSelf()) << "active from its spawn on";
    EXPECT_FALSE(Window->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Depth(Panel), 100);
    EXPECT_TRUE(LockSwitch->Value()) << "below the required level";

    // The window and the depth are checked before any time passes: ShowHide switches the window on
    // and raises the panel from 100 to 120 in the call itself, and just the position is animated.
    Panel->ShowHide();
    EXPECT_TRUE(Window->GetSceneObject()->ActiveSelf()) << "the window shows at once";
    EXPECT_EQ(Depth(Panel), 120);
    Run(0.1);
    // At 1500 units in 0.2 s the panel moves 7500 units a second, so the tolerance of 120 allows a
    // timing error of 0.016 s.
    EXPECT_NEAR(Slider->AnchoredPosition().Y, -750.0f, 120.0f) << "half-way after 0.1 s";
    Run(0.15);
    EXPECT_EQ(Slider->AnchoredPosition().Y, 0.0f);
    EXPECT_FALSE(Panel->IsSliding());

    Panel->ShowHide(); // open and on top: closes
    Run(0.1);
    // On the way out the order is reversed: the window stays on until the slide has ended, as
    // otherwise the panel would vanish at once instead of sliding away. The depth falls back to
    // 100 at the end too.
    EXPECT_TRUE(Window->GetSceneObject()->ActiveSelf()) << "still sliding out";
    Run(0.15);
    EXPECT_EQ(Slider->AnchoredPosition().Y, -1500.0f);
    EXPECT_FALSE(Window->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Depth(Panel), 100);
    EXPECT_TRUE(Panel->GetSceneObject()->ActiveSelf());
    // A closed panel is still an active object whose group takes input; what closing switches off
    // is the window, and the manager no longer counts the popup as opened.
    EXPECT_TRUE(Panel->CanvasGroup()->BlocksRaycasts());
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::Trophies));

    // A panel destroyed while it slides: its completion never runs.
    Panel->ShowHide();
    Run(0.3);
    Panel->ShowHide();
    Run(0.05);
    // The panel is destroyed 0.05 s into a slide of about 0.2 s. The 0.3 s that follow go past the
    // moment the slide would have ended, so a completion that still ran would touch a destroyed
    // panel. Destroying it also ends its registration.
    Panel->GetSceneObject()->Destroy();
    Run(0.3);
    EXPECT_FALSE(Popups().IsRegistered(PopAbleType::Trophies));
}

TEST_F(SlidePanelTest, ShowHideUnderAnotherPopupClosesThePopupOnTop)
{
    auto* top = Register(MakePopup<PlainPopup>("Top"), PopAbleType::Statistics);
    // The popup on top leaves the panel visible, so the window check at the end tells whether the
    // panel itself was closed.
    top->DontConceal = true;
    Panel->ShowHide();
    Run(0.3);
    Popups().Show(PopAbleType::Statistics);
    Run(0.3);
    // The same call that closes an open panel on top acts differently here: the panel is open but
    // not the current popup, so ShowHide closes the one above it. A second call would then find
    // the panel on top.
    Panel->ShowHide();
    Run(0.3);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::Statistics)) << "the top popup closed";
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::Trophies)) << "the panel stays open";
    EXPECT_TRUE(Window->GetSceneObject()->ActiveSelf());
}

TEST_F(SlidePanelTest, ABigBangFadesThePanelOutAndBackAndRefreshesTheLock)
{
    auto& events = GameManager::EventManager();
    Platform::CanvasGroup* group = Panel->CanvasGroup();
    Panel->ShowHide();
    Run(0.3);
    ASSERT_TRUE(Window->GetSceneObject()->ActiveSelf());

    // The end of the big bang cuts its fade-out short: the fade-out's completion never runs.
    events.OnBigBangStarted.Invoke();
    // Checked without running a frame: input is cut off by the event itself, not at the end of the
    // fade.
    EXPECT_FALSE(group->BlocksRaycasts()) << "no input while it fades";
    Run(0.1);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.1f);
    // The fade is at about 0.5 when the big bang ends, so the panel fades back from there. Had the
    // completion of the fade-out still run, the window would be off and the depth 100 instead of
    // 120.
    events.OnBigBangDone.Invoke();
    Run(0.3);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(Window->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Depth(Panel), 120);

    // A whole fade-out ends in the hide completion: window hidden, depth back at 100.
    events.OnBigBangStarted.Invoke();
    Run(0.3);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(Window->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Depth(Panel), 100);
    EXPECT_TRUE(Panel->GetSceneObject()->ActiveSelf());

    // At Trophies the lock is on. Pointing the panel at a type without a lock gives the refresh a
    // visible result: the switch turns off when OnBigBangDone is raised, and on again at
    // OnGameStarted after the type is set back.
    Panel->ToShowAndHide = PopAbleType::Quests; // no lock for it
    events.OnBigBangDone.Invoke();
    Run(0.3);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_FALSE(LockSwitch->Value()) << "the lock is refreshed at the end of the big bang";
    Panel->ToShowAndHide = PopAbleType::Trophies;
    events.OnGameStarted.Invoke();
    EXPECT_TRUE(LockSwitch->Value()) << "and when the game starts";
}

TEST_F(PopupBasesTest, MinimiseClicksDuringTheFoldAreIgnoredAndTheArrowsChangeAtItsEnd)
{
    auto* popup = MakePopup<TestMinimizable>("Researches");
    Platform::SceneObject* object = popup->GetSceneObject();
    // The wrapper fills the popup; its top offset is what folds.
    auto* wrapper = MakeElement("Wrapper", object, {0, 0, 1080, 1600})->GetComponent<Platform::RectTransform>();
    // Stretched to its parent, the wrapper measures OffsetMax from the parent's top edge, so 0 is
    // the full height and -1000 lowers the top by 1000 units.
    wrapper->Stretch();
    auto* up = MakeElement("Up", object, {0, 0, 10, 10});
    auto* down = MakeElement("Down", object, {0, 0, 10, 10});
    popup->WrapperRect = wrapper;
    popup->UpArrowObj = up;
    popup->DownArrowObj = down;
    popup->NormalHeight = 0.0f;
    popup->MinimizedHeight = -1000.0f;
    Register(popup, PopAbleType::Researches);
    Popups().Show(PopAbleType::Researches);
    Run(0.3);
    EXPECT_TRUE(down->ActiveSelf());
    EXPECT_FALSE(up->ActiveSelf());

    // After is the wait in seconds before the step, Click comes after that wait, and the state is
    // checked last, straight after the click.
    struct Step {
        double After;
        bool Click;
        bool Minimized;
        float Offset;
    };
    // The fold takes 0.2 s. The second click comes at 0.1 s with the offset near -500; had it
    // reversed the fold, the offset 0.15 s later would not be -1000. IsMinimized and the arrows
    // change at the end of a fold, so the fourth step still reads minimised just after its click.
    const Step steps[] = {
        {0.0, true, false, 0.0f}, // starts folding
        {0.1, true, false, -500.0f}, // during the fold: ignored
        {0.15, false, true, -1000.0f}, // ended: minimised, arrows swapped
        {0.0, true, true, -1000.0f}, // unfolds
        {0.25, false, false, 0.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.After);
        Run(step.After);
        if (step.Click)
            popup->OnClickMinimize();
        EXPECT_EQ(popup->IsMinimized(), step.Minimized);
        EXPECT_NEAR(wrapper->OffsetMax().Y, step.Offset, 120.0f);
        EXPECT_EQ(up->ActiveSelf(), step.Minimized);
        EXPECT_EQ(down->ActiveSelf(), !step.Minimized);
    }

    // The state is kept across openings; without a wrapper a click is an error and changes nothing.
    popup->TweenMinimize();
    // The fold ends before the popup is hidden, so what the reopening shows is a finished
    // minimised state, not a fold cut short.
    Run(0.3);
    Popups().Hide(PopAbleType::Researches, nullptr);
    Run(0.3);
    Popups().Show(PopAbleType::Researches);
    Run(0.3);
    EXPECT_TRUE(popup->IsMinimized());
    EXPECT_TRUE(up->ActiveSelf());
    popup->WrapperRect = nullptr;
    popup->OnClickMinimize();
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "wrapper rect is not setup!"));
    // The refused click does not leave the popup blocked as a running fold would.
    EXPECT_TRUE(popup->IsAbleToUse());
}

class ConfirmPopupTest : public PopupBasesTest {
protected:
    void SetUp() override
    {
        PopupBasesTest::SetUp();
        Confirm = MakePopup<ConfirmPopup>("Confirm");
        Label = MakeElement("Text", Confirm->GetSceneObject(), {0, 0, 800, 200})->AddComponent<Platform::Text>();
        Confirm->SetText(Label);
        // The label is handed over before the registration, as Setup writes the question into it
        // at each opening.
        Register(Confirm, PopAbleType::ConfirmPopup);
    }
    ConfirmPopup* Confirm = nullptr;
    Platform::Text* Label = nullptr;
};

TEST_F(ConfirmPopupTest, EverySetupCaseAndEveryAnswer)
{
    std::vector<std::string> answers;
    auto record = [&answers](bool yes) { answers.push_back(yes ? "yes" : "no"); };
    bool overridden = false;
    ConfirmPopup::SetupConfig withOverride(record, "CONFIRM_QUIT");
    // A close action of its own takes the place of the popup's closing: the answer is still
    // reported, but the popup stays open until somebody hides it.
    withOverride.OverridenCloseAction = [&overridden] { overridden = true; };

    // Yes chooses the button to press, Answers is what the callback must have recorded, and
    // OpenAfter tells whether the popup is still open once the closing had time to finish.
    struct Case {
        const char* Name;
        Harrowby::PopupParameter Parameter;
        bool Yes;
        std::string Text;
        std::vector<std::string> Answers;
        bool OpenAfter;
    };
    // The foreign parameter is a string where a SetupConfig is expected: the label reads ## and
    // the press on yes reaches no callback. The last case passes markup as an argument, which must
    // appear as letters and not as formatting.
    const Case cases[] = {
        {"yes", ConfirmPopup::SetupConfig(record, "CONFIRM_QUIT"), true, "Do you want to leave the game?", {"yes"},
            false},
        {"no", ConfirmPopup::SetupConfig(record, "CONFIRM_QUIT"), false, "Do you want to leave the game?", {"no"},
            false},
        {"no with its own close", withOverride, false, "Do you want to leave the game?", {"no"}, true},
        {"foreign parameter", std::string("a text"), true, "##", {}, false},
        {"outside arguments", ConfirmPopup::SetupConfig(record, "REQUAIRED_LEVEL", {"<b>6</b>"}), false,
            "You need to reach level " + Platform::EscapeRichText("<b>6</b>") + " first.", {"no"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        answers.clear();
        Popups().Show(PopAbleType::ConfirmPopup, c.Parameter, 0);
        Run(0.3);
        EXPECT_EQ(Label->GetText(), c.Text);
        // The label holds the escaped argument, while the driver reads the text as a player sees
        // it. Comparing both shows that the escaping is undone on display and does not turn into
        // bold text.
        if (std::string(c.Name) == "outside arguments") {
            EXPECT_EQ(Driver->PlainText("Confirm/Text").value_or(""), "You need to reach level <b>6</b> first.")
                << "an outside argument shows as it is";
        }
        if (c.Yes)
            Confirm->OnClickYes();
        else
            Confirm->OnClickNo();
        Run(0.3);
        EXPECT_EQ(answers, c.Answers);
        EXPECT_EQ(Popups().IsOpened(PopAbleType::ConfirmPopup), c.OpenAfter);
        if (c.OpenAfter) {
            EXPECT_TRUE(overridden);
            // This case leaves the popup open, so it is closed by hand; the next case has to start
            // from a closed one.
            Popups().Hide(PopAbleType::ConfirmPopup, nullptr);
            Run(0.3);
        }
    }

    // Without a parameter it warns and closes itself.
    Popups().Show(PopAbleType::ConfirmPopup);
    Run(0.3);
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "confirm popup parameters are null;"));
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::ConfirmPopup));

    // The same question asked twice while it is shown is shown once.
    answers.clear();
    // Both calls carry the same text but different callbacks, with no frame between them. The
    // second call is dropped together with its callback, so the press gives one "yes" and no
    // "second".
    Popups().Show(PopAbleType::ConfirmPopup, ConfirmPopup::SetupConfig(record, "CONFIRM_QUIT"), 0);
    Popups().Show(PopAbleType::ConfirmPopup,
        ConfirmPopup::SetupConfig([&answers](bool) { answers.push_back("second"); }, "CONFIRM_QUIT"), 0);
    Run(0.3);
    Confirm->OnClickYes();
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
}

TEST_F(PopupBasesTest, InformationPopupsShowTheirTextAndTheCheckBoxGuardsTheButton)
{
    auto* info = MakePopup<InformationPopup>("Info");
    auto* infoLabel = MakeElement("Text", info->GetSceneObject(), {0, 0, 800, 200})->AddComponent<Platform::Text>();
    info->SetText(infoLabel);
    Register(info, PopAbleType::InformationPopup);
    Platform::SceneObject* holder = MakeElement("Help", Canvas, {0, 0, 100, 100});
    auto* help = holder->AddComponent<InformationButton>();
    help->LanguageTag = "CONFIRM_QUIT";
    help->OnClick();
    Run(0.3);
    EXPECT_EQ(infoLabel->GetText(), "Do you want to leave the game?");
    // A different text for the popup already shown does replace the first, unlike a repeated
    // question. The first set-up is kept underneath, and the next Hide brings it back.
    Popups().Show(PopAbleType::InformationPopup, InformationPopup::SetupConfig{"REQUAIRED_LEVEL", {"<i>"}}, 0);
    Run(0.3);
    // Escaping the opening bracket alone is enough to stop the tag from being read; the closing
    // bracket stays as it is.
    EXPECT_EQ(infoLabel->GetText(), "You need to reach level &lt;i> first.");
    Popups().Hide(); // back to the first text, then closed
    // Read without a frame in between: Hide puts the earlier text back in the call itself.
    EXPECT_EQ(infoLabel->GetText(), "Do you want to leave the game?");
    Popups().Hide();
    Run(0.3);
    EXPECT_FALSE(Popups().IsAnythingOpened());

    auto* ack = MakePopup<InformationPopupBehaviour>("Ack");
    Platform::SceneObject* object = ack->GetSceneObject();
    // The text, the box, its switch and the button are connected before Register and the first
    // opening, since the set-up writes to them.
    ack->Text = MakeElement("Text", object, {0, 0, 800, 200})->AddComponent<Platform::Text>();
    ack->CheckBox = MakeElement("Box", object, {0, 300, 100, 100});
    ack->IsChecked = ack->CheckBox->AddComponent<Harrowby::SwitchBehaviour>();
    Platform::SceneObject* buttonObject = MakeElement("Ok", object, {300, 300, 300, 120});
    buttonObject->AddComponent<Platform::Image>();
    ack->Button = buttonObject->AddComponent<ButtonLoader>();
    Register(ack, PopAbleType::ConfirmWithCheckbox);
    int results = 0;
    InformationPopupBehaviour::SetupConfig config{[&results] { ++results; }, "CONFIRM_QUIT", {}, true};
    Popups().Show(PopAbleType::ConfirmWithCheckbox, config, 0);
    Run(0.3);
    EXPECT_TRUE(ack->CheckBox->ActiveSelf());
    EXPECT_FALSE(ack->Button->IsEnabled()) << "unticked: the button is off";
    // The yes is called directly, past the disabled button, so the popup itself has to check the
    // box. Nothing is reported and the popup stays open for the tick that follows.
    ack->OnClickYes();
    EXPECT_EQ(results, 0) << "and the yes is ignored";
    ack->OnClickSwitch();
    EXPECT_TRUE(ack->Button->IsEnabled());
    ack->OnClickYes();
    Run(0.3);
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::ConfirmWithCheckbox));

    // Each set-up starts unticked; without the box the button is on at once.
    config.ReqCheckbox = false;
    // The previous opening ended with a ticked box. The same config without the requirement shows
    // that the tick is cleared, the box is hidden and the button works without it.
    Popups().Show(PopAbleType::ConfirmWithCheckbox, config, 0);
    Run(0.3);
    EXPECT_FALSE(ack->IsChecked->Value());
    EXPECT_FALSE(ack->CheckBox->ActiveSelf());
    EXPECT_TRUE(ack->Button->IsEnabled());
}

} // namespace
} // namespace Velmora
