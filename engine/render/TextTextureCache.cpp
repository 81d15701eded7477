/*
 * Renders text segments into SDL textures and hands them out again by face, size and text. Get
 * makes a missing entry and stamps it with the frame; EndFrame drops entries by the age of that
 * stamp, so both must be given the same frame counter. A reference from Get holds until its entry
 * is dropped.
 */
#include "engine/render/TextTextureCache.h"

namespace engine {

TextTextureCache::~TextTextureCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
        }
    }
}

const TextTextureCache::Entry& TextTextureCache::Get(const FontSegment& segment, int pixelSize, std::int64_t frame) {
    std::string key = std::to_string(static_cast<int>(segment.face)) + '\x1f' + std::to_string(pixelSize) + '\x1f' +
                      segment.text;
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        Entry entry;
        TTF_Font* font = fonts_.Font(segment.face, pixelSize);
        SDL_Surface* surface = font && !segment.text.empty()
                                   ? TTF_RenderUTF8_Blended(font, segment.text.c_str(), SDL_Color{255, 255, 255, 255})
                                   : nullptr;
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
        }
        // An entry without a texture is kept too, so text that could not be rendered is not tried
        // again on each frame.
        found = entries_.emplace(std::move(key), entry).first;
    }
    found->second.lastUsedFrame = frame;
    return found->second;
}

void TextTextureCache::EndFrame(std::int64_t frame) {
    // Above the limit, whatever was not used in this frame goes; entries of this frame stay, even
    // if they alone exceed the limit.
    bool crowded = entries_.size() > kMaxEntries;
    for (auto it = entries_.begin(); it != entries_.end();) {
        std::int64_t unused = frame - it->second.lastUsedFrame;
        if (unused > kKeepUnusedFrames || (crowded && unused > 0)) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
