#pragma once
// Comparing pictures: a PNG against a golden one, pixel by pixel with a tolerance per channel.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Velmora::Testing {

struct PictureDifference {
    bool Loaded = false;
    int Width = 0;
    int Height = 0;
    // The share of pixels whose channels all lie within the tolerance.
    double Matching = 0.0;
};

// Rows from `firstRow` up to (not including) `endRow` are compared; -1 means the last row.
inline PictureDifference ComparePictures(
    const std::string& actualPath, const std::string& expectedPath, int tolerance, int firstRow = 0, int endRow = -1)
{
    PictureDifference result;
    SDL_Surface* actual = IMG_Load(actualPath.c_str());
    SDL_Surface* expected = IMG_Load(expectedPath.c_str());
    SDL_Surface* a = actual ? SDL_ConvertSurfaceFormat(actual, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* e = expected ? SDL_ConvertSurfaceFormat(expected, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (a && e && a->w == e->w && a->h == e->h) {
        result.Loaded = true;
        result.Width = a->w;
        result.Height = a->h;
        long long matching = 0;
        const int from = std::max(0, firstRow);
        const int to = endRow < 0 ? a->h : std::min(a->h, endRow);
        for (int y = from; y < to; ++y) {
            const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
            const auto* re = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(e->pixels) + y * e->pitch);
            for (int x = 0; x < a->w; ++x) {
                bool close = true;
                for (int shift = 0; shift < 32; shift += 8) {
                    const int ca = static_cast<int>((ra[x] >> shift) & 0xFF);
                    const int ce = static_cast<int>((re[x] >> shift) & 0xFF);
                    close = close && std::abs(ca - ce) <= tolerance;
                }
                matching += close ? 1 : 0;
            }
        }
        result.Matching = to > from ? static_cast<double>(matching) / (static_cast<double>(a->w) * (to - from)) : 0.0;
    }
    for (SDL_Surface* s : {actual, expected, a, e})
        if (s)
            SDL_FreeSurface(s);
    return result;
}

// Where failing and fresh pictures are kept (<build>/tests/artifacts).
inline std::string ArtifactPath(const std::string& name)
{
    std::filesystem::create_directories(VELMORA_TEST_ARTIFACTS_DIR);
    return (std::filesystem::path(VELMORA_TEST_ARTIFACTS_DIR) / name).string();
}

inline std::string GoldenPath(const std::string& name)
{
    return (std::filesystem::path(VELMORA_TEST_DATA_DIR) / "golden" / name).string();
}

// VELMORA_UPDATE_GOLDEN=1 writes the golden pictures anew instead of comparing with them.
inline bool UpdatingGoldens()
{
    const char* update = std::getenv("VELMORA_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

} // namespace Velmora::Testing
