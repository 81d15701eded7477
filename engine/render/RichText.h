#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

// A piece of text in one colour.
struct TextRun {
    std::string text;
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// "#RRGGBB", "#RRGGBBAA" (case-insensitive) or one of the names black, white,
// red, green, blue, yellow, cyan, magenta, grey, gray, orange, purple; nothing
// for anything else.
std::optional<Color> ParseHtmlColor(std::string_view text);

// Splits rich text into colour runs. <color=X>..</color> (X as ParseHtmlColor,
// optionally in double quotes) colours its content; tags nest and an unclosed
// tag lasts to the end. The alpha of `base` multiplies every run, so a fading
// label fades its coloured words too. A tag that is not well formed, and a
// </color> with nothing open, stay as literal text. Adjacent runs of the same
// colour are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);

}  // namespace engine
