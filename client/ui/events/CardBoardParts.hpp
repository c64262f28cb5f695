#pragma once
// Pieces shared by the card board and the spin wheel screens:
//
// HeldBlocks: the counts of the counted input blocker one screen holds. Every start is matched by
// one release; a release with nothing held does nothing (an animation's end heard twice never takes
// another screen's count), and ReleaseAll gives every held count back when the screen goes away
// mid-animation, so input is never left dead.
//
// EventGames: the small helpers both screens build with (numbers as the invariant culture writes
// them, the labels the screens write themselves, the running check, the video label, the roots).
//
// ItemInlineIcon: the icon of an item inside a label's text: the item's text icon when its template
// has one, else the symbol of its picture (the id-to-symbol table), so that an event token without
// a text icon still shows what it is beside its amount.
//
// EventVideoButton: a rewarded-video button of an event game: its label (the reward), a countdown
// while the reward cools down, and the video. The finish action hears whether the video was
// watched exactly once (the ads manager answers every show once); the action is the logic's, so
// it runs even when the screen has closed meanwhile.
#include <functional>
#include <memory>
#include <string>

#include "client/ui/events/EventScreen.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Platform {
class Button;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class Event;
class Item;
} // namespace QuorlinLogic

namespace Velmora {

namespace EventGames {
// Whole numbers without a fraction, others with their significant digits and a point.
std::string InvariantNumber(double value);
// The "Label" child's text of a button the screen writes itself (its key's translator switched
// off); none without one.
Platform::Text* ScreenWrittenLabel(Platform::Button& button);
// Whether the event runs; otherwise its timer text ("starts in", "ends in", "finished") is shown
// as an alert. False, and nothing shown, without an event.
bool IsRunningElseAlert(const std::shared_ptr<QuorlinLogic::Event>& event);
// The video button's label: "EVENT_VIDEO_BUTTON" with the reward's amount and icon.
std::string VideoLabel(const std::shared_ptr<QuorlinLogic::Item>& reward);
} // namespace EventGames

std::string ItemInlineIcon(const QuorlinLogic::Item* item);
std::string ItemInlineIcon(int templateId);

class HeldBlocks {
public:
    void Start();
    // Gives one held count back; false (and nothing) when none is held.
    bool Release();
    void ReleaseAll();
    int Count() const { return _held; }

private:
    int _held = 0;
};

class EventVideoButton : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::Button> _button;
    Platform::Ref<Platform::Text> _label;

    // The label while the video is ready, the action run with the video's outcome, the ads
    // placement, and the seconds left before the reward can be taken again.
    void Setup(std::string label, std::function<void(bool watched)> finishAction, std::string placement,
        std::function<int()> cooldown);
    void OnClick();
    int SecondsLeft() const { return _cooldown ? _cooldown() : 0; }
    bool IsShowing() const { return _showing; }

protected:
    void Update() override;

private:
    void Draw();

    std::string _text;
    std::string _placement;
    std::function<void(bool)> _finishAction;
    std::function<int()> _cooldown;
    bool _showing = false;
};

// A video button ("Name", label "Name/Label") centred in the parent at an offset.
EventVideoButton* MakeEventVideoButton(const char* name, Platform::SceneObject& parent, float x, float y, float width);

} // namespace Velmora
