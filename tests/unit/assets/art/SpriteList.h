#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace artcheck {

// One sprite the art README lists: where it lives, its native size and what it is.
struct ListedSprite {
    std::string atlas;
    std::string name;
    int width = 0;
    int height = 0;
    std::string what;
};

struct SpriteList {
    std::vector<ListedSprite> sprites;
    std::vector<std::string> errors;  // one line per row that could not be read, naming its line number
};

// Reads every table headed "| Atlas | Name | Size | What |" of a markdown text. A row's atlas or name may
// end in a range "1…12", which stands for one sprite per number; the size is "W×H".
SpriteList ReadSpriteList(std::string_view markdown);

// The atlases of the list, each once, in the order they first appear.
std::vector<std::string> AtlasesOf(const SpriteList& list);

}  // namespace artcheck
