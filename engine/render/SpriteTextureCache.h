#pragma once

// Engine-internal: sprite textures of SdlRenderer.

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteDiskCache.h"

namespace engine {

// Rasterises atlas sprites into textures of one SDL renderer, once per size
// bucket: the scale is rounded up to the next step of sqrt(2), so a sprite
// drawn at many sizes (a scale animation) makes only a few textures and is
// never magnified by more than that step. PNG sprites have one texture. A
// sprite that is missing or does not load is logged once and answered with the
// placeholder texture (magenta/black checker with a white cross). With a disk
// cache, an SVG raster made on an earlier run is read back instead of made.
class SpriteTextureCache {
public:
    struct Resolved {
        SDL_Texture* texture = nullptr;
        SpriteInfo info;
        bool placeholder = false;
    };

    static constexpr int kMaxRasterSide = 2048;

    // `disk` may be null: rasters then last as long as this cache.
    SpriteTextureCache(SDL_Renderer* renderer, std::string artRoot, std::unique_ptr<SpriteDiskCache> disk);
    ~SpriteTextureCache();
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    SpriteCatalog& Catalog() { return catalog_; }
    // A texture for drawing the sprite at `scale` output pixels per native pixel.
    Resolved Resolve(std::string_view atlas, std::string_view name, float scale, bool greyscale);
    SDL_Texture* Placeholder();
    SpriteRasterCounts Counts() const;
    // The bucket index for a scale: bucket b rasterises at sqrt(2)^b.
    static int ScaleBucket(float scale);

private:
    using Key = std::tuple<std::string, std::string, int, bool>;

    SDL_Texture* Rasterise(const SpriteSource& source, int bucket, bool greyscale);
    // The RGBA pixels of an SVG at that size: from the disk cache, or rasterised (and kept there).
    SDL_Surface* SvgSurface(const SpriteSource& source, int width, int height);
    void LogOnce(const std::string& key, const std::string& line);

    SDL_Renderer* renderer_;
    SpriteCatalog catalog_;
    std::unique_ptr<SpriteDiskCache> disk_;
    std::map<Key, SDL_Texture*> textures_;  // nullptr: failed to load, placeholder drawn
    std::set<std::string> logged_;
    SDL_Texture* placeholder_ = nullptr;
    SpriteRasterCounts counts_;
};

// The name and version of what rasterises SVGs: a part of every disk cache key.
std::string SvgRasteriserName();

// A grey copy of an RGBA surface (luminance, alpha kept).
SDL_Surface* GreyscaleCopy(SDL_Surface* source);

}  // namespace engine
