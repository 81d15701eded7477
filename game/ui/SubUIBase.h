#pragma once

#include "game/ui/PanelBase.h"

namespace game {

// A part shown inside a panel, with the panel behaviour of LayerBase but its
// own singleton list, so sub-panels only close each other.
class SubUIBase : public PanelBase {
public:
    static SingletonOpenCallbacks& m_singletonOpenCallback();

protected:
    SingletonOpenCallbacks& SingletonCallbacks() override { return m_singletonOpenCallback(); }
};

}  // namespace game
