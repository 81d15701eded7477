/*
 * Gives widget tests a renderer that records calls instead of drawing, and helpers that build a
 * small object tree to draw. A test makes a canvas under a holder, hangs boxes or panels on it,
 * lets widget code draw into the recorder and reads the entries in call order. Beginning a frame
 * empties the list and ending it does not, so it can be read afterwards. The tree helpers work
 * with a real renderer too.
 */
#pragma once

// Small fixtures shared by the widget tests: a recording renderer and a
// canvas with rectangles placed in canvas units.

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasRoot.h"
#include "engine/ui/Image.h"

namespace uitest {

// Keeps every draw and clip it is asked for; measures text as 10 units per
// byte and 20 per line.
class RecordingRenderer : public engine::Renderer {
public:
    // Clips share the list with the draws, so their order tells which draws fall between a push
    // and its pop. A push leaves the colour at its default, a pop the rectangle as well.
    struct Entry {
        std::string what;  // "sprite:<name>", "text:<text>", "rect", "push", "pop"
        engine::Color color;
        engine::RectF rect;
    };
    std::vector<Entry> entries;
    std::vector<std::string> screenshots;
    bool screenshotsWork = true;
    engine::Canvas canvas = engine::Canvas::ForOutput(1080, 1920);

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : entries) {
            names.push_back(entry.what);
        }
        return names;
    }
    // Gives the first match in draw order, or null for none. The pointer goes into entries, so a
    // later draw or BeginFrame can leave it dangling.
    const Entry* Find(const std::string& what) const {
        for (const auto& entry : entries) {
            if (entry.what == what) {
                return &entry;
            }
        }
        return nullptr;
    }

    void BeginFrame(engine::Color) override { entries.clear(); }
    void EndFrame() override {}
    int OutputWidth() const override { return canvas.outputWidth; }
    int OutputHeight() const override { return canvas.outputHeight; }
    const engine::Canvas& CurrentCanvas() const override { return canvas; }
    engine::Vec2 WindowToCanvas(engine::Vec2 windowPoint) const override { return canvas.ToCanvas(windowPoint); }
    void DrawSprite(const engine::SpriteDraw& draw) override {
        entries.push_back({"sprite:" + draw.name, draw.color, draw.rect});
    }
    void DrawText(const engine::TextDraw& draw) override {
        entries.push_back({"text:" + draw.text, draw.color, draw.rect});
    }
    void DrawRect(const engine::RectF& rect, engine::Color color) override { entries.push_back({"rect", color, rect}); }
    void PushClip(const engine::RectF& rect) override { entries.push_back({"push", {}, rect}); }
    void PopClip() override { entries.push_back({"pop", {}, {}}); }
    std::optional<engine::SpriteInfo> FindSprite(std::string_view, std::string_view name) override {
        // The name alone picks the not-found path; the first argument plays no part.
        if (name == "missing") {
            return std::nullopt;
        }
        return engine::SpriteInfo{64, 32, {}};
    }
    engine::ImageId CreateImage(int, int, const std::uint8_t*) override { return 1; }
    bool UpdateImage(engine::ImageId, int, int, const std::uint8_t*) override { return true; }
    engine::ImageId LoadImageFile(const std::string&) override { return 7; }
    void ReleaseImage(engine::ImageId) override {}
    std::optional<engine::Vec2> ImageSize(engine::ImageId) const override { return engine::Vec2{16, 16}; }
    // Style and the last argument are ignored: "abc" measures 30 by 20, and a single two-byte
    // UTF-8 letter is 20 wide.
    engine::Vec2 MeasureText(const engine::TextStyle&, std::string_view text, float) override {
        return {static_cast<float>(text.size()) * 10, 20};
    }
    std::optional<engine::PixelImage> ReadPixels() override { return std::nullopt; }
    bool SaveScreenshot(const std::string& path) override {
        // The path is kept even when screenshotsWork is false, so a failed attempt still shows.
        screenshots.push_back(path);
        return screenshotsWork;
    }
};

// A reference-sized canvas root.
inline engine::GameObject& MakeCanvas(engine::GameObject& holder, const std::string& name = "Canvas",
                                      int sortOrder = 0) {
    auto& canvas = holder.CreateChild(name);
    canvas.AddComponent<engine::ui::CanvasRoot>().SetSortOrder(sortOrder);
    return canvas;
}

// A child pinned by its lower-left corner at (x, y) of the parent, of that size.
inline engine::GameObject& Box(engine::GameObject& parent, const std::string& name, float x, float y, float w,
                               float h) {
    auto& child = parent.CreateChild(name);
    auto& t = child.Local();
    // With both anchors on one point, sizeDelta is the full size: x 540 with w 540 spans 540 to
    // 1080. A caller that changes the pivot later must set anchoredPosition again, or the box
    // shifts.
    t.anchorMin = t.anchorMax = {0, 0};
    t.pivot = {0, 0};
    t.anchoredPosition = {x, y};
    t.sizeDelta = {w, h};
    return child;
}

// The same with an image that catches the pointer.
inline engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, float x, float y, float w,
                                 float h) {
    auto& child = Box(parent, name, x, y, w, h);
    child.AddComponent<engine::ui::Image>();
    return child;
}

}  // namespace uitest
