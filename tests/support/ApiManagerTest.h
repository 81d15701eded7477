#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "game/server/APIManager.h"
#include "support/TempDir.h"

namespace testsupport {

// A simulated engine with an APIManager on its scene, an empty in-memory
// preference store, no game-data hooks and no screen hooks but a count of the
// connection-lost dialogs, and a folder of the test's own for what services
// write. The settings are the defaults again afterwards.
class ApiManagerTest : public ::testing::Test {
protected:
    ApiManagerTest();

    void SetUp() override;
    void TearDown() override;

    // Runs after the stores and hooks are reset and before the APIManager
    // wakes, for what it must find when it does (settings, services).
    virtual void BeforeApiManager() {}

    game::APIManager& Api() { return *api_; }
    engine::Engine& Engine() { return *engine_; }

    // Simulated frames at a frame rate for that many seconds, HTTP answers picked up as they come.
    void RunSeconds(double seconds, double fps = 60);
    // Frames of 1/60 s (each waiting a moment for HTTP) until done; true when done within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000);

    int connectionLost = 0;
    // Made before the engine and removed after it, so nothing the engine's
    // objects write on their way out lands outside it.
    testsupport::TempDir dir_;

private:
    std::unique_ptr<engine::Engine> engine_;
    game::APIManager* api_ = nullptr;
};

}  // namespace testsupport
