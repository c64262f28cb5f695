/*
 * Checks the active-state helpers and the descendant component search against real scene objects
 * built by the host fixture. Probe components count their enable and disable callbacks, which
 * separates a change of an object's own flag from a change that takes effect in the hierarchy.
 * Their tags turn the search result into a readable order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.hpp"
#include "engine/core/SceneObjectExtensions.hpp"

namespace Harrowby {
namespace {

class Tagged : public Platform::Component {
public:
    explicit Tagged(std::string tag)
        : Tag(std::move(tag))
    { }
    std::string Tag;
    int Enables = 0;
    int Disables = 0;

protected:
    void OnEnable() override { ++Enables; }
    void OnDisable() override { ++Disables; }
};

class OtherKind : public Platform::Component { };

using SceneObjectExtensionsTest = Testing::HostFixture;

TEST_F(SceneObjectExtensionsTest, SwitchesOnlyWhenTheObjectsOwnFlagDiffers)
{
    struct Case {
        bool ParentActive;
        bool SelfActive;
        bool Activate;
        bool ExpectedSelf;
        int ExpectedEnables; // after the set-up
        int ExpectedDisables;
    };
    // In the second row the flag turns false but no disable is counted: the inactive parent had
    // already disabled the probe.
    const Case cases[] = {
        {false, true, true, true, 0, 0}, // parent inactive, itself active: Activate does nothing
        {false, true, false, false, 0, 0}, // but Deactivate switches its own flag
        {true, true, true, true, 0, 0},
        {true, false, true, true, 1, 0},
        {true, true, false, false, 0, 1},
        {true, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        auto* parent = Host.CreateObject("parent");
        auto* object = Host.CreateObject("object", &parent->GetTransform());
        auto* probe = object->AddComponent<Tagged>("probe");
        object->SetActive(c.SelfActive);
        parent->SetActive(c.ParentActive);
        // Building the hierarchy can fire callbacks too, so the counts are sampled here and only
        // the difference is compared.
        int enables = probe->Enables;
        int disables = probe->Disables;

        SceneObjectExtensions::ChangeActive(object, c.Activate);
        EXPECT_EQ(object->ActiveSelf(), c.ExpectedSelf) << c.ParentActive << c.SelfActive << c.Activate;
        EXPECT_EQ(probe->Enables - enables, c.ExpectedEnables);
        EXPECT_EQ(probe->Disables - disables, c.ExpectedDisables);
        // Destroying the parent takes the child with it, so no row leaves objects behind for the
        // next.
        parent->Destroy();
    }
}

TEST_F(SceneObjectExtensionsTest, MissingObjectsAreLeftAlone)
{
    auto* object = Host.CreateObject("object");
    Platform::Ref<Platform::SceneObject> ref = object;
    // No frame runs after this, so the raw pointer can still be read below although the object
    // already counts as destroyed.
    object->Destroy();
    SceneObjectExtensions::Activate(nullptr);
    SceneObjectExtensions::Deactivate(ref);
    SceneObjectExtensions::ChangeActive(object, false); // destroyed: untouched
    EXPECT_TRUE(object->ActiveSelf());
    std::vector<Tagged*> found;
    SceneObjectExtensions::GetAllComponentsUnder(nullptr, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(SceneObjectExtensionsTest, GetAllComponentsUnderWalksDescendantsDepthFirst)
{
    auto* root = Host.CreateObject("root");
    root->AddComponent<Tagged>("root"); // the object's own components are not included
    auto* a = Host.CreateObject("a", &root->GetTransform());
    auto* a1 = Host.CreateObject("a1", &a->GetTransform());
    auto* a2 = Host.CreateObject("a2", &a->GetTransform());
    auto* b = Host.CreateObject("b", &root->GetTransform());
    a->AddComponent<Tagged>("a");
    // A component of another type between two tagged ones shows that the search filters by type
    // and keeps the order of addition.
    a->AddComponent<OtherKind>();
    a->AddComponent<Tagged>("a-second");
    a1->AddComponent<Tagged>("a1");
    a2->AddComponent<Tagged>("a2");
    b->AddComponent<Tagged>("b");
    a2->SetActive(false); // inactive objects count as well

    // The null entry must still be first afterwards; a search that cleared the list would lose it.
    std::vector<Tagged*> found{nullptr}; // appends to what is there
    SceneObjectExtensions::GetAllComponentsUnder(root, found);
    std::vector<std::string> tags;
    for (auto* component : found)
        tags.push_back(component ? component->Tag : "(kept)");
    EXPECT_EQ(tags, (std::vector<std::string>{"(kept)", "a", "a-second", "a1", "a2", "b"}));
}

} // namespace
} // namespace Harrowby
