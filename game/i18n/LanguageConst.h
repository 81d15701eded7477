#pragma once

#include <string>

#include "game/i18n/GameLanguage.h"
#include "game/i18n/NumberLocale.h"

namespace game {

// Process-wide language state that the formatters and the tables share.
class LanguageConst {
public:
    // The current language; English until something sets it.
    static inline GameLanguage sysLanguage = GameLanguage::English;
    // The locale of the number formatters. Until the start-up language sets it,
    // the desktop's own locale stands in: en-US.
    static inline NumberLocale sysCulture = NumberLocale::EnUS();
    // The name of the app's read-only data folder under the data path, where
    // the string tables lie (desktop and other non-phone platforms).
    static inline std::string AssetDir = "i18n";
    // The folder that holds AssetDir; the packaged assets folder by default.
    static inline std::string DataPath = REELHOUSE_ASSETS_DIR;
};

}  // namespace game
