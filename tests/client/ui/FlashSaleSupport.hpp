#pragma once
// The offer rotation puts a flash sale on show once its pause is over (at the start, or on a
// claimed achievement, a quest or daily task change, an age or a big bang), and the main screen's
// badge then opens it over whatever screen is up. Tests of other screens tap it away as a player
// would, by its Close button.
#include <gtest/gtest.h>

#include <functional>

#include "client/shell/GameMaster.hpp"
#include "client/shell/PopAbleType.hpp"
#include "engine/popups/PopupManager.hpp"
#include "platform/ui/UiDriver.hpp"

namespace Velmora::Testing {

inline constexpr const char* FLASH_SALE_CLOSE = "Shell/Popups/FlashSalePopup/Window/Close";

// Closes the flash sale when it is open; `run` plays the given seconds of frames (the popup's
// opening, then its fading). Answers whether it was open.
inline bool CloseFlashSale(Platform::UiDriver& driver, const std::function<void(double)>& run)
{
    const Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups || !popups->IsOpened(PopAbleType::FlashSalePopup))
        return false;
    run(0.5);
    EXPECT_TRUE(driver.Click(FLASH_SALE_CLOSE));
    run(0.5);
    EXPECT_FALSE(popups->IsOpened(PopAbleType::FlashSalePopup)) << "the flash sale's Close closes it";
    return true;
}

} // namespace Velmora::Testing
