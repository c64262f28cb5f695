#pragma once
// Script steps that clear the popups a session opens at its start, tapped as a player would.
namespace Velmora::Testing {

// The privacy policy's consent, asked of a player whose tutorial is done.
inline constexpr const char* ACCEPT_PRIVACY = "click Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n";
// The flash sale the offer rotation opens when an offer runs or its pause is over (the stored
// late saves have one due at the start), closed by its Close button. Where the session shows it
// (beneath the consent or over it) depends on the save, so each script names the order.
inline constexpr const char* CLOSE_FLASH_SALE = "click Shell/Popups/FlashSalePopup/Window/Close\nframes 30\n";

} // namespace Velmora::Testing
