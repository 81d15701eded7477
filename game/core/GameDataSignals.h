#pragma once

#include "engine/Signal.h"

namespace game {

// What GameData's setters announce, each emitted after the new value is stored
// and carrying the values, so listeners need not read the store back. The
// event reporter (threshold events) and the panel manager (displays) connect
// here; whoever connects from a component ties the slot to it.
struct GameDataSignals {
    engine::Signal<int, int> chipsChanged;          // (old chips, new chips)
    engine::Signal<float, float> moneyChanged;      // (old money, new money)
    engine::Signal<int, int> lifeChanged;           // (old life, new life)
    engine::Signal<bool> soundChanged;              // sound on
    engine::Signal<int, int> onlineTimeChanged;     // (old minutes, new minutes) of today's online time
    engine::Signal<int, int> firstDaySpinsChanged;  // (old spins, new spins), on the first login day only
    // The blitz charge was stored. No value: BlitzFillAmount() may read more
    // than was stored (a new player's fill is lifted), so the bar reads it.
    engine::Signal<> blitzFillChanged;

    void DisconnectAll() {
        chipsChanged.DisconnectAll();
        moneyChanged.DisconnectAll();
        lifeChanged.DisconnectAll();
        soundChanged.DisconnectAll();
        onlineTimeChanged.DisconnectAll();
        firstDaySpinsChanged.DisconnectAll();
        blitzFillChanged.DisconnectAll();
    }
};

}  // namespace game
