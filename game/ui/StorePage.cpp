#include "game/ui/StorePage.h"

#include "game/core/Debuger.h"
#include "game/core/KLUtils.h"

namespace game::StorePage {

void Open(const std::string& storeUrl) {
    Debuger::Log(">>>>>opening the store page " + storeUrl);
    // The device library knows the app's own package and opens its store entry.
    KLUtils::GotoMarketDetail("");
}

}  // namespace game::StorePage
