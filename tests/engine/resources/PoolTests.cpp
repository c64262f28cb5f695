/*
 * Checks how pools hand out, take back and destroy objects, how PoolsManager finds a pool by kind
 * and name, and how a saver warns pooled objects before their parent goes. Pooled counts the
 * callbacks it gets, so each test can tell which path an object took. Copies come from a template
 * that adds one Pooled component. Destroyed objects leave the scene only when a frame has run, so
 * some checks need RunFrame first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/resources/Pool.hpp"
#include "engine/resources/SceneObjectTemplate.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "support/LogCapture.hpp"

namespace Harrowby {
namespace {

using Platform::LogLevel;

class Pooled : public Platform::Component, public IPoolObject {
public:
    int Taken = 0;
    int Returned = 0;
    int Warned = 0;
    void OnReturnedToPool() override { ++Returned; }
    void OnTakenFromPool() override { ++Taken; }
    void OnParentIsAboutToDestroy() override
    {
        ++Warned;
        // Leaving the hierarchy during the warning is what keeps the object alive: the parent's
        // destruction takes its children with it.
        GetTransform()->SetParent(nullptr); // saves itself
    }
    int GetInstanceID() const override { return InstanceId(); }
};

// Derived from Pooled, yet the manager must not treat a pool of Pooled as one of Other.
class Other : public Pooled { };

class PoolTest : public ::testing::Test {
protected:
    PoolTest() { Host.MakeCurrent(); }
    std::shared_ptr<const SceneObjectTemplate> Template = std::make_shared<SceneObjectTemplate>(
        "icon", [](Platform::SceneObject& root) { root.AddComponent<Pooled>(); });
    ::Testing::LogCapture Log;
    // Declared after Log and therefore destroyed before it, so lines logged while the scene goes
    // down still have their capture.
    Platform::FrameHost Host;
};

TEST_F(PoolTest, APoolHandsOutItsPreparedObjectsThenExtraOnes)
{
    auto* parent = Host.CreateObject("pools");
    Pool pool("icons", &parent->GetTransform(), 3, Template);
    ASSERT_TRUE(pool.IsInitialized);
    EXPECT_EQ(pool.FreeObjectsCount(), 3);
    EXPECT_TRUE(Log.Contains(LogLevel::Info, "!- POOL (icons):initializing pool system"));
    IPoolObject* a = pool.Get();
    pool.Get();
    pool.Get();
    EXPECT_EQ(static_cast<Pooled*>(a)->Taken, 1);
    // The three prepared objects are out, so this one is made on demand and the whole count rises
    // from 3 to 4.
    IPoolObject* extra = pool.Get();
    EXPECT_EQ(static_cast<Pooled*>(extra)->Taken, 0) << "an extra object is not 'taken'";
    EXPECT_EQ(pool.WholeCount(), 4);
    // Returning an extra object succeeds but destroys it, which brings the count back to 3 rather
    // than growing the pool.
    EXPECT_TRUE(pool.Return(extra));
    EXPECT_TRUE(Log.Contains(LogLevel::Info, "DESTROING, it can be additional object"));
    EXPECT_EQ(pool.WholeCount(), 3);

    EXPECT_TRUE(pool.Return(a));
    EXPECT_EQ(static_cast<Pooled*>(a)->Returned, 1);
    EXPECT_FALSE(pool.Return(a));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Object was already in pool of free objects!"));
    EXPECT_FALSE(pool.Return(nullptr));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Cannot return null object"));
    // Only a was given back and the refused returns added nothing, so it is the one free object.
    EXPECT_EQ(pool.Get(), a);
}

TEST_F(PoolTest, APoolWithoutAUsableTemplateIsNotInitialised)
{
    Pool none("none", nullptr, 2, nullptr);
    EXPECT_FALSE(none.IsInitialized);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "!- POOL (none):The pool's template is missing"));

    auto plain = std::make_shared<SceneObjectTemplate>("plain", [](Platform::SceneObject&) {});
    // Counted before the pool makes its trial copy, to show that the copy is gone after a frame.
    const std::size_t before = Host.Scene().ObjectCount();
    Pool unusable("plain", nullptr, 2, plain);
    EXPECT_FALSE(unusable.IsInitialized);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Can't find component that implement IPoolObject"));
    Host.RunFrame(0.02);
    EXPECT_EQ(Host.Scene().ObjectCount(), before) << "the copy that cannot be pooled was destroyed";
}

TEST_F(PoolTest, TheManagerKeepsPoolsByKindAndName)
{
    PoolsManager manager(nullptr);
    EXPECT_TRUE(manager.InitializePool<Pooled>("icons", Template, 2));
    EXPECT_TRUE(manager.IsPoolInitialized<Pooled>("icons"));
    EXPECT_FALSE(manager.IsPoolInitialized<Other>("icons"));
    EXPECT_EQ(manager.GetPoolsCount(), 1);
    Pooled* icon = manager.GetTemplate<Pooled>("icons");
    ASSERT_TRUE(icon);
    EXPECT_FALSE(manager.GetTemplate<Other>("icons"));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "need to be registered first"));
    EXPECT_TRUE(manager.ReturnToPool<Pooled>("icons", icon));

    Pooled* stray = manager.GetTemplate<Pooled>("icons");
    // The result is false, but the object is consumed all the same, so a caller must not go on
    // using it. It can still be asked about here because no frame has run since.
    EXPECT_FALSE(manager.ReturnToPool<Pooled>("missing", stray)); // no such pool: destroyed
    EXPECT_TRUE(stray->GetSceneObject()->IsDestroyed());
}

TEST_F(PoolTest, ASaverWarnsPooledObjectsBeforeItsObjectGoes)
{
    auto* screen = Host.CreateObject("screen");
    screen->AddComponent<PoolObjectsSaver>();
    auto* row = Host.CreateObject("row", &screen->GetTransform());
    // The icon sits two levels below the saver, under a row that is not pooled, so the search has
    // to go deeper than direct children.
    auto* icon = Host.CreateObject("icon", &row->GetTransform())->AddComponent<Pooled>();
    auto* nested = Host.CreateObject("nested", icon->GetTransform())->AddComponent<Pooled>();
    screen->Destroy();
    EXPECT_EQ(icon->Warned, 1);
    EXPECT_EQ(nested->Warned, 0) << "below a pooled object nothing is searched";
    EXPECT_FALSE(icon->IsDestroyed()) << "it moved itself out in time";
    // Lets the pending destruction of the screen take place. Only after it does the icon's
    // survival count.
    Host.RunFrame(0.02);
    EXPECT_FALSE(icon->IsDestroyed());
}

} // namespace
} // namespace Harrowby
