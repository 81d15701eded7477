#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace engine {

// How the sprites drawn so far got their pixels (diagnostics, tests).
struct SpriteRasterCounts {
    int rasterised = 0;         // SVG rasters made from the art file
    int fromDiskCache = 0;      // SVG rasters read back from the sprite cache folder
    int diskCacheRejected = 0;  // cache entries found damaged (then rasterised and written again)
};

// The Renderer on SDL: an accelerated SDL_Renderer in a window, or SDL's
// software renderer on an off-screen surface (headless runs, screenshots).
// Every draw becomes textured triangles (SDL_RenderGeometry), so rotation,
// nine slices, fills and gradients take one path on both. Nothing depends on
// the time: the same frame gives the same pixels.
class SdlRenderer final : public Renderer {
public:
    struct Options {
        std::string artRoot;   // empty = the packaged assets/art
        std::string fontDir;   // empty = the system's Noto folder
        // Where SVG rasters are kept between runs (made 0700; its parent must
        // exist); empty = rasterised again on every run.
        std::string spriteCacheDir;
        std::uint64_t spriteCacheMaxBytes = std::uint64_t{64} << 20;
    };

    // Software rendering into an off-screen surface of that size. Needs no
    // video driver. Nullptr and `error` set when the fonts are missing.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, const Options& options,
                                                        std::string& error);
    // Draws through a window's renderer, which stays the caller's.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Renderer* renderer, const Options& options,
                                                        std::string& error);
    ~SdlRenderer() override;

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    int OutputWidth() const override;
    int OutputHeight() const override;
    const Canvas& CurrentCanvas() const override;
    Vec2 WindowToCanvas(Vec2 windowPoint) const override;

    void DrawSprite(const SpriteDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    void DrawRect(const RectF& rect, Color color) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;

    std::optional<SpriteInfo> FindSprite(std::string_view atlas, std::string_view name) override;

    ImageId CreateImage(int width, int height, const std::uint8_t* rgba) override;
    bool UpdateImage(ImageId image, int width, int height, const std::uint8_t* rgba) override;
    ImageId LoadImageFile(const std::string& path) override;
    void ReleaseImage(ImageId image) override;
    std::optional<Vec2> ImageSize(ImageId image) const override;

    Vec2 MeasureText(const TextStyle& style, std::string_view text, float maxWidth = kNoWrap) override;

    std::optional<PixelImage> ReadPixels() override;
    bool SaveScreenshot(const std::string& path) override;

    // How many draws showed the missing-sprite placeholder since creation (diagnostics, tests).
    int PlaceholderDraws() const;
    SpriteRasterCounts SpriteCounts() const;

private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
