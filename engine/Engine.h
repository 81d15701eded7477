#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "engine/Timers.h"
#include "engine/tween/Tweens.h"

namespace engine {

struct EngineOptions {
    // Simulated time: every frame lasts exactly simulatedDt and nothing sleeps;
    // HTTP and other I/O stay real. Tests and scripted runs use it.
    bool simulated = false;
    double simulatedDt = 1.0 / 60.0;
    int targetFrameRate = 60;
    std::int64_t maxFrames = -1;  // stop after this many frames; -1 = until Quit()
    int maxFixedStepsPerFrame = 5;
    // The wall clock; empty = the system clock (followed by simulated time in simulated mode).
    std::shared_ptr<WallClock> wallClock = nullptr;
};

// The main loop and the services it drives. One per process; Current() reaches it.
//
// Each frame: poll I/O (HTTP completions, platform events), advance the clocks,
// run fixed steps of 0.02 s of game time from an accumulator, run Update (Start
// first for new components), tick timers and tasks, run LateUpdate, destroy what
// was marked, present.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine, or nullptr.
    static Engine* Current();

    Time& Clock() { return time_; }
    Timers& Timer() { return timers_; }
    TaskScheduler& Tasks() { return tasks_; }
    Tweens& TweenManager() { return tweens_; }
    const EngineOptions& Options() const { return options_; }

    // Objects that survive scene changes live under the persistent root; the
    // rest under the scene root, which LoadScene empties.
    GameObject& PersistentRoot() { return *persistentRoot_; }
    GameObject& SceneRoot() { return *sceneRoot_; }
    const std::string& SceneName() const { return sceneName_; }
    // Destroys the current scene's objects and starts an empty scene of that name.
    void LoadScene(const std::string& name);
    // Moves a top-level object of the scene to the persistent root.
    void DontDestroyOnLoad(GameObject& object);
    // First component of type T in either root (persistent first), or nullptr.
    template <class T>
    T* FindComponent() const {
        if (auto* found = persistentRoot_->GetComponentInChildren<T>()) {
            return found;
        }
        return sceneRoot_->GetComponentInChildren<T>();
    }

    // How far game time has run past the last fixed step, as a fraction of a step
    // (0 to 1; 1 while a backlog of steps waits for the next frames). Drawing
    // blends the last two fixed steps' states by it.
    double FixedStepFraction() const;

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

    // Runs one frame of the given unscaled length.
    void Frame(double unscaledDt);
    // Runs frames until Quit() or maxFrames; real-time pacing unless simulated.
    void Run();
    // Runs n frames of simulated length at once (tests).
    void RunFrames(int n, double dt = 1.0 / 60.0);
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Platform hooks: called at the start of each frame (input, window events)
    // and at its end (drawing).
    void SetEventPump(std::function<void()> pump) { eventPump_ = std::move(pump); }
    void SetPresenter(std::function<void()> present) { presenter_ = std::move(present); }

    // Application pause (true: going to the background, false: back) and
    // focus (true: gained) events. Listeners connect here, on the main thread.
    Signal<bool>& PauseChanged() { return pauseChanged_; }
    Signal<bool>& FocusChanged() { return focusChanged_; }
    // Raised by the platform layer (or a test).
    void RaisePause(bool paused) { pauseChanged_.Emit(paused); }
    void RaiseFocus(bool focused) { focusChanged_.Emit(focused); }

private:
    void CollectActive(std::vector<Handle<Component>>& out);
    void FixedSteps();
    void UpdateComponents();
    void LateUpdateComponents();

    EngineOptions options_;
    Time time_;
    Timers timers_;
    TaskScheduler tasks_;
    Tweens tweens_;
    std::unique_ptr<GameObject> persistentRoot_;
    std::unique_ptr<GameObject> sceneRoot_;
    std::string sceneName_;
    double fixedAccumulator_ = 0;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    std::function<void()> eventPump_;
    std::function<void()> presenter_;
    Signal<bool> pauseChanged_;
    Signal<bool> focusChanged_;
    std::vector<Handle<Component>> scratch_;
};

}  // namespace engine
