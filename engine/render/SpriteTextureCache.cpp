#include "engine/render/SpriteTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kPlaceholderSide = 32;
constexpr int kPlaceholderCell = 8;

// The SVG reader draws whatever it understood of a damaged file (often
// nothing), so a document that is cut short counts as unreadable here.
bool IsCompleteSvg(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t end = text.find_last_not_of(" \t\r\n");
    if (text.find("<svg") == std::string::npos || end == std::string::npos) {
        return false;
    }
    std::string_view body(text.data(), end + 1);
    return body.ends_with("</svg>") || body.ends_with("/>");
}

SDL_Surface* LoadSource(const SpriteSource& source, int width, int height) {
    if (source.format == SpriteSource::Format::Svg && !IsCompleteSvg(source.path)) {
        SDL_SetError("not a complete SVG document");
        return nullptr;
    }
    SDL_RWops* file = SDL_RWFromFile(source.path.c_str(), "rb");
    if (!file) {
        return nullptr;
    }
    SDL_Surface* loaded = nullptr;
    if (source.format == SpriteSource::Format::Svg) {
        loaded = IMG_LoadSizedSVG_RW(file, width, height);
    } else {
        loaded = IMG_Load_RW(file, 0);
    }
    SDL_RWclose(file);
    if (!loaded) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

}  // namespace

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
            int luminance = (p[0] * 299 + p[1] * 587 + p[2] * 114 + 500) / 1000;
            p[0] = p[1] = p[2] = static_cast<Uint8>(luminance);
        }
    }
    SDL_UnlockSurface(grey);
    return grey;
}

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer, std::string artRoot)
    : renderer_(renderer), catalog_(std::move(artRoot)) {}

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

int SpriteTextureCache::ScaleBucket(float scale) {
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
    resolved.info = source->info;
    int bucket = source->format == SpriteSource::Format::Png ? 0 : ScaleBucket(scale);
    Key key{std::string(atlas), std::string(name), bucket, greyscale};
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        found = textures_.emplace(key, Rasterise(*source, bucket, greyscale)).first;
        if (!found->second) {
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
    float scale = static_cast<float>(std::pow(2.0, bucket / 2.0));
    float largest = std::max(source.info.nativeWidth, source.info.nativeHeight) * scale;
    if (largest > kMaxRasterSide) {
        scale *= static_cast<float>(kMaxRasterSide) / largest;
    }
    int width = std::max(1, static_cast<int>(std::ceil(source.info.nativeWidth * scale)));
    int height = std::max(1, static_cast<int>(std::ceil(source.info.nativeHeight * scale)));
    SDL_Surface* surface = LoadSource(source, width, height);
    if (!surface) {
        return nullptr;
    }
    if (source.format == SpriteSource::Format::Svg) {
        ++counts_.rasterised;
    }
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
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

SDL_Texture* SpriteTextureCache::Placeholder() {
    if (placeholder_) {
        return placeholder_;
    }
    std::vector<Uint8> pixels(kPlaceholderSide * kPlaceholderSide * 4);
    for (int y = 0; y < kPlaceholderSide; ++y) {
        for (int x = 0; x < kPlaceholderSide; ++x) {
            Uint8* p = &pixels[static_cast<std::size_t>((y * kPlaceholderSide + x) * 4)];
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
        SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    }
    return placeholder_;
}

void SpriteTextureCache::LogOnce(const std::string& key, const std::string& line) {
    if (logged_.insert(key).second) {
        Log::Error(line);
    }
}

}  // namespace engine
