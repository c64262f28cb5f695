// The raster cache of drawings on disk: a kept raster comes back as it was; a changed drawing, a
// damaged entry or another size is rasterised again.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/sdl/SdlRasterCache.hpp"

namespace Platform {
namespace {

// Serves just as the text an entry must match. Nothing here rasterises it; the pixels come from
// Picture.
constexpr const char* DRAWING = "<svg width='{W}' height='{H}'/>";

class SdlRasterCacheTest : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs apart. Folder must be declared before Cache,
    // whose initialiser reads it.
    std::string Folder = (std::filesystem::path(::testing::TempDir())
        / ("raster_cache_" + std::to_string(::getpid()) + "_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                             .string();
    SdlRasterCache Cache{Folder + "/cache"};

    void TearDown() override { std::filesystem::remove_all(Folder); }

    // A 7 by 5 ARGB picture whose every pixel differs.
    static SDL_Surface* Picture(int width = 7, int height = 5)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < height; ++y) {
            // Rows are found through the pitch, which may be larger than the width times four.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            // The position goes into the colour bytes: x 2, y 1 gives 0x80010203. The alpha of
            // 0x80 would show a raster that came back opaque.
            for (int x = 0; x < width; ++x)
                row[x] = 0x80000000u | static_cast<Uint32>(y * 0x10000 + x * 0x100 + x + y);
        }
        return surface;
    }

    static bool SamePixels(SDL_Surface* a, SDL_Surface* b)
    {
        // A missing surface counts as different, so a failed load fails the expectation and is not
        // dereferenced.
        if (!a || !b || a->w != b->w || a->h != b->h)
            return false;
        // Compares the pixels of a row without the padding behind them; four bytes a pixel are
        // assumed.
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<Uint8*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4)
                != 0)
                return false;
        return true;
    }
};

TEST_F(SdlRasterCacheTest, AKeptRasterComesBackForTheSameDrawingAndSizeOnly)
{
    SDL_Surface* picture = Picture();
    EXPECT_EQ(Cache.Load("sprites/a.svg", 7, 5, DRAWING), nullptr) << "nothing kept yet";
    ASSERT_TRUE(Cache.Keep("sprites/a.svg", 7, 5, DRAWING, picture));

    SDL_Surface* back = Cache.Load("sprites/a.svg", 7, 5, DRAWING);
    EXPECT_TRUE(SamePixels(picture, back));
    // The surface Load returns belongs to the caller.
    SDL_FreeSurface(back);
    // The entry's path is made from name and size alone, so a changed drawing meets the old entry,
    // which has to be recognised as stale by its content.
    EXPECT_EQ(Cache.Load("sprites/a.svg", 7, 5, "<svg changed/>"), nullptr) << "a stale entry";
    EXPECT_EQ(Cache.Load("sprites/a.svg", 8, 5, DRAWING), nullptr) << "another size";
    EXPECT_EQ(Cache.Load("sprites/b.svg", 7, 5, DRAWING), nullptr) << "another file";

    // A drawing that keeps its aspect comes back at its own size for the size asked for.
    ASSERT_TRUE(Cache.Keep("sprites/a.svg", 20, 5, DRAWING, picture));
    back = Cache.Load("sprites/a.svg", 20, 5, DRAWING);
    EXPECT_TRUE(SamePixels(picture, back));
    SDL_FreeSurface(back);

    // Without a folder nothing is kept.
    SdlRasterCache none;
    // A default-made cache has no folder: Keep answers false and Load null.
    EXPECT_FALSE(none.Keep("sprites/a.svg", 7, 5, DRAWING, picture));
    EXPECT_EQ(none.Load("sprites/a.svg", 7, 5, DRAWING), nullptr);
    SDL_FreeSurface(picture);
}

TEST_F(SdlRasterCacheTest, ADamagedEntryIsNotUsedAndIsWrittenAnew)
{
    SDL_Surface* picture = Picture();
    const std::string entry = Cache.EntryPath("sprites/a.svg", 7, 5);
    // Writes a good entry, then spoils it in one way, so damages do not add up. The lambda must
    // return void because ASSERT_TRUE leaves it with a plain return; a failure there does not end
    // the test itself.
    auto rewrite = [&](const std::function<void(std::string&)>& damage) {
        ASSERT_TRUE(Cache.Keep("sprites/a.svg", 7, 5, DRAWING, picture));
        std::string bytes;
        {
            // The inner scope closes the reader before the same file is written again.
            std::ifstream in(entry, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        damage(bytes);
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
    };
    // The changed pixel leaves the length as it was, so a length check alone would miss it;
    // cutting four bytes or adding two changes the length. The edits index into the bytes, so they
    // need the complete entry that was just kept.
    const std::pair<const char*, std::function<void(std::string&)>> damages[] = {
        {"a pixel changed", [](std::string& bytes) { bytes[bytes.size() - 3] ^= 0x40; }},
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() - 4); }},
        {"bytes after the pixels", [](std::string& bytes) { bytes += "xx"; }},
        {"another header", [](std::string& bytes) { bytes[0] = 'X'; }},
        {"a size beyond any raster", [](std::string& bytes) { bytes[17] = 0x7F; }},
        {"empty", [](std::string& bytes) { bytes.clear(); }},
    };
    for (const auto& [what, damage] : damages) {
        rewrite(damage);
        EXPECT_EQ(Cache.Load("sprites/a.svg", 7, 5, DRAWING), nullptr) << what;
        // Rasterised again, the entry is kept anew and read back.
        ASSERT_TRUE(Cache.Keep("sprites/a.svg", 7, 5, DRAWING, picture)) << what;
        // Proves that Keep replaced the damaged file, which is still on disk at that point, and
        // did not take it for a finished entry.
        SDL_Surface* back = Cache.Load("sprites/a.svg", 7, 5, DRAWING);
        EXPECT_TRUE(SamePixels(picture, back)) << what;
        SDL_FreeSurface(back);
    }
    SDL_FreeSurface(picture);
}

} // namespace
} // namespace Platform
