/*
 * Runs a state machine of named clips, one step per frame. A step first looks for a transition to
 * take; failing that, it moves the current clip's time, fires the keyed events it passed and
 * samples the clip. At the end a looping clip wraps, while another is marked ended and waits for a
 * transition or its successor. Clips must be added before they are played, because they are looked
 * up by name.
 */
#include "platform/ui/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"

namespace Platform {

void Animator::AddClip(Clip clip)
{
    // A clip with the same name is replaced, so a name has at most one match.
    std::erase_if(_clips, [&](const Clip& c) { return c.Name == clip.Name; });
    _clips.push_back(std::move(clip));
}

const Animator::Clip* Animator::Find(std::string_view name) const
{
    for (const auto& clip : _clips)
        if (clip.Name == name)
            return &clip;
    return nullptr;
}

void Animator::Play(std::string_view name, float normalizedTime)
{
    const Clip* clip = Find(name);
    // An unknown name leaves the clip that is playing untouched.
    if (!clip) {
        LogSink::Write(LogLevel::Error, "The animator on '" + Name() + "' has no clip '" + std::string(name) + "'");
        return;
    }
    _current = clip->Name;
    _playing = true;
    _ended = false;
    // Half of a 4-second clip starts at 2 seconds; a negative length counts as 0.
    _time = std::clamp(normalizedTime, 0.0f, 1.0f) * std::max(0.0f, clip->Length);
    if (clip->Sample)
        clip->Sample(_time);
}

void Animator::Stop()
{
    _playing = false;
}

float Animator::NormalizedTime() const
{
    const Clip* clip = Find(_current);
    // Without a positive length there is nothing to divide by, so the answer is 0 before the end
    // and 1 after it.
    if (!clip || clip->Length <= 0.0f)
        return _ended ? 1.0f : 0.0f;
    return _time / clip->Length;
}

bool Animator::GetBool(const std::string& name) const
{
    auto found = _bools.find(name);
    // A parameter that was not set reads as false, and reading does not create it.
    return found != _bools.end() && found->second;
}

float Animator::GetFloat(const std::string& name) const
{
    auto found = _floats.find(name);
    return found == _floats.end() ? 0.0f : found->second;
}

int Animator::GetInteger(const std::string& name) const
{
    auto found = _ints.find(name);
    return found == _ints.end() ? 0 : found->second;
}

bool Animator::GetTrigger(const std::string& name) const
{
    auto found = _triggers.find(name);
    return found != _triggers.end() && found->second;
}

// Takes the first transition, in the order they were added, that passes every test.
bool Animator::TryTransitions(bool ended)
{
    for (const auto& transition : _transitions) {
        if (!transition.From.empty() && transition.From != _current)
            continue;
        if (transition.To == _current && transition.From.empty())
            continue; // "any clip" never restarts the clip it leads to
        if (transition.AtEnd && !ended)
            continue;
        if (!transition.Trigger.empty() && !GetTrigger(transition.Trigger))
            continue;
        if (transition.Condition && !transition.Condition(*this))
            continue;
        // Used up only now, so a trigger held back by the condition stays set for a later step.
        if (!transition.Trigger.empty())
            ResetTrigger(transition.Trigger);
        Play(transition.To);
        return true;
    }
    return false;
}

void Animator::RunEvents(const Clip& clip, float from, float to)
{
    // The range excludes its end: an event at 1.0 is skipped by the step 0.9 to 1.0 and run by the
    // step 1.0 to 1.1, so it does not fire twice.
    for (const auto& [at, event] : clip.Events)
        if (at >= from && at < to && event)
            event();
}

void Animator::Advance(float seconds)
{
    if (!_playing || _current.empty())
        return;
    if (TryTransitions(_ended))
        return;
    if (_ended)
        return;
    const Clip* clip = Find(_current);
    if (!clip)
        return;
    const float length = std::max(0.0f, clip->Length);
    const float from = _time;
    // A negative speed holds the time still.
    float to = _time + std::max(0.0f, seconds * Speed);
    // The second test keeps a clip started at its very end from ending in a step of zero time.
    if (to < length || (length > 0.0f && to == from)) {
        _time = to;
        RunEvents(*clip, from, to);
        if (clip->Sample)
            clip->Sample(_time);
        return;
    }
    // The end of a pass.
    RunEvents(*clip, from, length + 1e-6f);
    // Copied, so the name outlives changes the callbacks make.
    const std::string name = clip->Name;
    if (clip->Loop && length > 0.0f) {
        // With length 2, a step from 1.5 to 2.5 continues at 0.5, and events before 0.5 run in the
        // new pass.
        _time = std::fmod(to, length);
        RunEvents(*clip, 0.0f, _time);
        if (clip->Sample)
            clip->Sample(_time);
        _onClipEnded.Invoke(name);
        return;
    }
    _time = length;
    if (clip->Sample)
        clip->Sample(_time);
    _ended = true;
    const std::string next = clip->Next;
    _onClipEnded.Invoke(name);
    if (_current != name || !_playing)
        return; // the hook started another clip
    // Transitions go first; the clip's own successor is the fallback.
    if (!TryTransitions(true) && !next.empty())
        Play(next);
}

void Animator::Start()
{
    // A clip played before the component starts wins over the default.
    if (!DefaultClip.empty() && _current.empty())
        Play(DefaultClip);
}

void Animator::Update()
{
    const FrameHost* host = FrameHost::Current();
    if (!host)
        return;
    Advance(static_cast<float>(UnscaledTime ? host->UnscaledDeltaTime() : host->DeltaTime()));
}

} // namespace Platform
