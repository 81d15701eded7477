/*
 * Owns two object trees, one that survives scene changes and one that LoadScene replaces, and
 * drives both frame by frame. Run chooses how much time a frame gets and how long to wait after
 * it; Frame does the work in a fixed order. Component hooks run from lists of handles gathered
 * beforehand, because a hook may create, disable or destroy objects during the walk. Each handle
 * is therefore checked again just before its hook is called.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Http.h"
#include "engine/Log.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

}  // namespace

// The frame rate is read from options_, not from the moved-from parameter, so options_ must be
// declared before targetFrameRate_. A rate of 0 or less becomes 60. A wall clock given explicitly
// wins over the simulated one.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      persistentRoot_(std::make_unique<GameObject>("DontDestroyOnLoad")),
      sceneRoot_(std::make_unique<GameObject>("Scene")),
      targetFrameRate_(options_.targetFrameRate > 0 ? options_.targetFrameRate : 60) {
    if (options_.wallClock) {
        time_.SetWallClock(options_.wallClock);
    } else if (options_.simulated) {
        time_.SetWallClock(std::make_shared<SimulatedWallClock>(SystemWallClock{}, time_));
    }
    if (g_current) {
        Log::Error(">>>>>a second Engine was created; the first stays current");
    } else {
        g_current = this;
    }
}

Engine::~Engine() {
    // Both trees go while g_current is still set, so code run by their teardown can reach the
    // current engine.
    sceneRoot_.reset();
    persistentRoot_.reset();
    GameObject::FlushDestroyed();
    if (g_current == this) {
        g_current = nullptr;
    }
}

Engine* Engine::Current() { return g_current; }

void Engine::LoadScene(const std::string& name) {
    // The assignment destroys the old tree at once, not at the end of the frame; sceneName_ still
    // holds the old name while that happens.
    sceneRoot_ = std::make_unique<GameObject>("Scene");
    sceneName_ = name;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.Parent() == persistentRoot_.get()) {
        return;
    }
    // Only top-level objects move; a child travels with its top-level ancestor.
    GameObject* top = &object;
    // For Scene > Menu > Button, a call on Button stops at Menu, and Menu moves with all its
    // children. An object in neither tree ends with a parentless top and stays put.
    while (top->Parent() && top->Parent() != sceneRoot_.get() && top->Parent() != persistentRoot_.get()) {
        top = top->Parent();
    }
    if (top->Parent() == sceneRoot_.get()) {
        top->SetParent(*persistentRoot_);
    }
}

void Engine::CollectActive(std::vector<Handle<Component>>& out) {
    out.clear();
    auto collect = [&out](GameObject& node) {
        if (!node.ActiveInHierarchy() || node.IsDestroyPending()) {
            return;
        }
        for (const auto& component : node.Components()) {
            if (component->Enabled()) {
                out.push_back(component->GetHandle());
            }
        }
    };
    // The persistent tree is visited first, so its components get each hook before the scene's.
    persistentRoot_->VisitSubtree(collect);
    sceneRoot_->VisitSubtree(collect);
}

void Engine::FixedSteps() {
    fixedAccumulator_ += time_.DeltaTime();
    int steps = 0;
    // The small tolerance keeps rounding from delaying a step that is due. A frame worth 2.5 steps
    // runs two and carries half a step over, if the cap allows two.
    while (fixedAccumulator_ >= Time::kFixedStep - 1e-9 && steps < options_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::kFixedStep;
        ++steps;
        // Collected again for each step, so objects added or removed by one step count in the
        // next.
        CollectActive(scratch_);
        for (auto& handle : scratch_) {
            if (Component* component = handle.Get(); component && component->IsActiveAndEnabled()) {
                component->FixedUpdate();
            }
        }
    }
    // A long stall must not leave a backlog that replays for seconds.
    if (fixedAccumulator_ > Time::kFixedStep * options_.maxFixedStepsPerFrame) {
        // With a cap of 5, a stall worth 12 steps runs 5 and drops the other 7; one worth 8 leaves
        // 3, which are kept for the next frame.
        fixedAccumulator_ = 0;
    }
}

// The remainder can exceed one step after the cap was hit, or fall just below zero through the
// tolerance, hence the clamp.
double Engine::FixedStepFraction() const { return std::clamp(fixedAccumulator_ / Time::kFixedStep, 0.0, 1.0); }

void Engine::UpdateComponents() {
    CollectActive(scratch_);
    auto snapshot = scratch_;
    for (auto& handle : snapshot) {
        Component* component = handle.Get();
        if (!component || !component->IsActiveAndEnabled()) {
            continue;
        }
        if (!component->started_) {
            // Set before the call, so Start cannot be entered twice.
            component->started_ = true;
            component->Start();
            // Start may have destroyed its own component, so the handle is tested before the raw
            // pointer is used again.
            if (!handle || !component->IsActiveAndEnabled()) {
                continue;
            }
        }
        component->Update();
    }
}

void Engine::LateUpdateComponents() {
    CollectActive(scratch_);
    auto snapshot = scratch_;
    for (auto& handle : snapshot) {
        // A component added after this frame's updates has not started yet and waits until the
        // next frame.
        if (Component* component = handle.Get(); component && component->started_ && component->IsActiveAndEnabled()) {
            component->LateUpdate();
        }
    }
}

void Engine::Frame(double unscaledDt) {
    Http::Shared().Poll();
    if (eventPump_) {
        eventPump_();
    }
    // The clock moves before anything below reads a delta, so all steps of one frame see the same
    // time.
    time_.AdvanceFrame(unscaledDt);
    tasks_.BeginFrame(time_.FrameCount());
    FixedSteps();
    UpdateComponents();
    timers_.Tick(time_.DeltaTime(), time_.UnscaledDeltaTime());
    tweens_.Tick(time_.DeltaTime(), time_.UnscaledDeltaTime());
    tasks_.Tick(time_.DeltaTime(), time_.UnscaledDeltaTime());
    LateUpdateComponents();
    // Pending objects are removed before the presenter runs, so they are not drawn once more.
    GameObject::FlushDestroyed();
    if (presenter_) {
        presenter_();
    }
}

void Engine::RunFrames(int n, double dt) {
    // A quit request lets the current frame finish and stops the next.
    for (int i = 0; i < n && !quitRequested_; ++i) {
        Frame(dt);
    }
}

void Engine::Run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    std::int64_t frames = 0;
    // A negative maxFrames means no limit; 0 runs no frame.
    while (!quitRequested_ && (options_.maxFrames < 0 || frames < options_.maxFrames)) {
        if (options_.simulated) {
            Frame(options_.simulatedDt);
            // Frames do not sleep, but answers on the network still need a moment to
            // arrive: wait for socket activity (up to 20 ms) so that simulated time does not
            // run far ahead of a slow answer.
            if (Http::Shared().ActiveCount() > 0) {
                Http::Shared().Poll(20);
            }
        } else {
            auto frameStart = clock::now();
            double dt = std::chrono::duration<double>(frameStart - last).count();
            last = frameStart;
            // The first frame has no predecessor to measure from and gets 0. Later ones measure
            // start to start, so the wait is included.
            Frame(frames == 0 ? 0.0 : dt);
            auto budget = std::chrono::duration<double>(1.0 / targetFrameRate_);
            auto spent = clock::now() - frameStart;
            if (spent < budget) {
                // Sleep in the network wait, so answers are picked up as soon as they arrive.
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(budget - spent);
                // Whole milliseconds only: with 12.67 ms left this waits up to 12, and the sleep
                // below covers the rest, or more if the poll returns early.
                Http::Shared().Poll(static_cast<int>(left.count()));
                std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<clock::duration>(budget));
            }
        }
        ++frames;
    }
}

}  // namespace engine
