#include "client/ui/social/UserListPopupBehaviour.hpp"

#include <utility>

#include "client/shell/GameMaster.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/GameManager.hpp"

namespace Velmora {
namespace {

void Open(const UserListPopupBehaviour::Config& config)
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::UserListPopup, config, 0);
}

} // namespace

void UserListPopupBehaviour::Show(Config config)
{
    QuorlinLogic::Backend& backend = QuorlinLogic::GameManager::Backend();
    if (backend.IsLoggedIn()) {
        Open(config);
        return;
    }
    backend.LogIn([config = std::move(config)](bool success) {
        if (success)
            Open(config);
    });
}

void UserListPopupBehaviour::Hide()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Hide();
}

} // namespace Velmora
