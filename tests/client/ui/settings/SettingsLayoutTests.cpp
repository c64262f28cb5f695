// Layout checks over the settings screens (fixed text metrics) from the stored saves: no cut or
// spilling text, no raw key, no missing glyph, no pressable element outside the safe area or under
// another one; and the notification list holds its ten kinds.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "client/ui/kit/LayoutCheck.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/settings/SettingsFixture.hpp"
#include "client/ui/settings/SettingsPanel.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Velmora {
namespace {

// Runs one layout test once for each stored save, so the same screens are checked with little and
// with much progress in the game. The save goes into the store before the base fixture loads the
// game and builds the shell. The test then shows each settings popup alone, lets it settle and
// collects its layout faults, and at the end counts the rows of the notification list.
class SettingsLayoutTest : public Testing::SettingsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void BeforeLoad() override
    {
        const std::optional<std::string> text
            = Platform::Resources::ReadWholeFile(std::string(VELMORA_TEST_DATA_DIR) + "/saves/" + GetParam());
        // Must come before the text is used: a save that cannot be read leaves the optional empty.
        ASSERT_TRUE(text);
        // The base SetUp loads the game right after this hook, so the save has to be in the store
        // by now.
        Store->Set(Settings::GAME_SAVE_KEY, *text);
        Theme::RegisterSprites();
    }
};

TEST_P(SettingsLayoutTest, EverySettingsScreenReadsWell)
{
    // The recorded configuration answers false for any flag that was not set, so the coupon
    // feature has to be turned on here.
    Remote->Flags["redeem_codes_enabled"] = true;
    PopupManager& popups = *GameMaster::PopupManager();
    struct Screen {
        const char* Name;
        PopAbleType Kind;
    };
    const Screen screens[] = {
        {"the settings panel", PopAbleType::Settings},
        {"the language list", PopAbleType::ChooseLanguagePopup},
        {"the notification settings", PopAbleType::NotificationSettings},
        {"the coupon entry", PopAbleType::RedeemCouponPopup},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.Name);
        popups.Show(screen.Kind);
        // Gives the popup 30 frames to open, so the check measures its resting layout and not one
        // in motion.
        Run(0.3);
        const std::vector<LayoutFault> faults = LayoutCheck::Run(*Ui);
        EXPECT_TRUE(faults.empty()) << LayoutCheck::Describe(faults);
        // Hides the popup before the next is shown, so that no fault comes from two screens lying
        // over each other.
        popups.HideAll(nullptr);
        Run(0.3);
    }
    popups.Show(PopAbleType::NotificationSettings);
    Run(0.3);
    auto* list = Driver->Find("Shell/Popups/NotificationSettings/Window/Content/List")
                     ->GetComponent<Platform::RecyclingListView>();
    EXPECT_EQ(list->TotalCount(), 10);
    // Both ends count, hence the + 1: rows 0 to 9 give 9 - 0 + 1 = 10.
    EXPECT_EQ(list->LastVisibleRow() - list->FirstVisibleRow() + 1, 10) << "every row in sight, no scrolling";
}

INSTANTIATE_TEST_SUITE_P(Saves, SettingsLayoutTest, ::testing::Values("fresh.json", "late_game.json"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        // GoogleTest wants plain letters and digits in a parameter's name, so the extension and
        // the underscores go: "late_game.json" becomes "lategame".
        name = name.substr(0, name.find('.'));
        std::erase(name, '_');
        return name;
    });

} // namespace
} // namespace Velmora
