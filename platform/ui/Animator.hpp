#pragma once
// A small animation state machine in place of the engine's animator: named parameters (bools,
// floats, integers, triggers), clips that run for a time and sample what they animate through a
// function, keyed events inside a clip, transitions between clips on conditions or triggers, and
// a hook when a clip ends. Clips advance in Update with the scaled (or unscaled) frame time.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Multicast.hpp"
#include "platform/scene/Component.hpp"

namespace Platform {

class Animator : public Component {
public:
    struct Clip {
        std::string Name;
        // Seconds; a clip of 0 or less ends in its first frame.
        float Length = 1.0f;
        bool Loop = false;
        // Called every frame with the seconds into the clip (also once when it starts, with 0).
        std::function<void(float time)> Sample;
        // Keyed events: each runs once per pass when the clip's time reaches it.
        std::vector<std::pair<float, std::function<void()>>> Events;
        // The clip to play when this one ends (when not looping); none stays at the end.
        std::string Next;
    };
    struct Transition {
        // The clip it leaves ("" for any clip).
        std::string From;
        std::string To;
        // When set, the transition waits for this trigger (and uses it up).
        std::string Trigger;
        // When set, it must also hold.
        std::function<bool(const Animator&)> Condition;
        // Only when the clip it leaves has ended.
        bool AtEnd = false;
    };

    void AddClip(Clip clip);
    void AddTransition(Transition transition) { _transitions.push_back(std::move(transition)); }
    // Starts a clip from its start (or the given normalised time); an unknown name logs an error.
    void Play(std::string_view clip, float normalizedTime = 0.0f);
    void Stop();

    const std::string& CurrentClip() const { return _current; }
    bool IsPlaying() const { return _playing; }
    float ClipTime() const { return _time; }
    float NormalizedTime() const;
    float Speed = 1.0f;
    bool UnscaledTime = false;
    // The clip played when the component starts.
    std::string DefaultClip;

    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { _ints[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name) { _triggers[name] = true; }
    void ResetTrigger(const std::string& name) { _triggers[name] = false; }
    bool GetTrigger(const std::string& name) const;

    // Raised with the clip's name each time a clip ends (a looping clip at the end of each pass).
    Multicast<const std::string&>& OnClipEnded() { return _onClipEnded; }

    // Advances by seconds (Update does it with the frame time).
    void Advance(float seconds);

protected:
    void Start() override;
    void Update() override;

private:
    const Clip* Find(std::string_view name) const;
    bool TryTransitions(bool ended);
    void RunEvents(const Clip& clip, float from, float to);

    std::vector<Clip> _clips;
    std::vector<Transition> _transitions;
    std::string _current;
    bool _playing = false;
    bool _ended = false;
    float _time = 0.0f;
    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, int, std::less<>> _ints;
    std::map<std::string, bool, std::less<>> _triggers;
    Multicast<const std::string&> _onClipEnded;
};

} // namespace Platform
