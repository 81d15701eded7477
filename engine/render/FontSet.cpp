/*
 * Chooses a face for each character of a text and measures the result with SDL_ttf. Split cuts
 * text into runs of one face; Width adds up the runs' widths and caches the sum. Whatever needs a
 * font gets it from Font, which opens a face and size on first use and marks it as asked for;
 * EndFrame uses and resets those marks. SDL_ttf must be started before a font is opened and may
 * stop only after the set is destroyed.
 */
#include "engine/render/FontSet.h"

#include "engine/Log.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

// Every distinct text, slot and size adds an entry, so changing texts would grow the cache without
// end; Width empties it at this count.
constexpr std::size_t kMaxCachedWidths = 20000;

bool IsDevanagari(FontFace face) { return face == FontFace::DevanagariRegular || face == FontFace::DevanagariBold; }

// A font that failed to open provides nothing, so Split can still turn to the other face.
bool Provides(TTF_Font* font, char32_t cp) { return font && TTF_GlyphIsProvided32(font, cp) != 0; }

// U+3000 (ideographic space) is in neither face; an em space takes its place.
constexpr std::string_view kIdeographicSpace = "\u3000";
constexpr std::string_view kEmSpace = "\u2003";

// The search resumes after the inserted em space, so replaced text is not scanned again.
std::string ReplaceIdeographicSpaces(std::string_view text) {
    std::string out(text);
    for (std::size_t at = out.find(kIdeographicSpace); at != std::string::npos;
         at = out.find(kIdeographicSpace, at + kEmSpace.size())) {
        out.replace(at, kIdeographicSpace.size(), kEmSpace);
    }
    return out;
}

}  // namespace

std::string FontSet::FileOf(FontFace face) {
    switch (face) {
        case FontFace::LatinRegular:
            return "NotoSans-Regular.ttf";
        case FontFace::LatinBold:
            return "NotoSans-Bold.ttf";
        case FontFace::DevanagariRegular:
            return "NotoSansDevanagari-Regular.ttf";
        case FontFace::DevanagariBold:
            return "NotoSansDevanagari-Bold.ttf";
    }
    // Reached only by a value outside the enumerators.
    return "NotoSans-Regular.ttf";
}

std::optional<std::string> FontSet::Check(const std::string& fontDir) {
    for (FontFace face : {FontFace::LatinRegular, FontFace::LatinBold, FontFace::DevanagariRegular,
                          FontFace::DevanagariBold}) {
        std::string path = fontDir + "/" + FileOf(face);
        // The size is arbitrary here: the font is opened only to prove that it loads, then closed.
        TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
        if (!font) {
            return "font file missing or unreadable: " + path + " (" + TTF_GetError() +
                   "); install fonts-noto-core";
        }
        TTF_CloseFont(font);
    }
    return std::nullopt;
}

FontSet::FontSet(std::string fontDir) : fontDir_(std::move(fontDir)) {}

// No null check is needed, because Font stores an entry only after a successful open.
FontSet::~FontSet() {
    for (auto& [key, open] : fonts_) {
        TTF_CloseFont(open.font);
    }
}

std::optional<std::pair<FontFace, FontFace>> FontSet::SlotFaces(std::string_view slot) {
    using enum FontFace;
    if (slot == "normal_Bold1" || slot == "normal_Bold2") {
        return std::make_pair(LatinBold, DevanagariBold);
    }
    if (slot == "normal_Mid") {
        return std::make_pair(LatinRegular, DevanagariRegular);
    }
    if (slot == "hindi_Bold1" || slot == "hindi_Bold2") {
        return std::make_pair(DevanagariBold, LatinBold);
    }
    if (slot == "hindi_Mid") {
        return std::make_pair(DevanagariRegular, LatinRegular);
    }
    // Callers decide what an unknown slot means: the methods here put the normal_Mid pair in its
    // place.
    return std::nullopt;
}

// A failed open is not stored, so the next call tries again; the one log flag covers all faces and
// sizes.
TTF_Font* FontSet::Font(FontFace face, int pixelSize) {
    auto key = std::make_pair(face, pixelSize);
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        found->second.asked = true;
        return found->second.font;
    }
    std::string path = fontDir_ + "/" + FileOf(face);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (!loggedOpenFailure_) {
            Log::Error("text: cannot open font " + path + ": " + TTF_GetError());
            loggedOpenFailure_ = true;
        }
        return nullptr;
    }
    // The script selects HarfBuzz's shaping rules, which Devanagari needs to form conjuncts and
    // reorder vowel signs. Setting it before the font is stored makes measuring and drawing shape
    // alike.
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, IsDevanagari(face) ? "Deva" : "Latn");
    fonts_[key] = {font, true};
    return font;
}

void FontSet::EndFrame() {
    // Decided once, before anything closes, so a crowded set loses all its unasked fonts, not just
    // the surplus: with 50 open and 10 asked for, 40 close. If all 50 were asked for, all stay.
    bool crowded = fonts_.size() > kMaxOpenFonts;
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (crowded && !it->second.asked) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            // Marks are reset even when nothing is closed, so each one speaks for a single frame.
            it->second.asked = false;
            ++it;
        }
    }
}

std::vector<FontSegment> FontSet::Split(std::string_view slot, std::string_view text, int pixelSize) {
    auto faces = SlotFaces(slot).value_or(std::make_pair(FontFace::LatinRegular, FontFace::DevanagariRegular));
    TTF_Font* primary = Font(faces.first, pixelSize);
    TTF_Font* fallback = Font(faces.second, pixelSize);
    // The views below point into this copy, so it must outlive the loop.
    std::string prepared = ReplaceIdeographicSpaces(text);
    std::vector<FontSegment> segments;
    std::string_view view = prepared;
    std::size_t at = 0;
    while (at < view.size()) {
        std::size_t start = at;
        char32_t cp = NextCodePoint(view, at);
        std::string_view unit = view.substr(start, at - start);
        // Shaping works within one segment, so a mark cut off from its base could not combine with
        // it. A leading space or mark has nothing to follow and picks its face like any other
        // character.
        bool attaches = !segments.empty() && (IsCombining(cp) || cp == U' ');
        FontFace face = faces.first;
        if (attaches) {
            face = segments.back().face;  // marks and spaces stay with what they follow
        } else if (!Provides(primary, cp) && Provides(fallback, cp)) {
            face = faces.second;
        }
        if (segments.empty() || segments.back().face != face) {
            segments.push_back({std::string(unit), face});
        } else {
            segments.back().text.append(unit);
        }
    }
    return segments;
}

float FontSet::SegmentWidth(const FontSegment& segment, int pixelSize) {
    TTF_Font* font = Font(segment.face, pixelSize);
    int width = 0;
    int height = 0;
    // The null test comes first, so SDL_ttf is never handed a missing font. A failed measurement
    // counts as zero width.
    if (!font || segment.text.empty() || TTF_SizeUTF8(font, segment.text.c_str(), &width, &height) != 0) {
        return 0;
    }
    return static_cast<float>(width);
}

float FontSet::Width(std::string_view slot, std::string_view text, int pixelSize) {
    // The text goes last, so a separator character inside it cannot make two different requests
    // share a key.
    std::string key = std::string(slot) + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::string(text);
    // A hit returns without calling Font, so it does not mark the font as asked for.
    if (auto found = widths_.find(key); found != widths_.end()) {
        return found->second;
    }
    float width = 0;
    for (const FontSegment& segment : Split(slot, text, pixelSize)) {
        width += SegmentWidth(segment, pixelSize);
    }
    // Checked before inserting, so the map never holds more than the limit.
    if (widths_.size() >= kMaxCachedWidths) {
        widths_.clear();
    }
    widths_.emplace(std::move(key), width);
    return width;
}

// The renderer subtracts a fallback face's ascent from the primary's to share one baseline: 34
// against 30 lowers the fallback run by 4 output pixels.
float FontSet::Ascent(FontFace face, int pixelSize) {
    TTF_Font* font = Font(face, pixelSize);
    return font ? static_cast<float>(TTF_FontAscent(font)) : 0;
}

FontFace FontSet::PrimaryFace(std::string_view slot) {
    // This default must stay the same as in Split and LineHeight, or unknown slots would be
    // measured and aligned with different faces.
    return SlotFaces(slot).value_or(std::make_pair(FontFace::LatinRegular, FontFace::DevanagariRegular)).first;
}

float FontSet::LineHeight(std::string_view slot, int pixelSize) {
    auto faces = SlotFaces(slot).value_or(std::make_pair(FontFace::LatinRegular, FontFace::DevanagariRegular));
    TTF_Font* font = Font(faces.first, pixelSize);
    // Without a font the pixel size stands in, so lines still advance instead of piling up at
    // height zero.
    return font ? static_cast<float>(TTF_FontHeight(font)) : static_cast<float>(pixelSize);
}

}  // namespace engine
