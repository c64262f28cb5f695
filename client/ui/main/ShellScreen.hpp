#pragma once
// The shell's layer of the interface, above the game's screens: the popups' root with the shell's
// own popups (the yes/no question, the privacy consent), the in-game banner, the scene transition
// fade, the alert toast and, above everything, the two input-blocking layers.
//
//   Shell                       root canvas, sorting order 100 (the popups' base depth)
//     Popups                    the popups' root: each popup has a canvas of its own whose
//                               sorting order is its depth
//       ConfirmPopup            Dim, Window/Text, Window/Yes, Window/No
//       PrivacyPolicyPopup      Dim, Window/Text, Window/Accept
//     Reward                    the reward presentation (sorting 800): Dim, Sunrays, Icon, Name,
//                               Amount, Hint (client/ui/items/RewardPopup.hpp)
//     Banner                    the in-game banner (sorting 900): Text
//     Transition                the scene change fade (sorting 950)
//     Alert                     the toast (sorting 1000): Text
//     Blocker                   sorting 2000: Plain and Counted, full-screen, taking every touch
//     Loading                   the loading panel (start-up only), sorting 1500
//     TestVideo                 the local video service's picture (sorting 2500): Screen/Countdown,
//                               Screen/Close
#include <memory>

namespace Platform {
class SceneObject;
}

namespace QuorlinLogic {
class IAlerts;
}

namespace Velmora {

class ShellScreen {
public:
    static constexpr int BANNER_ORDER = 900;
    static constexpr int TRANSITION_ORDER = 950;
    static constexpr int ALERT_ORDER = 1000;
    static constexpr int BLOCKER_ORDER = 2000;

    // Builds the layer on the current frame host, registers its popups with the root's popup
    // manager, and makes it the logic's alerts (each alert also going to `echo` when given) and
    // input blocker. None without a frame host.
    static Platform::SceneObject* Build(std::shared_ptr<QuorlinLogic::IAlerts> echo = nullptr);
    // The same for the start-up sequence: the popups are not made here but prepared for the
    // loading panel ("Loading", sorting 1500: Bar/Fill, Text), which spawns them as its steps and
    // which the root activates (GameMaster::InitializeLoading).
    static Platform::SceneObject* BuildForStartUp(std::shared_ptr<QuorlinLogic::IAlerts> echo = nullptr);
    static constexpr int LOADING_ORDER = 1500;
};

} // namespace Velmora
