#include "game/slots/SlotsFeature.h"

#include "game/FeatureRegistry.h"
#include "game/slots/ReelMotion.h"
#include "game/slots/SlotsAsset.h"
#include "game/slots/SlotsResultCfg.h"

namespace game {

void RegisterSlotsFeature(FeatureRegistry& features) {
    features.AddDesignTable<SlotsAsset>();
    features.AddDesignTable<SlotsResultCfg>();
    features.AddDesignTable<FiveReelSlotsAsset>();
    features.AddDesignTable<OneReelSlotsAsset>();
}

}  // namespace game
