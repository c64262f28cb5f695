/*
 * Keeps one GameMaster in a function-local slot and routes the static getters through Instance(),
 * so a missing master is logged there and passed on as null. Initialize has to run before those
 * getters give anything: it fills the slot, then sets up the holder object. The device stands
 * apart and needs no master.
 */
#include "engine/core/GameMaster.hpp"

#include "engine/core/CoroutineInvoker.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/EventManager.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainThreadDispatcher.hpp"
#include "engine/core/MemoryManager.hpp"
#include "engine/data/InnerSettings.hpp"
#include "engine/data/Inventories.hpp"
#include "engine/tweens/TweensManager.hpp"
#include "platform/device/DeviceInfo.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {
namespace {

// Replacing the singleton drops the older one with everything it held.
std::unique_ptr<GameMaster>& InstanceSlot()
{
    static std::unique_ptr<GameMaster> instance;
    return instance;
}

constexpr const char* HOLDER_OBJECT_NAME = "Harrowby";

// The holder object carries the task runner and the main-thread dispatcher and survives scene
// changes. It lives on the current frame host; without one there is nothing to carry them.
void CreateHolderObject()
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    if (!host) {
        Log::Error("No frame host is running; the coroutine invoker and the main thread dispatcher are not created");
        return;
    }
    Platform::SceneObject* holder = host->CreateObject(HOLDER_OBJECT_NAME);
    holder->GetTransform().SetAsFirstSibling();
    holder->AddComponent<CoroutineInvoker>();
    holder->AddComponent<MainThreadDispatcher>();
    holder->SetSurvivesSceneChange(true);
}

} // namespace

GameMaster::GameMaster()
    : _eventManager(std::make_unique<Harrowby::EventManager>())
    , _inventories(std::make_unique<Harrowby::Inventories>())
    , _settings(std::make_unique<Harrowby::InnerSettings>())
    , _memoryManager(std::make_unique<Harrowby::MemoryManager>())
{ }

// Defined here because the header only forward-declares the member types, and unique_ptr needs the
// complete type to delete its object.
GameMaster::~GameMaster() = default;

void GameMaster::Initialize(std::shared_ptr<IJsonSerializer> serializer)
{
    auto& slot = InstanceSlot();
    if (slot)
        Log::Error("Game Master already initialized, creating new one");
    // The new master gets its serializer before it enters the slot, so the older one is destroyed
    // only once its successor is complete.
    auto master = std::make_unique<GameMaster>();
    master->_serializer = std::move(serializer);
    slot = std::move(master);
    CreateHolderObject();
}

bool GameMaster::IsInitialized()
{
    // Looks at the slot directly, since Instance() would log an exception line for an empty one.
    return InstanceSlot() != nullptr;
}

void GameMaster::Shutdown()
{
    InstanceSlot().reset();
}

GameMaster* GameMaster::Instance()
{
    GameMaster* instance = InstanceSlot().get();
    if (!instance)
        Log::Exception("Instance of gamemaster is not initialized");
    return instance;
}

IJsonSerializer* GameMaster::Serializer()
{
    GameMaster* instance = Instance();
    // Null has two causes here: no master, which Instance() has already logged, or a master that
    // was initialized with a null serializer.
    IJsonSerializer* serializer = instance ? instance->_serializer.get() : nullptr;
    if (!serializer)
        Log::Exception("Serializer is null");
    return serializer;
}

Harrowby::EventManager* GameMaster::EventManager()
{
    GameMaster* instance = Instance();
    return instance ? instance->_eventManager.get() : nullptr;
}

Harrowby::Inventories* GameMaster::Inventories()
{
    GameMaster* instance = Instance();
    return instance ? instance->_inventories.get() : nullptr;
}

Harrowby::InnerSettings* GameMaster::Settings()
{
    GameMaster* instance = Instance();
    return instance ? instance->_settings.get() : nullptr;
}

Harrowby::MemoryManager* GameMaster::MemoryManager()
{
    GameMaster* instance = Instance();
    return instance ? instance->_memoryManager.get() : nullptr;
}

IDevice& GameMaster::Device()
{
    // Built on the first call, which also fixes the development flag it stores. It does not belong
    // to the master, so Shutdown and a second Initialize leave it as it is.
    static Harrowby::Device device(Platform::DeviceInfo::IsDevelopmentBuild());
    return device;
}

void GameMaster::Update(float)
{
    // Without a master the getter logs and gives null, so the refresh is skipped while the tweens
    // still advance.
    if (auto* inventories = Inventories())
        inventories->Refresh();
    TweensManager::Update();
}

} // namespace Harrowby
