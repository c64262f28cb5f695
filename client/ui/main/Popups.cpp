/*
 * Expands the popup list into a constant table at compile time, looks rows up in it, and turns a
 * row into a spawned, registered popup or shows it with its example.
 */
#include "client/ui/main/Popups.hpp"

#include "client/shell/GameMaster.hpp"
#include "client/ui/main/PopupBases.hpp"

namespace Velmora {
namespace {

// The row's number is dropped here, so lookups must compare Kind and not use it as an index.
constexpr PopupKind KINDS[] = {
#define VELMORA_POPUP_ROW(kind, number, builder, example) {PopAbleType::kind, #kind, builder, example},
    VELMORA_POPUP_KINDS(VELMORA_POPUP_ROW)
#undef VELMORA_POPUP_ROW
};

} // namespace

std::span<const PopupKind> PopupKinds()
{
    return KINDS;
}

const PopupKind* FindPopupKind(PopAbleType kind)
{
    for (const PopupKind& row : KINDS)
        if (row.Kind == kind)
            return &row;
    return nullptr;
}

PopableObject* SpawnPopup(const PopupKind& row, Platform::RectTransform& parent)
{
    PopableObject* popup = row.Build ? row.Build(parent) : nullptr;
    if (!popup)
        return nullptr;
    // The kind is stored first, so it is set when OnSpawned runs; without a manager the popup is
    // still returned, just unregistered.
    popup->SetPopupType(row.Kind);
    popup->OnSpawned();
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->RegisterPopup(*popup, row.Kind);
    return popup;
}

void ShowExample(const PopupKind& row)
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(row.Kind, row.Example ? row.Example() : Harrowby::PopupParameter());
}

} // namespace Velmora
