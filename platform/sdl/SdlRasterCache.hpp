#pragma once
// Rasterised drawings kept on disk between runs, so that a start-up does not rasterise again the
// SVG files its first screens show. One file per drawing and size in the cache folder, named by the
// drawing's path and size; it holds the drawing's contents hash, the size and the pixels (32-bit
// ARGB) with their own hash. An entry whose contents hash differs (the drawing changed: stale),
// whose size or length is wrong or whose pixels do not match their hash (corrupt) is not used, and
// the drawing is rasterised again and the entry written anew. Writes go to a temporary file that
// is then renamed, so a crash never leaves half an entry under a used name.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class SdlRasterCache {
public:
    // The folder is made on the first write; an empty one keeps nothing.
    explicit SdlRasterCache(std::string directory = {});

    bool Enabled() const { return !_directory.empty(); }
    const std::string& Directory() const { return _directory; }

    // The kept raster of the drawing at that size, as a new ARGB surface; null when none is kept
    // or the kept one is stale or corrupt.
    SDL_Surface* Load(std::string_view path, int width, int height, std::string_view contents) const;
    // Keeps the ARGB surface rasterised for the drawing at the size asked for; false (after a
    // warning line) when it cannot be written.
    bool Keep(std::string_view path, int width, int height, std::string_view contents, SDL_Surface* surface) const;

    // The entry's file for a drawing and size.
    std::string EntryPath(std::string_view path, int width, int height) const;

    static std::uint64_t Hash(const void* data, std::size_t size, std::uint64_t seed = 0);

private:
    std::string _directory;
};

} // namespace Platform
