/*
 * Carries out the script commands that touch the user interface: clicks, drags, keys, typed text,
 * frames, screenshots, sample sheets and a world preview. AttachTo hooks Execute into the script
 * runner, which passes it each line both split into words and whole. Execute checks the words,
 * acts through the driver or a sheet, and for commands that change something on screen then runs
 * frames so that the next command meets the result. State between commands lives in the driver,
 * the scene and the sheets, not here.
 */
#include "client/shell/UiScriptCommands.hpp"

#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "client/shell/ScriptRunner.hpp"
#include "client/ui/main/TextSamplesSheet.hpp"
#include "client/ui/main/WorldView.hpp"
#include "client/ui/rewards/VideoRewardButton.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/economy/AgeType.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/frame/HeadlessRunner.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/Renderer.hpp"
#include "platform/ui/UiDriver.hpp"

namespace Velmora {
namespace {

// Accepts only a whole text that is a number within min and max, both included. The value may be
// overwritten even when the answer is false, so callers give up on failure.
bool ParseCount(const std::string& text, long long min, long long max, long long& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= min && value <= max;
}

} // namespace

// The renderer may be null; then only the screenshot command fails.
UiScriptCommands::UiScriptCommands(
    Platform::UiDriver& driver, Platform::HeadlessRunner& runner, Platform::IRenderer* renderer)
    : _driver(driver)
    , _runner(runner)
    , _renderer(renderer)
{ }

// The extension captures this object, so it must live as long as the script may call it.
void UiScriptCommands::AttachTo(ScriptRunner& script)
{
    script.SetExtension([this](const std::vector<std::string>& words, std::string_view line, std::ostream& out) {
        return Execute(words, line, out);
    });
}

// Three kinds of answer: no value for a command that is not handled here, an empty text for
// success, and any other text for the reason it failed.
std::optional<std::string> UiScriptCommands::Execute(
    const std::vector<std::string>& words, std::string_view line, std::ostream& out)
{
    if (words.empty())
        return std::nullopt;
    const std::string& command = words[0];
    if (command == "click" || command == "press" || command == "release") {
        if (words.size() != 2)
            return "usage: " + command + " PATH";
        // Looked up first so that a missing object and one without a rectangle get different
        // messages.
        if (!_driver.Find(words[1]))
            return "there is no object " + words[1];
        const bool scheduled = command == "click" ? _driver.Click(words[1])
            : command == "press"                  ? _driver.Press(words[1])
                                                  : _driver.Release(words[1]);
        if (!scheduled)
            return "the object " + words[1] + " has no rectangle to touch";
        // The touch was only scheduled; a frame has to run for it to be played.
        _runner.RunFrames(1);
        return std::string();
    }
    if (command == "click-row") {
        // LIST CHILD TEXT: the text is the rest of the line, spaces and all.
        std::string_view text = line;
        // Each round drops leading blanks and one word, so three rounds remove the command, LIST
        // and CHILD. For "click-row Shop Buy Iron sword" the rest is " Iron sword", and the trim
        // below leaves "Iron sword". A line that ends early leaves an empty text, which is
        // answered with the usage.
        for (int word = 0; word < 3 && !text.empty(); ++word) {
            const std::size_t start = text.find_first_not_of(" \t");
            const std::size_t end = start == std::string_view::npos ? start : text.find_first_of(" \t", start);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end);
        }
        const std::size_t start = text.find_first_not_of(" \t");
        text = start == std::string_view::npos ? std::string_view() : text.substr(start);
        if (words.size() < 4 || text.empty())
            return "usage: click-row LIST CHILD TEXT";
        if (!_driver.Find(words[1]))
            return "there is no object " + words[1];
        const std::optional<std::string> row = _driver.RowHolding(words[1], text);
        if (!row)
            return "no row of " + words[1] + " shows " + std::string(text);
        // The row's path and CHILD make the path to click: row "Shop/Row2" and child "Buy" give
        // "Shop/Row2/Buy".
        const std::string target = *row + "/" + words[2];
        if (!_driver.Find(target))
            return "there is no object " + target;
        if (!_driver.Click(target))
            return "the object " + target + " has no rectangle to touch";
        // Written and flushed before the frame runs, so it stands ahead of whatever the click
        // itself causes to be written.
        out << "click-row " << target << '\n';
        out.flush();
        _runner.RunFrames(1);
        return std::string();
    }
    if (command == "drag") {
        // Stays 10 when N is left out, since the parser is only called for a fourth word.
        long long frames = 10;
        if ((words.size() != 3 && words.size() != 4) || (words.size() == 4 && !ParseCount(words[3], 1, 10000, frames)))
            return "usage: drag A B [N] (A and B are paths or points x,y; N from 1 to 10000)";
        std::optional<Platform::Vector2> from = _driver.PointOf(words[1]);
        std::optional<Platform::Vector2> to = _driver.PointOf(words[2]);
        // Names the first end that failed: B only if A was found, otherwise A, even when both are
        // missing.
        if (!from || !to)
            return "there is no object or point " + (from ? words[2] : words[1]);
        _driver.Drag(*from, *to, static_cast<int>(frames));
        // One frame more than the drag was given: the default of 10 runs 11.
        _runner.RunFrames(static_cast<std::uint64_t>(frames) + 1);
        return std::string();
    }
    if (command == "key") {
        // The key's name is read only when there are three words, as words[2] does not exist
        // otherwise.
        std::optional<Platform::Key> key = words.size() == 3 ? Platform::KeyFromName(words[2]) : std::nullopt;
        if (words.size() != 3 || (words[1] != "down" && words[1] != "up") || !key)
            return "usage: key down|up K (escape, back, return, backspace, delete, tab, space, arrows, a..z, 0..9)";
        _driver.KeyEvent(*key, words[1] == "down");
        _runner.RunFrames(1);
        return std::string();
    }
    if (command == "type") {
        // Taken from the raw line because the split words have lost their spacing. Just one space
        // after the command is dropped, so further leading spaces are typed too.
        const std::size_t at = line.find("type");
        std::string_view text = at == std::string_view::npos ? std::string_view() : line.substr(at + 4);
        if (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        if (text.empty())
            return "usage: type TEXT";
        _driver.Type(std::string(text));
        _runner.RunFrames(1);
        return std::string();
    }
    if (command == "frames") {
        long long frames = 0;
        if (words.size() != 2 || !ParseCount(words[1], 1, 1000000, frames))
            return "usage: frames N (N from 1 to 1000000)";
        _runner.RunFrames(static_cast<std::uint64_t>(frames));
        return std::string();
    }
    if (command == "screenshot") {
        if (words.size() != 2)
            return "usage: screenshot FILE";
        // A missing renderer and a failed write give the same message. No frame is run first, so
        // the picture shows the state the last command left.
        if (!_renderer || !_renderer->Screenshot(words[1]))
            return "no screenshot was written; see the log";
        return std::string();
    }
    if (command == "text-samples") {
        if (words.size() > 2 || (words.size() == 2 && words[1] != "off"))
            return "usage: text-samples [off]";
        if (words.size() == 2)
            TextSamplesSheet::Hide();
        else if (!TextSamplesSheet::Show())
            return "no sheet was built";
        _runner.RunFrames(1);
        return std::string();
    }
    if (command == "video-button") {
        long long cooldown = 0;
        // "off" is tested before the number so that it is not refused as a bad count. Without an
        // argument the cooldown stays 0.
        if (words.size() > 2 || (words.size() == 2 && words[1] != "off" && !ParseCount(words[1], 0, 86400, cooldown)))
            return "usage: video-button [COOLDOWN|off] (COOLDOWN from 0 to 86400 seconds)";
        if (words.size() == 2 && words[1] == "off")
            VideoRewardButtonSample::Hide();
        else if (!VideoRewardButtonSample::Show(static_cast<int>(cooldown)))
            return "no sheet was built";
        _runner.RunFrames(1);
        return std::string();
    }
    if (command == "world") {
        long long age = 0;
        // The upper limit follows the enum, but the usage text states 15 outright and must be
        // changed by hand with it.
        if (words.size() != 2
            || !ParseCount(words[1], 1, static_cast<long long>(QuorlinLogic::AgeType::Count) - 1, age))
            return "usage: world AGE (1 to 15)";
        Platform::FrameHost* host = Platform::FrameHost::Current();
        if (!host)
            return "there is no game";
        // The worlds shown now step aside (they stay loaded) for the one pictured.
        std::vector<Platform::SceneObject*> shown;
        // The objects are gathered first and changed afterwards, so the list of roots is not
        // altered while it is being walked. Inactive roots are passed over.
        for (Platform::Transform* root : host->Scene().Roots()) {
            Platform::SceneObject* object = root->GetSceneObject();
            if (object->ActiveSelf() && (object->Name().starts_with("World") || object->Name() == "Heaven"))
                shown.push_back(object);
        }
        for (Platform::SceneObject* object : shown) {
            // An earlier preview also begins with "World" and so lands in this list. It is
            // destroyed, not hidden, because a new one with the same name is built below.
            if (object->Name() == "WorldPreview")
                object->Destroy();
            else
                object->SetActive(false);
        }
        WorldView::Build(*host, "WorldPreview", static_cast<QuorlinLogic::AgeType>(age), false);
        _runner.RunFrames(1);
        return std::string();
    }
    if (command == "bigbang-start") {
        if (words.size() != 1)
            return "usage: bigbang-start";
        // Raises the event directly, so its listeners react although nothing else here starts a
        // big bang.
        QuorlinLogic::GameManager::EventManager().OnBigBangStarted.Invoke();
        _runner.RunFrames(1);
        return std::string();
    }
    if (command == "ui") {
        if (words.size() > 2)
            return "usage: ui [PATH]";
        if (words.size() == 2 && !_driver.Find(words[1]))
            return "there is no object " + words[1];
        // Without a path the driver is given an empty one. No frame is run, so looking at the
        // interface does not move the game on.
        out << _driver.Describe(words.size() == 2 ? std::string_view(words[1]) : std::string_view()) << '\n';
        out.flush();
        return std::string();
    }
    // No value, unlike an error text, tells the caller that the command is not one of these.
    return std::nullopt;
}

} // namespace Velmora
