#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/SimulatedEngine.h"

namespace effectstest {

// The frame rates every timeline is checked at.
inline const std::vector<int> kFrameRates = {30, 60, 144};

// A simulated engine run at a fixed frame rate. Times are seconds since the
// first frame after an effect started (the frame its tweens take their start
// values in), and must fall on frame boundaries at every rate (multiples of 1/6 s).
class EffectRun {
public:
    explicit EffectRun(int fps)
        : fps_(fps),
          engine_(testsupport::SimulatedOptions(nullptr, 1.0 / fps)),
          panel_(engine_.SceneRoot().CreateChild("panel")) {}

    engine::Engine& Engine() { return engine_; }
    engine::GameObject& Root() { return engine_.SceneRoot(); }
    double Dt() const { return 1.0 / fps_; }

    // A centred 100x100 object (world position (0, 0)) on a panel.
    engine::GameObject& MakeObject(const std::string& name) { return panel_.CreateChild(name); }
    // The panel the objects sit on: closing a screen deactivates it.
    engine::GameObject& Panel() { return panel_; }

    // The frame after a Play: the effect's steps take their start values.
    void Start() {
        engine_.Frame(Dt());
        elapsed_ = 0;
    }
    // Counts from now without running a frame (for what counts from its call, not from a tween tick).
    void ResetClock() { elapsed_ = 0; }
    // Runs frames until `seconds` after Start.
    void RunTo(double seconds) {
        double frames = (seconds - elapsed_) * fps_;
        long long whole = std::llround(frames);
        ASSERT_NEAR(frames, static_cast<double>(whole), 1e-6) << "not on a frame at " << fps_ << " fps: " << seconds;
        ASSERT_GE(whole, 0);
        for (long long i = 0; i < whole; ++i) {
            engine_.Frame(Dt());
        }
        elapsed_ = seconds;
    }
    void RunFor(double seconds) { RunTo(elapsed_ + seconds); }

private:
    int fps_;
    engine::Engine engine_;
    engine::GameObject& panel_;
    double elapsed_ = 0;
};

inline std::string Label(int fps) { return std::to_string(fps) + " fps"; }

}  // namespace effectstest
