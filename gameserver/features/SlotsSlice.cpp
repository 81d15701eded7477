#include "gameserver/features/SlotsSlice.h"

namespace gameserver {

nlohmann::json SlotsSlice::ToJson() const {
    return {{"last_played_theme", lastPlayedTheme}};
}

SlotsSlice SlotsSlice::FromJson(const nlohmann::json& j) {
    SlotsSlice s;
    s.lastPlayedTheme = j.value("last_played_theme", 0);
    return s;
}

}  // namespace gameserver
