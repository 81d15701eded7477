#pragma once

#include "game/ui/PanelBase.h"

namespace game {

// A full-screen panel, the top bar, the waiting overlay or a general dialog:
// a direct child of a root canvas that the panel manager finds at start.
class LayerBase : public PanelBase {
public:
    // One list for every LayerBase panel, called with the panel that opened.
    static SingletonOpenCallbacks& m_singletonOpenCallback();

protected:
    SingletonOpenCallbacks& SingletonCallbacks() override { return m_singletonOpenCallback(); }
};

}  // namespace game
