#pragma once
// The client's own event hub: one multicast per event, empty until someone subscribes. Screens
// subscribe when they are enabled and unsubscribe when they are disabled.
#include "engine/core/Multicast.hpp"

namespace Velmora {

// The record of a game scene shown on top of the world; the scene manager defines it.
struct GameScene;

class EventsManager {
public:
    // After a game scene was loaded, with its record; with none once the main scene is back.
    Harrowby::Multicast<const GameScene*> OnGameSceneChanged;
    // When the loading panel starts fading out.
    Harrowby::Multicast<> RefreshBottomMenu;
    // When a craft's hide switch changes or a craft finished: open crafts panels redraw.
    Harrowby::Multicast<> RefreshCraftsPanel;
    // Listened to by the buttons of online features; nothing raises it yet.
    Harrowby::Multicast<> OnRequestFinished;
    // Each time the daily tasks' view time is written.
    Harrowby::Multicast<> DailyTasksViewed;
};

} // namespace Velmora
