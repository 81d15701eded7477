#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/render/FontSet.h"
#include "engine/render/RichText.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/SpriteTextureCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextTextureCache.h"

namespace engine {

namespace {

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

// Widths of one slot at one size, in canvas pixels, for the layout.
class SlotMeasure final : public TextMeasure {
public:
    SlotMeasure(FontSet& fonts, std::string_view slot, int pixelSize)
        : fonts_(fonts), slot_(slot), pixelSize_(pixelSize) {}
    float Width(std::string_view utf8) override { return fonts_.Width(slot_, utf8, pixelSize_); }
    float LineHeight() override { return fonts_.LineHeight(slot_, pixelSize_); }

private:
    FontSet& fonts_;
    std::string_view slot_;
    int pixelSize_;
};

Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The colour of a corner gradient over `area` (TL, TR, BR, BL) at a point.
Color SampleGradient(const std::array<Color, 4>& corners, const RectF& area, Vec2 point) {
    float tx = area.w > 0 ? std::clamp((point.x - area.x) / area.w, 0.0f, 1.0f) : 0;
    float ty = area.h > 0 ? std::clamp((point.y - area.y) / area.h, 0.0f, 1.0f) : 0;
    return LerpColor(LerpColor(corners[0], corners[1], tx), LerpColor(corners[3], corners[2], tx), ty);
}

// The gradient of a whole text rect, cut down to one glyph run's quad.
std::array<Color, 4> GradientCorners(const std::array<Color, 4>& corners, const RectF& area, const RectF& quad) {
    return {SampleGradient(corners, area, {quad.x, quad.y}), SampleGradient(corners, area, {quad.x + quad.w, quad.y}),
            SampleGradient(corners, area, {quad.x + quad.w, quad.y + quad.h}),
            SampleGradient(corners, area, {quad.x, quad.y + quad.h})};
}

// Recomputes the pieces' offsets and the lines' widths with another measure
// (in its own pixels, `toCanvas` canvas pixels each).
void RespaceLines(TextBlock& block, TextMeasure& measure, float toCanvas) {
    block.width = 0;
    for (LaidOutLine& line : block.lines) {
        float x = 0;
        for (LaidOutPiece& piece : line.pieces) {
            piece.x = x;
            piece.width = measure.Width(piece.text) * toCanvas;
            x += piece.width;
        }
        line.width = x;
        block.width = std::max(block.width, x);
    }
}

// Font sizes beyond this make glyph bitmaps of no use on any screen.
constexpr float kMaxFontPixels = 1000;

int PixelSize(float size) { return static_cast<int>(std::lround(std::clamp(size, 1.0f, kMaxFontPixels))); }

int CanvasPixelSize(float size) { return PixelSize(size); }

bool IsFinite(const RectF& rect) {
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.w) && std::isfinite(rect.h);
}

// Sizes, rects and angles a caller computed badly (NaN, infinite, not positive) draw nothing.
bool IsDrawable(const RectF& rect, float rotation) { return IsFinite(rect) && std::isfinite(rotation); }

bool IsUsableFontSize(float size) { return std::isfinite(size) && size > 0; }

bool IsUsableScale(float scale) { return std::isfinite(scale) && scale > 0; }

// Moves a point of a text laid out unscaled onto the text as drawn: its
// distance from the rect's top-left corner times the scale (unchanged at 1).
struct ScaleFromCorner {
    Vec2 corner;
    float scale = 1;
    Vec2 operator()(Vec2 point) const {
        if (scale == 1) {
            return point;
        }
        return {corner.x + (point.x - corner.x) * scale, corner.y + (point.y - corner.y) * scale};
    }
};

// Layouts are cached without their colours: runs outside colour tags carry
// this impossible colour and take the draw's colour when drawn, so a fade
// (which changes only the colour) reuses the layout.
constexpr Color kUntaggedRun{-1, -1, -1, 1};

Color ResolveRunColor(Color run, Color base) {
    if (run == kUntaggedRun) {
        return base;
    }
    run.a *= base.a;
    return run;
}

struct PositionedSegment {
    FontSegment segment;
    float x = 0;  // canvas pixels from the start of its piece
    float y = 0;  // canvas pixels below the line's top, so every face shares the slot's baseline
    float width = 0;  // canvas pixels: its drawn width unscaled
};

struct CachedLayout {
    TextBlock block;
    // The face segments of each piece, in the order PlaceText returns the pieces.
    std::vector<std::vector<PositionedSegment>> segments;
    std::int64_t lastUsedFrame = 0;
};

constexpr std::int64_t kKeepUnusedLayoutFrames = 120;

struct RuntimeImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // the off-screen target; nullptr in a window
    bool ownsRenderer = false;
    bool ttfStarted = false;
    Canvas canvas;
    std::vector<RectF> clips;  // canvas pixels, each already intersected with the one below
    std::int64_t frame = 0;
    int placeholderDraws = 0;
    std::unique_ptr<SpriteTextureCache> sprites;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<TextTextureCache> texts;
    std::map<ImageId, RuntimeImage> images;
    ImageId nextImage = 1;
    std::set<std::string> loggedSlots;
    std::unordered_map<std::string, CachedLayout> layouts;
    std::vector<SDL_Vertex> vertices;  // scratch

    ~Impl() {
        texts.reset();
        fonts.reset();
        sprites.reset();
        for (auto& [id, image] : images) {
            SDL_DestroyTexture(image.texture);
        }
        if (ownsRenderer && renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
        if (ttfStarted) {
            TTF_Quit();
        }
    }

    bool ClipIsEmpty() const { return !clips.empty() && clips.back().Empty(); }

    // Whether any of `bounds` (canvas pixels) can show on the output inside
    // the clip. One output pixel of slack covers the clip's rounding to
    // whole pixels and edge pixels touched by filtering.
    bool CanShow(const RectF& bounds) const {
        RectF area = clips.empty() ? canvas.Bounds() : clips.back().Intersect(canvas.Bounds());
        float slack = 1.0f / canvas.scale;
        return bounds.x < area.x + area.w + slack && bounds.x + bounds.w > area.x - slack &&
               bounds.y < area.y + area.h + slack && bounds.y + bounds.h > area.y - slack;
    }

    void ApplyClip() {
        if (clips.empty()) {
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        RectF out = canvas.ToOutput(clips.back());
        int left = static_cast<int>(std::lround(out.x));
        int top = static_cast<int>(std::lround(out.y));
        int right = static_cast<int>(std::lround(out.x + out.w));
        int bottom = static_cast<int>(std::lround(out.y + out.h));
        SDL_Rect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
        SDL_RenderSetClipRect(renderer, &rect);
    }

    // Draws the mesh; an upright one (no rotation) with its corners on whole
    // output pixels. SDL's software renderer draws an upright quad of one
    // colour as a rectangle, truncating its left edge and its width each on
    // their own, so two pieces sharing an edge between two pixels (the slices
    // of the loading bar) could leave the column between them empty. On whole
    // pixels a shared edge stays shared, on every renderer.
    void Submit(SDL_Texture* texture, const SpriteMesh& mesh, bool upright) {
        if (mesh.indices.empty()) {
            return;
        }
        vertices.clear();
        for (const SpriteVertex& v : mesh.vertices) {
            Vec2 out = canvas.ToOutput(v.position);
            if (upright) {
                out = {std::round(out.x), std::round(out.y)};
            }
            vertices.push_back({{out.x, out.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), mesh.indices.data(),
                           static_cast<int>(mesh.indices.size()));
    }

    // The texture, native size and border of a sprite draw; texture nullptr = solid colour.
    SpriteTextureCache::Resolved ResolveSprite(const SpriteDraw& draw) {
        SpriteTextureCache::Resolved resolved;
        if (draw.image != 0) {
            auto found = images.find(draw.image);
            if (found == images.end()) {
                resolved.texture = sprites->Placeholder();
                resolved.placeholder = true;
                return resolved;
            }
            resolved.texture = found->second.texture;
            resolved.info.nativeWidth = static_cast<float>(found->second.width);
            resolved.info.nativeHeight = static_cast<float>(found->second.height);
            return resolved;
        }
        if (draw.name.empty()) {
            return resolved;
        }
        auto info = sprites->Catalog().Find(draw.atlas, draw.name);
        float scale = canvas.scale;
        if (info && draw.mode != SpriteMode::Sliced && info->info.nativeWidth > 0 && info->info.nativeHeight > 0) {
            // Raster near the size it is shown at; sliced corners show at native size.
            scale = std::max(draw.rect.w / info->info.nativeWidth, draw.rect.h / info->info.nativeHeight) *
                    canvas.scale;
        }
        return sprites->Resolve(draw.atlas, draw.name, scale, draw.greyscale);
    }

    // The lines, pieces and face segments of a text draw, from the cache when
    // the same text was laid out the same way before. A text is laid out as
    // if unscaled, whatever the draw's scale, so a scale animation reuses one
    // layout and never moves a line break; `renderSize` is the unscaled one.
    const CachedLayout& Layout(const TextDraw& draw, int renderSize) {
        const std::string& slot = CheckedSlot(draw.style.font);
        int layoutSize = CanvasPixelSize(draw.style.size);
        float maxWidth = draw.horizontalOverflow == HorizontalOverflow::Wrap ? UnscaledWidth(draw) : kNoWrap;
        std::string key = slot + '\x1f' + std::to_string(layoutSize) + '\x1f' + std::to_string(renderSize) + '\x1f' +
                          std::to_string(canvas.scale) + '\x1f' + std::to_string(draw.style.lineSpacing) + '\x1f' + (draw.style.richText ? "r" : "p") +
                          '\x1f' + std::to_string(maxWidth) + '\x1f' + draw.text;
        auto found = layouts.find(key);
        if (found == layouts.end()) {
            found = layouts.emplace(std::move(key), MakeLayout(draw, slot, layoutSize, renderSize, maxWidth)).first;
        }
        found->second.lastUsedFrame = frame;
        return found->second;
    }

    // The width of a draw's rect as it would be unscaled. Scaled, it is kept to
    // 1/64 px so the frames of an animation ask for the same layout.
    static float UnscaledWidth(const TextDraw& draw) {
        if (draw.scale == 1) {
            return draw.rect.w;
        }
        return std::round(draw.rect.w / draw.scale * 64.0f) / 64.0f;
    }

    CachedLayout MakeLayout(const TextDraw& draw, const std::string& slot, int layoutSize, int renderSize,
                            float maxWidth) {
        CachedLayout layout;
        SlotMeasure measure(*fonts, slot, layoutSize);
        auto runs = draw.style.richText ? ParseRichText(draw.text, kUntaggedRun)
                                        : std::vector<TextRun>{{draw.text, kUntaggedRun}};
        layout.block = LayoutText(runs, measure, maxWidth, draw.style.lineSpacing);
        // Lines break as measured on the canvas (as MeasureText says), but the
        // glyphs are drawn at the output size, whose hinted widths differ a
        // little: pieces are spaced by their drawn widths so neighbours never overlap.
        float toCanvas = 1.0f / canvas.scale;
        SlotMeasure drawn(*fonts, slot, renderSize);
        RespaceLines(layout.block, drawn, toCanvas);
        float baseline = fonts->Ascent(FontSet::PrimaryFace(slot), renderSize);
        for (const LaidOutLine& line : layout.block.lines) {
            for (const LaidOutPiece& piece : line.pieces) {
                std::vector<PositionedSegment> segments;
                float x = 0;
                for (FontSegment& segment : fonts->Split(slot, piece.text, renderSize)) {
                    float advance = fonts->SegmentWidth(segment, renderSize) * toCanvas;
                    float drop = (baseline - fonts->Ascent(segment.face, renderSize)) * toCanvas;
                    segments.push_back({std::move(segment), x, drop, advance});
                    x += advance;
                }
                layout.segments.push_back(std::move(segments));
            }
        }
        return layout;
    }

    void EvictLayouts() {
        for (auto it = layouts.begin(); it != layouts.end();) {
            it = frame - it->second.lastUsedFrame > kKeepUnusedLayoutFrames ? layouts.erase(it) : std::next(it);
        }
    }

    const std::string& CheckedSlot(const std::string& slot) {
        static const std::string kDefault = "normal_Mid";
        if (FontSet::SlotFaces(slot)) {
            return slot;
        }
        if (loggedSlots.insert(slot).second) {
            Log::Error("text: unknown font slot '" + slot + "'; using normal_Mid");
        }
        return kDefault;
    }
};

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, const Options& options,
                                                          std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "renderer: the off-screen size must be positive";
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) {
        error = std::string("renderer: cannot make the off-screen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("renderer: cannot make the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto created = CreateForWindow(renderer, options, error);
    if (!created) {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    created->impl_->surface = surface;
    created->impl_->ownsRenderer = true;
    return created;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Renderer* renderer, const Options& options,
                                                          std::string& error) {
    if (!renderer) {
        error = "renderer: no SDL renderer to draw with";
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("renderer: the font library did not start: ") + TTF_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->ttfStarted = true;
    std::string fontDir = options.fontDir.empty() ? FontSet::kDefaultFontDir : options.fontDir;
    if (auto missing = FontSet::Check(fontDir)) {
        error = "renderer: " + *missing;
        return nullptr;
    }
    impl->renderer = renderer;
    std::unique_ptr<SpriteDiskCache> disk;
    if (!options.spriteCacheDir.empty()) {
        disk = std::make_unique<SpriteDiskCache>(options.spriteCacheDir, options.spriteCacheMaxBytes);
        if (!disk->Usable()) {
            disk.reset();  // already logged; sprites are rasterised as if there were no cache
        }
    }
    impl->sprites = std::make_unique<SpriteTextureCache>(
        renderer, options.artRoot.empty() ? DefaultArtRoot() : options.artRoot, std::move(disk));
    impl->fonts = std::make_unique<FontSet>(fontDir);
    impl->texts = std::make_unique<TextTextureCache>(renderer, *impl->fonts);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    impl->canvas = Canvas::ForOutput(width, height);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::BeginFrame(Color clear) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &width, &height);
    impl_->canvas = Canvas::ForOutput(width, height);
    impl_->clips.clear();
    impl_->ApplyClip();
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(impl_->renderer);
    ++impl_->frame;
}

void SdlRenderer::EndFrame() {
    if (!impl_->clips.empty()) {
        Log::Error("renderer: " + std::to_string(impl_->clips.size()) + " clip(s) still pushed at the end of a frame");
        impl_->clips.clear();
        impl_->ApplyClip();
    }
    if (impl_->surface) {
        SDL_RenderFlush(impl_->renderer);
    } else {
        SDL_RenderPresent(impl_->renderer);
    }
    impl_->texts->EndFrame(impl_->frame);
    impl_->fonts->EndFrame();
    impl_->EvictLayouts();
}

int SdlRenderer::OutputWidth() const { return impl_->canvas.outputWidth; }

int SdlRenderer::OutputHeight() const { return impl_->canvas.outputHeight; }

const Canvas& SdlRenderer::CurrentCanvas() const { return impl_->canvas; }

Vec2 SdlRenderer::WindowToCanvas(Vec2 windowPoint) const {
    SDL_Window* window = impl_->surface ? nullptr : SDL_RenderGetWindow(impl_->renderer);
    Vec2 output = windowPoint;
    if (window) {
        // High-DPI windows have more output pixels than window points.
        int windowW = 0;
        int windowH = 0;
        SDL_GetWindowSize(window, &windowW, &windowH);
        if (windowW > 0 && windowH > 0) {
            output.x *= static_cast<float>(impl_->canvas.outputWidth) / static_cast<float>(windowW);
            output.y *= static_cast<float>(impl_->canvas.outputHeight) / static_cast<float>(windowH);
        }
    }
    return impl_->canvas.ToCanvas(output);
}

void SdlRenderer::DrawSprite(const SpriteDraw& draw) {
    if (draw.rect.Empty() || impl_->ClipIsEmpty() || !IsDrawable(draw.rect, draw.rotation)) {
        return;
    }
    // A draw that cannot show (a closed panel parked beside the screen, a
    // row scrolled out of its mask) neither rasterises nor costs a draw call:
    // a sprite is rasterised when it first shows.
    if (!impl_->CanShow(RotatedBounds(draw.rect, draw.rotation, draw.pivot))) {
        return;
    }
    auto resolved = impl_->ResolveSprite(draw);
    if (resolved.placeholder) {
        ++impl_->placeholderDraws;
        // The placeholder is drawn whole and untinted, so it is seen for what it is.
        SpriteDraw plain = draw;
        plain.mode = SpriteMode::Simple;
        plain.color = {1, 1, 1, draw.color.a};
        plain.cornerColors.reset();
        impl_->Submit(resolved.texture, BuildSpriteMesh(plain, {}, {}), draw.rotation == 0);
        return;
    }
    SpriteBorder border = draw.border.value_or(resolved.info.border);
    Vec2 native{resolved.info.nativeWidth, resolved.info.nativeHeight};
    impl_->Submit(resolved.texture, BuildSpriteMesh(draw, native, border), draw.rotation == 0);
}

void SdlRenderer::DrawRect(const RectF& rect, Color color) {
    SpriteDraw draw;
    draw.rect = rect;
    draw.color = color;
    DrawSprite(draw);
}

void SdlRenderer::DrawText(const TextDraw& draw) {
    if (draw.text.empty() || impl_->ClipIsEmpty() || draw.color.a <= 0 || !IsUsableFontSize(draw.style.size) ||
        !IsUsableScale(draw.scale) || !IsDrawable(draw.rect, draw.rotation)) {
        return;
    }
    const float scale = draw.scale;
    int unscaledSize = PixelSize(draw.style.size * impl_->canvas.scale);
    const CachedLayout& layout = impl_->Layout(draw, unscaledSize);
    // A scaled text's glyphs are rendered at the whole pixel size nearest to
    // the size they show at (the text textures are kept per whole size), never
    // a full-size texture shrunk; each run is then fitted to the unscaled
    // run's width times the scale (a stretch of a few percent at readable sizes).
    int renderSize = scale == 1 ? unscaledSize : PixelSize(draw.style.size * scale * impl_->canvas.scale);
    float toCanvas = 1.0f / impl_->canvas.scale;
    bool upright = draw.rotation == 0;
    float pivotX = draw.rect.x + draw.rect.w * draw.pivot.x;
    float pivotY = draw.rect.y + draw.rect.h * draw.pivot.y;
    // The lines are placed in the rect as it would be unscaled, then moved
    // towards its top-left corner onto the drawn rect.
    RectF unscaled{draw.rect.x, draw.rect.y, draw.rect.w / scale, draw.rect.h / scale};
    ScaleFromCorner toDrawn{{draw.rect.x, draw.rect.y}, scale};
    std::size_t pieceIndex = 0;
    for (const PlacedPiece& piece : PlaceText(layout.block, unscaled, draw.alignment, draw.verticalOverflow)) {
        Color color = ResolveRunColor(piece.color, draw.color);
        for (const PositionedSegment& segment : layout.segments[pieceIndex++]) {
            const auto& entry = impl_->texts->Get(segment.segment, renderSize, impl_->frame);
            if (!entry.texture || entry.width <= 0) {
                continue;
            }
            float fit = scale == 1 ? 1 : segment.width * scale / (static_cast<float>(entry.width) * toCanvas);
            Vec2 at = toDrawn({piece.position.x + segment.x, piece.position.y + segment.y});
            SpriteDraw quad;
            quad.rect = {at.x, at.y, static_cast<float>(entry.width) * toCanvas * fit,
                         static_cast<float>(entry.height) * toCanvas * fit};
            if (upright) {
                // Whole output pixels keep glyph edges sharp.
                Vec2 out = impl_->canvas.ToOutput(Vec2{quad.rect.x, quad.rect.y});
                quad.rect.x = (std::round(out.x) - impl_->canvas.offsetX) * toCanvas;
                quad.rect.y = (std::round(out.y) - impl_->canvas.offsetY) * toCanvas;
            }
            quad.color = color;
            quad.rotation = draw.rotation;
            // Rotate about the text rect's pivot, expressed in this quad's fractions.
            quad.pivot = {(pivotX - quad.rect.x) / quad.rect.w, (pivotY - quad.rect.y) / quad.rect.h};
            if (draw.cornerColors) {
                quad.cornerColors = GradientCorners(*draw.cornerColors, draw.rect, quad.rect);
            }
            impl_->Submit(entry.texture, BuildSpriteMesh(quad, {}, {}), upright);
        }
    }
}

void SdlRenderer::PushClip(const RectF& rect) {
    RectF clip = impl_->clips.empty() ? rect : impl_->clips.back().Intersect(rect);
    if (!IsFinite(clip)) {
        clip = {};  // a clip nobody can compute shows nothing rather than everything
    }
    if (clip.Empty()) {
        clip.w = 0;
        clip.h = 0;
    }
    impl_->clips.push_back(clip);
    impl_->ApplyClip();
}

void SdlRenderer::PopClip() {
    if (impl_->clips.empty()) {
        Log::Error("renderer: PopClip without a matching PushClip");
        return;
    }
    impl_->clips.pop_back();
    impl_->ApplyClip();
}

std::optional<SpriteInfo> SdlRenderer::FindSprite(std::string_view atlas, std::string_view name) {
    auto source = impl_->sprites->Catalog().Find(atlas, name);
    if (!source) {
        return std::nullopt;
    }
    return source->info;
}

ImageId SdlRenderer::CreateImage(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        return 0;
    }
    ImageId id = impl_->nextImage++;
    impl_->images[id] = {};
    if (!UpdateImage(id, width, height, rgba)) {
        impl_->images.erase(id);
        return 0;
    }
    return id;
}

bool SdlRenderer::UpdateImage(ImageId image, int width, int height, const std::uint8_t* rgba) {
    auto found = impl_->images.find(image);
    if (found == impl_->images.end() || width <= 0 || height <= 0 || !rgba) {
        return false;
    }
    RuntimeImage& entry = found->second;
    if (!entry.texture || entry.width != width || entry.height != height) {
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
        }
        entry.texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width,
                                          height);
        if (!entry.texture) {
            Log::Error(std::string("renderer: cannot make an image texture: ") + SDL_GetError());
            entry = {};
            return false;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.width = width;
        entry.height = height;
    }
    SDL_UpdateTexture(entry.texture, nullptr, rgba, width * 4);
    return true;
}

ImageId SdlRenderer::LoadImageFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("renderer: cannot read the image " + path + ": " + IMG_GetError());
        return 0;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("renderer: cannot convert the image " + path + ": " + SDL_GetError());
        return 0;
    }
    // CreateImage wants tightly packed rows.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4, pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    ImageId id = CreateImage(rgba->w, rgba->h, pixels.data());
    SDL_FreeSurface(rgba);
    return id;
}

void SdlRenderer::ReleaseImage(ImageId image) {
    auto found = impl_->images.find(image);
    if (found == impl_->images.end()) {
        return;
    }
    SDL_DestroyTexture(found->second.texture);
    impl_->images.erase(found);
}

std::optional<Vec2> SdlRenderer::ImageSize(ImageId image) const {
    auto found = impl_->images.find(image);
    if (found == impl_->images.end()) {
        return std::nullopt;
    }
    return Vec2{static_cast<float>(found->second.width), static_cast<float>(found->second.height)};
}

Vec2 SdlRenderer::MeasureText(const TextStyle& style, std::string_view text, float maxWidth) {
    if (text.empty() || !IsUsableFontSize(style.size) || std::isnan(maxWidth)) {
        return {};
    }
    const std::string& slot = impl_->CheckedSlot(style.font);
    SlotMeasure measure(*impl_->fonts, slot, CanvasPixelSize(style.size));
    auto runs = style.richText ? ParseRichText(text, Color{}) : std::vector<TextRun>{{std::string(text), Color{}}};
    TextBlock block = LayoutText(runs, measure, maxWidth, style.lineSpacing);
    return {block.width, block.Height()};
}

std::optional<PixelImage> SdlRenderer::ReadPixels() {
    PixelImage image;
    if (SDL_GetRendererOutputSize(impl_->renderer, &image.width, &image.height) != 0 || image.width <= 0 ||
        image.height <= 0) {
        return std::nullopt;
    }
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    // The whole output, whatever the clip.
    SDL_Rect whole{0, 0, image.width, image.height};
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    int read = SDL_RenderReadPixels(impl_->renderer, &whole, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                                    image.width * 4);
    impl_->ApplyClip();
    if (read != 0) {
        Log::Error(std::string("renderer: cannot read the output back: ") + SDL_GetError());
        return std::nullopt;
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;  // the output is opaque; some targets leave alpha undefined
    }
    return image;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    auto image = ReadPixels();
    if (!image) {
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                                              image->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("renderer: cannot wrap the screenshot: ") + SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        Log::Error("renderer: cannot write the screenshot " + path + ": " + IMG_GetError());
    }
    return saved;
}

int SdlRenderer::PlaceholderDraws() const { return impl_->placeholderDraws; }

SpriteRasterCounts SdlRenderer::SpriteCounts() const { return impl_->sprites->Counts(); }

}  // namespace engine
