/*
 * Brings up SDL, then a window and a drawing target, and takes them down in reverse. Open has two
 * paths, an off-screen surface for headless runs and a window with its own SDL renderer otherwise;
 * both end in the same SdlRenderer, which Present and GetRenderer use without knowing which path
 * was taken. Failures after SDL_Init go through Close, so no SDL object is left behind. PumpEvents
 * turns platform events into calls on the Engine.
 */
#include "engine/Display.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

// Keeps SDL types out of the header. The window and renderer are raw pointers owned here and freed
// in Close.
struct Display::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawing;  // on `renderer`, or off-screen when headless
    bool sdlStarted = false;
};

Display::Display() : impl_(std::make_unique<Impl>()) {}

Display::~Display() { Close(); }

std::optional<std::string> Display::Open(const Options& options) {
    // Recorded before anything can fail, so the size and mode describe the last request even when
    // Open returns an error.
    headless_ = options.headless;
    width_ = options.width;
    height_ = options.height;
    if (headless_) {
        // Dummy drivers: no window, no sound device, nothing that needs a display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // SDL reads these variables when a subsystem starts, so they are set before SDL_Init. The
        // final 1 replaces values already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string why = SDL_GetError();
        if (!headless_) {
            return "reelhouse: no display could be opened (" + why +
                   "); run with --headless, or under xvfb-run for a virtual display";
        }
        return "reelhouse: SDL could not start: " + why;
    }
    impl_->sdlStarted = true;
    if (!headless_) {
        // Without a display SDL may fall back to a driver that shows nothing; say so instead.
        const char* driver = SDL_GetCurrentVideoDriver();
        // A null driver name becomes an empty string, which the test below treats as no display.
        std::string name = driver ? driver : "";
        if (name.empty() || name == "dummy" || name == "offscreen" || name == "evdev") {
            Close();
            return "reelhouse: no display found (video driver \"" + name +
                   "\"); run with --headless, or under xvfb-run for a virtual display";
        }
    }
    std::string error;
    SdlRenderer::Options drawing;
    drawing.spriteCacheDir = options.spriteCacheDir;
    if (headless_) {
        impl_->drawing = SdlRenderer::CreateOffscreen(options.width, options.height, drawing, error);
        if (!impl_->drawing) {
            Close();
            return "reelhouse: " + error;
        }
        return std::nullopt;
    }
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) {
        // Copied before Close, whose own SDL calls could replace the message.
        std::string why = SDL_GetError();
        Close();
        return "reelhouse: the window could not be created (" + why + "); run with --headless or under xvfb-run";
    }
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED);
    if (!impl_->renderer) {
        // Software drawing is the second choice, so a machine without usable acceleration can
        // still show the window.
        impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    }
    impl_->drawing = SdlRenderer::CreateForWindow(impl_->renderer, drawing, error);
    if (!impl_->drawing) {
        Close();
        return "reelhouse: " + error;
    }
    return std::nullopt;
}

void Display::Close() {
    // The drawing object works on the renderer and the renderer belongs to the window, so each
    // goes before what it depends on, and SDL_Quit comes last. Every pointer and flag is cleared
    // on release, which makes a second Close, such as the destructor's, do nothing.
    impl_->drawing.reset();
    if (impl_->renderer) {
        SDL_DestroyRenderer(impl_->renderer);
        impl_->renderer = nullptr;
    }
    if (impl_->window) {
        SDL_DestroyWindow(impl_->window);
        impl_->window = nullptr;
    }
    if (impl_->sdlStarted) {
        SDL_Quit();
        impl_->sdlStarted = false;
    }
}

void Display::PumpEvents(Engine& engine) {
    if (!impl_->sdlStarted) {
        return;
    }
    SDL_Event event;
    // Empties the whole queue in one call, so several events can reach the engine in the same
    // frame, in the order they arrived.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            // Mobile systems announce background and foreground with this pair; desktops use
            // minimise and restore below. Both routes end in RaisePause.
            case SDL_APP_WILLENTERBACKGROUND:
                engine.RaisePause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.RaisePause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine.RaiseFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine.RaiseFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        engine.RaisePause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        engine.RaisePause(false);
                        break;
                    // Sent for size changes made by the user and by code alike. The values are
                    // window units, which can differ from pixels on a high-DPI screen.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        width_ = event.window.data1;
                        height_ = event.window.data2;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

void Display::Present() {
    // Before a successful Open and after Close there is no target, so the drawer is not called.
    if (!impl_->drawing) {
        return;
    }
    impl_->drawing->BeginFrame(background_);
    if (drawer_) {
        drawer_(*impl_->drawing);
    }
    impl_->drawing->EndFrame();
}

// The Display keeps ownership; Close destroys the object, so a pointer from before a reopen must
// not be reused.
Renderer* Display::GetRenderer() { return impl_->drawing.get(); }

}  // namespace engine
