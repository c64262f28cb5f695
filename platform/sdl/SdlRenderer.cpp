#include "platform/sdl/SdlRenderer.hpp"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/sdl/SdlFonts.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/TextLayout.hpp"

namespace Platform {
namespace {

constexpr float PI = 3.14159265358979323846f;

float Length(Vector2 v)
{
    return std::sqrt(v.X * v.X + v.Y * v.Y);
}

Uint8 Channel(float value)
{
    return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color Grey(Color c)
{
    const float l = 0.299f * c.R + 0.587f * c.G + 0.114f * c.B;
    return {l, l, l, c.A};
}

// A surface in 32-bit ARGB (freeing the given one), or null.
SDL_Surface* ToArgb(SDL_Surface* surface)
{
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

void MakeGrey(SDL_Surface* surface)
{
    if (!surface || SDL_LockSurface(surface) != 0)
        return;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 a = p >> 24;
            const Uint32 r = (p >> 16) & 0xFF;
            const Uint32 g = (p >> 8) & 0xFF;
            const Uint32 b = p & 0xFF;
            const Uint32 l = (299 * r + 587 * g + 114 * b) / 1000;
            row[x] = (a << 24) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_UnlockSurface(surface);
}

// Whether every pixel of a 32-bit ARGB surface is opaque.
bool IsOpaque(SDL_Surface* surface)
{
    if (!surface || SDL_LockSurface(surface) != 0)
        return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row
            = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

// Multiplies the colour channels by a tint (bytes), as the renderer's colour modulation would.
void MakeTinted(SDL_Surface* surface, Uint8 r, Uint8 g, Uint8 b)
{
    if (!surface || SDL_LockSurface(surface) != 0)
        return;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 pr = ((p >> 16) & 0xFF) * r / 255;
            const Uint32 pg = ((p >> 8) & 0xFF) * g / 255;
            const Uint32 pb = (p & 0xFF) * b / 255;
            row[x] = (p & 0xFF000000u) | (pr << 16) | (pg << 8) | pb;
        }
    }
    SDL_UnlockSurface(surface);
}

// The surface stretched to a size once, smoothly (frees the given one).
SDL_Surface* Stretch(SDL_Surface* surface, int width, int height)
{
    if (!surface || (surface->w == width && surface->h == height))
        return surface;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled && SDL_SoftStretchLinear(surface, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    SDL_FreeSurface(surface);
    return scaled;
}

// Fits a shape of that aspect inside a box, centred: the sub-box as fractions of the box.
void Fit(float boxW, float boxH, float aspect, float& offsetX, float& offsetY, float& width, float& height)
{
    offsetX = offsetY = 0.0f;
    width = height = 1.0f;
    if (boxW <= 0.0f || boxH <= 0.0f || aspect <= 0.0f)
        return;
    if (boxW / boxH > aspect) {
        width = boxH * aspect / boxW;
        offsetX = (1.0f - width) * 0.5f;
    } else {
        height = boxW / aspect / boxH;
        offsetY = (1.0f - height) * 0.5f;
    }
}

// A drawing made for its size: "{W}" and "{H}" become the pixels drawn, "{W-n}" and "{H-n}" n less.
std::string FillSize(const std::string& data, int width, int height)
{
    std::string out;
    out.reserve(data.size());
    for (std::size_t i = 0; i < data.size();) {
        if (data[i] == '{' && i + 2 < data.size() && (data[i + 1] == 'W' || data[i + 1] == 'H')) {
            const std::size_t close = data.find('}', i);
            if (close != std::string::npos && close - i <= 8) {
                const std::string_view inner(data.data() + i + 2, close - i - 2);
                int value = data[i + 1] == 'W' ? width : height;
                int less = 0;
                bool ok = inner.empty();
                if (!ok && inner.size() > 1 && inner[0] == '-') {
                    auto [end, error] = std::from_chars(inner.data() + 1, inner.data() + inner.size(), less);
                    ok = error == std::errc() && end == inner.data() + inner.size();
                }
                if (ok) {
                    out += std::to_string(std::max(0, value - less));
                    i = close + 1;
                    continue;
                }
            }
        }
        out += data[i++];
    }
    return out;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts)
    : _renderer(renderer)
    , _fonts(fonts)
{ }

SdlRenderer::~SdlRenderer()
{
    for (auto& [key, cached] : _textures)
        for (auto& piece : cached.Pieces)
            SDL_DestroyTexture(piece.Texture);
    if (_target)
        SDL_DestroyTexture(_target);
}

bool SdlRenderer::SetSize(int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    if (_target && width == _width && height == _height)
        return true;
    if (_target)
        SDL_DestroyTexture(_target);
    _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!_target) {
        LogSink::Write(LogLevel::Error, std::string("The frame's texture cannot be made: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(_target, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);
    _width = width;
    _height = height;
    _invalid = true;
    return true;
}

SDL_Point SdlRenderer::ToSdl(Vector2 point) const
{
    return {static_cast<int>(std::floor(point.X)), static_cast<int>(std::floor(static_cast<float>(_height) - point.Y))};
}

void SdlRenderer::Render(const DrawList& list)
{
    if (!_target)
        return;
    if (!_invalid && _drawnOnce && list == _last)
        return;
    _bounds.clear();
    for (const DrawCommand& command : list.Commands)
        _bounds.push_back(Bounds(command));
    const bool partial = _partialRedraw && !_invalid && _drawnOnce && FindDirtyRegions(list);
    _invalid = false;
    _drawnOnce = true;
    ++_framesDrawn;
    SDL_SetRenderTarget(_renderer, _target);
    SDL_SetRenderDrawColor(_renderer, Channel(_clear.R), Channel(_clear.G), Channel(_clear.B), 255);
    if (!partial) {
        const SDL_Rect whole{0, 0, _width, _height};
        const std::size_t first = FirstShown(list, whole);
        if (first == 0) {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_RenderSetClipRect(_renderer, nullptr);
            SDL_RenderClear(_renderer);
        }
        for (std::size_t i = first; i < list.Commands.size(); ++i)
            Draw(list.Commands[i]);
        _pixelsRedrawn = static_cast<std::uint64_t>(_width) * static_cast<std::uint64_t>(_height);
    } else {
        ++_partialFrames;
        _pixelsRedrawn = 0;
        for (const SDL_Rect& region : _dirty) {
            _region = &region;
            _pixelsRedrawn += static_cast<std::uint64_t>(region.w) * static_cast<std::uint64_t>(region.h);
            const std::size_t first = FirstShown(list, region);
            if (first == 0) {
                // The clear ignores the clip rectangle: the region is filled instead.
                SDL_RenderSetClipRect(_renderer, &region);
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(_renderer, Channel(_clear.R), Channel(_clear.G), Channel(_clear.B), 255);
                SDL_RenderFillRect(_renderer, &region);
            }
            for (std::size_t i = first; i < list.Commands.size(); ++i)
                if (SDL_HasIntersection(&_bounds[i], &region))
                    Draw(list.Commands[i]);
        }
        _region = nullptr;
    }
    _last = list;
    std::swap(_lastBounds, _bounds);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderTarget(_renderer, nullptr);
    // The picture is opaque and stretched over the whole window, so it replaces every pixel: no
    // clear first (in the software renderer that is a fill of the whole window every frame).
    SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
    Evict();
}

bool SdlRenderer::SolidPixels(const DrawCommand& command, SDL_Rect& pixels) const
{
    // A plain rectangle, as DrawQuad fills it: a solid quad, axis-aligned within a tenth of a
    // pixel, on whole pixels by the same rounding (a radial fill is drawn as triangles instead).
    if (command.Kind != DrawKind::Solid || command.Fill == FillMethod::Radial360)
        return false;
    const Vector2* quad = command.Corners;
    auto same = [](float a, float b) { return std::abs(a - b) < 0.1f; };
    if (!(same(quad[0].X, quad[1].X) && same(quad[0].Y, quad[3].Y) && same(quad[2].X, quad[3].X)
            && same(quad[1].Y, quad[2].Y)))
        return false;
    const float height = static_cast<float>(_height);
    const float x0 = std::round(std::min(quad[0].X, quad[3].X));
    const float x1 = std::round(std::max(quad[0].X, quad[3].X));
    const float y0 = std::round(height - std::max(quad[0].Y, quad[1].Y));
    const float y1 = std::round(height - std::min(quad[0].Y, quad[1].Y));
    // Held to the picture (a quad far outside it must not overflow the integers).
    const float width = static_cast<float>(_width);
    const float left = std::clamp(x0, 0.0f, width);
    const float right = std::clamp(x1, 0.0f, width);
    const float top = std::clamp(y0, 0.0f, height);
    const float bottom = std::clamp(y1, 0.0f, height);
    pixels = {
        static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left), static_cast<int>(bottom - top)};
    return true;
}

SDL_Rect SdlRenderer::ClipPixels(const DrawCommand& command) const
{
    const SDL_Point low = ToSdl({command.Clip.X, command.Clip.YMax()});
    return {low.x, low.y, static_cast<int>(std::ceil(command.Clip.Width)) + 1,
        static_cast<int>(std::ceil(command.Clip.Height)) + 1};
}

bool SdlRenderer::CoversOpaquely(const DrawCommand& command, const SDL_Rect& area) const
{
    // Only a whole, opaque plain rectangle.
    if (command.Fill != FillMethod::None)
        return false;
    const Color tint = command.Grey ? Grey(command.Tint) : command.Tint;
    SDL_Rect pixels;
    if (Channel(tint.A) != 255 || !SolidPixels(command, pixels))
        return false;
    const auto contains = [&area](const SDL_Rect& r) {
        return r.x <= area.x && r.y <= area.y && r.x + r.w >= area.x + area.w && r.y + r.h >= area.y + area.h;
    };
    return contains(pixels) && (!command.Clipped || contains(ClipPixels(command)));
}

std::size_t SdlRenderer::FirstShown(const DrawList& list, const SDL_Rect& area) const
{
    // The last command that hides all of the area: nothing before it shows there (0: the clear
    // and every command are drawn).
    for (std::size_t i = list.Commands.size(); i-- > 0;)
        if (CoversOpaquely(list.Commands[i], area))
            return i;
    return 0;
}

void SdlRenderer::AddDirty(const SDL_Rect& rect)
{
    if (rect.w <= 0 || rect.h <= 0)
        return;
    // Joined with a region it touches (or nearly: two regions a few pixels apart cost less as
    // one), so the regions never overlap and no pixel is drawn twice.
    constexpr int NEAR = 8;
    SDL_Rect grown = rect;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < _dirty.size(); ++i) {
            const SDL_Rect wide{_dirty[i].x - NEAR, _dirty[i].y - NEAR, _dirty[i].w + NEAR * 2, _dirty[i].h + NEAR * 2};
            if (SDL_HasIntersection(&wide, &grown)) {
                SDL_Rect joined;
                SDL_UnionRect(&_dirty[i], &grown, &joined);
                grown = joined;
                _dirty[i] = _dirty.back();
                _dirty.pop_back();
                merged = true;
                break;
            }
        }
    }
    _dirty.push_back(grown);
}

bool SdlRenderer::FindDirtyRegions(const DrawList& list)
{
    _dirty.clear();
    const std::vector<DrawCommand>& before = _last.Commands;
    const std::vector<DrawCommand>& now = list.Commands;
    if (list.ScreenSize.X != _last.ScreenSize.X || list.ScreenSize.Y != _last.ScreenSize.Y)
        return false;
    // Walks both lists together; a command found a little further on in the other list means
    // the ones skipped over were added or removed. What matches keeps its order, so a pixel that
    // no unmatched command covers is drawn exactly as before.
    constexpr std::size_t LOOK_AHEAD = 16;
    auto same = [&](std::size_t i, std::size_t j) {
        const SDL_Rect& a = _lastBounds[i];
        const SDL_Rect& b = _bounds[j];
        return before[i] == now[j] && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() && j < now.size()) {
        if (same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        std::size_t ahead = 1;
        while (ahead <= LOOK_AHEAD && j + ahead < now.size() && !same(i, j + ahead))
            ++ahead;
        if (ahead <= LOOK_AHEAD && j + ahead < now.size()) {
            for (; ahead > 0; --ahead)
                AddDirty(_bounds[j++]);
            continue;
        }
        ahead = 1;
        while (ahead <= LOOK_AHEAD && i + ahead < before.size() && !same(i + ahead, j))
            ++ahead;
        if (ahead <= LOOK_AHEAD && i + ahead < before.size()) {
            for (; ahead > 0; --ahead)
                AddDirty(_lastBounds[i++]);
            continue;
        }
        AddDirty(_lastBounds[i++]);
        AddDirty(_bounds[j++]);
        if (_dirty.size() > 64)
            return false;
    }
    for (; i < before.size(); ++i)
        AddDirty(_lastBounds[i]);
    for (; j < now.size(); ++j)
        AddDirty(_bounds[j]);
    std::uint64_t area = 0;
    for (const SDL_Rect& region : _dirty)
        area += static_cast<std::uint64_t>(region.w) * static_cast<std::uint64_t>(region.h);
    return area * 2 <= static_cast<std::uint64_t>(_width) * static_cast<std::uint64_t>(_height);
}

SDL_Rect SdlRenderer::Bounds(const DrawCommand& command)
{
    Vector2 quad[4] = {command.Corners[0], command.Corners[1], command.Corners[2], command.Corners[3]};
    float xMin = quad[0].X, xMax = xMin, yMin = quad[0].Y, yMax = yMin;
    for (const Vector2& corner : quad) {
        xMin = std::min(xMin, corner.X);
        xMax = std::max(xMax, corner.X);
        yMin = std::min(yMin, corner.Y);
        yMax = std::max(yMax, corner.Y);
    }
    // Wholly outside its clip rectangle: Draw leaves it out before making its texture.
    if (command.Clipped
        && (xMax < command.Clip.X || xMin > command.Clip.XMax() || yMax < command.Clip.Y || yMin > command.Clip.YMax()))
        return {0, 0, 0, 0};
    if (command.Kind == DrawKind::Text && !TextQuad(command, quad))
        return {0, 0, 0, 0};
    // A plain rectangle touches exactly its rounded pixels: no margin, so that a region it makes
    // dirty stays inside what covers it (a column moving in a masked field).
    SDL_Rect box;
    if (!SolidPixels(command, box))
        box = PaddedBox(quad);
    if (command.Clipped) {
        const SDL_Rect clip = ClipPixels(command);
        SDL_Rect inside{0, 0, 0, 0};
        if (!SDL_IntersectRect(&box, &clip, &inside))
            return {0, 0, 0, 0};
        box = inside;
    }
    return box;
}

SDL_Rect SdlRenderer::PaddedBox(const Vector2 quad[4]) const
{
    float xMin = quad[0].X, xMax = xMin, yMin = quad[0].Y, yMax = yMin;
    for (int i = 1; i < 4; ++i) {
        xMin = std::min(xMin, quad[i].X);
        xMax = std::max(xMax, quad[i].X);
        yMin = std::min(yMin, quad[i].Y);
        yMax = std::max(yMax, quad[i].Y);
    }
    // Two pixels more on each side: whole-pixel rounding and the smooth edges of scaled pictures.
    constexpr float PAD = 2.0f;
    const float height = static_cast<float>(_height);
    const float left = std::clamp(std::floor(xMin - PAD), 0.0f, static_cast<float>(_width));
    const float right = std::clamp(std::ceil(xMax + PAD), 0.0f, static_cast<float>(_width));
    const float top = std::clamp(std::floor(height - yMax - PAD), 0.0f, height);
    const float bottom = std::clamp(std::ceil(height - yMin + PAD), 0.0f, height);
    return {
        static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

void SdlRenderer::Evict()
{
    if (_textures.size() < 1024)
        return;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.LastUse + 120 < _framesDrawn) {
            for (auto& piece : it->second.Pieces)
                SDL_DestroyTexture(piece.Texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

const SdlRenderer::Cached* SdlRenderer::Store(const std::string& key, SDL_Surface* surface, bool colored)
{
    surface = ToArgb(surface);
    if (!surface)
        return nullptr;
    Cached cached;
    cached.Width = surface->w;
    cached.Height = std::min(surface->h, MAX_TEXTURE_SIDE);
    cached.Colored = colored;
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    cached.Opaque = IsOpaque(surface);
    for (int x = 0; x < surface->w; x += MAX_TEXTURE_SIDE) {
        const int width = std::min(MAX_TEXTURE_SIDE, surface->w - x);
        SDL_Surface* part = surface;
        if (surface->w > MAX_TEXTURE_SIDE || surface->h > MAX_TEXTURE_SIDE) {
            part = SDL_CreateRGBSurfaceWithFormat(0, width, cached.Height, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Rect from{x, 0, width, cached.Height};
            if (part)
                SDL_BlitSurface(surface, &from, part, nullptr);
        }
        SDL_Texture* texture = part ? SDL_CreateTextureFromSurface(_renderer, part) : nullptr;
        if (part && part != surface)
            SDL_FreeSurface(part);
        if (!texture) {
            LogSink::Write(LogLevel::Error, std::string("A texture cannot be made: ") + SDL_GetError());
            continue;
        }
        // An opaque picture drawn at full alpha is copied, not blended (the sky behind a screen).
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        cached.Pieces.push_back({texture, width, cached.Height});
        ++_texturesMade;
    }
    SDL_FreeSurface(surface);
    auto [it, inserted] = _textures.insert_or_assign(key, std::move(cached));
    return &it->second;
}

const std::string& SdlRenderer::FileOf(const std::string& path)
{
    auto file = _files.find(path);
    if (file == _files.end()) {
        std::optional<std::string> bytes = Resources::LoadText(path);
        file = _files.emplace(path, bytes.value_or(std::string())).first;
    }
    return file->second;
}

const SdlRenderer::Cached* SdlRenderer::SpriteTexture(
    const SpriteSource& source, int width, int height, bool grey, Color tint)
{
    // Drawings are tinted once, when their texture is made: the software renderer's colour
    // modulation costs several times a plain blend on every frame.
    const bool baked = source.Type != SpriteSource::Kind::Emoji;
    const Uint8 tr = baked ? Channel(tint.R) : 255;
    const Uint8 tg = baked ? Channel(tint.G) : 255;
    const Uint8 tb = baked ? Channel(tint.B) : 255;
    width = std::clamp(width, 1, MAX_TEXTURE_SIDE);
    height = std::clamp(height, 1, MAX_TEXTURE_SIDE);
    _key.clear();
    _key += static_cast<char>('0' + static_cast<int>(source.Type));
    _key += grey ? 'g' : 'c';
    _key += source.Value;
    // PNG pictures are scaled when drawn; the others are made at the size they are drawn at.
    if (source.Type != SpriteSource::Kind::Png) {
        _key += '@';
        _key += std::to_string(width);
        _key += 'x';
        _key += std::to_string(height);
    }
    if (tr != 255 || tg != 255 || tb != 255) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", tr, tg, tb);
        _key += hex;
    }
    if (auto found = _textures.find(_key); found != _textures.end()) {
        found->second.LastUse = _framesDrawn;
        return &found->second;
    }
    const std::string key = _key;
    SDL_Surface* surface = nullptr;
    bool colored = false;
    if (source.Type == SpriteSource::Kind::Emoji) {
        TTF_Font* font = _fonts.Font(FontFace::Emoji, SdlFonts::EMOJI_STRIKE);
        SdlFonts::PrepareShaping(font, TextScript::Common, false);
        surface = font ? ToArgb(TTF_RenderUTF8_Blended(font, source.Value.c_str(), SDL_Color{255, 255, 255, 255}))
                       : nullptr;
        surface = Stretch(surface, width, height);
        colored = true;
    } else {
        const std::string& bytes = FileOf(source.Value);
        // A drawing that names its size is made for the exact size (panels keep their corners).
        const bool svg = source.Type == SpriteSource::Kind::Svg;
        const std::string data = svg ? FillSize(bytes, width, height) : bytes;
        // A drawing rasterised by an earlier run at this size is read back instead.
        if (svg && !data.empty() && (surface = _rasterCache.Load(source.Value, width, height, data)))
            ++_drawingsFromCache;
        SDL_RWops* rw
            = surface || data.empty() ? nullptr : SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        if (rw) {
            surface = ToArgb(svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0));
            SDL_RWclose(rw);
            if (svg && surface) {
                ++_drawingsRasterised;
                _rasterCache.Keep(source.Value, width, height, data, surface);
            }
        }
        if (!surface)
            LogSink::Write(LogLevel::Error, "The sprite " + source.Value + " cannot be drawn: " + IMG_GetError());
        colored = true;
    }
    if (!surface)
        return nullptr;
    if (grey)
        MakeGrey(surface);
    if (baked && (tr != 255 || tg != 255 || tb != 255))
        MakeTinted(surface, tr, tg, tb);
    return Store(key, surface, colored);
}

const SdlRenderer::Cached* SdlRenderer::TextTexture(const DrawCommand& command)
{
    const TextRun& run = *command.Run;
    _key.clear();
    _key += 't';
    _key += static_cast<char>('0' + static_cast<int>(run.Face));
    _key += command.Grey ? 'g' : 'c';
    _key += std::to_string(run.PixelSize);
    if (run.Shaped) {
        _key += run.RightToLeft ? 'r' : 'l';
        _key += ScriptTag(run.Script);
    }
    _key += '|';
    _key += run.Text;
    if (auto found = _textures.find(_key); found != _textures.end()) {
        found->second.LastUse = _framesDrawn;
        return &found->second;
    }
    const std::string key = _key;
    const bool emoji = run.Face == FontFace::Emoji && _fonts.HasEmoji();
    TTF_Font* font = _fonts.Font(run.Face, run.PixelSize);
    if (!font || run.Text.empty())
        return nullptr;
    SdlFonts::PrepareShaping(font, run.Shaped ? run.Script : TextScript::Common, run.Shaped && run.RightToLeft);
    SDL_Surface* surface = ToArgb(TTF_RenderUTF8_Blended(font, run.Text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) {
        LogSink::Write(LogLevel::Error, std::string("A text cannot be drawn: ") + TTF_GetError());
        return nullptr;
    }
    if (emoji) {
        // The emoji font has one strike: scaled once to the size of the text.
        const float scale = static_cast<float>(run.PixelSize) / static_cast<float>(SdlFonts::EMOJI_STRIKE);
        surface = Stretch(surface, std::max(1, static_cast<int>(std::lround(surface->w * scale))),
            std::max(1, static_cast<int>(std::lround(surface->h * scale))));
        if (!surface)
            return nullptr;
    }
    if (command.Grey)
        MakeGrey(surface);
    return Store(key, surface, emoji);
}

void SdlRenderer::Draw(const DrawCommand& command)
{
    // A command wholly outside its clip rectangle (a row scrolled out of its list) draws nothing:
    // it is left out before any texture is made for it.
    if (command.Clipped) {
        float xMin = command.Corners[0].X, xMax = xMin, yMin = command.Corners[0].Y, yMax = yMin;
        for (const Vector2& corner : command.Corners) {
            xMin = std::min(xMin, corner.X);
            xMax = std::max(xMax, corner.X);
            yMin = std::min(yMin, corner.Y);
            yMax = std::max(yMax, corner.Y);
        }
        if (xMax < command.Clip.X || xMin > command.Clip.XMax() || yMax < command.Clip.Y || yMin > command.Clip.YMax())
            return;
    }
    if (command.Clipped) {
        const SDL_Point low = ToSdl({command.Clip.X, command.Clip.YMax()});
        SDL_Rect clip{low.x, low.y, static_cast<int>(std::ceil(command.Clip.Width)) + 1,
            static_cast<int>(std::ceil(command.Clip.Height)) + 1};
        if (_region) {
            SDL_Rect inside;
            if (!SDL_IntersectRect(&clip, _region, &inside))
                return;
            clip = inside;
        }
        SDL_RenderSetClipRect(_renderer, &clip);
    } else {
        SDL_RenderSetClipRect(_renderer, _region);
    }
    Vector2 quad[4] = {command.Corners[0], command.Corners[1], command.Corners[2], command.Corners[3]};
    if (command.Kind == DrawKind::Solid) {
        DrawSolid(command);
        return;
    }
    const float width = Length(quad[3] - quad[0]);
    const float height = Length(quad[1] - quad[0]);
    if (width < 0.5f || height < 0.5f)
        return;
    if (command.Kind == DrawKind::Text) {
        if (!command.Run)
            return;
        if (const Cached* texture = TextQuad(command, quad))
            DrawTextured(command, *texture, quad);
        return;
    }
    const SpriteSource* source = command.Sprite ? SpriteCatalog::Find(*command.Sprite) : nullptr;
    if (!source)
        return;
    const bool sized = source->Type == SpriteSource::Kind::Svg && FileOf(source->Value).find("{W") != std::string::npos;
    if (source->Type != SpriteSource::Kind::Png && !sized) {
        // Drawings and emoji keep their shape: fitted in the quad, centred.
        const float aspect = source->NativeSize.Y > 0.0f ? source->NativeSize.X / source->NativeSize.Y : 1.0f;
        float ox = 0.0f, oy = 0.0f, fw = 1.0f, fh = 1.0f;
        Fit(width, height, aspect, ox, oy, fw, fh);
        const Vector2 u = quad[3] - quad[0];
        const Vector2 v = quad[1] - quad[0];
        const Vector2 origin = quad[0] + u * ox + v * oy;
        quad[0] = origin;
        quad[1] = origin + v * fh;
        quad[2] = origin + u * fw + v * fh;
        quad[3] = origin + u * fw;
    }
    const Color tint = command.Grey ? Grey(command.Tint) : command.Tint;
    const Cached* texture = SpriteTexture(*source, static_cast<int>(std::lround(Length(quad[3] - quad[0]))),
        static_cast<int>(std::lround(Length(quad[1] - quad[0]))), command.Grey, tint);
    if (texture)
        DrawTextured(command, *texture, quad);
}

const SdlRenderer::Cached* SdlRenderer::TextQuad(const DrawCommand& command, Vector2 quad[4])
{
    const float width = Length(quad[3] - quad[0]);
    const float height = Length(quad[1] - quad[0]);
    if (width < 0.5f || height < 0.5f || !command.Run)
        return nullptr;
    const Cached* texture = TextTexture(command);
    if (!texture || texture->Height <= 0)
        return nullptr;
    // The run's box is as high as the text; its width follows the rendered text.
    const Vector2 along = (quad[3] - quad[0]) * (1.0f / width);
    const float drawn = static_cast<float>(texture->Width) * height / static_cast<float>(texture->Height);
    quad[2] = quad[1] + along * drawn;
    quad[3] = quad[0] + along * drawn;
    return texture;
}

void SdlRenderer::DrawSolid(const DrawCommand& command)
{
    const Color tint = command.Grey ? Grey(command.Tint) : command.Tint;
    if (tint.A <= 0.0f)
        return;
    const float uv[4] = {0, 0, 1, 1};
    Vector2 quad[4] = {command.Corners[0], command.Corners[1], command.Corners[2], command.Corners[3]};
    if (command.Fill == FillMethod::Radial360) {
        DrawRadial(nullptr, quad, tint, command);
        return;
    }
    DrawQuad(nullptr, quad, uv, tint, command);
}

void SdlRenderer::DrawTextured(const DrawCommand& command, const Cached& texture, Vector2 quad[4])
{
    Color tint = command.Grey ? Grey(command.Tint) : command.Tint;
    if (texture.Colored)
        tint = {1.0f, 1.0f, 1.0f, tint.A};
    if (tint.A <= 0.0f)
        return;
    if (command.Fill == FillMethod::Radial360 && texture.Pieces.size() == 1) {
        DrawRadial(texture.Pieces[0].Texture, quad, tint, command);
        return;
    }
    // Pieces of a long text side by side along the quad.
    _opaque = texture.Opaque && tint.A >= 1.0f;
    const Vector2 across = quad[3] - quad[0];
    float start = 0.0f;
    for (const Piece& piece : texture.Pieces) {
        const float share = static_cast<float>(piece.Width) / static_cast<float>(std::max(1, texture.Width));
        Vector2 part[4] = {quad[0] + across * start, quad[1] + across * start, quad[1] + across * (start + share),
            quad[0] + across * (start + share)};
        const float uv[4] = {0, 0, 1, 1};
        DrawQuad(piece.Texture, part, uv, tint, command);
        start += share;
    }
}

const SdlRenderer::Cached* SdlRenderer::SolidTexture(SDL_Color color, const SDL_FRect& target)
{
    const int width = static_cast<int>(std::lround(target.w));
    const int height = static_cast<int>(std::lround(target.h));
    if (width < 256 || height < 256 || width > MAX_TEXTURE_SIDE || height > MAX_TEXTURE_SIDE)
        return nullptr;
    char key[48];
    std::snprintf(key, sizeof key, "s%02x%02x%02x%02x@%dx%d", color.r, color.g, color.b, color.a, width, height);
    // The key goes through the kept buffer, so a lookup that finds the texture allocates nothing.
    _key = key;
    if (auto found = _textures.find(_key); found != _textures.end()) {
        found->second.LastUse = _framesDrawn;
        return &found->second;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    const Cached* cached = Store(_key, surface, true);
    return cached && cached->Pieces.size() == 1 ? cached : nullptr;
}

void SdlRenderer::DrawQuad(
    SDL_Texture* texture, const Vector2 quadIn[4], const float uvIn[4], Color tint, const DrawCommand& command)
{
    Vector2 quad[4] = {quadIn[0], quadIn[1], quadIn[2], quadIn[3]};
    // u0, v0 (top), u1, v1 (bottom), in texture space.
    float u0 = uvIn[0], v0 = uvIn[1], u1 = uvIn[2], v1 = uvIn[3];
    const float a = command.FillAmount;
    if (command.Fill == FillMethod::Horizontal) {
        if (command.FillOrigin == 0) {
            quad[2] = quad[1] + (quad[2] - quad[1]) * a;
            quad[3] = quad[0] + (quad[3] - quad[0]) * a;
            u1 = u0 + (u1 - u0) * a;
        } else {
            quad[0] = quad[0] + (quad[3] - quad[0]) * (1.0f - a);
            quad[1] = quad[1] + (quad[2] - quad[1]) * (1.0f - a);
            u0 = u1 - (u1 - u0) * a;
        }
    } else if (command.Fill == FillMethod::Vertical) {
        if (command.FillOrigin == 0) {
            quad[1] = quad[0] + (quad[1] - quad[0]) * a;
            quad[2] = quad[3] + (quad[2] - quad[3]) * a;
            v0 = v1 - (v1 - v0) * a;
        } else {
            quad[0] = quad[1] + (quad[0] - quad[1]) * a;
            quad[3] = quad[2] + (quad[3] - quad[2]) * a;
            v1 = v0 + (v1 - v0) * a;
        }
    }
    const SDL_Color color{Channel(tint.R), Channel(tint.G), Channel(tint.B), Channel(tint.A)};
    // Aligned within a tenth of a pixel: quads projected from the world (sprites turned as the
    // camera is) carry rounding errors, the copy below rounds to whole pixels anyway, and the
    // software renderer's triangles are slower and sample differently (a sprite would change its
    // look from frame to frame as its error crossed a finer bound).
    auto same = [](float a, float b) { return std::abs(a - b) < 0.1f; };
    // All four edges are checked: a quad with three straight edges can still be a trapezoid.
    const bool aligned = same(quad[0].X, quad[1].X) && same(quad[0].Y, quad[3].Y) && same(quad[2].X, quad[3].X)
        && same(quad[1].Y, quad[2].Y);
    if (aligned) {
        const float left = std::min(quad[0].X, quad[3].X);
        const float right = std::max(quad[0].X, quad[3].X);
        const float bottom = std::min(quad[0].Y, quad[1].Y);
        const float top = std::max(quad[0].Y, quad[1].Y);
        // On whole pixels: a texture drawn at its own size is copied, not scaled (several times
        // faster in the software renderer, and sharper).
        const float x0 = std::round(left);
        const float y0 = std::round(static_cast<float>(_height) - top);
        const SDL_FRect target{x0, y0, std::round(right) - x0, std::round(static_cast<float>(_height) - bottom) - y0};
        if (!texture && color.a < 255) {
            // A large see-through fill (a popup's dim) is a texture of its colour, made once: the
            // software renderer blends a texture several times faster than it fills a rectangle.
            if (const Cached* solid = SolidTexture(color, target)) {
                SDL_RenderCopyF(_renderer, solid->Pieces.front().Texture, nullptr, &target);
                return;
            }
        }
        if (!texture) {
            // An opaque fill replaces the pixels it covers, which is what blending at full alpha
            // gives too: written without blending, the software renderer fills whole rows at once
            // instead of blending pixel by pixel.
            SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(_renderer, &target);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const SDL_Rect source{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
            std::max(1, static_cast<int>(std::lround((u1 - u0) * tw))),
            std::max(1, static_cast<int>(std::lround((v1 - v0) * th)))};
        // A texture made for this size, one pixel off by rounding, is drawn at its own size.
        SDL_FRect drawn = target;
        if (std::abs(drawn.w - static_cast<float>(source.w)) <= 1.0f)
            drawn.w = static_cast<float>(source.w);
        if (std::abs(drawn.h - static_cast<float>(source.h)) <= 1.0f)
            drawn.h = static_cast<float>(source.h);
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_SetTextureBlendMode(texture, _opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(_renderer, texture, &source, &drawn);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        _opaque = false;
        return;
    }
    _opaque = false;
    int tw = 256, th = 256;
    if (texture)
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float xMin = quad[0].X, xMax = xMin, yMin = quad[0].Y, yMax = yMin;
    for (const Vector2& corner : quad) {
        xMin = std::min(xMin, corner.X);
        xMax = std::max(xMax, corner.X);
        yMin = std::min(yMin, corner.Y);
        yMax = std::max(yMax, corner.Y);
    }
    const int cells = GeometryCells(xMax - xMin, yMax - yMin, std::max(tw, th));
    // A grid of cells x cells quads, corners and texture coordinates interpolated across the quad.
    _vertices.clear();
    _indices.clear();
    for (int j = 0; j <= cells; ++j) {
        const float b = static_cast<float>(j) / static_cast<float>(cells);
        for (int i = 0; i <= cells; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(cells);
            const Vector2 low = quad[0] + (quad[3] - quad[0]) * a;
            const Vector2 high = quad[1] + (quad[2] - quad[1]) * a;
            const Vector2 p = low + (high - low) * b;
            _vertices.push_back(
                {{p.X, static_cast<float>(_height) - p.Y}, color, {u0 + (u1 - u0) * a, v1 + (v0 - v1) * b}});
        }
    }
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const int k = j * (cells + 1) + i;
            for (const int index : {k, k + cells + 1, k + cells + 2, k, k + cells + 2, k + 1})
                _indices.push_back(index);
        }
    }
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
        static_cast<int>(_indices.size()));
}

int SdlRenderer::GeometryCells(float width, float height, int textureSide)
{
    // The software renderer's triangle filler works in 32-bit integers: twice a triangle's area
    // (in half pixels, so four times the pixels) times a texture coordinate overflows past 2^31,
    // and the triangle then samples from wrong places, past its texture's end too (hard-edged
    // patches that differ from run to run). A large quad is cut into a grid of quads, each well
    // under the limit (2^30).
    const double product = 4.0 * std::max(0.0f, width) * std::max(0.0f, height) * std::max(1, textureSide);
    constexpr double LIMIT = 1073741824.0;
    if (product <= LIMIT)
        return 1;
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(product / LIMIT))), 1, 64);
}

void SdlRenderer::DrawRadial(SDL_Texture* texture, const Vector2 quad[4], Color tint, const DrawCommand& command)
{
    // A fan from the centre, sweeping FillAmount of a turn from the origin's side.
    const float a = std::clamp(command.FillAmount, 0.0f, 1.0f);
    if (a <= 0.0f)
        return;
    const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = starts[std::min<int>(command.FillOrigin, 3)];
    const float direction = command.FillClockwise ? -1.0f : 1.0f;
    const int segments = std::max(2, static_cast<int>(std::ceil(64.0f * a)));
    const SDL_Color color{Channel(tint.R), Channel(tint.G), Channel(tint.B), Channel(tint.A)};
    auto at = [&](float u, float v) {
        const Vector2 p = quad[0] + (quad[3] - quad[0]) * u + (quad[1] - quad[0]) * v;
        return SDL_Vertex{{p.X, static_cast<float>(_height) - p.Y}, color, {u, 1.0f - v}};
    };
    _vertices.clear();
    _indices.clear();
    _vertices.push_back(at(0.5f, 0.5f));
    for (int i = 0; i <= segments; ++i) {
        const float degrees = start + direction * 360.0f * a * static_cast<float>(i) / static_cast<float>(segments);
        const float r = degrees * PI / 180.0f;
        const float c = std::cos(r);
        const float s = std::sin(r);
        // Out from the centre to the square's edge.
        const float t = 0.5f / std::max(std::abs(c), std::abs(s));
        _vertices.push_back(at(0.5f + c * t, 0.5f + s * t));
        if (i > 0) {
            _indices.push_back(0);
            _indices.push_back(i);
            _indices.push_back(i + 1);
        }
    }
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
        static_cast<int>(_indices.size()));
}

bool SdlRenderer::Screenshot(const std::string& path)
{
    if (!_target || !_drawnOnce) {
        LogSink::Write(LogLevel::Error, "No screenshot of " + path + ": nothing was drawn yet");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    SDL_SetRenderTarget(_renderer, _target);
    const int read
        = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
    SDL_SetRenderTarget(_renderer, nullptr);
    bool saved = false;
    if (read != 0) {
        LogSink::Write(LogLevel::Error, std::string("The frame cannot be read: ") + SDL_GetError());
    } else {
        // The picture is opaque.
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        saved = IMG_SavePNG(surface, path.c_str()) == 0;
        if (!saved)
            LogSink::Write(LogLevel::Error, "The screenshot " + path + " cannot be written: " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace Platform
