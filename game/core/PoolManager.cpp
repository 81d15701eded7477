/*
 * Recycles game objects by pool id. SetPools parks an object under the manager and lists its
 * handle; GetPools hands out the longest parked live one, or asks the registered PoolRegister
 * objects for a new copy when none is left. Handles are held, not ownership, so objects and
 * registers may be destroyed at any time and are then skipped.
 */
#include "game/core/PoolManager.h"

#include <algorithm>

#include "game/core/Debuger.h"
#include "game/core/PoolRegister.h"

namespace game {

void PoolManager::SetPools(PoolEnums::PoolId id, engine::GameObject& obj) {
    if (!obj.Parent()) {
        Debuger::LogError(">>>>>PoolManager.SetPools: a root object cannot be parked");
        return;
    }
    obj.SetActive(false);
    obj.SetParent(Owner());
    // Listing an object that did not move would let GetPools hand out something still in use
    // elsewhere in the tree.
    if (obj.Parent() != &Owner()) {
        return;  // the tree refused the move and said why
    }
    // Reset after the move, because the local placement is relative to the new parent.
    obj.Local().Reset();
    auto& parked = poolSaver[PoolEnums::GetPoolKey(id)];
    // A second entry for the same object would let two callers receive it at once.
    bool listed = std::any_of(parked.begin(), parked.end(), [&](const auto& handle) { return handle.Get() == &obj; });
    if (!listed) {
        parked.push_back(obj.GetHandle());
    }
}

engine::GameObject* PoolManager::GetPools(PoolEnums::PoolId id, bool isEnable) {
    engine::GameObject* found = nullptr;
    if (auto pool = poolSaver.find(PoolEnums::GetPoolKey(id)); pool != poolSaver.end()) {
        auto& parked = pool->second;
        // Objects destroyed while parked are passed over and forgotten.
        while (!parked.empty() && !found) {
            found = parked.front().Get();
            // The entry leaves the list whether dead or alive. From [dead, A, B] the loop drops
            // the dead one, returns A and leaves [B].
            parked.erase(parked.begin());
        }
    }
    if (!found) {
        found = InstancePool(id);
    }
    if (found) {
        // Only the active state is set here. A reused object is still a child of the manager's
        // object, so the caller places it.
        found->SetActive(isEnable);
    }
    return found;
}

engine::GameObject* PoolManager::InstancePool(PoolEnums::PoolId id) {
    // Copy: making a copy may awake components that register or unregister.
    auto registers = poolRegisters;
    for (const auto& handle : registers) {
        if (PoolRegister* poolRegister = handle.Get()) {
            // Registers are asked in registration order, and one that returns nullptr passes the
            // request to the next.
            if (engine::GameObject* copy = poolRegister->InstanceExpandable(id)) {
                return copy;
            }
        }
    }
    return nullptr;
}

void PoolManager::RegisterPool(PoolRegister& poolRegister) {
    bool listed = std::any_of(poolRegisters.begin(), poolRegisters.end(),
                              [&](const auto& handle) { return handle.Get() == &poolRegister; });
    if (!listed) {
        poolRegisters.push_back(poolRegister.GetHandle<PoolRegister>());
    }
}

void PoolManager::RemovePool(PoolRegister& poolRegister) {
    // Also sweeps out registers that have since been destroyed.
    poolRegisters.erase(std::remove_if(poolRegisters.begin(), poolRegisters.end(),
                                       [&](const auto& handle) { return !handle || handle.Get() == &poolRegister; }),
                        poolRegisters.end());
}

void PoolManager::RemovePoolKeys(PoolEnums::PoolId id, bool isDestroy) {
    auto pool = poolSaver.find(PoolEnums::GetPoolKey(id));
    if (pool == poolSaver.end()) {
        return;
    }
    if (isDestroy) {
        for (const auto& handle : pool->second) {
            if (engine::GameObject* parked = handle.Get()) {
                parked->Destroy();
            }
        }
    }
    // Without isDestroy the parked objects stay under the manager but are no longer listed, so
    // GetPools cannot find them.
    poolSaver.erase(pool);
}

std::size_t PoolManager::ParkedCount(PoolEnums::PoolId id) const {
    auto pool = poolSaver.find(PoolEnums::GetPoolKey(id));
    if (pool == poolSaver.end()) {
        return 0;
    }
    // Counts live handles only, since objects destroyed while parked stay listed until GetPools
    // reaches them.
    return static_cast<std::size_t>(
        std::count_if(pool->second.begin(), pool->second.end(), [](const auto& handle) { return bool(handle); }));
}

}  // namespace game
