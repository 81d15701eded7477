/*
 * Finds gradients over a shape's box whose coordinates are not percentages, by scanning the SVG
 * text for tags without an XML parser. BoxGradientFaults goes from one '<' to the next, GradientAt
 * tells whether a gradient opens there, ReadAttributes collects what the tag says, and
 * CheckGradient adds at most one fault for it. Describe turns a fault into a message. Text that is
 * cut short ends the reading quietly and is not an error.
 */
#include "GradientCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace artcheck {
namespace {

constexpr std::array<std::string_view, 2> kGradients = {"linearGradient", "radialGradient"};
constexpr std::array<std::string_view, 9> kCoordinates = {"x1", "y1", "x2", "y2", "cx",
                                                          "cy", "r",  "fx", "fy"};

bool IsSpace(char c) {
    // The cast matters: isspace is undefined for a negative char, which bytes of UTF-8 text can
    // be.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The attributes of a start tag from just after its element name up to its '>' (name="value" or
// name='value'). Reading stops at the tag's end or at the first thing that is not an attribute.
Attributes ReadAttributes(std::string_view svg, std::size_t at) {
    Attributes attributes;
    // Each pass either returns or moves past a closing quote, so the loop ends on any text.
    while (at < svg.size()) {
        while (at < svg.size() && IsSpace(svg[at])) {
            ++at;
        }
        std::size_t nameStart = at;
        while (at < svg.size() && !IsSpace(svg[at]) && svg[at] != '=' && svg[at] != '>' && svg[at] != '/') {
            ++at;
        }
        std::string_view name = svg.substr(nameStart, at - nameStart);
        while (at < svg.size() && IsSpace(svg[at])) {
            ++at;
        }
        // An empty name means the tag has ended at '>' or '/'. An attribute without '=' stops the
        // reading too, and what was read before it is kept.
        if (name.empty() || at >= svg.size() || svg[at] != '=') {
            return attributes;
        }
        ++at;
        while (at < svg.size() && IsSpace(svg[at])) {
            ++at;
        }
        if (at >= svg.size() || (svg[at] != '"' && svg[at] != '\'')) {
            return attributes;
        }
        // The value runs to the same kind of quote that opened it, so it may hold the other kind,
        // or a '>'.
        char quote = svg[at++];
        std::size_t close = svg.find(quote, at);
        if (close == std::string_view::npos) {
            return attributes;
        }
        attributes.emplace_back(std::string(name), std::string(svg.substr(at, close - at)));
        at = close + 1;
    }
    return attributes;
}

// The first attribute of that name wins.
std::optional<std::string> Find(const Attributes& attributes, std::string_view name) {
    for (const auto& [key, value] : attributes) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

// The gradient element a tag opens at `at` (just after its '<'), or empty.
std::string_view GradientAt(std::string_view svg, std::size_t at) {
    for (std::string_view element : kGradients) {
        std::size_t end = at + element.size();
        // The name must end right after the match, so "linearGradientX" is not taken for a
        // gradient. A closing tag does not match either, as it starts with '/'. `at` may equal the
        // text's size, which substr allows.
        if (svg.substr(at, element.size()) == element &&
            (end == svg.size() || IsSpace(svg[end]) || svg[end] == '>' || svg[end] == '/')) {
            return element;
        }
    }
    return {};
}

void CheckGradient(std::string_view element, const Attributes& attributes,
                   std::vector<GradientFault>& faults) {
    std::optional<std::string> units = Find(attributes, "gradientUnits");
    // Without gradientUnits the SVG default is the shape's box, so only an outright userSpaceOnUse
    // lets a gradient off.
    if (units && Trimmed(*units) == "userSpaceOnUse") {
        return;
    }
    GradientFault fault{std::string(element), Find(attributes, "id").value_or(""), {}};
    // Goes through the attributes as written, so the fault keeps the order of the tag. A
    // coordinate left out is not a fault.
    for (const auto& [key, value] : attributes) {
        bool coordinate = std::find(kCoordinates.begin(), kCoordinates.end(), key) != kCoordinates.end();
        std::string_view written = Trimmed(value);
        // Spaces around the value do not count: " 100% " passes, while "1", "40px" and an empty
        // value are faults.
        if (coordinate && (written.empty() || written.back() != '%')) {
            fault.coordinates.emplace_back(key, value);
        }
    }
    if (!fault.coordinates.empty()) {
        faults.push_back(std::move(fault));
    }
}

}  // namespace

std::vector<GradientFault> BoxGradientFaults(std::string_view svg) {
    std::vector<GradientFault> faults;
    for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at)) {
        // Steps past the '<' so that the next search finds a later one. It goes on from here and
        // not from the end of the attributes.
        ++at;
        if (svg.substr(at, 3) == "!--") {  // a comment draws nothing, whatever it holds
            std::size_t end = svg.find("-->", at);
            // Jumps over the whole comment, so tags inside it are never seen. A comment that is
            // not closed takes the rest of the text with it.
            at = end == std::string_view::npos ? svg.size() : end + 3;
            continue;
        }
        std::string_view element = GradientAt(svg, at);
        if (!element.empty()) {
            CheckGradient(element, ReadAttributes(svg, at + element.size()), faults);
        }
    }
    return faults;
}

// For x2="1" in a gradient "sky" the line reads: path: gradient "sky" is over the shape's box but
// writes x2="1"; then the advice.
std::string Describe(const std::string& path, const GradientFault& fault) {
    std::string line =
        path + ": " +
        (fault.id.empty() ? "a " + fault.element + " without an id" : "gradient \"" + fault.id + "\"") +
        " is over the shape's box but writes";
    for (const auto& [attribute, value] : fault.coordinates) {
        line += " " + attribute + "=\"" + value + "\"";
    }
    return line +
           "; write them as percentages (0.5 is 50%, 1 is 100%), or the rasteriser shows only the "
           "gradient's last colour";
}

}  // namespace artcheck
