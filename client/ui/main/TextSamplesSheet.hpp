#pragma once
// A sheet of names and chat lines in every script the game's fonts draw (Latin with accents,
// Cyrillic, Greek, Arabic, Hebrew, Chinese, Japanese, Korean, Thai, Devanagari, emoji with skin
// tones and a family sequence, a combining accent), laid out as a leaderboard over a chat panel:
// the picture to look at when text from other players is drawn, with the same labels the screens
// use (escaped outside text, shrink-to-fit, ellipsis). The window's `text-samples` command shows it.
namespace Platform {
class SceneObject;
}

namespace Velmora::TextSamplesSheet {

// Builds the sheet over every screen (a root canvas of its own); null without a frame host. A
// sheet already shown is shown again as it is.
Platform::SceneObject* Show();
// Takes the sheet away.
void Hide();

} // namespace Velmora::TextSamplesSheet
