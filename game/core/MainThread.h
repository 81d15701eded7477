#pragma once

#include <any>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/Component.h"

namespace game {

// The one queue for work that other threads hand to the main thread. Any
// thread may post; the component runs one task per frame on the main thread.
class MainThread : public engine::Component {
public:
    struct Task {
        std::function<void(const std::any&)> handler;
        std::any arg;
    };

    // Callable from any thread. Dropped (and logged) while no MainThread exists.
    static void PostTask(std::any arg, std::function<void(const std::any&)> handler);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One lock guards both the live instance and its queue, so a post from
    // another thread never meets a component that is going away.
    static std::mutex& QueueLock();
    static inline MainThread* instance_ = nullptr;

    std::deque<Task> tasksQueue;
};

}  // namespace game
