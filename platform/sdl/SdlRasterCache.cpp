/*
 * Stores rasterised drawings as files and reads them back only when every check passes. Keep
 * writes a header followed by the pixel rows without padding, and Load reads the same layout, so
 * the two must change together. Both get the file from EntryPath and chain the pixel hash row by
 * row in the same way. Any failure in Load just gives null, which leaves the caller to rasterise
 * the drawing.
 */
#include "platform/sdl/SdlRasterCache.hpp"

#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/log/LogSink.hpp"

namespace Platform {
namespace {

// Load refuses a file that starts with other bytes, so changing this value retires all entries
// written before.
constexpr char MAGIC[8] = {'V', 'R', 'A', 'S', 'T', 'E', 'R', '1'};
// No drawing is rasterised beyond this side (the renderer's own limit).
constexpr int MAX_SIDE = 4096;

// Written and read as raw memory, in the machine's own byte order.
struct Header {
    char Magic[8];
    // The size asked for, and the raster's own (a drawing may keep its aspect).
    std::uint32_t AskedWidth;
    std::uint32_t AskedHeight;
    std::uint32_t Width;
    std::uint32_t Height;
    std::uint64_t ContentsHash;
    std::uint64_t PixelsHash;
};
// 8 + 4 * 4 + 2 * 8 = 40 bytes, so there is no padding; a field that changes the size stops the
// build here.
static_assert(sizeof(Header) == 40);

constexpr std::uint64_t K1 = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t K2 = 0xC2B2AE3D27D4EB4FULL;

} // namespace

SdlRasterCache::SdlRasterCache(std::string directory)
    : _directory(std::move(directory))
{ }

std::uint64_t SdlRasterCache::Hash(const void* data, std::size_t size, std::uint64_t seed)
{
    // Eight bytes at a time: a multiply-rotate mix, fast enough to check megabytes of pixels at
    // every start-up; it guards against damage, not against tampering.
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Mixing in the size tells apart inputs that differ only in trailing zero bytes, which the
    // tail below would not.
    std::uint64_t h = seed ^ (static_cast<std::uint64_t>(size) * K1);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, as the data may not be aligned to eight
        // bytes.
        std::memcpy(&word, bytes + i, 8);
        h ^= word * K2;
        h = std::rotl(h, 31) * K1;
    }
    // The last 0 to 7 bytes, lowest first: of 11 bytes, the loop above takes 8 and the other three
    // land at shifts 0, 8 and 16.
    std::uint64_t tail = 0;
    for (std::size_t shift = 0; i < size; ++i, shift += 8)
        tail |= static_cast<std::uint64_t>(bytes[i]) << shift;
    h ^= tail * K2;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

// Hashing the name gives a flat file name even when the drawing's path has slashes. The 16 hex
// digits, ".raster" and the final zero take 24 of the 32 bytes.
std::string SdlRasterCache::EntryPath(std::string_view path, int width, int height) const
{
    const std::string name = std::string(path) + '@' + std::to_string(width) + 'x' + std::to_string(height);
    char file[32];
    std::snprintf(file, sizeof file, "%016llx.raster", static_cast<unsigned long long>(Hash(name.data(), name.size())));
    return (std::filesystem::path(_directory) / file).string();
}

// The caller owns the returned surface and must free it. Its size is the raster's own, which may
// differ from the size asked for.
SDL_Surface* SdlRasterCache::Load(std::string_view path, int width, int height, std::string_view contents) const
{
    if (!Enabled() || width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE)
        return nullptr;
    std::ifstream in(EntryPath(path, width, height), std::ios::binary);
    if (!in)
        return nullptr;
    Header header{};
    // The sizes are checked before anything is allocated from them, which limits a damaged header
    // to 4096 * 4096 * 4 bytes (64 MiB).
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || std::memcmp(header.Magic, MAGIC, 8) != 0
        || header.AskedWidth != static_cast<std::uint32_t>(width)
        || header.AskedHeight != static_cast<std::uint32_t>(height) || header.Width == 0 || header.Height == 0
        || header.Width > MAX_SIDE || header.Height > MAX_SIDE
        || header.ContentsHash != Hash(contents.data(), contents.size()))
        return nullptr;
    width = static_cast<int>(header.Width);
    height = static_cast<int>(header.Height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    bool ok = SDL_LockSurface(surface) == 0;
    if (ok) {
        auto* pixels = static_cast<char*>(surface->pixels);
        // SDL may pad its rows, while the file has none: one read does when the pitch equals the
        // row, otherwise each row is placed by the pitch.
        if (static_cast<std::size_t>(surface->pitch) == row) {
            ok = static_cast<bool>(in.read(pixels, static_cast<std::streamsize>(row * height)));
        } else {
            for (int y = 0; ok && y < height; ++y)
                ok = static_cast<bool>(
                    in.read(pixels + static_cast<std::size_t>(y) * surface->pitch, static_cast<std::streamsize>(row)));
        }
        // Nothing may follow the pixels, and they must be what was written.
        ok = ok && in.peek() == std::char_traits<char>::eof();
        // Each row's hash seeds the next, starting from 0 as in Keep; the padding stays out, so
        // the pitch does not affect the result.
        std::uint64_t hash = 0;
        for (int y = 0; ok && y < height; ++y)
            hash = Hash(pixels + static_cast<std::size_t>(y) * surface->pitch, row, hash);
        ok = ok && hash == header.PixelsHash;
        SDL_UnlockSurface(surface);
    }
    if (!ok) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

// The surface remains the caller's. An entry already kept for this path and size is replaced, so a
// changed drawing does not leave its old raster behind.
bool SdlRasterCache::Keep(
    std::string_view path, int width, int height, std::string_view contents, SDL_Surface* surface) const
{
    if (!Enabled() || !surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || surface->w <= 0
        || surface->h <= 0 || surface->w > MAX_SIDE || surface->h > MAX_SIDE || width <= 0 || height <= 0
        || width > MAX_SIDE || height > MAX_SIDE)
        return false;
    std::error_code error;
    // The error is not checked here: without the folder, the write below fails and is reported
    // there.
    std::filesystem::create_directories(_directory, error);
    const std::string target = EntryPath(path, width, height);
    // Unique per process: two games never share a data folder, but a test may run beside one.
    const std::string temporary = target + ".tmp" + std::to_string(::getpid());
    if (SDL_LockSurface(surface) != 0)
        return false;
    const auto* pixels = static_cast<const char*>(surface->pixels);
    const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
    Header header{};
    std::memcpy(header.Magic, MAGIC, 8);
    header.AskedWidth = static_cast<std::uint32_t>(width);
    header.AskedHeight = static_cast<std::uint32_t>(height);
    header.Width = static_cast<std::uint32_t>(surface->w);
    header.Height = static_cast<std::uint32_t>(surface->h);
    header.ContentsHash = Hash(contents.data(), contents.size());
    // The hash must be complete before the header is written, as the header comes first in the
    // file.
    for (int y = 0; y < surface->h; ++y)
        header.PixelsHash = Hash(pixels + static_cast<std::size_t>(y) * surface->pitch, row, header.PixelsHash);
    bool ok = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        ok = static_cast<bool>(out.write(reinterpret_cast<const char*>(&header), sizeof header));
        for (int y = 0; ok && y < surface->h; ++y)
            ok = static_cast<bool>(
                out.write(pixels + static_cast<std::size_t>(y) * surface->pitch, static_cast<std::streamsize>(row)));
        // Buffered bytes may reach the disk only on closing, so a full disk can show up as late as
        // this; the result is checked before the rename.
        out.close();
        ok = ok && !out.fail();
    }
    SDL_UnlockSurface(surface);
    if (ok)
        std::filesystem::rename(temporary, target, error);
    if (!ok || error) {
        std::filesystem::remove(temporary, error);
        LogSink::Write(LogLevel::Warning, "The raster of " + std::string(path) + " cannot be kept in " + _directory);
        return false;
    }
    return true;
}

} // namespace Platform
