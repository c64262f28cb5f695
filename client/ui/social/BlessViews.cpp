/*
 * Shows the blessings of the local player as a pulsing glow and a bonus label. Both components
 * subscribe to the user refresh in Start and then hide themselves; each refresh reads the count
 * from the backend's friends data and switches the object on when it is above zero. While visible,
 * the glow advances its own phase each frame and turns it into the image's alpha. The two Make
 * functions build the objects and fill in the settings the components read.
 */
#include "client/ui/social/BlessViews.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/social/Friends.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;

std::optional<std::size_t> BlessVisualBehaviour::EntryFor(std::size_t tableSize, std::uint32_t count)
{
    if (tableSize == 0)
        return std::nullopt;
    // The empty table is handled first because tableSize - 1 would wrap around at zero. With five
    // entries, count 2 gives index 2 and count 7 gives index 4.
    return std::min<std::size_t>(count, tableSize - 1);
}

void BlessVisualBehaviour::Start()
{
    _subscriptions.Add(GameManager::EventManager().OnUserRefreshed, [this] { UpdateEffect(); });
    // Hidden until a refresh reports blessings. The subscription lasts until OnDestroy, so the
    // callback can switch the inactive object on again.
    GetSceneObject()->SetActive(false);
}

void BlessVisualBehaviour::OnDestroy()
{
    _subscriptions.Reset();
}

void BlessVisualBehaviour::UpdateEffect()
{
    blessCount = GameManager::Backend().Friends().GetBlessingsCount();
    GetSceneObject()->SetActive(blessCount > 0);
}

void BlessVisualBehaviour::Update()
{
    Platform::Image* image = _visualEffectImage.Get();
    if (!image)
        return;
    const std::optional<std::size_t> colour = EntryFor(blessColors.size(), blessCount);
    const std::optional<std::size_t> speed = EntryFor(_oscilationSpeeds.size(), blessCount);
    const std::optional<std::size_t> intensity = EntryFor(_intensitys.size(), blessCount);
    // An empty table hides the image instead of leaving the last tint on it.
    if (!colour || !speed || !intensity) {
        image->SetColor(Theme::Invisible);
        return;
    }
    Platform::FrameHost* host = Platform::FrameHost::Current();
    const float dt = host ? static_cast<float>(host->DeltaTime()) : 0.0f;
    _cycleTime += dt * _oscilationSpeeds[*speed];
    // One sine period is taken off, so the phase stays small without a visible jump.
    if (_cycleTime > _wholeCycle)
        _cycleTime -= _wholeCycle;
    Platform::Color tint = blessColors[*colour];
    // The sine is moved from -1..1 to 0..1, then scaled: with strength 0.6 the alpha swings
    // between 0 and 0.6.
    tint.A = (std::sin(_cycleTime) * 0.5f + 0.5f) * _intensitys[*intensity];
    image->SetColor(tint);
}

void BlessModifierBehaviour::Start()
{
    _subscriptions.Add(GameManager::EventManager().OnUserRefreshed, [this] { Refresh(); });
    GetSceneObject()->SetActive(false);
}

void BlessModifierBehaviour::OnDestroy()
{
    _subscriptions.Reset();
}

void BlessModifierBehaviour::Refresh()
{
    QuorlinLogic::Friends& friends = GameManager::Backend().Friends();
    _blessCount = friends.GetBlessingsCount();
    GetSceneObject()->SetActive(_blessCount > 0);
    Kit::SetText(_blessCountText,
        Kit::Tr("BLESS_MODIFIER",
            {std::to_string(_blessCount),
                Harrowby::StringFormatter::FormatToPercents(friends.GetTotalPowderModificator()),
                IconStringGetter::GetIcon(TextIcon::Bless)}));
}

BlessVisualBehaviour* MakeBlessGlow(Platform::SceneObject& parent)
{
    Platform::SceneObject* glow = Kit::Stretched("BlessGlow", parent, -Theme::Step * 3.0f);
    auto* behaviour = glow->AddComponent<BlessVisualBehaviour>();
    behaviour->_visualEffectImage = Kit::Picture(*glow, Theme::PanelSprite, Theme::Invisible);
    // One blessing glows softly in the Jules colour; more glow faster and stronger.
    behaviour->blessColors = {Theme::Invisible, Theme::Jules, Theme::Jules, Theme::Positive, Theme::Gems};
    // Index 0 stands for no blessings; four or more share the last entries, speed 3.0 and strength
    // 0.9.
    behaviour->_oscilationSpeeds = {0.0f, 1.5f, 2.0f, 2.5f, 3.0f};
    behaviour->_intensitys = {0.0f, 0.45f, 0.6f, 0.75f, 0.9f};
    return behaviour;
}

BlessModifierBehaviour* MakeBlessModifier(Platform::SceneObject& parent)
{
    Platform::SceneObject* object = Kit::Stretched("BlessModifier", parent);
    auto* behaviour = object->AddComponent<BlessModifierBehaviour>();
    Kit::LabelStyle style = Kit::Caption;
    style.Color = Theme::Positive;
    style.Alignment = Platform::TextAnchor::MiddleLeft;
    behaviour->_blessCountText = Kit::Label(*object, style);
    return behaviour;
}

} // namespace Velmora
