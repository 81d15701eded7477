/*
 * Plays back what the features registered: stored callbacks run in registration order, and the
 * panels come out as a sorted copy.
 */
#include "game/FeatureRegistry.h"

#include <algorithm>

namespace game {

std::vector<FeatureRegistry::Panel> FeatureRegistry::Panels() const {
    auto panels = panels_;
    // The sort must be stable, so that panels of one layer keep their registration order; panels_
    // itself stays unsorted.
    std::stable_sort(panels.begin(), panels.end(),
                     [](const Panel& a, const Panel& b) { return a.layer < b.layer; });
    return panels;
}

void FeatureRegistry::AddDesignTables() const {
    for (auto add : tables_) {
        add();
    }
}

void FeatureRegistry::RegisterLayoutKinds() const {
    for (const auto& registerKinds : layoutKinds_) {
        registerKinds();
    }
}

void FeatureRegistry::InstallServerSteps(APIManager& api) const {
    for (const auto& install : serverSteps_) {
        install(api);
    }
}

void FeatureRegistry::InstallScreenHooks() const {
    for (const auto& install : screenHooks_) {
        install();
    }
}

}  // namespace game
