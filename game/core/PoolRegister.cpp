/*
 * Makes the starting copies for a set of pools and hands each one to PoolExtension. Awake hides
 * the templates, fills the pools and registers this object last. Later requests go through
 * InstanceExpandable, which shares MakeCopy with the first fill, until OnDestroy withdraws the
 * registration.
 */
#include "game/core/PoolRegister.h"

#include "game/core/Debuger.h"
#include "game/core/PoolExtension.h"

namespace game {

void PoolRegister::Awake() {
    // Templates stay out of view; only their copies are used.
    for (const auto& data : poolDatas) {
        if (engine::GameObject* templateObject = data.prefab.Get()) {
            templateObject->SetActive(false);
        }
    }
    for (const auto& data : poolDatas) {
        for (int i = 0; i < data.quantity; ++i) {
            engine::GameObject* copy = MakeCopy(data);
            if (!copy) {
                // A missing template would fail on every round, so stopping here logs one error
                // for the entry instead of one per copy.
                break;
            }
            PoolExtension::SetPool(data.poolID, *copy);
        }
    }
    PoolExtension::RegisterPoolExtension(*this);
}

void PoolRegister::OnDestroy() { PoolExtension::RemovePoolExtension(*this); }

engine::GameObject* PoolRegister::InstanceExpandable(PoolEnums::PoolId id) {
    for (const auto& data : poolDatas) {
        // A matching entry that is not expandable doesn't end the search; a later one with the
        // same id may still serve.
        if (data.poolID == id && data.IsExpand) {
            return MakeCopy(data);
        }
    }
    return nullptr;
}

engine::GameObject* PoolRegister::MakeCopy(const PoolData& data) {
    if (data.factory) {
        return &engine::Prefab::Build(data.factory, "pool " + PoolEnums::GetPoolKey(data.poolID), Owner());
    }
    if (const engine::GameObject* templateObject = data.prefab.Get()) {
        return &engine::Prefab::Clone(*templateObject, Owner());
    }
    Debuger::LogError(">>>>>PoolRegister: pool " + PoolEnums::GetPoolKey(data.poolID) + " has no template");
    return nullptr;
}

}  // namespace game
