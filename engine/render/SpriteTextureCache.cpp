/*
 * Hands out textures for sprites by name, drawn scale and colour or grey. A request is looked up
 * in the catalogue, its scale is rounded to a step, and the texture for that step is made on first
 * use and kept until destruction. SVG art passes through the optional disk cache before being
 * rasterised, while PNG art is loaded at its own size. Failures are remembered as null textures
 * and shown as a shared placeholder, so a broken file is neither retried nor logged on each
 * request.
 */
#include "engine/render/SpriteTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "base/FileUtil.h"
#include "engine/Log.h"

namespace engine {

namespace {

// The side is four whole cells, so the checkerboard has no partial cells at its edges.
constexpr int kPlaceholderSide = 32;
constexpr int kPlaceholderCell = 8;

// The SVG reader draws whatever it understood of a damaged file (often
// nothing), so a document that is cut short counts as unreadable here.
bool IsCompleteSvg(std::string_view text) {
    // Trailing whitespace is skipped, so a final newline does not make a document look cut short.
    std::size_t end = text.find_last_not_of(" \t\r\n");
    if (text.find("<svg") == std::string_view::npos || end == std::string_view::npos) {
        return false;
    }
    std::string_view body = text.substr(0, end + 1);
    // A root element without children may close itself, hence the second ending.
    return body.ends_with("</svg>") || body.ends_with("/>");
}

// A loaded image as RGBA32, the one layout the textures and the disk cache use.
SDL_Surface* ToRgba(SDL_Surface* loaded) {
    if (!loaded) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Takes ownership of the surface passed in and frees it even when the conversion failed;
    // callers must use only the result.
    SDL_FreeSurface(loaded);
    return rgba;
}

SDL_Surface* LoadPng(const SpriteSource& source) {
    SDL_RWops* file = SDL_RWFromFile(source.path.c_str(), "rb");
    if (!file) {
        return nullptr;
    }
    // The 0 tells SDL_image to leave the stream open, so it is closed here exactly once whether or
    // not the load worked.
    SDL_Surface* loaded = IMG_Load_RW(file, 0);
    SDL_RWclose(file);
    return ToRgba(loaded);
}

SDL_Surface* RasteriseSvg(const std::string& text, int width, int height) {
    // SDL reads straight from the string without copying it, so the text must stay alive and
    // unchanged until the stream is closed.
    SDL_RWops* memory = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!memory) {
        return nullptr;
    }
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(memory, width, height);
    SDL_RWclose(memory);
    return ToRgba(loaded);
}

// Expects four bytes per pixel, as ToRgba delivers. A surface row may have padding after its
// pixels, so rows are copied one by one by pitch and end up tightly packed.
PixelImage PixelsOf(SDL_Surface* rgba) {
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rowBytes, image.rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
    }
    return image;
}

// The reverse of PixelsOf, spreading packed rows over the new surface's own pitch. The pixels are
// copied, so the image may go away afterwards; the caller frees the surface.
SDL_Surface* SurfaceOf(const PixelImage& image) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        const auto* from = image.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        std::copy(from, from + rowBytes, row);
    }
    return surface;
}

}  // namespace

// Leaves the source untouched and still owned by the caller. Null means the copy could not be
// made.
SDL_Surface* GreyscaleCopy(SDL_Surface* source) {
    SDL_Surface* grey = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!grey) {
        return nullptr;
    }
    SDL_LockSurface(grey);
    for (int y = 0; y < grey->h; ++y) {
        auto* row = static_cast<Uint8*>(grey->pixels) + y * grey->pitch;
        for (int x = 0; x < grey->w; ++x) {
            Uint8* p = row + x * 4;
            // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (255 * 299
            // + 500) / 1000 = 76, and white stays 255. Alpha is left alone, so the outline does
            // not change.
            int luminance = (p[0] * 299 + p[1] * 587 + p[2] * 114 + 500) / 1000;
            p[0] = p[1] = p[2] = static_cast<Uint8>(luminance);
        }
    }
    SDL_UnlockSurface(grey);
    return grey;
}

// Part of the disk cache key. It asks for the versions of the libraries running now, not those
// compiled against, so replacing a library leads to fresh rasters.
std::string SvgRasteriserName() {
    const SDL_version* image = IMG_Linked_Version();
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    auto text = [](const SDL_version& v) {
        return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
    };
    return "SDL_image " + text(*image) + " on SDL " + text(sdl);
}

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer, std::string artRoot,
                                       std::unique_ptr<SpriteDiskCache> disk)
    : renderer_(renderer), catalog_(std::move(artRoot)), disk_(std::move(disk)) {}

// Has to run while the renderer still exists, because SDL destroys a renderer's textures along
// with it. Null entries stand for failed loads and own nothing.
SpriteTextureCache::~SpriteTextureCache() {
    for (auto& [key, texture] : textures_) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
    if (placeholder_) {
        SDL_DestroyTexture(placeholder_);
    }
}

// Two steps per doubling, rounded up so the raster is at least as large as drawn, until the side
// limit applies. Scale 1 gives 0, 1.5 gives 2 (a raster at scale 2), and 0.5 gives -2.
int SpriteTextureCache::ScaleBucket(float scale) {
    // Written as a negation so that NaN also lands here, along with zero and negative scales.
    if (!(scale > 0)) {
        return 0;
    }
    // Beyond these the raster is clamped by size anyway.
    scale = std::clamp(scale, 1.0f / 1024.0f, 1024.0f);
    // Twice log2 rounded up, with a little slack so exact steps stay put.
    return static_cast<int>(std::ceil(2.0 * std::log2(static_cast<double>(scale)) - 1e-6));
}

SpriteTextureCache::Resolved SpriteTextureCache::Resolve(std::string_view atlas, std::string_view name, float scale,
                                                         bool greyscale) {
    Resolved resolved;
    auto source = catalog_.Find(atlas, name);
    std::string label = std::string(atlas) + "/" + std::string(name);
    if (!source) {
        LogOnce(label, "sprite: missing sprite " + label + " (drawn as a placeholder)");
        resolved.texture = Placeholder();
        resolved.placeholder = true;
        return resolved;
    }
    // Set before loading, so the caller gets the sprite's info even when its pixels turn out to be
    // unreadable.
    resolved.info = source->info;
    // LoadPng ignores the wanted size, so a single step keeps one PNG from being uploaded again
    // for each scale.
    int bucket = source->format == SpriteSource::Format::Png ? 0 : ScaleBucket(scale);
    Key key{std::string(atlas), std::string(name), bucket, greyscale};
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        // A null result is stored too; that entry is what stops later requests from trying the
        // file again.
        found = textures_.emplace(key, Rasterise(*source, bucket, greyscale)).first;
        if (!found->second) {
            // The error text is read before Placeholder() makes SDL calls that could replace it.
            // The label leaves out scale and grey, so one sprite logs one line for all its
            // variants.
            LogOnce(label, "sprite: cannot load " + source->path + " (" + SDL_GetError() +
                               "); drawn as a placeholder");
        }
    }
    resolved.texture = found->second ? found->second : Placeholder();
    resolved.placeholder = found->second == nullptr;
    return resolved;
}

SDL_Texture* SpriteTextureCache::Rasterise(const SpriteSource& source, int bucket, bool greyscale) {
    if (source.info.nativeWidth <= 0 || source.info.nativeHeight <= 0) {
        SDL_SetError("no native size");
        return nullptr;
    }
    // Undoes ScaleBucket: step 1 is about 1.414 and step 2 is 2. A 100x50 sprite at step 1 becomes
    // 142x71 after rounding up.
    float scale = static_cast<float>(std::pow(2.0, bucket / 2.0));
    float largest = std::max(source.info.nativeWidth, source.info.nativeHeight) * scale;
    if (largest > kMaxRasterSide) {
        // Both sides shrink by the same factor, so the longer one meets the limit and the
        // proportions hold.
        scale *= static_cast<float>(kMaxRasterSide) / largest;
    }
    int width = std::max(1, static_cast<int>(std::ceil(source.info.nativeWidth * scale)));
    int height = std::max(1, static_cast<int>(std::ceil(source.info.nativeHeight * scale)));
    SDL_Surface* surface =
        source.format == SpriteSource::Format::Svg ? SvgSurface(source, width, height) : LoadPng(source);
    if (!surface) {
        return nullptr;
    }
    // Grey is made after the disk cache has been consulted, so the cache holds colour rasters only
    // and both variants share one entry.
    if (greyscale) {
        SDL_Surface* grey = GreyscaleCopy(surface);
        SDL_FreeSurface(surface);
        surface = grey;
        if (!surface) {
            return nullptr;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // The drawn size usually falls between two steps, and linear filtering smooths that
        // remaining scaling.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

// The caller owns the returned surface. Null means the file is unreadable, incomplete or could not
// be turned into a surface.
SDL_Surface* SpriteTextureCache::SvgSurface(const SpriteSource& source, int width, int height) {
    auto text = base::ReadWholeFile(source.path);
    if (!text || !IsCompleteSvg(*text)) {
        // Reading a file outside SDL sets no SDL error, so one is set here for the log line in
        // Resolve().
        SDL_SetError("not a complete SVG document");
        return nullptr;
    }
    std::string key;
    if (disk_) {
        // The key comes from the text just read, so edited art misses its old entry and is
        // rasterised again.
        key = SpriteDiskCache::Key(*text, width, height, SvgRasteriserName());
        if (auto kept = disk_->Load(key, width, height)) {
            ++counts_.fromDiskCache;
            return SurfaceOf(*kept);
        }
    }
    SDL_Surface* surface = RasteriseSvg(*text, width, height);
    if (!surface) {
        return nullptr;
    }
    ++counts_.rasterised;
    if (disk_) {
        // The result is not checked: a failed store costs only another rasterising on a later
        // start.
        disk_->Store(key, PixelsOf(surface));
    }
    return surface;
}

SpriteRasterCounts SpriteTextureCache::Counts() const {
    SpriteRasterCounts counts = counts_;
    counts.diskCacheRejected = disk_ ? disk_->Rejected() : 0;
    return counts;
}

// Made on first need and then shared. If creation fails the member stays null, so the caller
// receives null and the next request tries again.
SDL_Texture* SpriteTextureCache::Placeholder() {
    if (placeholder_) {
        return placeholder_;
    }
    std::vector<Uint8> pixels(kPlaceholderSide * kPlaceholderSide * 4);
    for (int y = 0; y < kPlaceholderSide; ++y) {
        for (int x = 0; x < kPlaceholderSide; ++x) {
            Uint8* p = &pixels[static_cast<std::size_t>((y * kPlaceholderSide + x) * 4)];
            // Both diagonals, each reaching one pixel to either side, are drawn white over magenta
            // and black cells. Pixel (4, 0) is magenta, (8, 0) is black and (0, 0) is white.
            bool cross = std::abs(x - y) <= 1 || std::abs(x + y - (kPlaceholderSide - 1)) <= 1;
            bool magenta = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 == 0;
            Uint8 r = cross ? 255 : magenta ? 255 : 0;
            Uint8 g = cross ? 255 : 0;
            Uint8 b = cross ? 255 : magenta ? 255 : 0;
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
    }
    placeholder_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPlaceholderSide,
                                     kPlaceholderSide);
    if (placeholder_) {
        SDL_UpdateTexture(placeholder_, nullptr, pixels.data(), kPlaceholderSide * 4);
        SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
        // Nearest sampling keeps the cell edges sharp when the placeholder is stretched.
        SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    }
    return placeholder_;
}

void SpriteTextureCache::LogOnce(const std::string& key, const std::string& line) {
    // insert reports true only for a key not seen before, so the set both remembers and decides.
    if (logged_.insert(key).second) {
        Log::Error(line);
    }
}

}  // namespace engine
