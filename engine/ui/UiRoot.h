#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/ScriptRunner.h"
#include "engine/ui/UiInput.h"

namespace engine {
class Engine;
class Renderer;
}  // namespace engine

namespace engine::ui {

class SdlInput;

// The screen layer of the app: owns the canvases (under the persistent root),
// feeds them the pointer and the keyboard, draws them, and plays a script.
//
//   engine::ui::UiRoot ui(engine, display.GetRenderer(), {.sdlInput = true});
//   engine.SetEventPump([&] { display.PumpEvents(engine); ui.DispatchInput(); });
//   display.SetDrawer([&](engine::Renderer& renderer) { ui.Draw(renderer); });
//
// (or, with a renderer of its own and no display: engine.SetPresenter([&] { ui.Present(); })).
//
// Panels are loaded under MainCanvas() (or another canvas from AddCanvas).
class UiRoot {
public:
    struct Options {
        bool sdlInput = false;  // listen to SDL's pointer and keyboard events
        Color clear{0x5a / 255.0f, 0x1a / 255.0f, 0x6e / 255.0f, 1};
    };

    // The renderer may be null (no drawing; layout and input still work).
    UiRoot(Engine& engine, Renderer* renderer, Options options);
    UiRoot(Engine& engine, Renderer* renderer) : UiRoot(engine, renderer, Options{}) {}
    ~UiRoot();
    UiRoot(const UiRoot&) = delete;
    UiRoot& operator=(const UiRoot&) = delete;

    static UiRoot* Current();

    GameObject& MainCanvas();
    GameObject& AddCanvas(std::string name, int sortOrder);
    // Every canvas of both roots (persistent first): the objects with a
    // CanvasRoot that have no canvas above them, wherever they were made.
    std::vector<GameObject*> Canvases() const;
    UiInput& Input() { return input_; }

    // Frame start, after the platform's event pump: pointer and keyboard
    // events to the widgets, held presses, one step of the script.
    void DispatchInput();
    // Draws every canvas between the renderer's BeginFrame and EndFrame (and
    // writes a screenshot the script asked for).
    void Draw(Renderer& renderer);
    // BeginFrame, Draw, EndFrame on the renderer given at construction.
    void Present();

    // Plays a script from the next frame on; false (see ScriptFailure) when it does not load.
    // When it ends the engine quits; ScriptFailed() then tells the exit code.
    bool StartScript(const std::filesystem::path& file, const std::filesystem::path& screenshotDir);
    // What a script's `wait-open` asks (the game's screens know what an open panel is);
    // kept for scripts started later.
    void SetOpenCheck(ScriptRunner::OpenCheck check);
    bool HasScript() const { return script_ != nullptr; }
    bool ScriptFailed() const { return script_ && script_->Failed(); }
    std::string ScriptFailure() const { return script_ ? script_->Failure() : std::string(); }

private:
    void FitCanvases();
    void ApplySdlEvents();
    Vec2 ToCanvasPoint(Vec2 windowPoint, bool normalized) const;

    Engine& engine_;
    Renderer* renderer_;
    Options options_;
    UiInput input_;
    std::vector<Handle<GameObject>> canvases_;
    std::unique_ptr<SdlInput> sdl_;
    std::unique_ptr<ScriptRunner> script_;
    ScriptRunner::OpenCheck openCheck_;
    bool scriptEnded_ = false;
};

}  // namespace engine::ui
