/*
 * Turns text with colour tags into a flat list of coloured runs in one pass from left to right.
 * ParseRichText keeps a stack of open colours, asks OpeningTag whether a '<' starts a tag, and
 * hands each finished piece to Append. Bad markup is not an error: it stays in the text.
 */
#include "engine/render/RichText.h"

#include <array>
#include <cctype>
#include <utility>

#include "base/Crypto.h"

namespace engine {

namespace {

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

// One colour channel from two hex digits.
std::optional<float> HexByte(std::string_view two) {
    auto byte = base::crypto::HexDecode(two.substr(0, 2));
    if (!byte || byte->size() != 1) {
        return std::nullopt;
    }
    // The cast through unsigned char keeps bytes above 127 positive: "80" gives 128 / 255, about
    // 0.502.
    return static_cast<float>(static_cast<unsigned char>((*byte)[0])) / 255.0f;
}

std::optional<Color> NamedColor(std::string_view name) {
    // Only the input is lowercased, so names added here must be lowercase, and the array size must
    // grow with them.
    static const std::array<std::pair<std::string_view, Color>, 12> kNames = {{
        {"black", {0, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"purple", {0.502f, 0, 0.502f, 1}},
    }};
    for (const auto& [known, color] : kNames) {
        // Equal lengths also keep known[i] in range below.
        if (known.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(name[i])) == known[i];
        }
        if (same) {
            return color;
        }
    }
    return std::nullopt;
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) {
        return;
    }
    // Merging needs exactly equal colours. "a<color=red></color>b" ends as the single run "ab",
    // since the empty red piece is dropped.
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), color});
}

// The colour of an opening tag at `at`, and the tag's length; nothing if the
// text there is not a well-formed opening tag.
std::optional<std::pair<Color, std::size_t>> OpeningTag(std::string_view text, std::size_t at) {
    if (text.substr(at, kOpenPrefix.size()) != kOpenPrefix) {
        return std::nullopt;
    }
    std::size_t valueStart = at + kOpenPrefix.size();
    std::size_t end = text.find('>', valueStart);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view value = text.substr(valueStart, end - valueStart);
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    auto color = ParseHtmlColor(value);
    if (!color) {
        return std::nullopt;
    }
    // The length counts from '<' through '>': for "<color=red>" at 0, end is 10 and the length 11.
    return std::make_pair(*color, end + 1 - at);
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() != '#') {
        return NamedColor(text);
    }
    std::string_view hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    Color color;
    std::array<float*, 4> channels = {&color.r, &color.g, &color.b, &color.a};
    // Six digits fill r, g and b and leave alpha at Color's default; eight also set alpha.
    for (std::size_t i = 0; i * 2 < hex.size(); ++i) {
        auto value = HexByte(hex.substr(i * 2, 2));
        if (!value) {
            return std::nullopt;
        }
        *channels[i] = *value;
    }
    return color;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> open;  // colours of the open tags, innermost last
    // Only the innermost tag's alpha meets the base's: 0.5 under a base of 0.5 gives 0.25,
    // whatever the outer tags say. Untagged text takes the base unchanged.
    auto current = [&] {
        if (open.empty()) {
            return base;
        }
        Color color = open.back();
        color.a *= base.a;
        return color;
    };
    // Start of the text not yet put into a run; everything from here to i has one colour.
    std::size_t pieceStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (auto tag = OpeningTag(text, i)) {
            // The pending piece must be added before the stack changes, or it would take the new
            // tag's colour.
            Append(runs, text.substr(pieceStart, i - pieceStart), current());
            open.push_back(tag->first);
            i += tag->second;
            pieceStart = i;
        } else if (!open.empty() && text.substr(i, kClose.size()) == kClose) {
            // As above, the piece is added while its own colour is still on top.
            Append(runs, text.substr(pieceStart, i - pieceStart), current());
            open.pop_back();
            i += kClose.size();
            pieceStart = i;
        } else {
            // Moving one character keeps the '<' in the piece and still finds a tag further on: in
            // "<color=<color=red>" the first seven characters stay literal and the rest opens red.
            ++i;
        }
    }
    // The rest of the text, in the innermost colour if a tag was left open.
    Append(runs, text.substr(pieceStart), current());
    return runs;
}

}  // namespace engine
