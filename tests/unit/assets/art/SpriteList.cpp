/*
 * Turns markdown text into a flat list of sprites, one line at a time. ReadSpriteList splits a
 * line with Cells, remembers in one flag whether the line lies inside a sprite table, and passes
 * the data rows to ReadRow, which expands ranges and parses the size. The helpers signal failure
 * with an empty vector, an empty optional or false, so ReadRow can judge the whole row before it
 * adds anything. A row that fails becomes an error entry and reading goes on with the next line.
 */
#include "SpriteList.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>

namespace artcheck {
namespace {

// Written as UTF-8 bytes. The ellipsis takes three bytes and the times sign two, so code that
// steps over them must add size(), not 1.
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // …
constexpr std::string_view kTimes = "\xC3\x97";         // ×

std::string Trimmed(std::string_view text) {
    std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) {
        return {};
    }
    std::size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

// The cells of a table row "| a | b |", trimmed; empty when the line is not a row.
std::vector<std::string> Cells(std::string_view line) {
    std::string row = Trimmed(line);
    if (row.size() < 2 || row.front() != '|' || row.back() != '|') {
        return {};
    }
    std::vector<std::string> cells;
    // Starts after the leading bar, and each later bar closes one cell. "||" therefore gives one
    // empty cell, not an empty vector, and still counts as a row.
    std::size_t start = 1;
    for (std::size_t bar = row.find('|', start); bar != std::string::npos; bar = row.find('|', start)) {
        cells.push_back(Trimmed(std::string_view(row).substr(start, bar - start)));
        start = bar + 1;
    }
    return cells;
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "12x" parses as 12 and is refused
    // only because end falls short of the text's end. Values too large for int arrive as an error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "prefix3…12" as the names prefix3 … prefix12; a text without a range as itself. Empty on a bad range.
std::vector<std::string> Expanded(const std::string& text) {
    std::size_t dots = text.find(kEllipsis);
    if (dots == std::string::npos) {
        return {text};
    }
    // Walks back over the digits before the ellipsis. In "icon_9…11" dots is 6 and digits becomes
    // 5, which leaves the prefix "icon_" and the first number 9.
    std::size_t digits = dots;
    while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9') {
        --digits;
    }
    auto first = Number(std::string_view(text).substr(digits, dots - digits));
    auto last = Number(std::string_view(text).substr(dots + kEllipsis.size()));
    // A missing number on either side, or text after the last number, makes the range bad. Equal
    // ends are fine and give one name.
    if (!first || !last || *first > *last) {
        return {};
    }
    std::vector<std::string> names;
    for (int n = *first; n <= *last; ++n) {
        names.push_back(text.substr(0, digits) + std::to_string(n));
    }
    return names;
}

bool ReadSize(const std::string& text, ListedSprite& sprite) {
    std::size_t times = text.find(kTimes);
    if (times == std::string::npos) {
        return false;
    }
    // For "300×200" times is 3, so the width is read from bytes 0 to 2 and the height from byte 5
    // on.
    auto width = Number(std::string_view(text).substr(0, times));
    auto height = Number(std::string_view(text).substr(times + kTimes.size()));
    if (!width || !height || *width <= 0 || *height <= 0) {
        return false;
    }
    // Written only after both numbers passed, so a refused size leaves the sprite as it was.
    sprite.width = *width;
    sprite.height = *height;
    return true;
}

bool IsSpriteTableHeader(const std::vector<std::string>& cells) {
    return cells == std::vector<std::string>{"Atlas", "Name", "Size", "What"};
}

bool IsRule(const std::vector<std::string>& cells) {
    return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](const std::string& cell) {
        // The test for an empty cell is needed because find_first_not_of also returns npos for
        // empty text.
        return !cell.empty() && cell.find_first_not_of("-:") == std::string::npos;
    });
}

void ReadRow(const std::vector<std::string>& cells, int lineNumber, SpriteList& list) {
    ListedSprite sprite;
    // The column count is checked before each index, since both lines run before the condition
    // below can reject the row.
    std::vector<std::string> atlases = cells.size() == 4 ? Expanded(cells[0]) : std::vector<std::string>{};
    std::vector<std::string> names = cells.size() == 4 ? Expanded(cells[1]) : std::vector<std::string>{};
    if (cells.size() != 4 || atlases.empty() || names.empty() || !ReadSize(cells[2], sprite)) {
        list.errors.push_back("line " + std::to_string(lineNumber) +
                              ": expected | atlas | name | W\xC3\x97H | what | with readable ranges");
        return;
    }
    sprite.what = cells[3];
    // Each atlas is paired with each name, atlas by atlas: "1…3" with "img_5" adds three sprites
    // that share size and description.
    for (const std::string& atlas : atlases) {
        for (const std::string& name : names) {
            sprite.atlas = atlas;
            sprite.name = name;
            list.sprites.push_back(sprite);
        }
    }
}

}  // namespace

SpriteList ReadSpriteList(std::string_view markdown) {
    SpriteList list;
    std::istringstream lines{std::string(markdown)};
    std::string line;
    bool inTable = false;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        std::vector<std::string> cells = Cells(line);
        if (cells.empty()) {
            // Any line that is not a row closes the table, and rows after it are ignored until
            // another sprite header appears.
            inTable = false;
        } else if (IsSpriteTableHeader(cells)) {
            inTable = true;
        } else if (inTable && !IsRule(cells)) {
            ReadRow(cells, lineNumber, list);
        }
    }
    return list;
}

std::vector<std::string> AtlasesOf(const SpriteList& list) {
    std::vector<std::string> atlases;
    for (const ListedSprite& sprite : list.sprites) {
        // The linear search keeps the order of first appearance, which a sorted set would lose.
        if (std::find(atlases.begin(), atlases.end(), sprite.atlas) == atlases.end()) {
            atlases.push_back(sprite.atlas);
        }
    }
    return atlases;
}

}  // namespace artcheck
