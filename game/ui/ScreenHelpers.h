#pragma once

#include "game/server/ServerPlayerData.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// Small things the main screen, its cards and the buttons over it all ask.
namespace game::ScreenHelpers {

// Shows or hides an object that may be missing from its layout.
void SetActive(engine::GameObject* object, bool active);
// The object a widget sits on, none for a missing widget.
engine::GameObject* ObjectOf(engine::Component* component);
// The player model of the running server client; none without one.
ServerPlayerData* Player();
// The player is in group B of the test (false without a server client).
bool InGroupB(ABTestType test);
// Opens or closes the waiting overlay around a request.
void ShowWaiting(bool show);

}  // namespace game::ScreenHelpers
