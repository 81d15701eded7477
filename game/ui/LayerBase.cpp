/*
 * Holds the one open-callback list shared by LayerBase panels, created on first use.
 */
#include "game/ui/LayerBase.h"

namespace game {

SingletonOpenCallbacks& LayerBase::m_singletonOpenCallback() {
    static SingletonOpenCallbacks callbacks;
    return callbacks;
}

}  // namespace game
