#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Color.h"

namespace engine {

class Engine;
class Renderer;

// The window and the platform event pump (SDL). Headless runs use SDL's dummy
// drivers, open no window and draw into an off-screen surface of the window's
// size, so screenshots work the same. Each Present runs the drawer between
// the renderer's BeginFrame and EndFrame; without a drawer a frame shows the
// background colour.
class Display {
public:
    struct Options {
        bool headless = false;
        int width = 540;
        int height = 960;
        std::string title = "Reelhouse";
        // Where rasterised sprites are kept between runs (see SdlRenderer::Options); empty = not kept.
        std::string spriteCacheDir;
    };

    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Nothing on success; otherwise one line saying why (for example, no display).
    std::optional<std::string> Open(const Options& options);
    void Close();
    bool IsHeadless() const { return headless_; }

    // Drains the platform events: quit, focus changes, minimise/restore (background/foreground).
    void PumpEvents(Engine& engine);
    void Present();

    // The renderer of the window (or the off-screen surface); nullptr until Open.
    Renderer* GetRenderer();
    void SetDrawer(std::function<void(Renderer&)> drawer) { drawer_ = std::move(drawer); }
    void SetBackground(Color color) { background_ = color; }

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::function<void(Renderer&)> drawer_;
    // The lobby's warm purple.
    Color background_{0x5a / 255.0f, 0x1a / 255.0f, 0x6e / 255.0f, 1};
    bool headless_ = false;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
