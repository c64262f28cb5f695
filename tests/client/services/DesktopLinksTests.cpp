// The windowed game's link opener: the URL handler gets the link as its one argument (no shell
// reads it), is not waited for, and only the game's own scheme is taken; without a handler an error
// line says so. The handler here is a small script in a fresh folder that writes down what it got.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "client/services/DesktopLinks.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

namespace fs = std::filesystem;

class DesktopLinksTest : public ::testing::Test {
protected:
    fs::path Folder;
    fs::path Handler;
    fs::path Written;

    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "velmora-links-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
        Written = Folder / "got";
        Handler = Folder / "opener";
        // Writes its argument count, then each argument on a line of its own.
        std::ofstream script(Handler);
        script << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '" << Written.string()
               << ".tmp' && mv '" << Written.string() << ".tmp' '" << Written.string() << "'\n";
        script.close();
        fs::permissions(Handler, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(Folder); }

    // What the handler wrote, once it has (bounded wait: the handler runs on its own).
    std::string WaitForHandler()
    {
        for (int i = 0; i < 500 && !fs::exists(Written); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream file(Written);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(DesktopLinksTest, TheHandlerGetsTheLinkAsItsOneArgument)
{
    DesktopLinks links(Handler.string());
    // Characters a shell would act on reach the handler as they are.
    const std::string url = "mailto:help@velmora.example?subject=%5Bx%5D&body=a;$(touch%20pwned)`id`";
    links.OpenUrl(url);
    EXPECT_EQ(WaitForHandler(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(Folder / "pwned"));
}

TEST_F(DesktopLinksTest, OtherSchemesAndAMissingHandlerOpenNothing)
{
    ::Testing::LogCapture log;
    DesktopLinks links(Handler.string());
    for (const char* url : {"http://example.invalid/", "file:///etc/passwd", "mailto:", "-mailto:a@b"})
        links.OpenUrl(url);
    EXPECT_EQ(log.Lines(Platform::LogLevel::Error).size(), 4u);
    EXPECT_TRUE(links.IsTaken("MAILTO:a@b"));

    DesktopLinks missing("velmora-no-such-handler");
    EXPECT_TRUE(missing.FindHandler().empty());
    missing.OpenUrl("mailto:a@b");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "No URL handler"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(Written));
}

} // namespace
} // namespace Velmora
