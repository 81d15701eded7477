#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace artcheck {

// A gradient over a shape's box with coordinates that are not percentages. The rasteriser reads such a
// value (x2="1") as user units, so the gradient ends in the box's first pixel and the shape shows only its
// last colour; x2="100%" is what it scales to the box.
struct GradientFault {
    std::string element;  // linearGradient or radialGradient
    std::string id;       // empty when the gradient has none
    // Each offending coordinate (x1, y1, x2, y2, cx, cy, r, fx or fy) with its value as written.
    std::vector<std::pair<std::string, std::string>> coordinates;
};

// Every such gradient of an SVG text, linear or radial, in file order. Gradients in
// gradientUnits="userSpaceOnUse" are in user units on purpose and are left alone.
std::vector<GradientFault> BoxGradientFaults(std::string_view svg);

// One line for a person: the file, the gradient and what to write instead.
std::string Describe(const std::string& path, const GradientFault& fault);

}  // namespace artcheck
