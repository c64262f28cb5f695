/*
 * Runs the skill tree popup: a recycling list of level rows with a few skill cells each, and a
 * footer with two ways to reset the tree. MakeSkillsPanel builds the objects and links them by
 * Ref. SetupScroll stores level numbers as the list's data; a row receives its number, asks the
 * skill tree for that level's skills and passes them to its cells. Choices and resets go through a
 * yes/no popup before the logic is called. While enabled, the panel listens to
 * OnSkillsStateChanged and redraws the rows, the gem price and the reset item's icon.
 */
#include "client/ui/economy/SkillsPanel.hpp"

#include <cstdio>

#include "client/shell/GameMaster.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/core/Log.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Skill.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using Platform::SceneObject;
using QuorlinLogic::GameManager;
using QuorlinLogic::SkillType;
using namespace ScreenParts;

namespace {

// BuildLevelRow makes this many cells, and SetLevel fills only cells that exist, so a fourth skill
// on a level would not be drawn. Three cells of 284 take 852 of the 888 wide strip and leave 36
// for the two gaps, so a larger count needs new sizes too.
constexpr int SKILL_CELLS = 3; // the most skills one level of the data offers

// Each type's title key and symbol.
struct TypeLook {
    SkillType Type;
    // Goes into the error text of SkillSlot::Set and is not drawn in the cell.
    const char* Name;
    const char* Key;
    const char* Symbol;
};
// A new skill type needs an entry here and a case in SkillEffectText: without the entry
// SkillSlot::Set hides the cell, and without the case the cell shows an empty value. Keep one
// entry per type, since LookOf returns the first match.
constexpr TypeLook TYPE_LOOKS[] = {
    {SkillType::JulesModifier, "JulesModifier", "SKILL_JULES", "☀️"},
    {SkillType::WattsModifier, "WattsModifier", "SKILL_WATTS", "⚡"},
    {SkillType::ExperienceModifier, "ExperienceModifier", "SKILL_EXPERIENCE", "⭐"},
    {SkillType::ResearchTimeModifier, "ResearchTimeModifier", "SKILL_RESEARCH_TIME", "🔬"},
    {SkillType::IncomeTimeModifier, "IncomeTimeModifier", "SKILL_INCOME_TIME", "⏱️"},
    {SkillType::PassiveIncomeMaxOfflineTimeModifier, "PassiveIncomeMaxOfflineTimeModifier", "SKILL_OFFLINE_TIME", "🌙"},
    {SkillType::GuildDonateXpModifier, "GuildDonateXpModifier", "SKILL_GUILD_DONATE_XP", "🤝"},
    {SkillType::GuildDonateCooldownModifier, "GuildDonateCooldownModifier", "SKILL_GUILD_DONATE_COOLDOWN", "⌛"},
    {SkillType::GiftsCooldownModifier, "GiftsCooldownModifier", "SKILL_GIFTS_COOLDOWN", "🎁"},
    {SkillType::AeonProcessCostModifier, "AeonProcessCostModifier", "SKILL_AGE_COST", "🌍"},
    {SkillType::ExtraExpModifier, "ExtraExpModifier", "SKILL_EXTRA_EXP", "📘"},
    {SkillType::ExtraExpBooster, "ExtraExpBooster", "SKILL_EXTRA_EXP_BOOSTER", "📗"},
    {SkillType::CatalystDropModifier, "CatalystDropModifier", "SKILL_CATALYST_DROP", "🧪"},
    {SkillType::EnhanceBoost, "EnhanceBoost", "SKILL_ENHANCE", "💎"},
};

// The result points into the constant table, so it stays valid for the whole run. A type with no
// entry, such as Unknown, gives null, and callers must test for it.
const TypeLook* LookOf(SkillType type)
{
    for (const TypeLook& look : TYPE_LOOKS)
        if (look.Type == type)
            return &look;
    return nullptr;
}

// Takes a fraction; a caller that holds whole percents divides by 100 first, as SkillEffectText
// does for EnhanceBoost.
std::string Percent(double value)
{
    return Harrowby::StringFormatter::FormatToPercents(value);
}

// A float in its plain short form ("0.05", "2").
std::string PlainNumber(float value)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so 0.05f, which as a double is
    // about 0.0500000007, still prints as 0.05.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

Velmora::PopupManager* Popups()
{
    return GameMaster::PopupManager();
}

} // namespace

// Reaching the row's level exactly is enough, and a level with no skills stays shut: (1, 5, 5)
// opens, (1, 4, 5) and (0, 9, 5) do not. SetLevel relies on true meaning at least one skill,
// because it then reads the list.
bool SkillRowOpen(std::size_t skillsOnLevel, int playerLevel, int rowLevel)
{
    return skillsOnLevel >= 1 && playerLevel >= rowLevel;
}

std::string SkillTitleKey(SkillType type)
{
    const TypeLook* look = LookOf(type);
    return look ? look->Key : std::string();
}

// The unit of m depends on the type: an amount of time for research, percent points for catalyst
// drop and enhance, a fraction for the others. The sign is written from the type and not taken
// from m.
std::string SkillEffectText(SkillType type, float m)
{
    switch (type) {
    case SkillType::ResearchTimeModifier:
        // The cast drops the part after the point, so 5.9 is shown as 5.
        return "-" + Harrowby::StringFormatter::TimeWithSymbols(static_cast<int>(m));
    case SkillType::IncomeTimeModifier:
    case SkillType::GuildDonateCooldownModifier:
    case SkillType::GiftsCooldownModifier:
    case SkillType::AeonProcessCostModifier:
        return "-" + Percent(m);
    case SkillType::CatalystDropModifier:
        // m is already in percent and keeps its decimals: 2 gives "+2%" and 0.05 gives "+0.05%".
        return "+" + PlainNumber(m) + "%";
    case SkillType::EnhanceBoost:
        // Whole percents are brought down to the fraction that Percent takes: 5 becomes 0.05.
        return "+" + Percent(static_cast<double>(m) / 100.0);
    case SkillType::JulesModifier:
    case SkillType::WattsModifier:
    case SkillType::ExperienceModifier:
    case SkillType::PassiveIncomeMaxOfflineTimeModifier:
    case SkillType::GuildDonateXpModifier:
    case SkillType::ExtraExpModifier:
    case SkillType::ExtraExpBooster:
        return "+" + Percent(m);
    default:
        return {};
    }
}

// ---- SkillSlot

void SkillSlot::Set(std::shared_ptr<QuorlinLogic::Skill> skill)
{
    // Cells are reused as the list scrolls, so the skill and setup of the last use are replaced
    // before any check can return. The early returns below hide the cell for a null skill, a skill
    // still locked and a type without a setup, in that order.
    _skill = std::move(skill);
    _setup = nullptr;
    SceneObject* cell = GetSceneObject();
    if (!_skill) {
        Harrowby::Log::Error("Given skill is null");
        cell->SetActive(false);
        return;
    }
    // The row opens by the player's level, while the skill has a requirement of its own, so the
    // two can disagree. A skill with no requirement object counts as locked.
    if (!_skill->UnlockRequirement || !_skill->UnlockRequirement->IsUnlocked()) {
        Harrowby::Log::Warning("Somehow skill was set but it isn't unlocked yet");
        cell->SetActive(false);
        return;
    }
    for (const SkillSlotSetup& setup : _slotSetups)
        if (setup.SkillType == _skill->Type) {
            // Points into _slotSetups, so that vector must not grow or be replaced while the
            // pointer is in use.
            _setup = &setup;
            break;
        }
    if (!_setup) {
        const TypeLook* look = LookOf(_skill->Type);
        Harrowby::Log::Error(std::string("Didn't find setup for skill type: ") + (look ? look->Name : "Unknown"));
        cell->SetActive(false);
        return;
    }
    cell->SetActive(true);
    SetText(_title, Kit::Tr(_setup->LanguageTagForTitle));
    SetText(_value, SkillEffectText(_skill->Type, _skill->Modifier));
    // Three states follow from this. A skill that can be chosen gets full alpha, the tap hint and
    // touches; a chosen one gets full alpha without hint or touches; one that is neither is dimmed
    // to _alphaToSetWhenOtherIsChosen, 0.6 by default.
    const bool able = _skill->IsAbleToChoose();
    SetActive(_tapToChooseLabel, able);
    if (Platform::CanvasGroup* group = _isActive.Get()) {
        group->SetAlpha(able || _skill->IsChosen() ? 1.0f : _alphaToSetWhenOtherIsChosen);
        group->SetInteractable(able);
        group->SetBlocksRaycasts(able);
    }
    if (Platform::Image* image = _imageForType.Get()) {
        image->SetSprite(ThingPictures::SymbolSprite(_setup->Symbol));
        image->SetEnabled(true);
    }
}

void SkillSlot::OnClickChoose()
{
    // Tested again at the tap, because Set fixed the touch state earlier and the skill may have
    // changed since.
    if (!_skill || !_skill->IsAbleToChoose())
        return;
    // The popup gets its own shared copy instead of this cell: the row may be recycled for another
    // level before the answer comes, and a yes must still choose the skill that was tapped.
    std::shared_ptr<QuorlinLogic::Skill> skill = _skill;
    ConfirmPopupService().SetupConfig(
        [skill](bool yes) {
            if (yes)
                skill->Choose();
        },
        "ARE_YOU_SURE_SKILL", {});
}

// ---- SkillsPerLevelSlotBehaviour

void SkillsPerLevelSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The stored type must be exactly int, as SetupScroll puts it in. With another type the
    // pointer form of any_cast gives null, and the row falls back to level 0.
    const int* level = std::any_cast<int>(&data.Data);
    SetLevel(level ? *level : 0);
}

// Reads back the switch that SetLevel wrote, so it tells the state at the last SetLevel and does
// not look at the player's level again. A row without a switch counts as shut.
bool SkillsPerLevelSlotBehaviour::IsOpen() const
{
    const Harrowby::SwitchBehaviour* open = _isUnlocked.Get();
    return open && open->Value();
}

void SkillsPerLevelSlotBehaviour::SetLevel(int level)
{
    _level = level;
    const QuorlinLogic::SkillTree::SkillList* skills = GameManager::Skills().GetSkillsForLevel(level);
    const QuorlinLogic::Player* player = GameManager::Player();
    // Without a player the level counts as 0, so rows from level 1 up are drawn shut.
    const int playerLevel = player ? player->GetCurrentLevel() : 0;
    const bool open = SkillRowOpen(skills ? skills->size() : 0, playerLevel, level);
    SetText(_levelLabel, Kit::Tr("LEVEL", {std::to_string(level)}));
    // Only the half about to show is filled. A shut row gets its requirement text and leaves its
    // cells as they were, because the switch hides them.
    if (!open) {
        SetText(_reqLevel, Kit::Tr("REQUAIRED_LEVEL", {std::to_string(level)}));
    } else {
        // Cells beyond the level's skills are put away.
        for (std::size_t k = 0; k < _slots.size(); ++k)
            if (SkillSlot* slot = _slots[k].Get()) {
                // skills cannot be null here: open needs a size of at least 1, and a null list was
                // counted as 0. With 2 skills and 3 cells, cells 0 and 1 are set and cell 2 is
                // switched off.
                if (k < skills->size())
                    slot->Set((*skills)[k]);
                else
                    slot->GetSceneObject()->SetActive(false);
            }
    }
    // Switched last, once the texts and cells of the half that appears have been written.
    if (Harrowby::SwitchBehaviour* unlocked = _isUnlocked.Get())
        unlocked->SetValue(open);
}

// ---- SkillsPanelBehaviour

void SkillsPanelBehaviour::ShowHide()
{
    Velmora::PopupManager* popups = Popups();
    if (!popups)
        return;
    if (popups->IsOpened(PopAbleType::Skills))
        popups->Hide(PopAbleType::Skills, nullptr);
    else
        popups->Show(PopAbleType::Skills);
}

// The direct call for the icon matters when there is no player: SetupResetForGemsButton then
// returns before it reaches the icon.
void SkillsPanelBehaviour::Setup(const Harrowby::PopupParameter&)
{
    SetupScroll();
    SetupResetItemIcon();
    SetupResetForGemsButton();
}

void SkillsPanelBehaviour::OnEnable()
{
    PopableObject::OnEnable();
    // Cleared first, so that enabling twice cannot leave two handlers. The handler holds this
    // panel, and OnDisable drops it so that a closed screen is not redrawn.
    _subscriptions.Reset();
    _subscriptions.AddIgnoringArguments(GameManager::EventManager().OnSkillsStateChanged, [this] {
        RefreshScrollCells();
        SetupResetForGemsButton();
    });
}

void SkillsPanelBehaviour::OnDisable()
{
    PopableObject::OnDisable();
    _subscriptions.Reset();
}

void SkillsPanelBehaviour::SetupScroll()
{
    Platform::RecyclingListView* list = _loopScroll.Get();
    if (!list)
        return;
    // After the first fill the level numbers stay as they are and the rows are only refreshed. A
    // tree that offered no level leaves the count at 0 and is read again at the next opening.
    if (list->TotalCount() > 0) {
        list->RefreshCells();
        return;
    }
    std::vector<std::any>& data = list->Data();
    data.clear();
    const QuorlinLogic::SkillTree& tree = GameManager::Skills();
    // Levels without skills get no row, so a row's index is not its level: with skills at levels 2
    // and 5 the data is {2, 5}, and row 1 shows level 5. Rows therefore take the level from the
    // data.
    for (int level = 1; level <= tree.GetHighestLevelWhereSkillAvaiable(); ++level)
        if (tree.AreSkillsAvailableForLevel(level))
            data.emplace_back(level);
    // The count has to match the data before RefillCells asks for rows.
    list->SetTotalCount(static_cast<int>(data.size()));
    list->RefillCells(0);
}

void SkillsPanelBehaviour::RefreshScrollCells()
{
    // Until SetupScroll has filled the list there is nothing to redraw, so an early event is
    // ignored here.
    if (Platform::RecyclingListView* list = _loopScroll.Get())
        if (list->TotalCount() > 0)
            list->RefreshCells();
}

void SkillsPanelBehaviour::SetupResetItemIcon()
{
    Platform::RectTransform* parent = _itemIcon.Get();
    const QuorlinLogic::Config* config = GameManager::Config();
    if (!parent || !config)
        return;
    // Made once and kept; later calls, including those from the state event, only change the item
    // it shows.
    if (!_icon.Get())
        _icon = CreateItemIcon(*parent, false);
    // The amount the player holds, redrawn at every opening.
    if (ItemIcon* icon = _icon.Get()) {
        QuorlinLogic::Player* player = GameManager::Player();
        const double held = player ? player->GetInventory().GetAmount(config->IdOfitemThatResetsSkillTree) : 0.0;
        // The created item has an amount of at least 1, also when the player holds none or there
        // is no player.
        icon->SetItem(
            QuorlinLogic::Item::Create(std::max(1.0, held), config->IdOfitemThatResetsSkillTree), {}, false, true);
    }
}

void SkillsPanelBehaviour::SetupResetForGemsButton()
{
    const QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return;
    // Read anew on each call, because the price can change while the screen is open.
    const int cost = player->GemsSkillTreeResetCost();
    _buttonResetForGems.SetText(Kit::Tr("BUTTON_RESET") + "\n" + IconStringGetter::GetIcon(TextIcon::Premium) + " "
        + QuorlinLogic::StringFormat::FormatPremiumCurrency(cost));
    // The event that brings a new price can also bring a new item count, so the icon is redrawn
    // along with it.
    SetupResetItemIcon();
}

void SkillsPanelBehaviour::ResetSkillTree()
{
    const QuorlinLogic::Config* config = GameManager::Config();
    std::shared_ptr<QuorlinLogic::Item> item
        = config ? GameManager::Items().GetItem(config->IdOfitemThatResetsSkillTree) : nullptr;
    // A missing config and an id without an item both end here as null.
    if (!item) {
        QuorlinLogic::LogicLog::Error("Can't get reset item template");
        return;
    }
    // Too few items end the attempt before the popup opens. The reset itself waits for a yes.
    if (!item->IsEnough(true))
        return;
    ConfirmPopupService().SetupConfig(
        [](bool yes) {
            // The player is fetched again when the answer comes, instead of keeping a pointer
            // across the popup. The handler captures nothing, so it does not depend on this panel
            // still being there.
            if (yes)
                if (QuorlinLogic::Player* player = GameManager::Player())
                    player->ResetActiveSkills();
        },
        "ARE_YOU_SURE_SKILLS_RESET", {});
}

void SkillsPanelBehaviour::ResetSkillTreeForGems()
{
    QuorlinLogic::Player* player = GameManager::Player();
    // The null test must stay first, because the second test reads the price from the player.
    if (!player || !GameManager::Pocket().Premium().IsEnoughWithAlert(player->GemsSkillTreeResetCost()))
        return;
    ConfirmPopupService().SetupConfig(
        [](bool yes) {
            if (yes)
                if (QuorlinLogic::Player* p = GameManager::Player())
                    p->ResetActiveSkillsByGems();
        },
        "ARE_YOU_SURE_SKILLS_RESET_BY_GEMS", {});
}

// ---- The builder

namespace {

void BuildSkillCell(SceneObject& cell, SkillSlot& slot)
{
    Platform::Image* back = Kit::Picture(cell, Theme::PanelSprite, Theme::Panel, true);
    // The group sits on the cell itself, so its alpha dims the whole cell and its touch flags
    // cover the button added below.
    auto* group = cell.AddComponent<Platform::CanvasGroup>();
    slot._isActive = group;
    Platform::Image* image = Kit::Picture(
        *Kit::Anchored("Image", cell, {0.5f, 1.0f}, {0.0f, -16.0f}, {88.0f, 88.0f}), Platform::SpriteRef());
    image->SetPreserveAspect(true);
    slot._imageForType = image;
    Kit::LabelStyle title = Kit::Caption;
    title.Color = Theme::Text;
    title.Bold = true;
    slot._title = Kit::Label(*Kit::Anchored("Title", cell, {0.5f, 1.0f}, {0.0f, -112.0f}, {260.0f, 40.0f}), title);
    Kit::LabelStyle value = Kit::Small;
    value.Color = Theme::Positive;
    value.Bold = true;
    slot._value = Kit::Label(*Kit::Anchored("Value", cell, {0.5f, 1.0f}, {0.0f, -152.0f}, {260.0f, 44.0f}), value);
    Kit::LabelStyle tap = Kit::Caption;
    tap.Color = Theme::Jules;
    SceneObject* tapObject = Kit::Anchored("TapToChoose", cell, {0.5f, 0.0f}, {0.0f, 2.0f}, {260.0f, 30.0f});
    Kit::KeyLabel(*tapObject, "TAP_TO_CHOOSE", tap);
    // The object is linked and not its text, because Set shows or hides the hint as a whole while
    // its wording stays fixed.
    slot._tapToChooseLabel = tapObject;
    // Each cell gets its own copy of the table while it is built, so the vector is complete before
    // Set takes a pointer into it.
    for (const TypeLook& look : TYPE_LOOKS)
        slot._slotSetups.push_back({look.Key, look.Symbol, look.Type});
    auto* button = cell.AddComponent<Platform::Button>();
    button->TargetGraphic = back;
    Bind(button, &slot, &SkillSlot::OnClickChoose);
}

// MakeList uses this to build a row. Open and Locked both stretch over the whole cell and the
// switch shows one of them, so new content belongs under one of the two, or it appears in both
// states.
void BuildLevelRow(SceneObject& cell)
{
    Kit::Card(cell);
    auto* row = cell.AddComponent<SkillsPerLevelSlotBehaviour>();
    SceneObject* open = Kit::Stretched("Open", cell);
    Kit::LabelStyle level = Kit::Small;
    level.Color = Theme::Text;
    level.Bold = true;
    level.Alignment = Platform::TextAnchor::MiddleLeft;
    row->_levelLabel = Kit::Label(*Kit::Anchored("Level", *open, {0.0f, 1.0f}, {24.0f, -8.0f}, {400.0f, 44.0f}), level);
    SceneObject* skills = Kit::Anchored("Skills", *open, {0.5f, 0.0f}, {0.0f, 16.0f}, {888.0f, 232.0f});
    skills->GetComponent<Platform::RectTransform>()->SetPivot({0.5f, 0.0f});
    auto* layout = skills->AddComponent<Platform::HorizontalLayoutGroup>();
    layout->Spacing = Theme::RowGap;
    layout->ChildAlignment = Platform::TextAnchor::MiddleCenter;
    layout->ChildForceExpandWidth = false;
    layout->ChildForceExpandHeight = false;
    for (int k = 0; k < SKILL_CELLS; ++k) {
        const std::string name = "Skill[" + std::to_string(k) + "]";
        SceneObject* skill = Kit::Element(name.c_str(), *skills);
        skill->GetComponent<Platform::RectTransform>()->SetSizeDelta({284.0f, 232.0f});
        auto* slot = skill->AddComponent<SkillSlot>();
        BuildSkillCell(*skill, *slot);
        // Pushed in index order, because SetLevel pairs the k-th slot with the k-th skill.
        row->_slots.push_back(slot);
    }
    SceneObject* locked = Kit::Stretched("Locked", cell);
    Kit::LabelStyle required = Kit::Body;
    required.Color = Theme::TextMuted;
    row->_reqLevel = Kit::Label(*Kit::Stretched("RequiredLevel", *locked, Theme::PanelPadding), required);
    auto* unlocked = cell.AddComponent<Harrowby::SwitchBehaviour>();
    unlocked->TrueObject = open;
    unlocked->FalseObject = locked;
    row->_isUnlocked = unlocked;
}

} // namespace

PopableObject* MakeSkillsPanel(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("Skills", parent, "SKILLS_TITLE", {1000.0f, 1640.0f});
    auto* panel = frame.Root->AddComponent<SkillsPanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    BindClose(frame, panel);
    SceneObject* content = Kit::ContentArea("Content", frame);
    const Kit::ListParts list = Kit::MakeList("List", *content, 320.0f, BuildLevelRow, "THIS_LIST_IS_EMPTY");
    panel->_loopScroll = list.List;
    // The footer: the reset item's icon and its reset, and the reset for gems.
    SceneObject& window = *frame.Window;
    // Offsets here count from the window's middle. A height of 1640 puts the bottom edge at -820,
    // and half the footer's height added to that gives the footer's middle line. Across, the icon
    // covers -440 to -320, Reset -280 to 60 and ResetForGems 120 to 460.
    const float footerY = -frame.Options.WindowSize.Y * 0.5f + Theme::FooterHeight * 0.5f;
    SceneObject* iconHolder = Kit::Centred("ResetItem", window, {-380.0f, footerY}, {120.0f, 120.0f});
    panel->_itemIcon = iconHolder->GetComponent<Platform::RectTransform>();
    panel->_buttonReset = ScreenButton::Make("Reset", window, {-110.0f, footerY}, {340.0f, Theme::ButtonHeight});
    panel->_buttonReset.SetKind(Kit::ButtonKind::Secondary);
    // This label is fixed, so it is written once here. The gem button's label carries the price
    // and is written by SetupResetForGemsButton.
    panel->_buttonReset.SetText(Kit::Tr("BUTTON_RESET"));
    panel->_buttonResetForGems
        = ScreenButton::Make("ResetForGems", window, {290.0f, footerY}, {340.0f, Theme::ButtonHeight});
    panel->_buttonResetForGems.SetKind(Kit::ButtonKind::Primary);
    if (Platform::Button* b = panel->_buttonReset.Button.Get())
        Bind(b, panel, &SkillsPanelBehaviour::ResetSkillTree);
    if (Platform::Button* b = panel->_buttonResetForGems.Button.Get())
        Bind(b, panel, &SkillsPanelBehaviour::ResetSkillTreeForGems);
    return panel;
}

} // namespace Velmora
