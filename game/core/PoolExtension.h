#pragma once

#include "engine/GameObject.h"
#include "game/core/PoolEnums.h"

namespace game {

class PoolRegister;

// Shortcuts over PoolManager::Instance(), which they first look up in the
// loaded scenes when none is known yet. Without a manager they log and do nothing.
namespace PoolExtension {

void SetPool(PoolEnums::PoolId id, engine::GameObject& obj);
engine::GameObject* GetPool(PoolEnums::PoolId id, bool IsEnable);
void RegisterPoolExtension(PoolRegister& poolRegister);
void RemovePoolExtension(PoolRegister& poolRegister);
void RemovePoolKeyExtension(PoolEnums::PoolId id, bool IsDestory);

}  // namespace PoolExtension
}  // namespace game
