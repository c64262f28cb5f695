/*
 * Walks the scene tree from each root, skipping inactive or see-through subtrees, and gathers
 * layout faults as pairs of object path and message. Texts and images are judged during the walk,
 * while interactable controls are only collected. Once the roots are done, a second pass compares
 * those controls with the safe area and with the hit targets of the UI system. Both passes append
 * to one fault list, which can then be turned into text.
 */
#include "client/ui/kit/LayoutCheck.hpp"

#include <cctype>
#include <cstdio>

#include "client/ui/kit/Theme.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextMetrics.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

using Platform::Rect;
using Platform::SceneObject;

// Tolerance for the size and edge comparisons: text 100.4 wide in a box of 100 passes, 100.6 is
// reported.
constexpr float SLACK = 0.5f;

// Lives for one run: it borrows the UI system and the fault list, and its raw object pointers hold
// only while the scene stays unchanged between the walk and the pressable check.
struct Walker {
    Platform::UiSystem& Ui;
    std::vector<LayoutFault>& Faults;
    std::vector<std::pair<SceneObject*, std::string>> Pressables;

    void Add(const std::string& path, std::string what) { Faults.push_back({path, std::move(what)}); }

    static bool Seen(const SceneObject& object) { return Platform::UiSystem::GroupAlpha(&object) > 0.01f; }

    void CheckText(Platform::Text& text, const std::string& path)
    {
        // Text that draws nothing cannot look wrong, so it is left out before its layout is asked
        // for.
        if (!text.Enabled() || text.DrawColor().A <= 0.01f || text.GetText().empty())
            return;
        const Platform::TextLayoutResult& layout = text.Layout();
        const std::string plain = text.PlainText();
        if (LayoutCheck::LooksLikeKey(plain))
            Add(path, "shows the raw key or missing text \"" + plain + "\"");
        // Without a rectangle the box is zero, so overflowing text of any real size counts as
        // spilling.
        auto* rect = text.GetSceneObject()->GetComponent<Platform::RectTransform>();
        const Platform::Vector2 box = rect ? rect->Size() : Platform::Vector2{};
        if (text.Overflow() == Platform::TextOverflow::Overflow
            && (layout.Size.X > box.X + SLACK || layout.Size.Y > box.Y + SLACK))
            Add(path, "spills out of its rectangle");
        if (layout.Truncated && text.Overflow() == Platform::TextOverflow::Truncate)
            Add(path, "is cut off without an ellipsis");
        // An ellipsis is a fault only for translated text, where the key tells which translation
        // is too long; text without a translator may be shortened.
        if (layout.Truncated && text.Overflow() == Platform::TextOverflow::Ellipsis)
            if (const auto* translator = text.GetSceneObject()->GetComponent<Harrowby::TranslatorBehaviour>())
                Add(path, "cuts the text of " + translator->Key() + " short");
        Platform::ITextMetrics& metrics = Platform::TextMetrics::Current();
        for (const Platform::TextRun& run : layout.Runs) {
            // A sprite run is drawn as a picture, so it has no characters to look up in a font.
            if (run.IsSprite)
                continue;
            for (char32_t c : Platform::DecodeUtf8(run.Text)) {
                // The break ends this run only: a text reports its first undrawable character once
                // per run.
                if (!metrics.HasGlyph(run.Face, c)) {
                    Add(path, "has a character its font does not draw (U+" + Hex(c) + ")");
                    break;
                }
            }
        }
    }

    // Pads to at least four digits: 0x41 gives "0041", 0x1F600 gives "1F600".
    static std::string Hex(char32_t c)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(c));
        return text;
    }

    void CheckImage(Platform::Image& image, const std::string& path)
    {
        if (!image.Enabled() || image.DrawColor().A <= 0.01f || image.Sprite().Empty())
            return;
        const Platform::SpriteSource* source = Platform::SpriteCatalog::Find(image.Sprite());
        if (!source) {
            Add(path, "shows the sprite " + image.Sprite().Sheet + ", which does not exist");
            return;
        }
        // Only the first code point decides, so whatever follows it in a sequence is not tested.
        if (source->Type == Platform::SpriteSource::Kind::Emoji) {
            const std::u32string codepoints = Platform::DecodeUtf8(source->Value);
            if (codepoints.empty()
                || Platform::TextMetrics::Current().FaceFor(codepoints[0], false) != Platform::FontFace::Emoji)
                Add(path, "shows an emoji the emoji font does not draw");
        }
    }

    // Returning early drops the whole subtree. The path grows by one name per level, as in
    // "Root/Window/Close".
    void Walk(SceneObject& object, const std::string& parentPath)
    {
        if (!object.ActiveInHierarchy() || !Seen(object))
            return;
        const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
        if (auto* text = object.GetComponent<Platform::Text>())
            CheckText(*text, path);
        if (auto* image = object.GetComponent<Platform::Image>())
            CheckImage(*image, path);
        // The rectangle is required here because CheckPressables uses it without a null test.
        if (auto* selectable = object.GetComponent<Platform::Selectable>())
            if (selectable->IsInteractable() && object.GetComponent<Platform::RectTransform>())
                Pressables.emplace_back(&object, path);
        for (Platform::Transform* child : object.GetTransform().Children())
            Walk(*child->GetSceneObject(), path);
    }

    // The pressable object that owns a scene object (itself or an ancestor), or none.
    static SceneObject* PressableOf(SceneObject* object)
    {
        // Climbs past controls that are not interactable, so a hit on a label resolves to its
        // button, and one on a disabled button to an interactable ancestor, if there is one.
        for (Platform::Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
            if (auto* selectable = t->GetSceneObject()->GetComponent<Platform::Selectable>())
                if (selectable->IsInteractable())
                    return t->GetSceneObject();
        return nullptr;
    }

    // The object that a press at the point reaches first.
    SceneObject* FrontAt(Platform::Vector2 point) const
    {
        // Read from the end, as the last target counts as the front one.
        const auto& hits = Ui.HitTargets();
        for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
            Platform::Graphic* target = it->Target.Get();
            if (!target || (it->Clipped && !it->Clip.Contains(point)))
                continue;
            SceneObject* object = target->GetSceneObject();
            auto* rect = object->GetComponent<Platform::RectTransform>();
            // A target whose groups let raycasts through is passed over, and the search goes on
            // behind it.
            if (rect && rect->ScreenBounds().Contains(point) && Platform::UiSystem::GroupsBlockRaycasts(object))
                return object;
        }
        return nullptr;
    }

    void CheckPressables()
    {
        const Rect safe = Platform::Screen::SafeArea();
        // The margin is given for a screen 1080 wide: at 1440 the scale is 1.33, so a margin of 30
        // would become 40 pixels.
        const float scale = static_cast<float>(Platform::Screen::Width()) / 1080.0f;
        const float margin = Theme::EdgeMargin * scale;
        const Rect allowed{safe.X + margin, safe.Y + margin, safe.Width - 2.0f * margin, safe.Height - 2.0f * margin};
        for (const auto& [object, path] : Pressables) {
            const Rect box = object->GetComponent<Platform::RectTransform>()->ScreenBounds();
            if (box.XMin() < allowed.XMin() - SLACK || box.XMax() > allowed.XMax() + SLACK
                || box.YMin() < allowed.YMin() - SLACK || box.YMax() > allowed.YMax() + SLACK)
                Add(path, "lies outside the safe area or within its edge margin");
            // Only the centre is probed. A control's own children resolve back to it, and a front
            // graphic that belongs to no pressable is not reported.
            SceneObject* front = PressableOf(FrontAt(box.Center()));
            if (front && front != object)
                Add(path, "is covered by the pressable " + front->Name());
        }
    }
};

} // namespace

bool LayoutCheck::LooksLikeKey(const std::string& text)
{
    if (text == Harrowby::LanguageDictionary::MISSING_TEXT)
        return true;
    // Upper-case words and numbers joined by underscores, such as CONFIRM_QUIT.
    bool underscore = false;
    // The cast matters: bytes of non-ASCII text can be negative as char, which isupper must not be
    // given.
    if (text.size() < 3 || !std::isupper(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text) {
        if (c == '_')
            underscore = true;
        else if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    // "LEVEL_2" counts as a key; "READY" lacks an underscore, "LEVEL 2" fails at the space and
    // "LEVEL_" ends in one.
    return underscore && text.back() != '_';
}

std::vector<LayoutFault> LayoutCheck::Run(Platform::UiSystem& ui)
{
    std::vector<LayoutFault> faults;
    Walker walker{ui, faults, {}};
    for (Platform::Transform* root : ui.Host().Scene().Roots())
        walker.Walk(*root->GetSceneObject(), "");
    // Must follow the loop, which fills the list of pressables; their faults therefore come after
    // those of texts and images.
    walker.CheckPressables();
    return faults;
}

// One line per fault, each ending in a newline; no faults give an empty string.
std::string LayoutCheck::Describe(const std::vector<LayoutFault>& faults)
{
    std::string out;
    for (const LayoutFault& fault : faults)
        out += fault.Path + ": " + fault.What + "\n";
    return out;
}

} // namespace Velmora
