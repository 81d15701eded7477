#pragma once

// Engine-internal: the SDL_ttf fonts behind the text of SdlRenderer.

#include <SDL_ttf.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

enum class FontFace { LatinRegular, LatinBold, DevanagariRegular, DevanagariBold };

// A stretch of text drawn with one face.
struct FontSegment {
    std::string text;
    FontFace face = FontFace::LatinRegular;
};

// The four Noto faces at any pixel size, the six slots over them, and text
// widths. Devanagari faces shape with the script "Deva", Latin ones with
// "Latn" (HarfBuzz through SDL_ttf). A slot draws with its own face and falls
// back to the other script's face, of the same weight, for characters it lacks.
class FontSet {
public:
    static constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/noto";

    // Checks that every face file is there and opens as a font; the error
    // names the first file that is not.
    static std::optional<std::string> Check(const std::string& fontDir);

    explicit FontSet(std::string fontDir);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The primary and fallback faces of a slot; nothing for an unknown slot.
    static std::optional<std::pair<FontFace, FontFace>> SlotFaces(std::string_view slot);

    // Splits text into face segments for the slot (an unknown slot is treated as normal_Mid).
    std::vector<FontSegment> Split(std::string_view slot, std::string_view text, int pixelSize);
    // Width in pixels of the text in the slot at that size (cached).
    float Width(std::string_view slot, std::string_view text, int pixelSize);
    float SegmentWidth(const FontSegment& segment, int pixelSize);
    // Height of one line of the slot's primary face.
    float LineHeight(std::string_view slot, int pixelSize);
    // How far a face's baseline sits below the top of its rendered text, in pixels.
    float Ascent(FontFace face, int pixelSize);
    // The slot's own face (the one lines are measured with).
    static FontFace PrimaryFace(std::string_view slot);
    // The face at that pixel size; nullptr (logged once) if it cannot be opened.
    // It stays open at least until the next EndFrame.
    TTF_Font* Font(FontFace face, int pixelSize);
    // Sizes come and go with scale animations: once more than kMaxOpenFonts
    // are open, the ones not asked for since the last call are closed. Only
    // here, between frames, so no face handed out closes while it is in use.
    void EndFrame();
    std::size_t OpenFonts() const { return fonts_.size(); }

    static constexpr std::size_t kMaxOpenFonts = 48;

private:
    static std::string FileOf(FontFace face);

    std::string fontDir_;
    struct OpenFont {
        TTF_Font* font = nullptr;
        bool asked = false;  // since the last EndFrame
    };
    std::map<std::pair<FontFace, int>, OpenFont> fonts_;
    std::unordered_map<std::string, float> widths_;
    bool loggedOpenFailure_ = false;
};

}  // namespace engine
