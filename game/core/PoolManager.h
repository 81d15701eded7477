#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "game/core/PoolEnums.h"
#include "game/core/Singleton.h"

namespace game {

class PoolRegister;

// Reusable effect objects, parked inactive under the manager's object by pool key.
class PoolManager : public Singleton<PoolManager> {
public:
    // Parks obj: listed under its pool key (once), deactivated, moved under this
    // object with its local placement reset.
    void SetPools(PoolEnums::PoolId id, engine::GameObject& obj);
    // The first parked object of the pool, or a new copy from the first register
    // that may expand it; set active or inactive as isEnable says. nullptr when neither.
    engine::GameObject* GetPools(PoolEnums::PoolId id, bool isEnable);
    // A new copy from the first register whose data for id may expand.
    engine::GameObject* InstancePool(PoolEnums::PoolId id);
    void RegisterPool(PoolRegister& poolRegister);
    void RemovePool(PoolRegister& poolRegister);
    // Drops the pool's key, destroying its parked objects when isDestroy.
    void RemovePoolKeys(PoolEnums::PoolId id, bool isDestroy);

    std::size_t ParkedCount(PoolEnums::PoolId id) const;

private:
    std::map<std::string, std::vector<engine::Handle<engine::GameObject>>> poolSaver;
    std::vector<engine::Handle<PoolRegister>> poolRegisters;
};

}  // namespace game
