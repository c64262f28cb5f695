// The profile played in the windowed game by UI paths only, logged in to a stateful backend on this
// machine: the more menu's button opens the profile, the nickname typed in its popup and the avatar
// picked in the avatars panel reach the backend and show on the profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"

namespace Velmora {
namespace {

using ProfileWindowTest = Testing::HeadlessProcessTest;

TEST_F(ProfileWindowTest, TheNicknameAndTheAvatarChangedFromTheProfileReachTheBackend)
{
    ::Testing::LoopbackServer server;
    ::Testing::StatefulBackend backend(server);
    // The age-3 save with a second avatar owned, next to the one every player has.
    std::string save = Read(std::filesystem::path(VELMORA_TEST_DATA_DIR) / "saves" / "mid_game.json");
    const std::string noAvatars = R"("Avatars":{"ItemIdToAmount":null)";
    ASSERT_NE(save.find(noAvatars), std::string::npos);
    save.replace(save.find(noAvatars), noAvatars.size(), R"("Avatars":{"ItemIdToAmount":{"37":1.0})");
    const std::string savePath = Write("with_avatar.json", save);
    const std::string profile = "Shell/Popups/Statistics/Window/Content/";
    const std::string nick = "Shell/Popups/ChangeNickname/Window/";
    const std::string grid = "Shell/Popups/Avatars/Window/Panel/Body/Area/Grid/Content/";
    // A save whose tutorial is done: the privacy question is accepted and the login calendar closed.
    const std::string script = std::string("frames 60\nadvance 2\nframes 30\n")
        + "click Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\nback\nframes 30\n"
        + "login\nawait 10\nframes 10\nstate\n"
        + "click Canvas/Menu/Buttons/More\nframes 30\nclick Canvas/Menu/More/Statistics\nframes 40\nawait 10\n"
        + "frames 30\nclick " + profile
        + "Buttons/Basic/ChangeNick\nframes 30\n"
        // A name the users service refuses keeps the popup open; a good one closes it.
        + "click " + nick + "Content/Input\nframes 2\ntype ab\nframes 2\nclick " + nick + "Accept\nframes 30\n" + "ui "
        + nick + "Accept\n" + "click " + nick
        + "Content/Input\nframes 2\nkey down backspace\nkey up backspace\nframes 2\n"
        + "key down backspace\nkey up backspace\nframes 2\ntype Zephyr42\nframes 2\nclick " + nick
        + "Accept\nframes 2\nawait 10\nframes 40\n" + "click " + profile
        + "Buttons/Basic/ChangeAvatar\nframes 40\nclick " + grid + "Item[1]\nframes 30\n"
        + "click Shell/Popups/ItemPopup/Window/Buttons/Action2\nframes 2\nawait 10\nframes 40\n"
        + "click Shell/Popups/Avatars/Window/Panel/Close\nframes 40\nui " + profile + "Header/Name\nstate\nquit\n";
    Testing::RunResult run = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--save", savePath,
                                     "--backend", backend.BaseUrl(), "--script", "-"},
        script);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<GameState> states = run.States();
    ASSERT_GE(states.size(), 2u) << run.Out;
    ASSERT_TRUE(states[0].Online.LoggedIn);
    EXPECT_NE(run.Out.find(R"({"name":"Accept","active":true)"), std::string::npos) << "a refused name keeps the popup";
    const std::optional<::Testing::StatefulBackend::UserRecord> user = backend.FindUser(states[0].Online.UserId);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->NickName, "Zephyr42");
    EXPECT_EQ(user->Avatar, 37);
    EXPECT_NE(run.Out.find(R"("text":"Zephyr42")"), std::string::npos) << "the profile shows the new name";
}

} // namespace
} // namespace Velmora
