/*
 * Hands out the process's single hook set, built on first use.
 */
#include "game/server/ServerHooks.h"

namespace game {

ServerHooks& ServerHooks::Get() {
    static ServerHooks hooks;
    return hooks;
}

}  // namespace game
