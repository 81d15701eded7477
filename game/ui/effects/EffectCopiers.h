#pragma once

namespace game {

// Lets copies of object trees (pool templates, Prefab::Clone) carry the effect
// components with their scene data. Links to other components are not copied:
// a copy finds the ones on its own object. Safe to call again.
void RegisterEffectCopiers();

}  // namespace game
