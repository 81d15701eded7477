#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/ui/InputField.h"

namespace engine::ui {

// Pointer and keyboard events seen in SDL's event stream. It listens beside
// the window layer's event pump (an SDL event watch), so both see every
// event; Drain() hands over what arrived since the last call. The mouse and
// the first finger are one pointer (multi-touch is off); mouse events that SDL
// makes up from touches are dropped so a tap counts once.
class SdlInput {
public:
    struct Event {
        enum class Type { Down, Up, Move, Text, Key };
        Type type = Type::Move;
        // Window pixels for the mouse; fractions 0..1 of the window for a finger.
        Vec2 point;
        bool normalized = false;
        std::string text;
        UiKey key = UiKey::Enter;
    };

    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    std::vector<Event> Drain();
    // Starts or stops SDL's text input (and the on-screen keyboard where there is one).
    static void SetTextInput(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::ui
