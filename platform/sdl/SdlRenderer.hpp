#pragma once
// Draws the UI's draw list with an SDL_Renderer: sprites (SVG rasterised at the size they are
// drawn, PNG, colour emoji scaled once from the emoji font's strike), text runs rendered by
// SDL2_ttf in white and tinted, solid quads, rotated quads, partial fills and clip rectangles.
// Every frame is drawn into a target texture of the render size, which is then copied to the
// window; a draw list equal to the last one is not drawn again (nothing changed), and the target
// is what Screenshot writes. A list that differs from the last in a few commands redraws only the
// regions those commands cover, before and after (each region cleared and every command over it
// drawn again in order, clipped to it); changes over half the picture redraw it all. Textures are cached by what they
// show and dropped when unused for a while; none is wider or higher than 4096 pixels (a longer text is cut into
// pieces).
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/SdlRasterCache.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/Renderer.hpp"

namespace Platform {

class SdlFonts;
struct SpriteSource;

class SdlRenderer final : public IRenderer {
public:
    static constexpr int MAX_TEXTURE_SIDE = 4096;

    SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The size of the picture in pixels (the UI's screen size); false when the target texture
    // cannot be made.
    bool SetSize(int width, int height);
    int Width() const { return _width; }
    int Height() const { return _height; }
    void SetClearColor(Color color) { _clear = color; }

    // Draws the list unless it equals the last one drawn (and nothing asked for a redraw), then
    // shows the picture in the window.
    void Render(const DrawList& list) override;
    // The next Render draws even an unchanged list (the window was uncovered).
    void Invalidate() { _invalid = true; }
    bool Screenshot(const std::string& path) override;
    // How many cells a side a turned quad of that bounding size is cut into before the software
    // renderer fills its triangles (1: drawn whole), so no triangle overflows its arithmetic.
    static int GeometryCells(float width, float height, int textureSide);
    // Keeps rasterised drawings in that folder between runs (see SdlRasterCache); empty keeps
    // none (the default).
    void SetRasterCache(std::string directory) { _rasterCache = SdlRasterCache(std::move(directory)); }
    // Drawings rasterised so far, and those taken from the raster cache instead.
    std::uint64_t DrawingsRasterised() const { return _drawingsRasterised; }
    std::uint64_t DrawingsFromCache() const { return _drawingsFromCache; }

    std::uint64_t FramesDrawn() const { return _framesDrawn; }
    // Frames drawn by regions only, and the pixels the last frame drew.
    std::uint64_t PartialFrames() const { return _partialFrames; }
    std::uint64_t PixelsRedrawn() const { return _pixelsRedrawn; }
    // Off: every changed frame is drawn whole (on by default).
    void SetPartialRedraw(bool on) { _partialRedraw = on; }
    std::size_t TextureCount() const { return _textures.size(); }
    // Textures made so far (a steady screen makes none).
    std::uint64_t TexturesMade() const { return _texturesMade; }

private:
    struct Piece {
        SDL_Texture* Texture = nullptr;
        int Width = 0;
        int Height = 0;
    };
    struct Cached {
        std::vector<Piece> Pieces; // side by side, left to right
        int Width = 0;
        int Height = 0;
        std::uint64_t LastUse = 0;
        bool Opaque = false; // every pixel opaque: copied without blending at full alpha
        bool Colored = false; // emoji keep their colours: only the alpha is tinted
    };

    void Draw(const DrawCommand& command);
    // The pixels a command may touch (top-left origin, within the picture; empty for none).
    SDL_Rect Bounds(const DrawCommand& command);
    // The text's quad as drawn: as high as the run's box, as wide as its rendered text.
    const Cached* TextQuad(const DrawCommand& command, Vector2 quad[4]);
    // The regions of the picture that differ between the last list and this one (false: redraw
    // all of it).
    bool FindDirtyRegions(const DrawList& list);
    void AddDirty(const SDL_Rect& rect);
    // The pixels a plain rectangle fills (false: the command is drawn otherwise).
    bool SolidPixels(const DrawCommand& command, SDL_Rect& pixels) const;
    // The pixels a clipped command may touch.
    SDL_Rect ClipPixels(const DrawCommand& command) const;
    // A quad's pixels with a margin for rounding and smooth edges, held to the picture.
    SDL_Rect PaddedBox(const Vector2 quad[4]) const;
    // Whether the command fills every pixel of the area with an opaque colour (as DrawQuad draws it).
    bool CoversOpaquely(const DrawCommand& command, const SDL_Rect& area) const;
    // The first command that shows in the area: the last that covers it opaquely, else 0 (then
    // the area is cleared first).
    std::size_t FirstShown(const DrawList& list, const SDL_Rect& area) const;
    void DrawSolid(const DrawCommand& command);
    void DrawTextured(const DrawCommand& command, const Cached& texture, Vector2 quad[4]);
    void DrawQuad(
        SDL_Texture* texture, const Vector2 quad[4], const float uv[4], Color tint, const DrawCommand& command);
    void DrawRadial(SDL_Texture* texture, const Vector2 quad[4], Color tint, const DrawCommand& command);
    const Cached* SpriteTexture(const SpriteSource& source, int width, int height, bool grey, Color tint);
    const Cached* TextTexture(const DrawCommand& command);
    const Cached* SolidTexture(SDL_Color color, const SDL_FRect& target);
    const std::string& FileOf(const std::string& path);
    const Cached* Store(const std::string& key, SDL_Surface* surface, bool colored);
    SDL_Point ToSdl(Vector2 point) const;
    void Evict();

    SDL_Renderer* _renderer;
    SdlFonts& _fonts;
    SDL_Texture* _target = nullptr;
    int _width = 0;
    int _height = 0;
    Color _clear{0.0f, 0.0f, 0.0f, 1.0f};
    DrawList _last;
    bool _invalid = true;
    bool _drawnOnce = false;
    std::uint64_t _framesDrawn = 0;
    std::uint64_t _texturesMade = 0;
    std::uint64_t _drawingsRasterised = 0;
    std::uint64_t _drawingsFromCache = 0;
    SdlRasterCache _rasterCache;
    std::unordered_map<std::string, Cached> _textures;
    std::unordered_map<std::string, std::string> _files;
    std::string _key;
    bool _opaque = false; // the texture DrawQuad draws next may be copied without blending
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    bool _partialRedraw = true;
    std::uint64_t _partialFrames = 0;
    std::uint64_t _pixelsRedrawn = 0;
    // Each command's bounds in the last list drawn and in this one; the regions to redraw, and
    // the one being drawn now (null: the whole picture).
    std::vector<SDL_Rect> _lastBounds;
    std::vector<SDL_Rect> _bounds;
    std::vector<SDL_Rect> _dirty;
    const SDL_Rect* _region = nullptr;
};

} // namespace Platform
