#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"

namespace engine {

// The one drawing interface of the engine. The widget layer walks its tree
// once per frame and issues immediate draws in canvas pixels (see Canvas.h:
// origin top-left, y down); the renderer maps them to the output.
//
//   renderer.BeginFrame(background);
//   renderer.PushClip(viewport);  renderer.DrawSprite(...);  renderer.PopClip();
//   renderer.DrawText(...);
//   renderer.EndFrame();          // presents a window; keeps the picture headless
//
// Alpha is straight alpha; whole-panel fades are done by the caller multiplying
// its group alpha into each draw's colour, never by a full-screen copy.

// Rotation of a draw: degrees counter-clockwise as seen on the screen, around
// a pivot given as a fraction of the draw's rect ((0,0) = top-left,
// (0.5,0.5) = centre, (1,1) = bottom-right).

// Borders of a sliced sprite, in the sprite's native pixels.
struct SpriteBorder {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool IsZero() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

enum class SpriteMode {
    Simple,  // the whole sprite stretched over the rect
    Sliced,  // nine slices: corners keep their size, edges and centre stretch
    Filled,  // a part of the sprite, as a progress bar or a clock wipe
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal uses Left/Right, Vertical Bottom/Top;
// Radial360 starts its sweep at the middle of that edge.
enum class FillOrigin { Left, Right, Bottom, Top };

// An image made at run time (downloaded picture, off-screen target); 0 = none.
using ImageId = std::uint32_t;

struct SpriteDraw {
    // What to draw: an image id if non-zero, else the sprite `name` of `atlas`
    // (assets/art/<atlas>/<name>.svg or .png). With neither, a solid rect of
    // `color` (a sprite-less image is a white sprite tinted).
    std::string atlas;
    std::string name;
    ImageId image = 0;

    RectF rect;
    float rotation = 0;
    Vec2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;

    Color color;  // tint multiplied over the sprite, alpha included
    // Optional per-corner colours multiplied over `color`, in the order
    // top-left, top-right, bottom-right, bottom-left (gradients).
    std::optional<std::array<Color, 4>> cornerColors;
    bool greyscale = false;  // the greyed "disabled" look

    SpriteMode mode = SpriteMode::Simple;
    // Sliced: the border to use; empty = the sprite's own (from the atlas), and
    // a sprite without one draws as Simple. Dest borders are the same number of
    // canvas pixels, shrunk in proportion when the rect is smaller than them.
    std::optional<SpriteBorder> border;
    bool fillCenter = true;

    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;       // 0..1, clamped
    bool fillClockwise = true;  // Radial360 only
};

// The nine alignments of text in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalOverflow {
    Wrap,      // break lines at word boundaries to fit the rect's width
    Overflow,  // lines only break at '\n' and may run past the rect
};

enum class VerticalOverflow {
    Truncate,  // lines that do not fit the rect's height entirely are dropped
    Overflow,  // every line is drawn, past the rect if need be
};

// The six font slots. normal_* use Noto Sans (Latin), hindi_* Noto Sans
// Devanagari; Bold1 and Bold2 are the bold face, Mid the regular one. Each
// slot falls back to the other script's font for characters it lacks.
inline constexpr std::array<std::string_view, 6> kFontSlots = {
    "normal_Bold1", "normal_Bold2", "normal_Mid", "hindi_Bold1", "hindi_Bold2", "hindi_Mid",
};

struct TextStyle {
    std::string font = "normal_Mid";  // a slot name; an unknown slot logs once and uses normal_Mid
    float size = 32;                  // pixel size in canvas pixels (drawn at most 1000 px; not positive = nothing)
    float lineSpacing = 1;            // multiplier of the font's line height
    // Rich text: <color=#RRGGBB>..</color>, <color=#RRGGBBAA>..</color> and a
    // few colour names (<color=red>) colour their runs; tags nest. Off: the
    // text is drawn exactly as written.
    bool richText = true;
};

struct TextDraw {
    std::string text;  // UTF-8; '\n' breaks a line
    TextStyle style;
    Color color;  // the colour of text outside colour tags; its alpha applies to every run
    std::optional<std::array<Color, 4>> cornerColors;  // a gradient over the rect, corners as SpriteDraw
    TextAnchor alignment = TextAnchor::UpperLeft;
    RectF rect;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float rotation = 0;
    Vec2 pivot{0.5f, 0.5f};
    // The scale the text is shown at (its widget's and its parents' together;
    // `rect` is already scaled). The text is laid out as if unscaled, in
    // rect / scale at style.size, so a pop animation never moves its line
    // breaks, and drawn that much smaller or larger towards the rect's top-left
    // corner, its glyphs rendered at the drawn size. Not positive (or not
    // finite): nothing is drawn.
    float scale = 1;
};

// What the atlas knows of a sprite without drawing it.
struct SpriteInfo {
    float nativeWidth = 0;  // from the SVG's width/height (or viewBox), or the PNG's pixels
    float nativeHeight = 0;
    SpriteBorder border;  // from the atlas's slices.json, zero when none
};

// Pixels read back from the output: RGBA, 8 bits each, rows top to bottom.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::array<std::uint8_t, 4> At(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

class Renderer {
public:
    static constexpr float kNoWrap = std::numeric_limits<float>::infinity();

    Renderer() = default;
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // --- frame ---
    // Starts a frame: recomputes the canvas from the output size, clears to
    // `clear`, resets the clip stack.
    virtual void BeginFrame(Color clear) = 0;
    // Ends the frame; a window shows it. An unbalanced clip stack is logged and reset.
    virtual void EndFrame() = 0;
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;
    // The canvas of the current (or last) frame.
    virtual const Canvas& CurrentCanvas() const = 0;
    // A point in window coordinates (pointer events) as canvas pixels.
    virtual Vec2 WindowToCanvas(Vec2 windowPoint) const = 0;

    // --- drawing, in canvas pixels ---
    virtual void DrawSprite(const SpriteDraw& draw) = 0;
    virtual void DrawText(const TextDraw& draw) = 0;
    virtual void DrawRect(const RectF& rect, Color color) = 0;
    // Clips later draws to rect intersected with the current clip.
    virtual void PushClip(const RectF& rect) = 0;
    virtual void PopClip() = 0;

    // --- sprites ---
    // The sprite if its file exists, else nothing (no log: callers use this to
    // ask). Drawing a missing sprite logs once and draws a placeholder.
    virtual std::optional<SpriteInfo> FindSprite(std::string_view atlas, std::string_view name) = 0;

    // --- run-time images ---
    // RGBA pixels, rows top to bottom; 0 when the size is not positive.
    virtual ImageId CreateImage(int width, int height, const std::uint8_t* rgba) = 0;
    // Replaces the pixels (the size may change); false for an unknown id.
    virtual bool UpdateImage(ImageId image, int width, int height, const std::uint8_t* rgba) = 0;
    // A PNG or JPEG file; 0 (and a log line) when it cannot be read.
    virtual ImageId LoadImageFile(const std::string& path) = 0;
    virtual void ReleaseImage(ImageId image) = 0;
    // Pixel size of an image, or nothing for an unknown id.
    virtual std::optional<Vec2> ImageSize(ImageId image) const = 0;

    // --- text ---
    // The preferred size of the text in canvas pixels: the width of its widest
    // line and the height of all lines, wrapping at maxWidth (kNoWrap = only at '\n').
    virtual Vec2 MeasureText(const TextStyle& style, std::string_view text, float maxWidth = kNoWrap) = 0;

    // --- read back ---
    // The output as drawn so far this frame (headless: also after EndFrame).
    virtual std::optional<PixelImage> ReadPixels() = 0;
    // Writes ReadPixels() as a PNG; false (and a log line) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace engine
