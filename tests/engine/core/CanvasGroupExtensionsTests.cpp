/*
 * Puts a canvas group into chosen states and checks which of them count as active and when
 * enabling or disabling it writes anything. Set forces alpha and the two flags directly, the
 * operation under test runs, and ExpectState reads all three values back. Comparing the three
 * together shows what was written as well as what was left alone.
 */
#include <gtest/gtest.h>

#include "engine/core/CanvasGroupExtensions.hpp"
#include "engine/core/CoreTestSupport.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {
namespace {

class CanvasGroupExtensionsTest : public Testing::HostFixture {
protected:
    Platform::CanvasGroup* Group = Host.CreateObject("group")->AddComponent<Platform::CanvasGroup>();

    void Set(float alpha, bool blocks, bool interactable)
    {
        Group->SetAlpha(alpha);
        Group->SetBlocksRaycasts(blocks);
        Group->SetInteractable(interactable);
    }
    void ExpectState(float alpha, bool blocks, bool interactable)
    {
        EXPECT_FLOAT_EQ(Group->Alpha(), alpha);
        EXPECT_EQ(Group->BlocksRaycasts(), blocks);
        EXPECT_EQ(Group->Interactable(), interactable);
    }
};

// Alpha has to exceed 0.01 to count: 0.01 by itself is inactive, 0.011 is active. Either flag is
// enough even with alpha 0.
TEST_F(CanvasGroupExtensionsTest, IsActiveWhenAnyOfTheThreeIsOn)
{
    struct Case {
        float Alpha;
        bool Blocks;
        bool Interactable;
        bool Expected;
    };
    for (const Case& c : {Case{0.0f, false, false, false}, Case{0.005f, false, false, false},
             Case{0.01f, false, false, false}, Case{0.011f, false, false, true}, Case{0.0f, true, false, true},
             Case{0.0f, false, true, true}, Case{1.0f, true, true, true}}) {
        Set(c.Alpha, c.Blocks, c.Interactable);
        EXPECT_EQ(CanvasGroupExtensions::IsActive(Group), c.Expected) << c.Alpha << c.Blocks << c.Interactable;
    }
    EXPECT_FALSE(CanvasGroupExtensions::IsActive(nullptr));
}

TEST_F(CanvasGroupExtensionsTest, EnableAndDisableActOnlyWhenTheStateDiffers)
{
    Set(0.005f, false, false); // counts as inactive
    // The odd alpha of 0.005 exposes a needless write: had Disable acted here, alpha would read 0
    // afterwards.
    CanvasGroupExtensions::Disable(Group);
    ExpectState(0.005f, false, false);
    CanvasGroupExtensions::Enable(Group);
    ExpectState(1.0f, true, true);

    Set(0.5f, false, false); // counts as active: Enable leaves it
    CanvasGroupExtensions::Enable(Group);
    ExpectState(0.5f, false, false);
    CanvasGroupExtensions::Disable(Group);
    ExpectState(0.0f, false, false);

    CanvasGroupExtensions::Enable(Group, false); // the flag form always sets all three
    ExpectState(0.0f, false, false);
    CanvasGroupExtensions::Enable(Group, true);
    ExpectState(1.0f, true, true);

    Group->Destroy(); // a missing group is left alone
    // The group is fully on at this point, so a Disable that ignored the destruction would show up
    // as 0, false, false.
    CanvasGroupExtensions::Disable(Group);
    CanvasGroupExtensions::Enable(nullptr, true);
    ExpectState(1.0f, true, true);
}

} // namespace
} // namespace Harrowby
