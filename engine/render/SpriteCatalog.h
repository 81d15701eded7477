#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/Renderer.h"

namespace engine {

// Where a sprite's pixels come from.
struct SpriteSource {
    enum class Format { Svg, Png };
    std::string path;
    Format format = Format::Svg;
    SpriteInfo info;
};

// The sprite files on disk: one folder per atlas under the art root
// (assets/art/<atlas>/<name>.svg, or .png), with an optional slices.json per
// atlas giving nine-slice borders: {"<name>": [left, top, right, bottom], ...}.
// Answers are remembered, so each file is looked at once. Knows nothing of
// SDL: sizes come from the SVG's width/height (or viewBox) and the PNG header.
class SpriteCatalog {
public:
    explicit SpriteCatalog(std::string artRoot);

    // The sprite if its file exists; nothing otherwise, and for names that are
    // not plain file names (separators, "..") — those are logged once.
    std::optional<SpriteSource> Find(std::string_view atlas, std::string_view name);
    const std::string& ArtRoot() const { return artRoot_; }

    // Native size of an SVG document's text: its width/height in px (units
    // other than px and % are ignored), else its viewBox size; nothing when
    // neither is readable.
    static std::optional<Vec2> SvgNativeSize(std::string_view svgText);
    // Width and height from a PNG file's header.
    static std::optional<Vec2> PngNativeSize(const std::string& path);

private:
    const std::map<std::string, SpriteBorder, std::less<>>& Borders(const std::string& atlas);

    std::string artRoot_;
    std::map<std::pair<std::string, std::string>, std::optional<SpriteSource>, std::less<>> found_;
    std::map<std::string, std::map<std::string, SpriteBorder, std::less<>>, std::less<>> borders_;
};

// The art root of the packaged assets.
std::string DefaultArtRoot();

}  // namespace engine
