/*
 * Builds sprite references into the dice atlas; a reward lookup gives nothing when there is no
 * UIManager or its atlas check fails, while the background reference is returned either way.
 */
#include "game/games/dice/DiceArt.h"

namespace game {
namespace {

bool DiceAtlasExists() {
    auto* manager = UIManager::Instance();
    return manager && manager->AtlasExists(DiceArt::str_dice_atlas_name);
}

}  // namespace

std::string DiceArt::DiceUIAtl() {
    DiceAtlasExists();
    return str_dice_atlas_name;
}

SpriteRef DiceArt::GetDiceBGSpr(int) { return {DiceUIAtl(), "img_bg_normal"}; }

std::optional<SpriteRef> DiceArt::GetDiceRewardSpr(int id) {
    if (!DiceAtlasExists()) {
        return std::nullopt;
    }
    return SpriteRef{str_dice_atlas_name, "img_reward_" + std::to_string(id)};
}

}  // namespace game
