/*
 * Connects the widget trees to the engine's frame. DispatchInput fits the canvases, feeds queued
 * SDL events to UiInput and steps the script; Draw fits them again, draws them and saves a
 * screenshot if the script waits for one. The two halves depend on each other, since a finished
 * script ends only after its last screenshot has been answered in Draw or Present. The canvases
 * live in the engine's tree and are held here by handle, so the engine must outlive this object.
 */
#include "engine/ui/UiRoot.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasRoot.h"
#include "engine/ui/SdlInput.h"
#include "engine/ui/UiServices.h"
#include "engine/ui/WidgetCopiers.h"

namespace engine::ui {
namespace {

// Set by a constructor that finds it empty and cleared by that same root's destructor. A second
// root that outlives the first does not take its place.
UiRoot* g_current = nullptr;

}  // namespace

// The input asks for the canvases through this callback at each hit test, so canvases made later
// are found without registering them. The callback captures this object's address.
UiRoot::UiRoot(Engine& engine, Renderer* renderer, Options options)
    : engine_(engine), renderer_(renderer), options_(options), input_([this] { return Canvases(); }) {
    if (g_current) {
        Log::Error(">>>>>a second UiRoot was created; the first stays current");
    } else {
        g_current = this;
    }
    SetCurrentRenderer(renderer_);
    RegisterWidgetCopiers();
    if (options_.sdlInput) {
        sdl_ = std::make_unique<SdlInput>();
        InputField::SetKeyboardHook([](bool on) { SdlInput::SetTextInput(on); });
    }
    AddCanvas("Canvas", 0);
}

UiRoot::~UiRoot() {
    if (options_.sdlInput) {
        InputField::SetKeyboardHook(nullptr);
    }
    // Handles skip canvases that something else has already destroyed.
    for (auto& canvas : canvases_) {
        if (GameObject* object = canvas.Get()) {
            object->Destroy();
        }
    }
    // Another root may have set its own renderer since; that one stays in place.
    if (CurrentRenderer() == renderer_) {
        SetCurrentRenderer(nullptr);
    }
    if (g_current == this) {
        g_current = nullptr;
    }
}

UiRoot* UiRoot::Current() { return g_current; }

GameObject& UiRoot::MainCanvas() {
    // The list is never empty here: the constructor adds the first canvas, and the erase below is
    // followed at once by a new one.
    if (GameObject* main = canvases_.front().Get()) {
        return *main;
    }
    // Someone destroyed it: start a fresh one rather than hand out a dead object.
    canvases_.erase(canvases_.begin());
    GameObject& fresh = AddCanvas("Canvas", 0);
    // AddCanvas appends, so the new canvas is turned to the front, where this method looks for it:
    // [shop, popup, fresh] becomes [fresh, shop, popup].
    std::rotate(canvases_.begin(), canvases_.end() - 1, canvases_.end());
    return fresh;
}

GameObject& UiRoot::AddCanvas(std::string name, int sortOrder) {
    GameObject& object = engine_.PersistentRoot().CreateChild(std::move(name));
    auto& canvas = object.AddComponent<CanvasRoot>();
    canvas.SetSortOrder(sortOrder);
    canvases_.push_back(object.GetHandle());
    FitCanvases();
    return object;
}

// Inactive canvases are included, so they are fitted as well; UiTree::DrawOrder leaves them out of
// hit tests.
std::vector<GameObject*> UiRoot::Canvases() const {
    std::vector<GameObject*> found;
    // Canvases are the CanvasRoot objects without a canvas above them, in
    // tree order; a canvas inside another is part of that one's tree.
    auto visit = [&found](auto& self, GameObject& node) -> void {
        if (node.IsDestroyPending()) {
            return;
        }
        if (node.GetComponent<CanvasRoot>()) {
            found.push_back(&node);
            return;
        }
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            self(self, node.Child(i));
        }
    };
    visit(visit, engine_.PersistentRoot());
    visit(visit, engine_.SceneRoot());
    return found;
}

// Runs before input and again before drawing, so a changed output size or a canvas added by a
// scene is taken up before points are tested or anything is drawn. Without a renderer the shared
// screen size decides.
void UiRoot::FitCanvases() {
    for (GameObject* object : Canvases()) {
        auto* canvas = object->GetComponent<CanvasRoot>();
        if (!canvas) {
            continue;
        }
        if (renderer_) {
            canvas->SetScaler(renderer_->CurrentCanvas());
        } else {
            canvas->FitOutput(Screen::Shared().width, Screen::Shared().height);
        }
    }
}

// Maps through the first canvas, whichever canvas the pointer is over. A normalized point is a
// fraction of the canvas size: (0.5, 0.25) on an 800 by 600 canvas gives the draw point (400,
// 150), which FromDrawSpace then turns into the units UiInput works in. With no canvas the point
// is returned unchanged.
Vec2 UiRoot::ToCanvasPoint(Vec2 windowPoint, bool normalized) const {
    auto canvases = Canvases();
    const CanvasRoot* canvas = canvases.empty() ? nullptr : canvases.front()->GetComponent<CanvasRoot>();
    if (!canvas) {
        return windowPoint;
    }
    Vec2 drawPoint;
    if (normalized) {
        drawPoint = {windowPoint.x * canvas->Size().x, windowPoint.y * canvas->Size().y};
    } else if (renderer_) {
        drawPoint = renderer_->WindowToCanvas(windowPoint);
    } else {
        drawPoint = canvas->Scaler().ToCanvas(windowPoint);
    }
    return canvas->FromDrawSpace(drawPoint);
}

void UiRoot::ApplySdlEvents() {
    if (!sdl_) {
        return;
    }
    // Read once, so all events drained in this call carry the same time.
    double now = engine_.Clock().RealTime();
    for (const auto& event : sdl_->Drain()) {
        using Type = SdlInput::Event::Type;
        switch (event.type) {
            case Type::Down:
                input_.PointerDown(ToCanvasPoint(event.point, event.normalized), now);
                break;
            case Type::Move:
                input_.PointerMove(ToCanvasPoint(event.point, event.normalized), now);
                break;
            case Type::Up:
                input_.PointerUp(ToCanvasPoint(event.point, event.normalized), now);
                break;
            case Type::Text:
                input_.TextInput(event.text);
                break;
            case Type::Key:
                input_.Key(event.key);
                break;
        }
    }
}

void UiRoot::DispatchInput() {
    FitCanvases();
    ApplySdlEvents();
    double now = engine_.Clock().RealTime();
    // Ticking after the events means that a press and release drained together never report a
    // hold.
    input_.Tick(now);
    if (script_ && !scriptEnded_) {
        script_->Step(engine_.Clock().GameTime(), now);
        // A pending screenshot holds back the end, because Draw has yet to save it and quitting
        // now would lose it. Once the flag is set the script is not stepped again and Quit is
        // asked for only once.
        if (script_->Finished() && !script_->PendingScreenshot()) {
            scriptEnded_ = true;
            if (!script_->Failed()) {  // a failure was logged where it happened
                Log::Info(">>>>>script finished");
            }
            engine_.Quit();
        }
    }
}

void UiRoot::Present() {
    if (!renderer_) {
        // With nothing to draw on, the request is answered with false instead of being left open.
        if (script_ && script_->PendingScreenshot()) {
            script_->ScreenshotDone(false);
        }
        return;
    }
    renderer_->BeginFrame(options_.clear);
    Draw(*renderer_);
    renderer_->EndFrame();
}

void UiRoot::Draw(Renderer& renderer) {
    // Adopts a renderer other than the one given at construction, so fitting, pointer mapping and
    // the widgets' own queries all use the one being drawn to.
    if (renderer_ != &renderer) {
        renderer_ = &renderer;
        SetCurrentRenderer(renderer_);
    }
    FitCanvases();
    CanvasDrawer::Draw(renderer, Canvases(), engine_.Clock().RealTime());
    if (script_) {
        if (auto file = script_->PendingScreenshot()) {
            // The error code keeps a failed directory from throwing; the result of SaveScreenshot
            // is what the script hears. Saving comes after the canvases are drawn, so the picture
            // contains them.
            std::error_code ec;
            std::filesystem::create_directories(file->parent_path(), ec);
            script_->ScreenshotDone(renderer.SaveScreenshot(file->string()));
        }
    }
}

void UiRoot::SetOpenCheck(ScriptRunner::OpenCheck check) {
    openCheck_ = std::move(check);
    if (script_) {
        script_->SetOpenCheck(openCheck_);
    }
}

bool UiRoot::StartScript(const std::filesystem::path& file, const std::filesystem::path& screenshotDir) {
    // Replaces a script that is still running. The runner is kept even when loading fails, so that
    // ScriptFailed() and ScriptFailure() can answer, and resetting the end flag lets a new script
    // run after a finished one.
    script_ = std::make_unique<ScriptRunner>(input_, screenshotDir);
    script_->SetOpenCheck(openCheck_);
    scriptEnded_ = false;
    return script_->LoadFile(file);
}

}  // namespace engine::ui
