/*
 * Shows a player's soul stone, the holder around it, and the table of enhances behind it. A single
 * shared renderer owns one stone component, which turns a user's enhance level into a look and
 * raises a version number whenever it rebuilds that look. Views register with the renderer while
 * enabled and repaint their image layers when the version differs from the one they last drew.
 * Because the stone is shared, setting up one view changes what the other views paint. The holder
 * adds tint, level and the inserted-stone ring, and the statistics popup feeds one user record to
 * both holder and table. The builders at the end create these objects and wire their references.
 */
#include "client/ui/items/SoulOfTheGodViews.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "client/shell/ConfigAssetsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SoulOfTheGodLocalConfig.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/SoulOfTheGod.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/SafeUserModel.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

// Prefers the config loaded with the assets and falls back to a built-in one, created on first
// need and kept for the rest of the run. The caller gets a plain pointer it does not own, so the
// code here asks again at each use instead of storing it, and picks up the asset config once that
// is loaded.
const SoulOfTheGodLocalConfig* SoulLocalConfig()
{
    if (const ConfigAssetsManager* assets = GameMaster::ConfigAssetsManager())
        if (assets->SoulOfTheGodLocalConfig)
            return assets->SoulOfTheGodLocalConfig.get();
    static const std::shared_ptr<const SoulOfTheGodLocalConfig> builtIn = SoulOfTheGodLocalConfig::BuiltIn();
    return builtIn.get();
}

namespace {

SoulStoneLook::Particles ParticlesOf(const EnhanceStoneParticlesSetup& setup)
{
    // The values are matched by position: active flag, colour, emission. Reordering the fields of
    // Particles would need the same change here.
    return {setup.isEnabled, setup.ParticleColor, setup.Emission};
}

// Gives null while nobody is logged in, so callers must check the result.
std::shared_ptr<QuorlinLogic::SafeUser> LoggedInSafeUser()
{
    const auto& user = GameManager::Backend().LoggedInUser();
    return user ? user->GetAsSafeUser() : nullptr;
}

// Replaces the colour's own alpha instead of multiplying it, which is why callers that want to
// keep it pass the product. With alpha 0.5 and emission 3 the product 1.5 is clamped to 1.
Platform::Color WithAlpha(Platform::Color color, float alpha)
{
    color.A = std::clamp(alpha, 0.0f, 1.0f);
    return color;
}

void SetImage(const Platform::Ref<Platform::Image>& image, bool active, Platform::Color color)
{
    Platform::Image* i = image.Get();
    if (!i)
        return;
    // The active state is compared first so that repainting does not switch an object that is
    // already right. A hidden image keeps its old colour, and gets a new one when it is next shown
    // through here.
    if (i->GetSceneObject()->ActiveSelf() != active)
        i->GetSceneObject()->SetActive(active);
    if (active)
        i->SetColor(color);
}

} // namespace

// ---- SoulStoneBehaviour

const std::shared_ptr<QuorlinLogic::SafeUser>& SoulStoneBehaviour::User()
{
    // Looked up on first use and then cached. A null user is never kept as an answer: the next
    // call tries again, so a login that happens later is noticed.
    if (!_user)
        _user = LoggedInSafeUser();
    return _user;
}

// Passing null means the logged-in user, since SetEffect reads the user through User(), which
// fills an empty cache.
void SoulStoneBehaviour::Setup(std::shared_ptr<QuorlinLogic::SafeUser> user)
{
    _user = std::move(user);
    SetEffect();
}

void SoulStoneBehaviour::SetEffect()
{
    const std::shared_ptr<QuorlinLogic::SafeUser>& user = User();
    const int level = user ? user->EnhanceLevel() : 0;
    // Starts from a default look, so a level without a visual setting drops the previous colour
    // and particles instead of keeping them.
    SoulStoneLook look;
    look.Level = level;
    const SoulOfTheGodLocalConfig* config = SoulLocalConfig();
    if (const EnhanceStoneVisualSettings* setting = config ? config->GetStoneVisualSetting(level) : nullptr) {
        look.StoneColor = setting->StoneEffectColor;
        look.EffectPower = setting->StoneEffectValue;
        look.Cloud = ParticlesOf(setting->CloudSetup);
        look.Glow = ParticlesOf(setting->GlowSetup);
        look.Spark = ParticlesOf(setting->SparkSetup);
        look.Lightning = ParticlesOf(setting->LighteningSetup);
    }
    _look = look;
    // Views compare this number with the one they last drew; without the increase they would go on
    // showing the old look.
    ++_version;
}

// Reacts to an enhance answer when its Result is not 0 and the stone shows the player's own soul.
// A stone showing another player's record must not change because of our own attempt.
void SoulStoneBehaviour::SetIfNeeded(const QuorlinLogic::SoulOfTheGodEnhanceResultModel* result)
{
    const std::shared_ptr<QuorlinLogic::SafeUser>& user = User();
    if (!user || !result || result->Result == 0 || user->UserId() != GameManager::Settings().UserId())
        return;
    // The answer carried the user's new record: the stone shows it.
    if (auto fresh = LoggedInSafeUser(); fresh && fresh->UserId() == user->UserId())
        _user = fresh;
    SetEffect();
}

void SoulStoneBehaviour::OnEnable()
{
    // Cleared before adding, so enabling twice in a row cannot leave two handlers for the same
    // event.
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnSoulOfTheGodUpgradeResult,
        [this](const QuorlinLogic::SoulOfTheGodEnhanceResultModel* result) { SetIfNeeded(result); });
    SetEffect();
}

void SoulStoneBehaviour::OnDisable()
{
    // The handler captures this object, so it must be gone before the object is. Dropping the user
    // as well makes the next enable start from the logged-in user, not from the last record shown.
    _subscriptions.Reset();
    _user.reset();
}

// ---- SoulOfTheGodRendererBehaviour

Platform::Ref<SoulOfTheGodRendererBehaviour> SoulOfTheGodRendererBehaviour::_instance;

// Returns the live renderer if there is one, in which case the given parent is not used. Calling
// it repeatedly is therefore harmless to the registered views, which keep their renderer and its
// counter.
SoulOfTheGodRendererBehaviour* SoulOfTheGodRendererBehaviour::Create(Platform::SceneObject& parent)
{
    if (SoulOfTheGodRendererBehaviour* live = Instance())
        return live;
    Platform::SceneObject* object = Kit::Element("SoulRenderer", parent);
    auto* renderer = object->AddComponent<SoulOfTheGodRendererBehaviour>();
    Platform::SceneObject* stone = Kit::Element("Stone", *object);
    renderer->_soulStone = stone->AddComponent<SoulStoneBehaviour>();
    return renderer;
}

void SoulOfTheGodRendererBehaviour::Awake()
{
    // Keeps a single instance: a second renderer destroys its own object and leaves the first one
    // registered.
    if (SoulOfTheGodRendererBehaviour* live = Instance(); live && live != this) {
        GetSceneObject()->Destroy();
        return;
    }
    _instance = this;
}

void SoulOfTheGodRendererBehaviour::OnDestroy()
{
    // A duplicate destroyed by Awake also ends up here, and must not clear the reference to the
    // live renderer.
    if (Instance() == this)
        _instance = nullptr;
}

void SoulOfTheGodRendererBehaviour::GetRenderedTexture()
{
    // Counts the views that need the picture. With two views open the counter is 2; closing one
    // leaves 1 and the camera stays on, closing the other brings it to 0 and turns the camera off.
    ++_counter;
    _cameraEnabled = true;
}

void SoulOfTheGodRendererBehaviour::ReturnRenderedTexture()
{
    --_counter;
    if (_counter <= 0) {
        // Keeps a surplus return from leaving a negative count, which would make the next request
        // end at 0 or below while a view is still showing.
        _counter = 0;
        _cameraEnabled = false;
    }
}

void SoulOfTheGodRendererBehaviour::SetupStoneVisual(std::shared_ptr<QuorlinLogic::SafeUser> user)
{
    SoulStoneBehaviour* stone = _soulStone.Get();
    if (!stone)
        return;
    // Enabling the stone can draw it for the logged-in user first; the Setup that follows then
    // puts the requested user in place.
    stone->GetSceneObject()->SetActive(true);
    stone->Setup(std::move(user));
}

// ---- SoulOfTheGodBehaviour

void SoulOfTheGodBehaviour::LoadTexture()
{
    SoulOfTheGodRendererBehaviour* renderer = SoulOfTheGodRendererBehaviour::Instance();
    // The flag makes a view count once, however often Setup and OnEnable call this. Without a
    // renderer nothing is marked as held, so a later call can still succeed.
    if (!renderer || _holdsTexture)
        return;
    renderer->GetRenderedTexture();
    _holdsTexture = true;
    // Forgets what was drawn before, so the next LateUpdate repaints the layers even if the stone
    // did not change meanwhile.
    _drawnVersion = -1;
}

void SoulOfTheGodBehaviour::ReturnTexture()
{
    if (!_holdsTexture)
        return;
    // Cleared even when the renderer is already gone, so the view can register with a new one
    // later.
    _holdsTexture = false;
    if (SoulOfTheGodRendererBehaviour* renderer = SoulOfTheGodRendererBehaviour::Instance())
        renderer->ReturnRenderedTexture();
}

void SoulOfTheGodBehaviour::Setup(std::shared_ptr<QuorlinLogic::SafeUser> user)
{
    if (SoulOfTheGodRendererBehaviour* renderer = SoulOfTheGodRendererBehaviour::Instance())
        renderer->SetupStoneVisual(std::move(user));
    // Needed here too, because OnEnable may have run before the renderer existed. When the texture
    // is already held this does nothing, hence the separate version reset below.
    LoadTexture();
    _drawnVersion = -1;
}

void SoulOfTheGodBehaviour::OnEnable()
{
    LoadTexture();
}

void SoulOfTheGodBehaviour::OnDisable()
{
    ReturnTexture();
}

void SoulOfTheGodBehaviour::LateUpdate()
{
    SoulOfTheGodRendererBehaviour* renderer = SoulOfTheGodRendererBehaviour::Instance();
    SoulStoneBehaviour* stone = renderer ? renderer->_soulStone.Get() : nullptr;
    // Nothing moves or repaints unless this view is registered and the renderer's camera is on.
    if (!_holdsTexture || !stone || !renderer->IsRendering())
        return;
    // The shine pulses gently; the rest is redrawn only when the stone changed.
    _time += 0.016f;
    const SoulStoneLook& look = stone->Look();
    // The factor swings between 0.30 and 0.80 of the effect power. Time grows by 0.016 a call and
    // the sine runs at double speed, so one full pulse takes about 196 calls.
    if (Platform::Image* shine = _shine.Get())
        shine->SetColor(WithAlpha(look.StoneColor, look.EffectPower * (0.55f + 0.25f * std::sin(_time * 2.0f))));
    if (_drawnVersion == stone->Version())
        return;
    _drawnVersion = stone->Version();
    Draw(look);
}

// Paints all layers from one look. The stone layer is always shown, the shine needs a positive
// effect power, and the particle layers follow their own active flags. The shine's 0.6 lasts until
// the next LateUpdate, which replaces it with the pulsing value.
void SoulOfTheGodBehaviour::Draw(const SoulStoneLook& look)
{
    SetImage(_stone, true, look.StoneColor);
    SetImage(_shine, look.EffectPower > 0.0f, WithAlpha(look.StoneColor, look.EffectPower * 0.6f));
    SetImage(_glow, look.Glow.Active, WithAlpha(look.Glow.Color, look.Glow.Color.A * look.Glow.Emission));
    SetImage(_cloud, look.Cloud.Active, WithAlpha(look.Cloud.Color, look.Cloud.Color.A * look.Cloud.Emission));
    SetImage(_spark, look.Spark.Active, WithAlpha(look.Spark.Color, look.Spark.Color.A * look.Spark.Emission));
    SetImage(_lightning, look.Lightning.Active,
        WithAlpha(look.Lightning.Color, look.Lightning.Color.A * look.Lightning.Emission));
}

// ---- SoulOfTheGodStoneHolderBehaviour

void SoulOfTheGodStoneHolderBehaviour::Setup(const std::shared_ptr<QuorlinLogic::SafeUser>& user)
{
    if (SoulOfTheGodBehaviour* soul = _soulOfTheGod.Get())
        soul->Setup(user);
    SetupColor(user);
    // A fresh setup starts with no enhance stone slotted; whoever slots one has to call SetState
    // afterwards.
    SetState(false);
    SetupLevel(user);
}

void SoulOfTheGodStoneHolderBehaviour::SetupColor(const std::shared_ptr<QuorlinLogic::SafeUser>& user)
{
    // White stays when there is no user, no config or no setting for the level, so a tint from an
    // earlier user does not linger.
    Platform::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    const SoulOfTheGodLocalConfig* config = SoulLocalConfig();
    if (user && config)
        if (const EnhanceStoneVisualSettings* setting = config->GetStoneVisualSetting(user->EnhanceLevel()))
            color = setting->StoneEffectColor;
    for (const auto& image : _imagesToColor)
        if (Platform::Image* i = image.Get())
            i->SetColor(color);
}

void SoulOfTheGodStoneHolderBehaviour::SetState(bool isEnhanceStoneInserted)
{
    // Sets just the animator's flag; the clip added in BuildSoulHolder reads it and switches the
    // bright ring.
    if (Platform::Animator* animator = _animator.Get())
        animator->SetBool(ANIMATOR_BOOL_IS_ENHANCE_STONE_INSERTED, isEnhanceStoneInserted);
}

void SoulOfTheGodStoneHolderBehaviour::SetupLevel(const std::shared_ptr<QuorlinLogic::SafeUser>& user)
{
    SetText(_level, std::to_string(user ? user->EnhanceLevel() : 0));
}

// ---- EnhanceStatBehaviuour

void EnhanceStatBehaviuour::SetEnhantStat(int enhanceId, int quantity)
{
    const QuorlinLogic::SoulOfTheGod& soul = GameManager::Backend().SoulOfTheGod();
    if (_nameOfEffectStone) {
        const std::shared_ptr<QuorlinLogic::Item> stone = soul.GetEnhanceStoneItem(enhanceId);
        SetText(_nameOfEffectStone, stone ? stone->GetName() : std::string());
    }
    SetText(_numberOfEnhances, std::to_string(quantity));
    if (_effectTypeName) {
        const SoulOfTheGodLocalConfig* config = SoulLocalConfig();
        SetText(_effectTypeName, config ? config->GetNameOfEnhanceEffect(enhanceId) : std::string());
    }
    // The same column serves two kinds of row: the player's single value of the effect, or the
    // value formatted for the given quantity.
    if (_effectValue)
        SetText(_effectValue,
            _showSingleValueStat ? soul.GetPlayersSingleValueOfEffect(enhanceId)
                                 : soul.GetFormattedValueOfEffectId(enhanceId, quantity));
}

void EnhanceStatBehaviuour::ClearSlot()
{
    for (const auto* text : {&_nameOfEffectStone, &_numberOfEnhances, &_effectTypeName, &_effectValue})
        SetText(*text, std::string());
}

// ---- SoulEnhanceStatisticTable

std::vector<SoulEnhanceStatisticTable::SortedEnhanceStat> SoulEnhanceStatisticTable::Sort(
    const std::vector<int>& enhances, const std::vector<int>& configured)
{
    std::map<int, int> counts;
    for (int id : enhances)
        ++counts[id];
    // Adds configured effects the player has not got yet with a count of 0. Counts already there
    // are left alone, and ids missing from the configuration keep their row.
    for (int id : configured)
        counts.try_emplace(id, 0);
    std::vector<SortedEnhanceStat> sorted;
    for (const auto& [id, amount] : counts)
        sorted.push_back({id, amount});
    std::sort(sorted.begin(), sorted.end(), [](const SortedEnhanceStat& a, const SortedEnhanceStat& b) {
        // Ids are unique here, so the comparison never ties and the order is the same on every
        // call.
        return a.Amount != b.Amount ? a.Amount > b.Amount : a.EnhanceId > b.EnhanceId;
    });
    return sorted;
}

void SoulEnhanceStatisticTable::Setup(const std::shared_ptr<QuorlinLogic::SafeUser>& user)
{
    // A missing list and an empty one differ: a missing one leaves the rows blank with a warning,
    // an empty one lists the configured effects with zeros.
    const std::vector<int>* enhances = user && user->Enhances() ? &*user->Enhances() : nullptr;
    SetupEffects(enhances);
    SetupText();
}

void SoulEnhanceStatisticTable::SetupEffects(const std::vector<int>* effects)
{
    // All rows are blanked first, so rows beyond the new list, or all of them when there is none,
    // do not keep an earlier player's values.
    for (const auto& row : _stats)
        if (EnhanceStatBehaviuour* r = row.Get())
            r->ClearSlot();
    if (!effects) {
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Passed user enhant effects is null");
        return;
    }
    const std::vector<SortedEnhanceStat> sorted = Sort(*effects, GameManager::Backend().SoulOfTheGod().GetAllEffects());
    // Stops at the shorter of the two lists. When there are more effects than rows, the ones left
    // out are those with the lowest counts.
    for (std::size_t i = 0; i < _stats.size() && i < sorted.size(); ++i)
        if (EnhanceStatBehaviuour* row = _stats[i].Get())
            row->SetEnhantStat(sorted[i].EnhanceId, sorted[i].Amount);
}

void SoulEnhanceStatisticTable::SetupText()
{
    // The column titles are set even when the player has no list, because Setup calls this after
    // SetupEffects whatever that did.
    SetText(_numberOfEnhancesText, Kit::Tr("I_AVATAR_LVL"));
    SetText(_enhanceTypeText, Kit::Tr("ENHANCE_EFFECT_TYPE_TITLE"));
    SetText(_enhanceNameOfStoneText, Kit::Tr("ENHANCE_NAME_OF_STONE"));
    SetText(_enhanceValueText, Kit::Tr("ENHANCE_VALUE_TITLE"));
}

// ---- SoulOfTheGodStatisticsPopupBehaviour

std::shared_ptr<QuorlinLogic::SafeUser> SoulOfTheGodStatisticsPopupBehaviour::_safeUser;

void SoulOfTheGodStatisticsPopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    // The parameter has to hold exactly this shared pointer type. The record is stored in a static
    // member, so it is shared by all instances of the popup and replaced at each Setup.
    const auto* user = parameter.Get<std::shared_ptr<QuorlinLogic::SafeUser>>();
    _safeUser = user ? *user : nullptr;
    if (!_safeUser)
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Safe user is null");
    QuorlinLogic::Backend& backend = GameManager::Backend();
    // A given public record is all the popup shows: it needs no session of our own. Without one
    // the popup logs in to show the player's own soul.
    if (backend.IsLoggedIn() || _safeUser) {
        SetupIfLoggedIn();
        return;
    }
    // The login answer can arrive after the popup was destroyed, so the callback holds a checked
    // reference instead of this.
    Platform::Ref<SoulOfTheGodStatisticsPopupBehaviour> self = this;
    backend.LogIn([self](bool success) {
        SoulOfTheGodStatisticsPopupBehaviour* popup = self.Get();
        if (!popup)
            return;
        if (success)
            popup->SetupIfLoggedIn();
        else if (Velmora::PopupManager* popups = GameMaster::PopupManager())
            popups->Hide();
    });
}

void SoulOfTheGodStatisticsPopupBehaviour::SetupIfLoggedIn()
{
    // Despite its name this checks no login; Setup decides when it may run. Table and holder get
    // the same record.
    if (SoulEnhanceStatisticTable* table = _soulEnhanceStatisticTable.Get())
        table->Setup(_safeUser);
    if (SoulOfTheGodStoneHolderBehaviour* holder = _soulOfTheGodBehaviour.Get())
        holder->Setup(_safeUser);
}

// ---- The builders

SoulOfTheGodStoneHolderBehaviour* BuildSoulHolder(Platform::SceneObject& parent, Platform::Vector2 offset, float size)
{
    Platform::SceneObject* holder = Kit::Centred("Holder", parent, offset, {size, size});
    auto* behaviour = holder->AddComponent<SoulOfTheGodStoneHolderBehaviour>();
    Platform::SceneObject* ring = Kit::Stretched("Ring", *holder);
    behaviour->_imagesToColor.push_back(Kit::Picture(*ring, "soul_ring"));
    // The view: the stone's layers from the back to the front.
    Platform::SceneObject* soulObject = Kit::Stretched("Soul", *holder, size * 0.12f);
    auto* soul = soulObject->AddComponent<SoulOfTheGodBehaviour>();
    // Ties each layer to the field of the view that Draw paints, so the component must exist
    // before this table. Later entries are created later and lie in front; changing the order
    // changes what covers what.
    const struct {
        const char* Name;
        const char* Sprite;
        float Inset;
        Platform::Ref<Platform::Image>* Target;
    } layers[] = {{"Glow", "soul_glow", -size * 0.08f, &soul->_glow},
        {"Cloud", "world_cloud", size * 0.05f, &soul->_cloud}, {"Stone", "soul_stone", size * 0.14f, &soul->_stone},
        {"Shine", "soul_shine", size * 0.14f, &soul->_shine}, {"Spark", "soul_spark", 0.0f, &soul->_spark},
        {"Lightning", "soul_lightning", size * 0.02f, &soul->_lightning}};
    for (const auto& layer : layers) {
        Platform::SceneObject* object = Kit::Stretched(layer.Name, *soulObject, layer.Inset);
        *layer.Target = Kit::Picture(*object, layer.Sprite);
        // Layers stay hidden until the first Draw, so untinted sprites do not show before a look
        // is known.
        object->SetActive(false);
    }
    behaviour->_soulOfTheGod = soul;
    // The level under the stone, on a small plate of the holder's colour.
    Platform::SceneObject* plate = Kit::Anchored("Plate", *holder, {0.5f, 0.0f}, {0.0f, 0.0f}, {136.0f, 72.0f});
    behaviour->_imagesToColor.push_back(Kit::Picture(*plate, Theme::ButtonSprite));
    Kit::LabelStyle level = Kit::Amount;
    level.Alignment = Platform::TextAnchor::MiddleCenter;
    level.Color = Theme::Background;
    behaviour->_level = Kit::Label(*Kit::Stretched("Level", *plate), level);
    // Shown while a stone is slotted: a bright ring (the animation state's look).
    Platform::SceneObject* inserted = Kit::Stretched("Inserted", *holder, -Theme::Step);
    Kit::Picture(*inserted, Theme::OutlineSprite, Theme::Jules);
    inserted->SetActive(false);
    auto* animator = holder->AddComponent<Platform::Animator>();
    // The clip keeps checked references, not raw pointers, so it does nothing if the ring or the
    // animator is gone.
    Platform::Ref<Platform::SceneObject> insertedRef = inserted;
    Platform::Ref<Platform::Animator> animatorRef = animator;
    animator->AddClip({"Holder", 1.0f, true,
        [insertedRef, animatorRef](float) {
            Platform::SceneObject* ring = insertedRef.Get();
            const Platform::Animator* a = animatorRef.Get();
            const bool on = a && a->GetBool(SoulOfTheGodStoneHolderBehaviour::ANIMATOR_BOOL_IS_ENHANCE_STONE_INSERTED);
            // The clip is sampled repeatedly, so the ring is switched only when the flag and its
            // state differ.
            if (ring && ring->ActiveSelf() != on)
                ring->SetActive(on);
        },
        {}, ""});
    animator->DefaultClip = "Holder";
    behaviour->_animator = animator;
    return behaviour;
}

// Puts the title line at the top and the rows below it. Row r sits (rowHeight + Step) * (r + 1)
// from the top, so row 0 starts one line under the titles.
SoulEnhanceStatisticTable* BuildSoulStats(Platform::SceneObject& object, int rows, float rowHeight)
{
    auto* table = object.AddComponent<SoulEnhanceStatisticTable>();
    // Columns: the count, the effect's name, its stone, the value.
    const float widths[] = {120.0f, 296.0f, 264.0f, 176.0f};
    // Shared by titles and rows so that their columns line up. The texts array must have four
    // targets in the order count, type, stone, value; another order would put values under the
    // wrong title.
    const auto columns = [&](Platform::SceneObject& row, Kit::LabelStyle style,
                             Platform::Ref<Platform::Text>* texts[4]) {
        float x = Theme::Step * 2.0f;
        const char* names[] = {"Count", "Type", "Stone", "Value"};
        for (int c = 0; c < 4; ++c) {
            Platform::SceneObject* cell = Kit::Anchored(names[c], row, {0.0f, 0.5f}, {x, 0.0f}, {widths[c], rowHeight});
            *texts[c] = Kit::Label(*cell, style);
            x += widths[c] + Theme::Step;
        }
    };
    Platform::SceneObject* titles = Kit::TopBand("Titles", object, rowHeight, 0.0f, 0.0f);
    Kit::LabelStyle title = Kit::Caption;
    title.Bold = true;
    Platform::Ref<Platform::Text>* titleTexts[4] = {&table->_numberOfEnhancesText, &table->_enhanceTypeText,
        &table->_enhanceNameOfStoneText, &table->_enhanceValueText};
    columns(*titles, title, titleTexts);
    for (int r = 0; r < rows; ++r) {
        const std::string name = "Row[" + std::to_string(r) + "]";
        Platform::SceneObject* row = Kit::TopBand(
            name.c_str(), object, rowHeight, 0.0f, (rowHeight + Theme::Step) * static_cast<float>(r + 1));
        Kit::Card(*row);
        auto* stat = row->AddComponent<EnhanceStatBehaviuour>();
        Kit::LabelStyle cell = Kit::Caption;
        cell.Color = Theme::Text;
        Platform::Ref<Platform::Text>* texts[4]
            = {&stat->_numberOfEnhances, &stat->_effectTypeName, &stat->_nameOfEffectStone, &stat->_effectValue};
        columns(*row, cell, texts);
        // The order of this list is the order on screen, and SetupEffects puts the highest count
        // into the first entry.
        table->_stats.push_back(stat);
    }
    return table;
}

PopableObject* MakeSoulOfTheGodStatisticsPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = PopupWithClose("SoulOfTheGodStatistics", parent, "SOUL_STATISTICS", {1000.0f, 1560.0f}, false);
    auto* popup = frame.Root->AddComponent<SoulOfTheGodStatisticsPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    popup->_soulOfTheGodBehaviour = BuildSoulHolder(*content, {0.0f, 420.0f}, 440.0f);
    Platform::SceneObject* stats = Kit::Anchored("Stats", *content, {0.5f, 0.0f}, {0.0f, 0.0f}, {904.0f, 800.0f});
    // Nine rows limit the table to nine effects, whatever the configuration holds.
    popup->_soulEnhanceStatisticTable = BuildSoulStats(*stats, 9, 72.0f);
    return popup;
}

} // namespace Velmora

namespace Velmora {

// Gives the popup a parameter to show with or without a session. The sample lists id 2 twice, so
// its table starts with 2, followed by 9, 6 and 5 with one each.
Harrowby::PopupParameter SoulOfTheGodStatisticsExample()
{
    if (const auto& user = GameManager::Backend().LoggedInUser())
        return Harrowby::PopupParameter(user->GetAsSafeUser());
    // Logged out: a sample player of level 5.
    auto sample = std::make_shared<QuorlinLogic::SafeUserModel>();
    sample->UserId = "sample";
    sample->NickName = "Sample";
    sample->Enhances = std::vector<int>{2, 2, 5, 6, 9};
    return Harrowby::PopupParameter(std::make_shared<QuorlinLogic::SafeUser>(sample));
}

} // namespace Velmora
