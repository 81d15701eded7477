/*
 * Provides the singleton list shared by sub-panels, built on first use.
 */
#include "game/ui/SubUIBase.h"

namespace game {

SingletonOpenCallbacks& SubUIBase::m_singletonOpenCallback() {
    static SingletonOpenCallbacks callbacks;
    return callbacks;
}

}  // namespace game
