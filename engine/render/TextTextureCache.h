#pragma once

// Engine-internal: textures of rendered text of SdlRenderer.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/FontSet.h"

namespace engine {

// One white texture per (face, pixel size, text); the draw tints it. Entries
// unused for a while are dropped at the end of a frame.
class TextTextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::int64_t lastUsedFrame = 0;
    };

    static constexpr std::int64_t kKeepUnusedFrames = 180;
    static constexpr std::size_t kMaxEntries = 1500;

    TextTextureCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The texture of the segment at that size; an entry without texture when
    // nothing can be drawn (empty text, no font).
    const Entry& Get(const FontSegment& segment, int pixelSize, std::int64_t frame);
    void EndFrame(std::int64_t frame);
    std::size_t Size() const { return entries_.size(); }

private:
    SDL_Renderer* renderer_;
    FontSet& fonts_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
