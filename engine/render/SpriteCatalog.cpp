/*
 * Finds the art file behind an atlas and sprite name and works out its native size and nine-slice
 * border without decoding any pixels. Find builds the path under the art root, prefers an SVG to a
 * PNG, reads the size from the SVG's opening tag or the PNG's header, then adds the border that
 * Borders loads from the atlas's slices.json. Answers are kept in found_ and border tables in
 * borders_, failures included, so a repeated lookup touches no file and logs no second error.
 */
#include "engine/render/SpriteCatalog.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

namespace engine {

namespace {

// Names become path components, so separators and the dot names are refused to keep a lookup
// inside its atlas folder. A NUL is refused because the file system would end the path there.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// An empty file gives an empty string; nullopt means the file could not be opened.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of attribute `name` inside a tag's text, without quotes.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Requires whitespace before the match, so looking for "width" in `<svg stroke-width="2"
        // width="48">` passes over the 2 and finds the 48.
        bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                     tag[at - 1] == '\r');
        std::size_t after = at + name.size();
        while (after < tag.size() && tag[after] == ' ') {
            ++after;
        }
        if (startsWord && after < tag.size() && tag[after] == '=') {
            std::size_t quote = tag.find_first_of("\"'", after);
            if (quote == std::string_view::npos) {
                return std::nullopt;
            }
            // The value ends at the same kind of quote that opened it, so the other kind may
            // appear inside.
            std::size_t end = tag.find(tag[quote], quote + 1);
            if (end == std::string_view::npos) {
                return std::nullopt;
            }
            return tag.substr(quote + 1, end - quote - 1);
        }
        at = after;
    }
    return std::nullopt;
}

// A length in px ("48", "48px", "48.5"); other units give nothing.
std::optional<float> PixelLength(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value <= 0) {
        return std::nullopt;
    }
    // Whatever from_chars left unread is the unit: "48px" leaves "px" and passes, while "100%"
    // leaves "%" and gives nothing.
    std::string_view unit = text.substr(static_cast<std::size_t>(end - text.data()));
    if (!unit.empty() && unit != "px") {
        return std::nullopt;
    }
    return value;
}

// Takes the last two of the four viewBox numbers, so "0 0 120 80" gives 120 by 80. The origin may
// be negative, but a width or height of zero or less gives nothing.
std::optional<Vec2> ViewBoxSize(std::string_view viewBox) {
    std::array<float, 4> numbers{};
    std::size_t count = 0;
    const char* at = viewBox.data();
    const char* end = viewBox.data() + viewBox.size();
    while (at < end && count < numbers.size()) {
        // from_chars does not skip leading blanks or commas itself, so they are stepped over
        // before each number.
        while (at < end && (*at == ' ' || *at == ',')) {
            ++at;
        }
        auto [next, error] = std::from_chars(at, end, numbers[count]);
        if (error != std::errc()) {
            return std::nullopt;
        }
        at = next;
        ++count;
    }
    if (count != 4 || numbers[2] <= 0 || numbers[3] <= 0) {
        return std::nullopt;
    }
    return Vec2{numbers[2], numbers[3]};
}

}  // namespace

std::string DefaultArtRoot() { return std::string(REELHOUSE_ASSETS_DIR) + "/art"; }

SpriteCatalog::SpriteCatalog(std::string artRoot) : artRoot_(std::move(artRoot)) {}

std::optional<Vec2> SpriteCatalog::SvgNativeSize(std::string_view svgText) {
    std::size_t open = svgText.find("<svg");
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t close = svgText.find('>', open);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view tag = svgText.substr(open, close - open);
    auto width = Attribute(tag, "width");
    auto height = Attribute(tag, "height");
    // Both lengths must be usable in px. If one is missing or relative, as in width="100%", the
    // pair is dropped and the viewBox decides.
    if (width && height) {
        auto w = PixelLength(*width);
        auto h = PixelLength(*height);
        if (w && h) {
            return Vec2{*w, *h};
        }
    }
    if (auto viewBox = Attribute(tag, "viewBox")) {
        return ViewBoxSize(*viewBox);
    }
    return std::nullopt;
}

// Reads only the first 24 bytes: the 8-byte signature, the length and type of the first chunk,
// then width at offset 16 and height at 20. A shorter file gives nothing.
std::optional<Vec2> SpriteCatalog::PngNativeSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return std::nullopt;
    }
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), header.begin())) {
        return std::nullopt;
    }
    // PNG integers are big-endian, so bytes 0, 0, 1, 0 make 256. The cast comes before the shift
    // because a byte would otherwise promote to signed int, and 0x80 or more would reach the sign
    // bit.
    auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(header[at]) << 24 | static_cast<std::uint32_t>(header[at + 1]) << 16 |
               static_cast<std::uint32_t>(header[at + 2]) << 8 | static_cast<std::uint32_t>(header[at + 3]);
    };
    return Vec2{static_cast<float>(word(16)), static_cast<float>(word(20))};
}

std::optional<SpriteSource> SpriteCatalog::Find(std::string_view atlas, std::string_view name) {
    auto key = std::make_pair(std::string(atlas), std::string(name));
    if (auto known = found_.find(key); known != found_.end()) {
        return known->second;
    }
    // Inserts an empty answer at once, so the early returns below also record the miss. Borders
    // changes borders_, not found_, while this reference is in use.
    std::optional<SpriteSource>& answer = found_[key];
    if (!IsPlainName(atlas) || !IsPlainName(name)) {
        Log::Error("sprite: refusing a sprite name that is not a plain file name: '" + key.first + "/" + key.second +
                   "'");
        return answer;
    }
    std::string base = artRoot_ + "/" + key.first + "/" + key.second;
    std::error_code error;
    SpriteSource source;
    // The SVG wins when both files exist. The error_code overload makes a failed check count as
    // absent instead of throwing.
    if (std::filesystem::is_regular_file(base + ".svg", error)) {
        source.path = base + ".svg";
        source.format = SpriteSource::Format::Svg;
        auto text = ReadFile(source.path);
        auto size = text ? SvgNativeSize(*text) : std::nullopt;
        if (!size) {
            Log::Error("sprite: " + source.path + " has no readable width/height or viewBox");
        }
        // An unreadable size does not discard the sprite: it is still returned, with a native size
        // of 0 by 0, and the PNG is not tried instead.
        source.info.nativeWidth = size ? size->x : 0;
        source.info.nativeHeight = size ? size->y : 0;
    } else if (std::filesystem::is_regular_file(base + ".png", error)) {
        source.path = base + ".png";
        source.format = SpriteSource::Format::Png;
        auto size = PngNativeSize(source.path);
        if (!size) {
            Log::Error("sprite: " + source.path + " is not a PNG file");
        }
        source.info.nativeWidth = size ? size->x : 0;
        source.info.nativeHeight = size ? size->y : 0;
    } else {
        return answer;
    }
    const auto& borders = Borders(key.first);
    if (auto border = borders.find(key.second); border != borders.end()) {
        source.info.border = border->second;
    }
    answer = source;
    return answer;
}

const std::map<std::string, SpriteBorder, std::less<>>& SpriteCatalog::Borders(const std::string& atlas) {
    if (auto known = borders_.find(atlas); known != borders_.end()) {
        return known->second;
    }
    // The empty table is stored before the file is read, so a missing or malformed slices.json is
    // remembered as having no borders.
    auto& borders = borders_[atlas];
    std::string path = artRoot_ + "/" + atlas + "/slices.json";
    auto text = ReadFile(path);
    if (!text) {
        return borders;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is_object rejects
    // along with arrays and plain values.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Log::Error("sprite: " + path + " is not a JSON object; no slice borders for atlas " + atlas);
        return borders;
    }
    for (const auto& [name, value] : json.items()) {
        // The size is checked before any element is read, and the loop stops at the first bad one.
        // An entry like [8, 8, 8] is logged and skipped while the atlas's other borders still
        // load.
        bool valid = value.is_array() && value.size() == 4;
        for (std::size_t i = 0; valid && i < 4; ++i) {
            valid = value[i].is_number() && value[i].get<float>() >= 0;
        }
        if (!valid) {
            Log::Error("sprite: " + path + ": the border of '" + name + "' is not four non-negative numbers");
            continue;
        }
        borders[name] = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
    }
    return borders;
}

}  // namespace engine
