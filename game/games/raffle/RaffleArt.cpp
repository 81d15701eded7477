/*
 * Picks the raffle ticket sprites, preferring a localized picture for certain languages. Both
 * getters build the sprite name from a fixed prefix plus the caller's suffix, try Localized when
 * the system language qualifies, and otherwise refer to the raffle atlas under that same name.
 */
#include "game/games/raffle/RaffleArt.h"

#include "game/i18n/GameLanguage.h"
#include "game/i18n/LanguageConst.h"

namespace game {
namespace {

std::optional<SpriteRef> Localized(const std::string& sprite) {
    auto* manager = UIManager::Instance();
    // localizedSprite is a callable that may be unset, so it is tested before the call; an empty
    // result sends the getters to the atlas.
    if (!manager || !manager->localizedSprite) {
        return std::nullopt;
    }
    return manager->localizedSprite(sprite);
}

}  // namespace

std::string RaffleArt::RaffleUIAtl() {
    if (auto* manager = UIManager::Instance()) {
        manager->AtlasExists(str_raffle_atlas_name);
    }
    return str_raffle_atlas_name;
}

SpriteRef RaffleArt::GetRaffleTicketBGSpr(const std::string& name) {
    const std::string sprite = str_raffle_ticket_bg_name + name;
    auto language = LanguageConst::sysLanguage;
    bool localized = language == GameLanguage::Indonesian || language == GameLanguage::Hindi ||
                     language == GameLanguage::Portuguese_BR;
    if (localized) {
        // A qualifying language without its own picture falls through to the atlas sprite.
        if (auto picture = Localized(sprite)) {
            return *picture;
        }
    }
    return {RaffleUIAtl(), sprite};
}

SpriteRef RaffleArt::GetRaffleTicketTypeSpr(const std::string& name) {
    const std::string sprite = str_raffle_ticket_type_name + name;
    if (LanguageConst::sysLanguage == GameLanguage::Indonesian) {
        if (auto picture = Localized(sprite)) {
            return *picture;
        }
    }
    return {RaffleUIAtl(), sprite};
}

}  // namespace game
