#pragma once

#include <string>
#include <vector>

#include "SpriteList.h"
#include "engine/render/SdlRenderer.h"

namespace artcheck {

// What drawing one sprite of the list showed.
struct SheetEntry {
    ListedSprite listed;
    bool found = false;
    int nativeWidth = 0;
    int nativeHeight = 0;
    bool drewPlaceholder = false;  // missing, or its file did not load
};

// Draws sprites in a grid on the 1080x1920 reference canvas, each fitted into its cell with its name under
// it, so a person can look at a whole atlas at once.
class ContactSheet {
public:
    explicit ContactSheet(engine::SdlRenderer& renderer) : renderer_(renderer) {}

    // One frame with every sprite, in list order; what each draw showed.
    std::vector<SheetEntry> Draw(const std::vector<ListedSprite>& sprites, const std::string& title);

private:
    SheetEntry DrawCell(const ListedSprite& sprite, const engine::RectF& cell);

    engine::SdlRenderer& renderer_;
};

}  // namespace artcheck
