#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/server/APIManager.h"
#include "game/server/ServerPlayerData.h"
#include "game/ui/UIManager.h"
#include "support/CannedServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace testsupport {

// The game's screens on a simulated engine: every registered panel from its
// packaged layout, the managers the boot makes, and a login chain run against
// a CannedServer that answers with the records the test wrote into `login`
// and `configs` (a guest of the US with every theme open until a test says
// otherwise). The wall clock stands still unless the test moves it, and the
// server's time is the clock's, so cool-downs are exact.
class LobbyScreens : public ::testing::Test {
protected:
    // 2027-01-15 08:00:00 UTC; the player's zone is UTC.
    static constexpr std::int64_t kNow = 1'800'000'000;
    static constexpr int kThemes = 12;

    LobbyScreens();
    ~LobbyScreens() override;

    // Builds the screens and managers, logs in and waits for the loading screen's hand-over.
    void StartGame();
    // Frames of 1/60 s (looking at the network each frame) until done holds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200);
    void RunSeconds(double seconds);
    // Moves the wall clock (and the server's time) on without running frames.
    void AdvanceClock(double seconds);

    template <class T>
    T& Panel() {
        T* panel = manager_ ? manager_->GetSubPanel<T>() : nullptr;
        if (!panel) {
            throw std::runtime_error("no such panel in the screens");
        }
        return *panel;
    }
    game::APIManager& Api() { return *api_; }
    engine::Engine& Engine() { return *engine_; }
    engine::GameObject& Canvas() { return *canvas_; }
    // The per-theme list of the login record, all entries set to value.
    static nlohmann::json PerTheme(const nlohmann::json& value) {
        return nlohmann::json(std::vector<nlohmann::json>(kThemes, value));
    }

    nlohmann::json login;
    nlohmann::json configs;
    CannedServer server;
    std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>(kNow, 0);
    TempDir dir_;
    LogCapture log;

private:
    void BuildGame();

    std::unique_ptr<engine::Engine> engine_;
    engine::GameObject* canvas_ = nullptr;
    game::UIManager* manager_ = nullptr;
    game::APIManager* api_ = nullptr;
};

}  // namespace testsupport
