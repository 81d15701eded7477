/*
 * Turns SDL events into a queue of pointer, text and key records. SDL calls Watch for each event,
 * Take filters and translates it, and Push appends it under the mutex; Drain empties the queue
 * under the same mutex, because SDL may run a watch on the thread that adds the event. Impl lives
 * on the heap, so the address registered with SDL stays the same until the destructor.
 */
#include "engine/ui/SdlInput.h"

#include <SDL.h>

#include <mutex>
#include <optional>

namespace engine::ui {
namespace {

std::optional<UiKey> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_BACKSPACE:
            return UiKey::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return UiKey::Enter;
        case SDLK_TAB:
            return UiKey::Tab;
        case SDLK_ESCAPE:
            return UiKey::Escape;
        default:
            return std::nullopt;
    }
}

}  // namespace

struct SdlInput::Impl {
    std::mutex mutex;
    std::vector<Event> queue;
    std::optional<SDL_FingerID> finger;

    static int Watch(void* self, SDL_Event* event) {
        static_cast<Impl*>(self)->Take(*event);
        // SDL ignores the result of an event watch, so 0 does not filter the event out.
        return 0;
    }

    void Push(Event event) {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(event));
    }

    void Take(const SDL_Event& e) {
        using Type = Event::Type;
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Only the left button presses or releases, while motion is queued whether or not
                // a button is held.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    Push({e.type == SDL_MOUSEBUTTONDOWN ? Type::Down : Type::Up,
                          {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, false, {}, {}});
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    Push({Type::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, false, {}, {}});
                }
                break;
            case SDL_FINGERDOWN:
                // The first finger keeps the pointer until it lifts. Another finger already down
                // does not take over then, because its motion fails the id check; a new touch is
                // needed.
                if (!finger) {
                    finger = e.tfinger.fingerId;
                    Push({Type::Down, {e.tfinger.x, e.tfinger.y}, true, {}, {}});
                }
                break;
            case SDL_FINGERMOTION:
                if (finger && *finger == e.tfinger.fingerId) {
                    Push({Type::Move, {e.tfinger.x, e.tfinger.y}, true, {}, {}});
                }
                break;
            case SDL_FINGERUP:
                if (finger && *finger == e.tfinger.fingerId) {
                    finger.reset();
                    Push({Type::Up, {e.tfinger.x, e.tfinger.y}, true, {}, {}});
                }
                break;
            case SDL_TEXTINPUT:
                Push({Type::Text, {}, false, e.text.text, {}});
                break;
            case SDL_KEYDOWN:
                // Only keys known to KeyOf are queued; typed characters come through
                // SDL_TEXTINPUT. Repeats are not filtered, so a held Backspace keeps producing
                // events.
                if (auto key = KeyOf(e.key.keysym.sym)) {
                    Push({Type::Key, {}, false, {}, *key});
                }
                break;
            default:
                break;
        }
    }
};

SdlInput::SdlInput() : impl_(std::make_unique<Impl>()) { SDL_AddEventWatch(&Impl::Watch, impl_.get()); }

// The watch must go before impl_ is freed, since SDL holds a raw pointer to it.
SdlInput::~SdlInput() { SDL_DelEventWatch(&Impl::Watch, impl_.get()); }

std::vector<SdlInput::Event> SdlInput::Drain() {
    std::lock_guard lock(impl_->mutex);
    std::vector<Event> events;
    // Swapping keeps the lock short and leaves an empty queue behind.
    events.swap(impl_->queue);
    return events;
}

void SdlInput::SetTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace engine::ui
