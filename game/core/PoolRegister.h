#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Prefab.h"
#include "game/core/PoolEnums.h"

namespace game {

// One pool that a register can fill. The template is either a factory or an
// object that the register keeps (inactive) beside itself.
struct PoolData {
    PoolEnums::PoolId poolID = PoolEnums::PoolId::None;
    engine::Prefab::Factory factory;
    engine::Handle<engine::GameObject> prefab;
    int quantity = 0;   // copies made when the register starts
    bool IsExpand = false;  // may make more when the pool runs dry
};

// Sits beside its template objects: at creation it makes `quantity` copies of
// each template, parks them in the pool manager and registers itself, so the
// manager can ask it for more copies later.
class PoolRegister : public engine::Component {
public:
    PoolRegister() = default;
    explicit PoolRegister(std::vector<PoolData> datas) : poolDatas(std::move(datas)) {}

    std::vector<PoolData> poolDatas;

    // A new copy of the template for id under this register's object, when this
    // register has expandable data for that id; otherwise nullptr.
    engine::GameObject* InstanceExpandable(PoolEnums::PoolId id);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* MakeCopy(const PoolData& data);
};

}  // namespace game
