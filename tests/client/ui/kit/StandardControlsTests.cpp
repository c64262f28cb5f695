// The standard controls: the shared click filter, the button's label layouts and colours, the
// button loader's queue, spawn failure and translation, the tab row, the feature lock, the
// floating text and the currency icon's pulse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/kit/StandardControls.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/VelmoraButton.hpp"
#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/resources/ResourceRegistry.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "platform/ui/RichText.hpp"

namespace Velmora {
namespace {

using Platform::LogLevel;
using QuorlinLogic::GameManager;

// Writes the expected tag by hand instead of asking IconStringGetter, so the tests compare its
// result with an independent text.
std::string Icon(int index)
{
    return "<sprite=\"text_icons\" index=" + std::to_string(index) + ">";
}

TEST(TextIcons, EveryIconHasItsSpriteIndexAndUnknownNone)
{
    EXPECT_EQ(IconStringGetter::GetIcon(TextIcon::Unknown), "");
    // One past the last icon value, 31. A value outside the range gives an empty text, as Unknown
    // does, rather than a tag with a wrong index.
    EXPECT_EQ(IconStringGetter::GetIcon(static_cast<TextIcon>(32)), "");
    EXPECT_EQ(IconStringGetter::GetIcon(TextIcon::Jule), Icon(0));
    EXPECT_EQ(IconStringGetter::GetIcon(TextIcon::Clock), Icon(5));
    EXPECT_EQ(IconStringGetter::GetIcon(TextIcon::Experience), Icon(4));
    EXPECT_EQ(IconStringGetter::GetIcon(TextIcon::EventAlchemistCollectableRoot), Icon(25));
    EXPECT_EQ(IconStringGetter::GetIcon(TextIcon::EventEasterEggCollectable), Icon(29));
    // The 30 icons use each sprite of the sheet once.
    std::vector<int> seen(30, 0);
    // The values 2 to 31 are 30 icons for 30 sprites. If two icons shared a sprite, its count
    // would be 2 and another sprite's 0, so comparing with thirty ones finds both a duplicate and
    // a gap.
    for (int value = 2; value <= 31; ++value) {
        const auto index = IconStringGetter::IndexOf(static_cast<TextIcon>(value));
        ASSERT_TRUE(index.has_value()) << value;
        // Stops the test before an index of 30 or more is used to write past the end of the
        // vector.
        ASSERT_LT(*index, 30);
        ++seen[static_cast<std::size_t>(*index)];
    }
    EXPECT_EQ(seen, std::vector<int>(30, 1));
    // The tag reads as one inline sprite of the sheet.
    const Platform::RichTextDocument tag = Platform::ParseRichText(IconStringGetter::GetIcon(TextIcon::Watt));
    // Parsing the tag back proves that the rich text reader understands it: one span, marked as a
    // sprite, with the sheet and the index that went in.
    ASSERT_EQ(tag.Spans.size(), 1u);
    EXPECT_TRUE(tag.Spans[0].IsSprite);
    EXPECT_EQ(tag.Spans[0].Sprite, Platform::SpriteRef("text_icons", 1));

    // The three currencies map to the first three sprites, and an unknown currency gives no tag,
    // so a label simply shows no icon.
    EXPECT_EQ(IconStringGetter::GetCurrencyIcon(QuorlinLogic::CurrencyType::Basic), Icon(0));
    EXPECT_EQ(IconStringGetter::GetCurrencyIcon(QuorlinLogic::CurrencyType::Watts), Icon(1));
    EXPECT_EQ(IconStringGetter::GetCurrencyIcon(QuorlinLogic::CurrencyType::Premium), Icon(2));
    EXPECT_EQ(IconStringGetter::GetCurrencyIcon(QuorlinLogic::CurrencyType::Unknown), "");
}

class StandardControlsTest : public Testing::ControlsTest { };

// The filter is shared between buttons: after an accepted click, clicks on any of the two are
// ignored for the next two frames, whether they come from the pointer or from code.
TEST_F(StandardControlsTest, OneClickFilterForEveryStandardButtonWhateverPressesIt)
{
    ButtonLoader* a = MakeLoader("A", {100, 100, 300, 120});
    ButtonLoader* b = MakeLoader("B", {100, 400, 300, 120});
    std::vector<std::string> accepted;
    Platform::Multicast<> onA;
    onA.Add(nullptr, [&accepted] { accepted.push_back("A"); });
    Platform::Multicast<> onB;
    onB.Add(nullptr, [&accepted] { accepted.push_back("B"); });
    // The listeners are set while the loaders are still inactive and have no button; they take
    // effect once the activation below spawns the buttons.
    a->SetOnClick(onA);
    b->SetOnClick(onB);
    a->GetSceneObject()->SetActive(true);
    b->GetSceneObject()->SetActive(true);
    Frames(2);

    // A press by pointer goes to the frame it is scheduled for; a press from code (a script, a
    // key binding) counts in the frame that ran last.
    struct Step {
        int Frame;
        const char* Button;
        bool ByPointer;
        bool Accepted;
    };
    // A acts in frame 1, so frames 2 and 3 are refused and frame 4 is accepted. The refused clicks
    // do not restart the wait, or frame 4 would be one frame after the refusal in frame 3. The
    // accepted click in frame 4 then blocks A in the same frame and frees it in frame 7.
    const Step steps[] = {
        {1, "A", true, true},
        {2, "B", true, false}, // one frame later: ignored
        {3, "B", false, false}, // two frames later, from code: ignored
        {4, "B", true, true}, // three frames later: acts
        {4, "A", false, false}, // the same frame from code: ignored
        {7, "A", false, true},
    };
    const std::uint64_t base = Host->FrameCount();
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.Frame) + step.Button);
        const std::size_t before = accepted.size();
        const std::uint64_t frame = base + static_cast<std::uint64_t>(step.Frame);
        ButtonLoader* loader = std::string(step.Button) == "A" ? a : b;
        // A pointer click is handled by the frame that runs after it is sent. The loop therefore
        // stops one frame early, and the Frames(1) after the click is the frame that counts.
        if (step.ByPointer) {
            while (Host->FrameCount() + 1 < frame)
                Frames(1);
            ASSERT_TRUE(Driver->Click(step.Button));
            Frames(1);
        } else {
            // A click from code belongs to the frame that ran last, so here the loop goes up to
            // the wanted frame itself.
            while (Host->FrameCount() < frame)
                Frames(1);
            loader->SpawnedButton()->PlatformButton->Click();
        }
        // If a step landed on another frame, the table would test a different distance than it
        // states, so the test stops here.
        ASSERT_EQ(Host->FrameCount(), frame);
        EXPECT_EQ(accepted.size() - before, step.Accepted ? 1u : 0u);
    }
    EXPECT_TRUE(
        Log.Contains(LogLevel::Debug, "Skipping button click because other was already clicked in last 2 frames!!!"));
}

TEST_F(StandardControlsTest, TheLabelLaysOutTextIconsAndPricesWithSingleSpaces)
{
    ButtonLoader* loader = MakeLoader("Buy");
    loader->GetSceneObject()->SetActive(true);
    VelmoraButton* button = loader->SpawnedButton();
    ASSERT_NE(button, nullptr);
    struct Case {
        const char* Name;
        TextIcon Icon;
        const char* Price;
        TextIcon Icon2;
        const char* Price2;
        std::string Expected;
    };
    // An empty part adds no space in the one-price form, so a bare label is just "Go". In the
    // two-price form the first pair is written even when empty: its two separators and the one
    // before the second icon give the three spaces in "Go   ".
    const Case cases[] = {
        {"bare", TextIcon::Unknown, "", TextIcon::Unknown, "", "Go"},
        {"price only", TextIcon::Unknown, "12", TextIcon::Unknown, "", "Go 12"},
        {"icon only", TextIcon::Jule, "", TextIcon::Unknown, "", "Go " + Icon(0)},
        {"icon and price", TextIcon::Premium, "5", TextIcon::Unknown, "", "Go " + Icon(2) + " 5"},
        {"two prices", TextIcon::SpeedTicket, "1", TextIcon::Jule, "1.5K", "Go " + Icon(9) + " 1 " + Icon(0) + " 1.5K"},
        {"second price without its icon", TextIcon::SpeedTicket, "1", TextIcon::Unknown, "1.5K",
            "Go " + Icon(9) + " 1"},
        {"second icon without its price", TextIcon::SpeedTicket, "1", TextIcon::Jule, "", "Go " + Icon(9) + " 1"},
        // The two-price form needs both of the second pair and writes the first pair as it is.
        {"only the second pair", TextIcon::Unknown, "", TextIcon::Jule, "7", "Go   " + Icon(0) + " 7"},
    };
    // The text is set as manual, so a translation refresh does not replace it while the icons and
    // prices change.
    loader->UpdateText("Go", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case sets both icons and both prices, so nothing is left over from the case
        // before. The label is rebuilt by the setters and compared after the fourth.
        loader->UpdateIcon(c.Icon);
        loader->UpdatePrice(c.Price);
        loader->UpdateIcon2(c.Icon2);
        loader->UpdatePrice2(c.Price2);
        EXPECT_EQ(button->ButtonText->GetText(), c.Expected);
    }
    loader->UpdateColor(ButtonColor::Gold);
    // The reset also clears the text that was set manually and returns the colour to Blue and the
    // second icon to Unknown.
    loader->ResetAll();
    EXPECT_EQ(button->ButtonText->GetText(), "");
    EXPECT_EQ(button->CurrentColor(), ButtonColor::Blue);
    EXPECT_EQ(button->CurrentIcon2(), TextIcon::Unknown);
}

TEST_F(StandardControlsTest, TheLastConfigurationOfAColourApplies)
{
    ButtonLoader* loader = MakeLoader("Coloured");
    loader->GetSceneObject()->SetActive(true);
    VelmoraButton* button = loader->SpawnedButton();
    ASSERT_NE(button, nullptr);
    Platform::Button* platform = button->PlatformButton.Get();
    auto* image = button->TargetImage.Get();
    // After the colour come the normal, highlighted, pressed and disabled pictures. Green is
    // listed twice, and the entries are not merged: the highlighted picture of the first one does
    // not show up in the result.
    button->Configs = {
        {ButtonColor::Blue, {"blue"}, {}, {}, {}},
        {ButtonColor::Green, {"green-1"}, {"green-1-hi"}, {}, {}},
        {ButtonColor::Green, {"green-2"}, {}, {"green-2-down"}, {}},
        {ButtonColor::Red, {"red"}, {"red-hi"}, {"red-down"}, {"red-off"}},
    };
    struct Case {
        ButtonColor Color;
        const char* Shown;
        const char* Pressed;
        const char* Highlighted;
        const char* Disabled;
    };
    // A missing highlighted or disabled picture falls back to the pressed one, and a missing
    // pressed one to the normal picture. Green therefore uses "green-2-down" for three states and
    // Blue uses "blue" for all. The Gold row depends on the Red row before it, because an unlisted
    // colour keeps the look already applied.
    const Case cases[] = {
        {ButtonColor::Green, "green-2", "green-2-down", "green-2-down", "green-2-down"}, // the last Green
        {ButtonColor::Red, "red", "red-down", "red-hi", "red-off"},
        {ButtonColor::Gold, "red", "red-down", "red-hi", "red-off"}, // none: the previous one stays
        {ButtonColor::Blue, "blue", "blue", "blue", "blue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Color));
        loader->UpdateColor(c.Color);
        EXPECT_EQ(image->Sprite().Sheet, c.Shown);
        EXPECT_EQ(platform->Sprites.Pressed.Sheet, c.Pressed);
        EXPECT_EQ(platform->Sprites.Highlighted.Sheet, c.Highlighted);
        EXPECT_EQ(platform->Sprites.Disabled.Sheet, c.Disabled);
    }
    // The applied colour again does nothing (the look is not reapplied).
    image->SetSprite({"changed elsewhere"});
    loader->UpdateColor(ButtonColor::Blue);
    EXPECT_EQ(image->Sprite().Sheet, "changed elsewhere");
    // Without any configuration a colour changes nothing.
    button->Configs.clear();
    // Red differs from the colour applied last, so it is the empty list and not the check for a
    // repeated colour that keeps the picture.
    loader->UpdateColor(ButtonColor::Red);
    EXPECT_EQ(image->Sprite().Sheet, "changed elsewhere");
}

TEST_F(StandardControlsTest, SettingsBeforeTheSpawnReplayInOrderAndReplaceTheTemplatesValues)
{
    ButtonLoader* loader = MakeLoader("Queued");
    // These fields are the template's own values. The calls further down are made before a button
    // exists, so they wait and are applied after the template's values, which is why price 12, not
    // 99, is shown in the end.
    loader->TextToSet = "CONFIRM_QUIT";
    loader->PriceToSet = "99";
    loader->IconToSet = TextIcon::Watt;
    loader->ColorToSet = ButtonColor::Red;
    int clicks = 0;
    Platform::Multicast<> onClick;
    onClick.Add(nullptr, [&clicks] { ++clicks; });
    loader->SetOnClick(onClick);

    loader->UpdateText("Buy now");
    loader->UpdatePrice("10");
    loader->UpdatePrice("12"); // the later call wins
    loader->UpdateIcon(TextIcon::Premium);
    loader->UpdateColor(ButtonColor::Green);
    loader->SetIsEnabled(false);
    int sounds = 0;
    loader->SetOverrideSound([&sounds] { ++sounds; });
    // The answer is false because there is no button to ask, not because of the
    // SetIsEnabled(false) just queued. The override sound reads as unset for the same reason.
    EXPECT_FALSE(loader->IsEnabled()) << "no button before the spawn";
    EXPECT_FALSE(loader->OverrideSound());
    EXPECT_EQ(loader->QueuedCount(), 7u);

    loader->GetSceneObject()->SetActive(true);
    VelmoraButton* button = loader->SpawnedButton();
    ASSERT_NE(button, nullptr);
    // No frame has run since SetActive, so the spawn and the replay of the queue both happen
    // within the activation.
    EXPECT_EQ(loader->QueuedCount(), 0u);
    EXPECT_EQ(button->CurrentPrice(), "12");
    EXPECT_EQ(button->CurrentIcon(), TextIcon::Premium);
    EXPECT_EQ(button->CurrentColor(), ButtonColor::Green);
    EXPECT_FALSE(loader->IsEnabled());
    // A text set without `manually` is replaced by the translation refresh of the enable.
    EXPECT_EQ(button->CurrentText(), "Do you want to leave the game?");
    // The spawned button becomes the first child of the loader's object, and the picture that
    // stood in for it is removed from the loader.
    EXPECT_EQ(loader->GetSceneObject()->GetTransform().GetChild(0)->GetSceneObject(), button->GetSceneObject());
    EXPECT_FALSE(loader->GetSceneObject()->GetComponent<Platform::Image>()) << "the placeholder picture goes";

    // Settings now apply at once; the template's click listeners run on an accepted click.
    loader->SetIsEnabled(true);
    // With the manual flag the text holds, while "Buy now" above was set without it and lost to
    // the translation.
    loader->UpdateText("Keep me", true);
    EXPECT_EQ(button->CurrentText(), "Keep me");
    Frames(3);
    ASSERT_TRUE(Driver->Click("Queued"));
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, 1) << "the override plays instead of the standard click, after the listeners";

    // The raw click event after the spawn runs on the platform click, without the filter.
    int raw = 0;
    loader->OnClick().Add(nullptr, [&raw] { ++raw; });
    // Two presses in the frame of the accepted click: the raw listener counts both, while the
    // filtered listener stays at 1 because the filter is still closed.
    button->PlatformButton->Click();
    button->PlatformButton->Click();
    EXPECT_EQ(raw, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(StandardControlsTest, ALanguageChangeRelabelsLoadersWhoseTextWasNotSetManually)
{
    ButtonLoader* translated = MakeLoader("Translated");
    translated->TextToSet = "CONFIRM_QUIT";
    ButtonLoader* manual = MakeLoader("Manual", {100, 400, 300, 120});
    manual->TextToSet = "CONFIRM_QUIT";
    manual->UpdateText("Mine", true);
    // This loader gets no TextToSet, so there is no key to translate and its label stays empty.
    ButtonLoader* empty = MakeLoader("Empty", {100, 700, 300, 120});
    for (ButtonLoader* loader : {translated, manual, empty})
        loader->GetSceneObject()->SetActive(true);
    EXPECT_EQ(translated->SpawnedButton()->CurrentText(), "Do you want to leave the game?");
    EXPECT_EQ(manual->SpawnedButton()->CurrentText(), "Mine");
    EXPECT_EQ(empty->SpawnedButton()->CurrentText(), "") << "no key: no text";

    Harrowby::LanguageDictionary::RegisterChosenLanguage({{"CONFIRM_QUIT", "Partir ?"}});
    // Loaders relabel when this event is raised. The manual text is left alone although its loader
    // has a key as well.
    Harrowby::GameMaster::EventManager()->RaiseTranslationChanged();
    EXPECT_EQ(translated->SpawnedButton()->CurrentText(), "Partir ?");
    EXPECT_EQ(manual->SpawnedButton()->CurrentText(), "Mine");

    // Disabled loaders do not listen; they take the language when enabled again.
    translated->GetSceneObject()->SetActive(false);
    Harrowby::LanguageDictionary::RegisterChosenLanguage({{"CONFIRM_QUIT", "Gehen?"}});
    Harrowby::GameMaster::EventManager()->RaiseTranslationChanged();
    // The language has changed, but the inactive loader still holds the older French text.
    // Enabling it looks the key up again, so it catches up without another event.
    EXPECT_EQ(translated->SpawnedButton()->CurrentText(), "Partir ?");
    translated->GetSceneObject()->SetActive(true);
    EXPECT_EQ(translated->SpawnedButton()->CurrentText(), "Gehen?");
    // The chosen language is kept in static state that outlives the test; clearing it keeps the
    // later tests from reading "Gehen?".
    Harrowby::LanguageDictionary::RegisterChosenLanguage({});
}

TEST_F(StandardControlsTest, AFailedSpawnDropsTheQueueAndEveryLaterSetting)
{
    Harrowby::ResourceRegistry::Unregister(ButtonLoader::BUTTON_PATH);
    // Removing the registration alone is not enough: a template loaded by an earlier loader would
    // still be in the cache, and the spawn would succeed.
    ButtonLoader::ForgetCachedButton();
    ButtonLoader* loader = MakeLoader("Broken");
    loader->UpdateText("Queued", true);
    loader->SetIsEnabled(true);
    loader->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Button to spawn is null"));
    EXPECT_EQ(loader->SpawnedButton(), nullptr);
    EXPECT_FALSE(loader->IsLoading());
    // The failed spawn empties the queue and ends the loading state. Later settings are dropped as
    // well, since no button will come to take them.
    EXPECT_EQ(loader->QueuedCount(), 0u);
    loader->UpdatePrice("5");
    loader->SetIsEnabled(true);
    EXPECT_EQ(loader->QueuedCount(), 0u) << "dropped, not queued for ever";
    EXPECT_FALSE(loader->IsEnabled());
    EXPECT_FALSE(loader->OverrideSound());

    // The shared template is loaded once for every loader.
    VelmoraButton::RegisterStandardTemplate();
    ButtonLoader* first = MakeLoader("First");
    first->GetSceneObject()->SetActive(true);
    // With the registration gone again, the cache filled by the first loader is the one source
    // left for the second.
    Harrowby::ResourceRegistry::Unregister(ButtonLoader::BUTTON_PATH);
    ButtonLoader* second = MakeLoader("Second", {100, 400, 300, 120});
    second->GetSceneObject()->SetActive(true);
    EXPECT_NE(second->SpawnedButton(), nullptr) << "from the cache";
}

class TabMenuTest : public Testing::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        Menu = MakeElement("Tabs", Canvas, {0, 1500, 1080, 200})->AddComponent<TabMenu>();
        // The minimum level of each tab. The third needs 99, which the test player does not have,
        // so that tab is locked while the first two are open.
        const int minimum[] = {0, 0, 99};
        for (int i = 0; i < 3; ++i) {
            ButtonLoader* loader
                = MakeLoader("Tab" + std::to_string(i), {static_cast<float>(40 + i * 340), 1500, 300, 120});
            // Activated before the menu's Setup, so the buttons already exist when the menu writes
            // their label, colour and enabled state.
            loader->GetSceneObject()->SetActive(true);
            Buttons.push_back(loader);
            Menu->Settings.push_back({i + 1, "CONFIRM_QUIT", minimum[i], nullptr, loader});
        }
        auto* lockObject = MakeElement("Lock", Canvas, {0, 0, 10, 10});
        Lock = lockObject->AddComponent<Harrowby::SwitchBehaviour>();
        Menu->Settings[2].Lock = Lock;
        // An entry without a button. Setup logs an error for it and goes on, so the three real
        // tabs still work.
        Menu->Settings.push_back({9, "CONFIRM_QUIT", 0, nullptr, nullptr});
        // Tab ids run from 1, so the menu starts on the first button. The callback records the id
        // of each later change; Setup itself reports nothing.
        Menu->Setup([this](int id) { Changes.push_back(id); }, 1);
        Frames(3);
    }

    TabMenu* Menu = nullptr;
    std::vector<ButtonLoader*> Buttons;
    Harrowby::SwitchBehaviour* Lock = nullptr;
    std::vector<int> Changes;
};

TEST_F(TabMenuTest, TheCurrentTabIsDisabledAndALockedTabOnlyShowsTheAlert)
{
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Button is null in tab setting"));
    EXPECT_FALSE(Buttons[0]->IsEnabled());
    EXPECT_TRUE(Buttons[1]->IsEnabled());
    EXPECT_TRUE(Lock->Value()) << "below the minimum level";
    EXPECT_EQ(Buttons[0]->SpawnedButton()->CurrentColor(), ButtonColor::Tab);
    // The menu sets the label as manual text, so the loader's own translation refresh leaves it
    // alone.
    EXPECT_TRUE(Buttons[0]->WasTextManuallySet());

    struct Step {
        const char* Tab;
        int Current;
        std::vector<int> Changes;
    };
    // Changes is the whole list up to that step, not what the step adds. Tab2 is locked, so the
    // current id stays 2 and the list stays the same; going back to Tab0 then adds 1.
    const Step steps[] = {
        {"Tab0", 1, {}}, // the current tab: its button takes no click
        {"Tab1", 2, {2}},
        {"Tab2", 2, {2}}, // locked: the alert, nothing else
        {"Tab0", 1, {2, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Tab);
        ASSERT_TRUE(Driver->Click(step.Tab));
        // Four frames handle the click and also put the next step beyond the two frames in which
        // the shared filter ignores clicks.
        Frames(4);
        EXPECT_EQ(Menu->GetId(), step.Current);
        EXPECT_EQ(Changes, step.Changes);
    }
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"REQUAIRED_LEVEL:99"});
    // Setting the id from code passes by both the lock and the callback: tab 3 becomes the current
    // one although its level is not reached, and its button is disabled like that of any current
    // tab.
    Menu->SetCurrentId(3);
    EXPECT_EQ(Changes.size(), 2u) << "no callback";
    EXPECT_FALSE(Buttons[2]->IsEnabled());
}

TEST_F(TabMenuTest, ATabButtonThatOutlivesItsMenuDoesNothing)
{
    // The buttons hang from the canvas and not from the menu, so they stay alive when it is
    // destroyed, with their click listeners still attached.
    Menu->GetSceneObject()->Destroy();
    Frames(2);
    // Tab1 is not the current tab and is not locked, so with a living menu this press would have
    // reported id 2.
    Buttons[1]->SpawnedButton()->PlatformButton->Click();
    ASSERT_TRUE(Driver->Click("Tab1"));
    Frames(4);
    EXPECT_TRUE(Changes.empty());
}

TEST_F(StandardControlsTest, AFeatureLockFollowsItsRequirementAndItsLevel)
{
    Platform::SceneObject* object = MakeElement("Feature", Canvas, {0, 0, 100, 100});
    // Switched off while the component is added and filled in, so its first enable already sees
    // the label and the level 99.
    object->SetActive(false);
    auto* label = MakeElement("Level", object, {0, 0, 100, 40})->AddComponent<Platform::Text>();
    auto* locker = object->AddComponent<FeatureLockerSwitch>();
    locker->RequairementLevel = label;
    locker->UnlockRequirement.Level = 99;
    object->SetActive(true);
    // This switch is on when the feature is unlocked. The lock of a tab works the other way round
    // and is on while the tab is locked.
    EXPECT_FALSE(locker->Value()) << "locked below the level";
    EXPECT_EQ(label->GetText(), "You need to reach level 99 first.");
    locker->OnClick();
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"REQUAIRED_LEVEL:99"});

    // Setting the level through the method refreshes the switch and the label at once. The label
    // is rewritten even when the feature is unlocked, so it now names level 0.
    locker->SetFeatureLevel(0);
    EXPECT_TRUE(locker->Value());
    locker->OnClick();
    EXPECT_EQ(Alerts->Shown.size(), 1u) << "unlocked: no alert";
    EXPECT_EQ(label->GetText(), "You need to reach level 0 first.");

    // Writing the field directly bypasses that refresh; the switch takes the new level when the
    // next event arrives.
    locker->UnlockRequirement.Level = 99;
    GameManager::EventManager().OnBigBangDone.Invoke();
    EXPECT_FALSE(locker->Value()) << "refreshed by the big bang's end";
    object->SetActive(false);
    // Level 0 would unlock the feature, so a switch that still listened would turn on here.
    locker->UnlockRequirement.Level = 0;
    GameManager::EventManager().OnSpecieUnlocked.Invoke(3);
    EXPECT_FALSE(locker->Value()) << "a disabled switch does not listen";
}

TEST_F(StandardControlsTest, AFloatingTextStartedTwiceShowsOnlyTheSecondFromTheStart)
{
    Platform::SceneObject* object = MakeElement("Floating", Canvas, {500, 500, 200, 80});
    auto* group = object->AddComponent<Platform::CanvasGroup>();
    auto* label = object->AddComponent<Platform::Text>();
    auto* rect = object->GetComponent<Platform::RectTransform>();
    auto* animation = object->AddComponent<TextAnimation>();
    animation->Group = group;
    animation->Label = label;
    animation->ToMove = rect;
    // The text rises 15 units and fades from 1 to 0 in one second at an even rate, so after 0.5 s
    // it stands at 7.5 with alpha 0.5.
    animation->Set("+5");
    Run(0.5);
    EXPECT_NEAR(rect->AnchoredPosition().Y, 7.5f, 1.0f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f);

    // Started half-way through the first run. Alpha and position jump back to their start in the
    // call itself, with no trace of the 7.5 units already covered.
    animation->Set("+7", true, TextIcon::Unknown);
    EXPECT_EQ(label->GetText(), "+7" + Icon(0)) << "Unknown shows the Jules icon";
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(rect->AnchoredPosition().Y, 0.0f);
    // A little more than the full second, counted from the second start, so the final values are
    // exact and the animation reports its end.
    Run(1.1);
    EXPECT_NEAR(rect->AnchoredPosition().Y, 15.0f, 0.01f);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(animation->IsAnimating());
    animation->Reset();
    EXPECT_EQ(label->GetText(), "");
}

TEST_F(StandardControlsTest, ACurrencyIconPulsesDownAndUpThenHides)
{
    Platform::SceneObject* object = MakeElement("Pulse", Canvas, {0, 0, 80, 80});
    Platform::SceneObject* particles = MakeElement("Particles", Canvas, {0, 0, 10, 10});
    particles->SetActive(false);
    auto* pulse = object->AddComponent<CurrencyIconAnimationBehaviour>();
    pulse->CurrencyImageRectTransform = object->GetComponent<Platform::RectTransform>();
    pulse->ParticlesEffect = particles;
    pulse->MinScale = {0.5f, 0.5f, 0.5f};
    pulse->MaxScale = {1.2f, 1.2f, 1.2f};
    pulse->Time = 0.1f;
    // The trigger has to switch the object on by itself, so a caller can leave the icon hidden
    // between pulses.
    object->SetActive(false);
    pulse->TriggerAnimation();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(particles->ActiveSelf());
    // The smallest scale lies in the middle of the pulse, so it is collected frame by frame.
    // Starting at 1 means a pulse that never shrinks fails the check for 0.5.
    float smallest = 1.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        smallest = std::min(smallest, object->GetTransform().LocalScale().X);
    }
    EXPECT_NEAR(smallest, 0.5f, 0.05f) << "down to the small scale";
    // The pulse does not return to scale 1: the object is hidden while still at MaxScale.
    EXPECT_NEAR(object->GetTransform().LocalScale().X, 1.2f, 0.01f) << "then up to the large one";
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(pulse->IsAnimating());
    EXPECT_TRUE(particles->ActiveSelf()) << "the particles are left on";
}

} // namespace
} // namespace Velmora
