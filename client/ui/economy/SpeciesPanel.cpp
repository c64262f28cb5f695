/*
 * Shows the species collection by age and announces a newly unlocked species.
 * SpeciesPanelBehaviour fills a recycling list with the ages; a row asks the logic for its age's
 * species and sets up one pooled cell for each. A cell starts a fade for an unlocked species not
 * yet recorded in the settings and records its id there. OnSpeciesPanelUpdateSpecies makes the
 * enabled rows set up their cells again. Apart from the popup, SpeciesUnlockPanel sits on the
 * shell, waits for OnSpecieUnlocked and plays a banner that grows, holds and shrinks around the
 * same kind of cell in display-only mode.
 */
#include "client/ui/economy/SpeciesPanel.hpp"

#include <algorithm>
#include <cmath>

#include "client/services/AudioManagerBehaviour.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/core/Log.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/economy/Specie.hpp"
#include "logic/economy/Species.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using Platform::SceneObject;
using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

// The texts serve twice: in the error text of GetByRarity and as the object names of the three
// frames in BuildSpecieCell, so changing one also renames a scene object.
const char* RarityName(int rarity)
{
    switch (rarity) {
    case 1:
        return "Common";
    case 2:
        return "Rare";
    case 3:
        return "Legendary";
    default:
        return "Unknown";
    }
}

// The frame tint of a rarity: common, rare and legendary on the theme's tiers 0, 2 and 4.
Platform::Color RarityTint(int rarity)
{
    // Rarities 1, 2 and 3 become 0, 1 and 2, doubled to tiers 0, 2 and 4. Values outside are
    // clamped, so 0 is tinted like 1 and 7 like 3.
    return Theme::TierColor(std::clamp(rarity - 1, 0, 2) * 2);
}

float FrameDelta()
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    // A missing host or a negative step counts as no time passed, so an animation waits and does
    // not run backwards.
    return host ? static_cast<float>(std::max(0.0, host->DeltaTime())) : 0.0f;
}

// The picture of a species or an age from the symbol table.
Platform::SpriteRef ThingSprite(ThingKind kind, int id)
{
    const std::optional<ThingPicture> picture = ThingPictures::Find(kind, id);
    // A thing without a table entry still gets a sprite, the one of UNKNOWN_SYMBOL.
    return ThingPictures::SymbolSprite(picture ? picture->Symbol : ThingPictures::UNKNOWN_SYMBOL);
}

void ShowGroup(const Platform::Ref<Platform::CanvasGroup>& group, float alpha)
{
    if (Platform::CanvasGroup* g = group.Get())
        g->SetAlpha(alpha);
}

} // namespace

int SpecieBonusPercent(float modifier)
{
    const double percent = static_cast<double>(modifier) * 100.0;
    // Six decimals hold every bonus the data writes; the float's error lies far below them.
    const double cleaned = std::nearbyint(percent * 1e6) / 1e6;
    const double rounded = std::nearbyint(cleaned); // the default rounding: half to even
    return static_cast<int>(rounded);
}

std::string SpecieBonusText(const QuorlinLogic::Specie& specie)
{
    // A species whose bonus belongs to no currency gets no text at all, not even "+0%".
    if (specie.CurrencyTypeModifier == QuorlinLogic::CurrencyType::Unknown)
        return {};
    const std::string icon = IconStringGetter::GetCurrencyIcon(specie.CurrencyTypeModifier);
    const std::string bonus = "+" + std::to_string(SpecieBonusPercent(specie.Modifier)) + "%";
    // The space is left out along with a missing icon, so a modifier of 0.1 then reads just
    // "+10%".
    return icon.empty() ? bonus : icon + " " + bonus;
}

// ---- SpecieSlotBehaviour

bool SpecieSlotBehaviour::WasDisplayed() const
{
    // Must come first: a display-only cell counts as displayed whatever the settings say, so
    // EnableWithAnimation shows it at once and does not touch the settings. The unlock banner
    // therefore does not use up the fade of the species' cell in the panel.
    if (_isDisplayOnly)
        return true;
    if (!_specie)
        return false;
    const Settings* settings = GameMaster::Settings();
    return settings && settings->DisplayedSpecies().contains(_specie->Id);
}

// The pointer leads into _speciesSlotSetups and holds until that vector changes. A rarity without
// a setup is logged and gives null, so callers test the result.
const SpecieSlotBehaviour::SpecieSlotSetup* SpecieSlotBehaviour::GetByRarity(int rarity) const
{
    for (const SpecieSlotSetup& setup : _speciesSlotSetups)
        if (setup.Rarity == rarity)
            return &setup;
    Harrowby::Log::Error(std::string("Didn't find setup for rarity: ") + RarityName(rarity));
    return nullptr;
}

// Cells are pooled, so what the last species left is reset before the new one is drawn: the cell
// is switched on again, its content made transparent and a running fade stopped. The fade depends
// on this, because Update counts up from the alpha it finds.
void SpecieSlotBehaviour::Setup(std::shared_ptr<QuorlinLogic::Specie> specie)
{
    _specie = std::move(specie);
    GetSceneObject()->SetActive(true);
    ShowGroup(_lockCanvasGroup, 0.0f);
    _revealing = false;
    EnableCorrect();
    const bool unlocked = _specie && _specie->IsUnlocked();
    // Tells whether the content may be seen: for an unlocked species, or in a display-only cell
    // whatever the species' state. It can be true without a species, hence the second test below.
    const bool shown = _isDisplayOnly || unlocked;
    SetupPicture(shown);
    SetText(_name, _specie ? _specie->GetName() : std::string());
    if (shown && _specie) {
        if (const SpecieSlotSetup* setup = GetByRarity(static_cast<int>(_specie->Rarity)))
            SetText(setup->ModifierText, SpecieBonusText(*_specie));
        EnableWithAnimation();
    } else {
        // A locked species keeps no bonus from the species the pooled cell showed before.
        for (const SpecieSlotSetup& setup : _speciesSlotSetups)
            SetText(setup.ModifierText, std::string());
    }
    SetActive(_lockedMark, !shown);
    // The level of the research that unlocks a locked species.
    std::string required;
    // The text stays empty unless the species is locked, the cell is a normal one and the research
    // that unlocks it has a level above 0. Writing the empty text also clears the level left by
    // the last species.
    if (_specie && !unlocked && !_isDisplayOnly)
        if (std::shared_ptr<QuorlinLogic::Research> research
            = GameManager::Researches().GetByUnlockedSPecieId(_specie->Id))
            if (research->Requirements.Level > 0)
                required = Kit::Tr("I_REQ_LEVEL_SPECIE_SLOT", {std::to_string(research->Requirements.Level)});
    SetText(_reqLevel, required);
}

void SpecieSlotBehaviour::EnableCorrect()
{
    // Rarity 0 matches none of the three, so without a species all frames are hidden. The loop
    // writes all three groups, because a pooled cell may still show the frame of its last rarity.
    const int rarity = _specie ? static_cast<int>(_specie->Rarity) : 0;
    for (int r = 1; r <= 3; ++r)
        if (const SpecieSlotSetup* setup = GetByRarity(r))
            ShowGroup(setup->RarityCanvasGroup, r == rarity ? 1.0f : 0.0f);
}

void SpecieSlotBehaviour::SetupPicture(bool shown)
{
    Platform::Image* preview = _preview.Get();
    if (!preview)
        return;
    // The image may still hold the last species' sprite, so it is switched off and not just left
    // alone.
    if (!_specie || _specie->GraphicId <= 0 || !shown) {
        preview->SetEnabled(false);
        return;
    }
    // The picture is asked for again only when the graphic id changes.
    if (_specie->GraphicId != _currentGraphicId || !_hasSprite) {
        _currentGraphicId = _specie->GraphicId;
        _currentSprite = ThingSprite(ThingKind::Species, _specie->Id);
        _hasSprite = true;
    }
    preview->SetSprite(_currentSprite);
    preview->SetEnabled(true);
}

void SpecieSlotBehaviour::EnableWithAnimation()
{
    // Content that needs no fade goes straight to full alpha; Setup has just put it to 0, so
    // returning without this would leave the cell blank.
    if (WasDisplayed()) {
        ShowGroup(_lockCanvasGroup, 1.0f);
        return;
    }
    // Revealed once: the fade plays, and the species is remembered as shown.
    _revealing = true;
    if (Settings* settings = GameMaster::Settings()) {
        // Works on a copy of the set and hands it back only if insert really added the id, so a
        // known species causes no write to the settings. Without settings the fade still plays but
        // is not remembered.
        std::set<int> displayed = settings->DisplayedSpecies();
        if (displayed.insert(_specie->Id).second)
            settings->SetDisplayedSpecies(displayed);
    }
}

void SpecieSlotBehaviour::Update()
{
    if (!_revealing)
        return;
    Platform::CanvasGroup* group = _lockCanvasGroup.Get();
    // With no group there is nothing to fade, and clearing the flag ends the work for later
    // updates.
    if (!group) {
        _revealing = false;
        return;
    }
    // The step is the share of the fade that fits in this frame: with a fade time of 0.5 and a
    // frame of 0.1, alpha rises by 0.2. A time of 0 or less gives a step of 1, which avoids the
    // division and finishes in one update.
    const float step = _fadeAnimationTime > 0.0f ? FrameDelta() / _fadeAnimationTime : 1.0f;
    const float alpha = std::min(1.0f, group->Alpha() + step);
    group->SetAlpha(alpha);
    if (alpha >= 1.0f)
        _revealing = false;
}

// ---- AgeSpeciesSubPanelBehaviour

void AgeSpeciesSubPanelBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The data must hold exactly this shared pointer type. Otherwise any_cast gives null, and
    // Setup empties the row.
    const auto* age = std::any_cast<std::shared_ptr<QuorlinLogic::Age>>(&data.Data);
    Setup(age ? *age : nullptr);
}

// A null age is allowed and clears a recycled row: no name, the image off, no cells in use and the
// black background that BackgroundFor gives for a type outside its colours.
void AgeSpeciesSubPanelBehaviour::Setup(std::shared_ptr<QuorlinLogic::Age> age)
{
    _ageToDisplay = std::move(age);
    QuorlinLogic::Age* shown = _ageToDisplay.get();
    SetText(_ageName, shown ? shown->GetName() : std::string());
    if (Platform::Image* image = _ageImage.Get()) {
        if (shown)
            image->SetSprite(ThingSprite(ThingKind::Age, shown->Id)); // the record's id, as the table names ages
        image->SetEnabled(shown != nullptr);
    }
    SetupSlots();
    if (Platform::Image* background = _backgroundColor.Get())
        background->SetColor(BackgroundFor(shown ? shown->Type : QuorlinLogic::AgeType::Unknown, _colors));
}

Platform::Color AgeSpeciesSubPanelBehaviour::BackgroundFor(
    QuorlinLogic::AgeType type, const std::vector<Platform::Color>& colors)
{
    // Types count from 1 and colours from 0: type 1 takes colors[0], and with the 15 tints of
    // BuildAgeRow type 15 takes colors[14]. Types 0 and 16 lie outside and give black.
    const int index = static_cast<int>(type);
    if (index >= 1 && index <= static_cast<int>(colors.size()))
        return colors[static_cast<std::size_t>(index - 1)];
    return Theme::Hex(0x000000);
}

// Cells are made on demand and kept by index, so an age with 4 species after one with 2 creates
// just cells 2 and 3. An entry whose Ref gives null is built again and replaced. Without a parent
// or a template the result is null, and SetupSlots skips that species.
SpecieSlotBehaviour* AgeSpeciesSubPanelBehaviour::PooledSlot(int index)
{
    auto found = _spawnedBehaviours.find(index);
    if (found != _spawnedBehaviours.end())
        if (SpecieSlotBehaviour* slot = found->second.Get())
            return slot;
    SceneObject* parent = _parentForSlots.Get();
    if (!parent || !_specieCellTemplate)
        return nullptr;
    const std::string name = "Specie[" + std::to_string(index) + "]";
    SceneObject* cell = Kit::Element(name.c_str(), *parent);
    cell->GetComponent<Platform::RectTransform>()->SetSizeDelta({220.0f, 232.0f});
    _specieCellTemplate(*cell);
    // The template call above adds this component, so it can be read only now.
    SpecieSlotBehaviour* slot = cell->GetComponent<SpecieSlotBehaviour>();
    _spawnedBehaviours[index] = slot;
    return slot;
}

// Fills cells from 0 on and puts the rest away. A cell's own Setup switches it on again: going
// from 5 species to 2 hides cells 2, 3 and 4, and a following age with 4 brings back 2 and 3.
void AgeSpeciesSubPanelBehaviour::SetupSlots()
{
    const std::vector<std::shared_ptr<QuorlinLogic::Specie>> species = _ageToDisplay
        ? GameManager::Species().GetSpeciesFromAge(_ageToDisplay->Type)
        : std::vector<std::shared_ptr<QuorlinLogic::Specie>>();
    for (std::size_t i = 0; i < species.size(); ++i)
        if (SpecieSlotBehaviour* slot = PooledSlot(static_cast<int>(i)))
            slot->Setup(species[i]);
    // Cells left from a larger age are put away, never destroyed.
    for (auto& [index, slot] : _spawnedBehaviours)
        if (index >= static_cast<int>(species.size()))
            if (SpecieSlotBehaviour* s = slot.Get())
                s->GetSceneObject()->SetActive(false);
}

// Counts the cells in use and not the size of the pool, since cells put away stay in the map.
int AgeSpeciesSubPanelBehaviour::ActiveSlots() const
{
    int count = 0;
    for (const auto& [index, slot] : _spawnedBehaviours)
        if (const SpecieSlotBehaviour* s = slot.Get())
            count += s->GetSceneObject()->ActiveSelf() ? 1 : 0;
    return count;
}

// Looks a cell up without creating it, unlike PooledSlot, and may return one that is put away.
SpecieSlotBehaviour* AgeSpeciesSubPanelBehaviour::Slot(int index) const
{
    auto found = _spawnedBehaviours.find(index);
    return found == _spawnedBehaviours.end() ? nullptr : found->second.Get();
}

void AgeSpeciesSubPanelBehaviour::OnEnable()
{
    // Reset before adding, so that enabling twice leaves one handler. After OnDisable the row no
    // longer hears the event.
    _subscriptions.Reset();
    _subscriptions.AddIgnoringArguments(
        GameManager::EventManager().OnSpeciesPanelUpdateSpecies, [this] { SetupSlots(); });
}

void AgeSpeciesSubPanelBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

// ---- SpeciesPanelBehaviour

void SpeciesPanelBehaviour::ShowHide()
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups)
        return;
    if (popups->IsOpened(PopAbleType::Species))
        popups->Hide(PopAbleType::Species, nullptr);
    else
        popups->Show(PopAbleType::Species);
}

void SpeciesPanelBehaviour::OnSpawned()
{
    PopableObject::OnSpawned();
    // A first try at filling the list. If there is no player yet, SetupLoop changes nothing and
    // Setup tries again when the popup opens.
    SetupLoop();
}

void SpeciesPanelBehaviour::Setup(const Harrowby::PopupParameter&)
{
    SetupLoop();
    SetupProgress();
    // The list is filled only once, so on later openings SetupLoop no longer touches the rows.
    // This event makes the enabled ones run SetupSlots and pick up species unlocked in the
    // meantime.
    GameManager::EventManager().OnSpeciesPanelUpdateSpecies.Invoke();
}

void SpeciesPanelBehaviour::SetupLoop()
{
    Platform::RecyclingListView* list = _loopingScrollList.Get();
    if (_wasAlreadySet || !list || !GameManager::Player())
        return;
    // Set only after the checks have passed, so that a call made too early does not use up the
    // single fill.
    _wasAlreadySet = true;
    std::vector<std::any>& data = list->Data();
    data.clear();
    for (const auto& age : GameManager::Ages().GetAll())
        data.emplace_back(age);
    list->SetTotalCount(static_cast<int>(data.size()));
    list->RefillCells(0);
}

void SpeciesPanelBehaviour::SetupProgress()
{
    const QuorlinLogic::Species& species = GameManager::Species();
    Kit::SetProgress(_currentProgress, species.GetCurrentUnlockProgress(),
        Kit::Tr("CURRENT_SPECIES_PROGRESS",
            {std::to_string(species.GetCurrentlyUnlocked()), std::to_string(species.GetTotalSpeciesCount())}));
}

// ---- SpeciesUnlockPanel

void SpeciesUnlockPanel::OnEnable()
{
    // _toDisable holds the visible panel and not the layer that carries this component. Switching
    // it off hides the banner while Update and the subscription go on; listing the layer itself
    // would stop both.
    for (const auto& object : _toDisable)
        SetActive(object, false);
    ShowGroup(_canvasGroup, 0.0f);
    _phase = Phase::Idle;
    _subscriptions.Reset();
    // The handler needs the id to know which species to show, so the event's argument is kept
    // here.
    _subscriptions.Add(GameManager::EventManager().OnSpecieUnlocked, [this](int id) { OnSpecieUnlocked(id); });
}

void SpeciesUnlockPanel::OnDisable()
{
    _subscriptions.Reset();
}

void SpeciesUnlockPanel::OnSpecieUnlocked(int id)
{
    std::shared_ptr<QuorlinLogic::Specie> specie = GameManager::Species().GetById(id);
    // An id without a species changes nothing, and a banner already playing goes on.
    if (!specie)
        return;
    // The cell is switched on before it is set up, so its own reveal sees it active.
    ShowGroup(_canvasGroup, 1.0f);
    for (const auto& object : _toDisable)
        SetActive(object, true);
    if (SpecieSlotBehaviour* slot = _specieSlot.Get())
        slot->Setup(specie);
    // A banner already playing starts over with the new species.
    _phase = Phase::Growing;
    _elapsed = 0.0f;
    // Written at once, so that the size of an interrupted banner does not remain until the next
    // Update.
    SetScale(0.0f);
    AudioManagerBehaviour::PlaySpecieUnlock();
}

// X stands for both axes, because SetScale writes X and Y alike. Without a rect the scale reads as
// 0.
float SpeciesUnlockPanel::Scale() const
{
    const Platform::RectTransform* rect = _rectToAnimate.Get();
    return rect ? rect->GetSceneObject()->GetTransform().LocalScale().X : 0.0f;
}

void SpeciesUnlockPanel::SetScale(float scale)
{
    if (Platform::RectTransform* rect = _rectToAnimate.Get())
        rect->GetSceneObject()->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

void SpeciesUnlockPanel::Update()
{
    if (_phase == Phase::Idle)
        return;
    _elapsed += FrameDelta();
    // Kept above zero because both phases divide by it; a _time of 0 then makes the size jump
    // instead of easing.
    const float duration = std::max(_time, 0.001f);
    if (_phase == Phase::Growing) {
        // Until GROW_DELAY has passed the difference is negative and clamps to 0, so the panel
        // stays at scale 0. Halfway through, t = 0.5 gives 1 - 0.25 = 0.75.
        const float t = std::clamp((_elapsed - GROW_DELAY) / duration, 0.0f, 1.0f);
        // Eases out: quick at first, settling at full size.
        SetScale(1.0f - (1.0f - t) * (1.0f - t));
        if (t >= 1.0f) {
            _phase = Phase::Shrinking;
            // The clock restarts so that HOLD_TIME counts from the moment full size is reached.
            _elapsed = 0.0f;
        }
        return;
    }
    // The hold has no phase of its own: until HOLD_TIME has passed, t is 0 and the scale stays 1.
    // After that t = 0.5 gives 0.75 and t = 1 gives 0, slow at first and faster towards the end.
    const float t = std::clamp((_elapsed - HOLD_TIME) / duration, 0.0f, 1.0f);
    SetScale(1.0f - t * t);
    if (t >= 1.0f)
        Finish();
}

void SpeciesUnlockPanel::Finish()
{
    // Back to the hidden state that OnEnable sets up, but with the subscription kept, so the next
    // unlock can start the banner again.
    _phase = Phase::Idle;
    ShowGroup(_canvasGroup, 0.0f);
    for (const auto& object : _toDisable)
        SetActive(object, false);
}

SpeciesUnlockPanel* SpeciesUnlockPanel::Build(SceneObject& shell)
{
    SceneObject* layer = Kit::Stretched("SpecieUnlock", shell);
    // Over the popups and the reward overlay, under the notification banner.
    Kit::Layer(*layer, ShellScreen::BANNER_ORDER - 10);
    auto* group = layer->AddComponent<Platform::CanvasGroup>();
    // The banner lies over other screens, so its group takes no touches and leaves them to what is
    // below.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    SceneObject* panel = Kit::Centred("Panel", *layer, {0.0f, 360.0f}, {720.0f, 420.0f});
    Kit::Panel(*panel, Theme::PanelRaised);
    Kit::LabelStyle title = Kit::Heading;
    title.Color = Theme::Jules;
    Kit::KeyLabel(
        *Kit::Anchored("Title", *panel, {0.5f, 1.0f}, {0.0f, -24.0f}, {640.0f, 72.0f}), "SPECIE_UNLOCKED", title);
    SceneObject* cell = Kit::Anchored("Specie", *panel, {0.5f, 0.0f}, {0.0f, 40.0f}, {220.0f, 232.0f});
    {
        auto* rect = cell->GetComponent<Platform::RectTransform>();
        rect->SetPivot({0.5f, 0.0f});
    }
    SpecieSlotBehaviour* slot = BuildSpecieCell(*cell, true);
    auto* banner = layer->AddComponent<SpeciesUnlockPanel>();
    // OnEnable reads the group and _toDisable, so these must be assigned before the layer is
    // switched off and on at the end.
    banner->_rectToAnimate = panel->GetComponent<Platform::RectTransform>();
    banner->_specieSlot = slot;
    banner->_canvasGroup = group;
    banner->_toDisable = {panel};
    // Enabled again so the banner's own start sees its settings.
    layer->SetActive(false);
    layer->SetActive(true);
    return banner;
}

// ---- SpeciePopup

void SpeciePopup::Setup(std::shared_ptr<QuorlinLogic::Specie> specie)
{
    _specie = std::move(specie);
    // A locked or missing species blanks the whole popup. The uses of _specie below rest on this
    // test, because shown can be true only when it is not null.
    const bool shown = _specie && _specie->IsUnlocked();
    SetText(_nameLabel, shown ? _specie->GetName() : std::string());
    SetText(_descriptionLabel, shown ? _specie->GetDescription() : std::string());
    // Modifier x 100, as the cell reads it: the modifier is the bonus's own fraction.
    SetText(_modifierLabel, shown ? SpecieBonusText(*_specie) : std::string());
    if (Platform::Image* preview = _preview.Get()) {
        if (shown && _specie->GraphicId > 0)
            preview->SetSprite(ThingSprite(ThingKind::Species, _specie->Id));
        // Without a picture to show, the image is switched off, since it may still hold the sprite
        // of an earlier species.
        preview->SetEnabled(shown && _specie->GraphicId > 0);
    }
}

// ---- The builders

SpecieSlotBehaviour* BuildSpecieCell(SceneObject& cell, bool displayOnly)
{
    // The cell has three parts: the rarity frames, the content and the lock marks. Only the
    // content lies under _lockCanvasGroup, so a locked species keeps its frame, lock and required
    // level while its picture, name and bonus stay at alpha 0.
    auto* slot = cell.AddComponent<SpecieSlotBehaviour>();
    slot->_isDisplayOnly = displayOnly;
    Kit::LabelStyle bonus = Kit::Caption;
    bonus.Color = Theme::Jules;
    bonus.Bold = true;
    // One frame a rarity; the bonus label is shared by the three.
    Platform::Text* bonusLabel = nullptr;
    for (int rarity = 1; rarity <= 3; ++rarity) {
        SceneObject* frame = Kit::Stretched(RarityName(rarity), cell);
        Kit::Picture(*frame, Theme::FrameSprite, RarityTint(rarity));
        auto* group = frame->AddComponent<Platform::CanvasGroup>();
        // The frames start hidden; EnableCorrect raises the one that matches the species.
        group->SetAlpha(0.0f);
        // The bonus label does not exist yet, so its place stays null until the loop after it has
        // been built fills it in for the three setups.
        slot->_speciesSlotSetups.push_back({rarity, nullptr, group});
    }
    SceneObject* content = Kit::Stretched("Content", cell);
    auto* contentGroup = content->AddComponent<Platform::CanvasGroup>();
    contentGroup->SetAlpha(0.0f);
    slot->_lockCanvasGroup = contentGroup;
    Platform::Image* picture = Kit::Picture(
        *Kit::Anchored("Picture", *content, {0.5f, 1.0f}, {0.0f, -16.0f}, {112.0f, 112.0f}), Platform::SpriteRef());
    picture->SetPreserveAspect(true);
    picture->SetEnabled(false);
    slot->_preview = picture;
    Kit::LabelStyle name = Kit::Caption;
    name.Color = Theme::Text;
    slot->_name = Kit::Label(*Kit::Anchored("Name", *content, {0.5f, 0.0f}, {0.0f, 56.0f}, {204.0f, 40.0f}), name);
    bonusLabel = Kit::Label(*Kit::Anchored("Bonus", *content, {0.5f, 0.0f}, {0.0f, 16.0f}, {204.0f, 40.0f}), bonus);
    for (auto& setup : slot->_speciesSlotSetups)
        setup.ModifierText = bonusLabel;
    // A locked species: a lock and the level its research asks for.
    SceneObject* locked = Kit::Anchored("Locked", cell, {0.5f, 1.0f}, {0.0f, -24.0f}, {112.0f, 112.0f});
    Kit::Picture(*locked, ThingPictures::SymbolSprite("🔒"))->SetPreserveAspect(true);
    slot->_lockedMark = locked;
    Kit::LabelStyle level = Kit::Caption;
    level.Color = Theme::TextMuted;
    slot->_reqLevel
        = Kit::Label(*Kit::Anchored("RequiredLevel", cell, {0.5f, 0.0f}, {0.0f, 32.0f}, {204.0f, 40.0f}), level);
    return slot;
}

namespace {

void BuildAgeRow(SceneObject& cell)
{
    Platform::Image* background = Kit::Card(cell);
    auto* row = cell.AddComponent<AgeSpeciesSubPanelBehaviour>();
    row->_backgroundColor = background;
    // The per-age tints: the five tiers, three ages each, darkened to a card's depth.
    for (int age = 1; age <= 15; ++age) {
        Platform::Color tint = Theme::PanelRaised;
        // Integer division puts ages 1 to 3 on tier 0 and ages 13 to 15 on tier 4. Each channel is
        // then four parts panel and one part tier: 0.2 and 0.7 give 0.16 + 0.14 = 0.30. Alpha
        // stays the panel's.
        const Platform::Color tier = Theme::TierColor((age - 1) / 3);
        tint.R = tint.R * 0.8f + tier.R * 0.2f;
        tint.G = tint.G * 0.8f + tier.G * 0.2f;
        tint.B = tint.B * 0.8f + tier.B * 0.2f;
        // Pushed in age order, because BackgroundFor reads the tint of a type at its number minus
        // one.
        row->_colors.push_back(tint);
    }
    SceneObject* ageFrame = Kit::Anchored("Age", cell, {0.0f, 0.5f}, {24.0f, 24.0f}, {160.0f, 160.0f});
    Kit::Picture(*ageFrame, Theme::FrameSprite, Theme::TierColor(3));
    Platform::Image* ageImage = Kit::Picture(*Kit::Stretched("Symbol", *ageFrame, 24.0f), Platform::SpriteRef());
    ageImage->SetPreserveAspect(true);
    row->_ageImage = ageImage;
    Kit::LabelStyle name = Kit::Small;
    name.Color = Theme::Text;
    name.Bold = true;
    row->_ageName = Kit::Label(*Kit::Anchored("Name", cell, {0.0f, 0.0f}, {24.0f, 16.0f}, {160.0f, 56.0f}), name);
    // Three cells of 220 take 660 of the 720 and leave 60 for the two gaps between them.
    SceneObject* slots = Kit::Anchored("Slots", cell, {0.0f, 0.5f}, {208.0f, 0.0f}, {720.0f, 240.0f});
    auto* layout = slots->AddComponent<Platform::HorizontalLayoutGroup>();
    layout->Spacing = Theme::RowGap;
    layout->ChildAlignment = Platform::TextAnchor::MiddleLeft;
    layout->ChildForceExpandWidth = false;
    layout->ChildForceExpandHeight = false;
    row->_parentForSlots = slots;
    // The row gets no cells here; PooledSlot calls this when an age needs one. Passing false makes
    // these cells follow the lock and the fade, unlike the banner's.
    row->_specieCellTemplate = [](SceneObject& specie) { BuildSpecieCell(specie, false); };
}

} // namespace

PopableObject* MakeSpeciesPanel(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("Species", parent, "SPECIES_TITLE", {1000.0f, 1640.0f}, false);
    auto* panel = frame.Root->AddComponent<SpeciesPanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    BindClose(frame, panel);
    SceneObject* content = Kit::ContentArea("Content", frame);
    panel->_currentProgress = Kit::MakeProgressBar("Progress", *content, {0.0f, 0.0f}, {880.0f, 56.0f});
    PlaceAtTop(*panel->_currentProgress.Root, 0.0f);
    SceneObject* area = Kit::Stretched("Area", *content);
    // Pulls the top edge of the list area down by the bar's height of 56 and one gap. The 56 is
    // written here and in the bar's size above, so the two must change together.
    area->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(56.0f + Theme::RowGap)});
    const Kit::ListParts list = Kit::MakeList("List", *area, 280.0f, BuildAgeRow, "THIS_LIST_IS_EMPTY");
    panel->_loopingScrollList = list.List;
    return panel;
}

} // namespace Velmora
