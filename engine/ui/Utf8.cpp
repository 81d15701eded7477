/*
 * Cuts UTF-8 text into code points by their lead bytes; Length and DropLast build on Split, so
 * they agree on what counts as one.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui::Utf8 {
namespace {

std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;  // a continuation byte or an invalid lead
}

}  // namespace

// The views point into the given text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> points;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        bool whole = true;
        for (std::size_t k = 1; k < length; ++k) {
            whole = whole && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        if (whole) {
            points.push_back(text.substr(i, length));
            i += length;
        } else {
            // Steps one byte only, so a good character after a broken one survives: E2 82 41
            // yields just "A".
            ++i;
        }
    }
    return points;
}

std::size_t Length(std::string_view text) { return Split(text).size(); }

std::string DropLast(std::string_view text) {
    auto points = Split(text);
    std::string rest;
    // Written as i + 1 because size() - 1 would wrap around on empty text.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        rest += points[i];
    }
    return rest;
}

}  // namespace engine::ui::Utf8
