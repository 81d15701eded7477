/*
 * Owns the feature modules and passes route registration and login answers on to each of them.
 * Both calls walk the modules in the order in which the constructor added them.
 */
#include "gameserver/features/FeatureSet.h"

#include "gameserver/features/ConfigFeature.h"
#include "gameserver/features/MessageFeature.h"
#include "gameserver/features/SlotsFeature.h"
#include "gameserver/features/SupportFeature.h"
#include "gameserver/features/UpgradeFeature.h"
#include "gameserver/features/UserFeature.h"

namespace gameserver {

FeatureSet::FeatureSet(const Services& services) {
    // The one list of feature modules: a new feature adds its line here.
    modules_.push_back(std::make_unique<UpgradeFeature>(services));
    // This module gets a reference to the set while the set is still being filled: at this moment
    // only the module above is in it.
    modules_.push_back(std::make_unique<UserFeature>(services, *this));
    modules_.push_back(std::make_unique<ConfigFeature>(services));
    modules_.push_back(std::make_unique<MessageFeature>(services));
    modules_.push_back(std::make_unique<SupportFeature>(services));
    modules_.push_back(std::make_unique<SlotsFeature>(services));
}

void FeatureSet::Register(RouteTable& routes) const {
    for (const auto& module : modules_)
        module->Register(routes);
}

void FeatureSet::AddToLoginAnswer(const PlayerSlices& player, nlohmann::json& answer) const {
    // When two modules set the same key, the later one in the list wins.
    for (const auto& module : modules_)
        module->AddToLoginAnswer(player, answer);
}

}  // namespace gameserver
