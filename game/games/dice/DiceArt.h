#pragma once

#include <optional>
#include <string>

#include "game/ui/UIManager.h"

namespace game {

// The dice board's pictures: its atlas and the sprites chosen by id.
class DiceArt {
public:
    static constexpr const char* str_dice_atlas_name = "dice_game";

    static std::string DiceUIAtl();
    // The board background (one look for every board id).
    static SpriteRef GetDiceBGSpr(int id);
    // The picture of a board reward; nothing while the atlas is not packaged.
    static std::optional<SpriteRef> GetDiceRewardSpr(int id);
};

}  // namespace game
