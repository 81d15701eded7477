#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

class Engine;

// The window and the platform event pump (SDL). Headless runs use SDL's dummy
// drivers and open no window. Drawing arrives with the screen layer; until then
// a window shows the game's background colour.
class Display {
public:
    struct Options {
        bool headless = false;
        int width = 540;
        int height = 960;
        std::string title = "Reelhouse";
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

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool headless_ = false;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
