#pragma once

#include <string>

#include "game/ui/UIManager.h"

namespace game {

// The raffle's pictures: its atlas, the default prize pictures per country
// and the ticket sprites, which have localized variants.
class RaffleArt {
public:
    static constexpr const char* str_raffle_atlas_name = "raffle";
    static constexpr const char* str_raffle_ticket_bg_name = "img_raffle_bg_";
    static constexpr const char* str_raffle_ticket_type_name = "img_txt_";

    static inline const SpriteRef raffle_reward_default{str_raffle_atlas_name, "img_reward_default"};
    static inline const SpriteRef raffle_reward_default_ID{str_raffle_atlas_name, "img_reward_default_ID"};
    static inline const SpriteRef raffle_reward_default_HI{str_raffle_atlas_name, "img_reward_default_HI"};
    static inline const SpriteRef raffle_reward_default_BR{str_raffle_atlas_name, "img_reward_default_BR"};

    static std::string RaffleUIAtl();
    // The ticket background: the localized picture in Indonesian, Hindi and
    // Portuguese when the language folder has one, else the atlas sprite.
    static SpriteRef GetRaffleTicketBGSpr(const std::string& name);
    // The ticket's kind label: localized in Indonesian only.
    static SpriteRef GetRaffleTicketTypeSpr(const std::string& name);
};

}  // namespace game
