#pragma once
// The engine-level singleton: serializer, engine event hub, inventories registry, engine
// settings and memory manager, and the per-frame engine update.
#include <memory>

namespace Harrowby {

class EventManager;
class IJsonSerializer;
class IDevice;
class Inventories;
class InnerSettings;
class MemoryManager;

class GameMaster {
public:
    GameMaster();
    ~GameMaster();
    GameMaster(const GameMaster&) = delete;
    GameMaster& operator=(const GameMaster&) = delete;

    // Creates the singleton (replacing an older one after an error line) and the library's holder
    // object with the task runner and the main-thread dispatcher on the current frame host.
    static void Initialize(std::shared_ptr<IJsonSerializer> serializer);
    static bool IsInitialized();
    // Drops the singleton; used when a host shuts down and by tests.
    static void Shutdown();

    // Each getter logs an exception line and answers none when there is no instance.
    static GameMaster* Instance();
    static IJsonSerializer* Serializer();
    static Harrowby::EventManager* EventManager();
    static Harrowby::Inventories* Inventories();
    static Harrowby::InnerSettings* Settings();
    static Harrowby::MemoryManager* MemoryManager();
    // The device of this machine, created on first use.
    static IDevice& Device();

    // Once per frame after the logic's tick: refreshes the inventories, then advances tweens.
    static void Update(float deltaTime);

private:
    std::shared_ptr<IJsonSerializer> _serializer;
    std::unique_ptr<Harrowby::EventManager> _eventManager;
    std::unique_ptr<Harrowby::Inventories> _inventories;
    std::unique_ptr<Harrowby::InnerSettings> _settings;
    std::unique_ptr<Harrowby::MemoryManager> _memoryManager;
};

} // namespace Harrowby
