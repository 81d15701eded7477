#include "gameserver/player/PlayerSlices.h"

#include <stdexcept>

#include "base/JsonDump.h"

namespace gameserver {

PlayerSlices PlayerSlices::FromText(const std::string& text) {
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        throw std::runtime_error("stored player state is damaged");
    return PlayerSlices(std::move(root));
}

void PlayerSlices::SetCore(const PlayerState& core) {
    // update() replaces the core's keys and keeps the slices beside them.
    root_.update(core.ToJson());
}

std::string PlayerSlices::ToText() const {
    return base::DumpJson(root_);
}

}  // namespace gameserver
