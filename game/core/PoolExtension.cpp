/*
 * Forwards pool calls to the PoolManager so that callers need not hold a reference to it.
 * Manager() finds the instance and logs when there is none, after which the call does nothing or
 * returns nullptr. Removing a register takes a quieter path without search or log.
 */
#include "game/core/PoolExtension.h"

#include "game/core/Debuger.h"
#include "game/core/PoolManager.h"

namespace game::PoolExtension {
namespace {

PoolManager* Manager() {
    PoolManager* manager = PoolManager::InstanceAwake();
    if (!manager) {
        Debuger::LogError(">>>>>PoolExtension: no PoolManager in the scene");
    }
    return manager;
}

}  // namespace

void SetPool(PoolEnums::PoolId id, engine::GameObject& obj) {
    if (PoolManager* manager = Manager()) {
        manager->SetPools(id, obj);
    }
}

engine::GameObject* GetPool(PoolEnums::PoolId id, bool IsEnable) {
    PoolManager* manager = Manager();
    // Callers must check for nullptr: it means either no manager or no object available for the
    // id.
    return manager ? manager->GetPools(id, IsEnable) : nullptr;
}

void RegisterPoolExtension(PoolRegister& poolRegister) {
    if (PoolManager* manager = Manager()) {
        manager->RegisterPool(poolRegister);
    }
}

void RemovePoolExtension(PoolRegister& poolRegister) {
    // Called while objects are torn down: use only the known instance, no scene search.
    if (PoolManager* manager = PoolManager::Instance()) {
        // With no known instance there is no list to leave, so doing nothing is enough.
        manager->RemovePool(poolRegister);
    }
}

void RemovePoolKeyExtension(PoolEnums::PoolId id, bool IsDestory) {
    if (PoolManager* manager = Manager()) {
        manager->RemovePoolKeys(id, IsDestory);
    }
}

}  // namespace game::PoolExtension
