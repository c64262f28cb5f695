/*
 * Sorts the screen's ratio into one of a few known shapes and applies the position or scale set
 * for that shape, leaving the transform alone when none fits.
 */
#include "engine/widgets/AspectRatioAdjusters.hpp"

#include "engine/core/BraskMath.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Screen.hpp"

namespace Harrowby {
namespace {

// The closest two ratios, 1.6 and 1.5, are 0.1 apart, so windows of 0.02 on either side do not
// overlap and one ratio cannot match two shapes.
constexpr float TOLERANCE = 0.02f;
constexpr float RATIO_16_9 = 1.7777778f;
constexpr float RATIO_16_10 = 1.6f;
constexpr float RATIO_3_2 = 1.5f;
constexpr float RATIO_4_3 = 1.3333334f;

} // namespace

float ScreenAspectRatio(bool portrait)
{
    // Dividing as floats keeps the fraction: 1080 by 1920 in portrait gives 1920 / 1080 = 1.778,
    // which matches 16:9.
    const auto width = static_cast<float>(Platform::Screen::Width());
    const auto height = static_cast<float>(Platform::Screen::Height());
    return portrait ? height / width : width / height;
}

void AspectRatioPositionChanger::Apply()
{
    const float ratio = ScreenAspectRatio(Portrait);
    const Platform::Vector3* move = nullptr;
    if (BraskMath::AlmostEquals(ratio, RATIO_16_9, TOLERANCE))
        move = &Aspect16per9Move;
    else if (BraskMath::AlmostEquals(ratio, RATIO_16_10, TOLERANCE))
        move = &Aspect16per10Move;
    else if (BraskMath::AlmostEquals(ratio, RATIO_3_2, TOLERANCE))
        move = &Aspect3per2Move;
    // The move is added to the fixed InitialPosition, not the current one, so repeated calls do
    // not add up.
    if (move)
        GetTransform()->SetLocalPosition(InitialPosition + *move);
}

void AspectRatioScaler::Apply()
{
    const float ratio = ScreenAspectRatio(Portrait);
    const Platform::Vector3* scale = nullptr;
    if (BraskMath::AlmostEquals(ratio, RATIO_16_9, TOLERANCE))
        scale = &Aspect16per9Scale;
    else if (BraskMath::AlmostEquals(ratio, RATIO_16_10, TOLERANCE))
        scale = &Aspect16per10Scale;
    else if (BraskMath::AlmostEquals(ratio, RATIO_3_2, TOLERANCE))
        scale = &Aspect3per2Scale;
    else if (BraskMath::AlmostEquals(ratio, RATIO_4_3, TOLERANCE))
        scale = &Aspect4per3Scale;
    if (scale)
        GetTransform()->SetLocalScale(*scale);
}

} // namespace Harrowby
