/*
 * Draws small scenes with an offscreen renderer, reads the pixels back and compares them with
 * colours and boxes worked out by hand. RenderOne runs one whole frame on kBackground and hands
 * the picture to InkBounds or to single-pixel checks, while LogCapture and PlaceholderDraws show
 * how bad art is reported. Rects are given in canvas pixels, so on a 540x960 output, whose canvas
 * is 1080 wide, they come out at half size. DrawShowcaseContent puts many kinds of draw in one
 * picture, shared by the determinism check, the reference screenshot and the window test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "RenderTestSupport.h"
#include "engine/Display.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing::MakeRenderer;
using testing::OutputPath;
using testsupport::LogCapture;
using testsupport::TempDir;

using Rgba = std::array<std::uint8_t, 4>;

const Color kBackground{0.1f, 0.2f, 0.3f, 1};

// The 8-bit form of kBackground: 0.1, 0.2 and 0.3 times 255 give 25.5, 51 and 76.5, which arrive
// as 26, 51 and 77. Change the two together, or InkBounds will take the whole background for ink.
// Alpha is not compared.
bool IsBackground(const Rgba& p) { return p[0] == 26 && p[1] == 51 && p[2] == 77; }

// Pixels of a 1080x1920 output (canvas scale 1) with one draw on the background.
template <class Draw>
PixelImage RenderOne(Renderer& renderer, Draw draw) {
    renderer.BeginFrame(kBackground);
    draw(renderer);
    renderer.EndFrame();
    auto pixels = renderer.ReadPixels();
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function has to return one. When the read fails the test is marked failed and the caller
    // gets an empty image.
    EXPECT_TRUE(pixels);
    return pixels ? *pixels : PixelImage{};
}

// Bounding box of the pixels that are not background, in a region.
RectF InkBounds(const PixelImage& image, RectF region) {
    // The minimums start above any real coordinate and the maximums below, so the first ink pixel
    // sets all four. maxX still at -1 after the loops means no ink was found.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    // The region is in output pixels, truncated to whole numbers, with its right and bottom edges
    // left out. It has to lie inside the image, since there is no clamping here.
    for (int y = static_cast<int>(region.y); y < static_cast<int>(region.y + region.h); ++y) {
        for (int x = static_cast<int>(region.x); x < static_cast<int>(region.x + region.w); ++x) {
            if (!IsBackground(image.At(x, y))) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    // No ink gives a default RectF, which callers can test with Empty() or compare with RectF{}.
    if (maxX < 0) {
        return {};
    }
    // The maximums are the last ink pixels themselves, hence the + 1: ink in columns 50 to 149 is
    // 149 - 50 + 1 = 100 wide.
    return {static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
            static_cast<float>(maxY - minY + 1)};
}

TEST(SdlRendererTest, DrawsRectsInCanvasPixelsScaledToTheOutput) {
    auto renderer = MakeRenderer(540, 960);
    ASSERT_TRUE(renderer);
    // At scale 0.5 this canvas rect lands on output x 50 to 149 and y 100 to 149.
    auto image = RenderOne(*renderer, [](Renderer& r) { r.DrawRect({100, 200, 200, 100}, Color{1, 0, 0, 1}); });
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(renderer->CurrentCanvas().width, 1080);
    EXPECT_EQ(image.At(100, 125), (Rgba{255, 0, 0, 255}));
    // Column 49 is the last one before the rect's left edge at 50, so an edge one pixel too far
    // left shows up here.
    EXPECT_TRUE(IsBackground(image.At(49, 125)));
    RectF ink = InkBounds(image, {0, 0, 540, 960});
    EXPECT_EQ(ink, (RectF{50, 100, 100, 50}));
}

TEST(SdlRendererTest, AlphaBlendsOverWhatIsBelow) {
    auto renderer = MakeRenderer(200, 200);
    ASSERT_TRUE(renderer);
    auto image = RenderOne(*renderer, [](Renderer& r) {
        // Opaque black first, so that the background has no share in the blended value checked
        // below.
        r.DrawRect({0, 0, 1000, 1000}, Color{0, 0, 0, 1});
        r.DrawRect({0, 0, 1000, 1000}, Color{1, 1, 1, 0.5f});
    });
    auto p = image.At(100, 100);
    // White at alpha 0.5 over black is 255 * 0.5 = 127.5. The tolerance of 2 allows for rounding
    // in the blend.
    EXPECT_NEAR(p[0], 128, 2);
}

TEST(SdlRendererTest, ClipLimitsDrawsAndNests) {
    auto renderer = MakeRenderer(1080, 1920);
    ASSERT_TRUE(renderer);
    auto image = RenderOne(*renderer, [](Renderer& r) {
        r.PushClip({100, 100, 300, 300});
        // Nested clips intersect: x 100 to 400 with 200 to 1200 leaves 200 to 400, and y 100 to
        // 400 with 0 to 1000 leaves 100 to 400. That is the box {200, 100, 200, 300} expected
        // below.
        r.PushClip({200, 0, 1000, 1000});
        r.DrawRect({0, 0, 1080, 1920}, Color{0, 1, 0, 1});
        r.PopClip();
        r.PopClip();
        // This spot is outside the first clip, so the blue rect shows only if both pops have taken
        // effect.
        r.DrawRect({600, 600, 10, 10}, Color{0, 0, 1, 1});
    });
    // The region ends at 590 to keep the blue rect at 600 out of the measured box.
    EXPECT_EQ(InkBounds(image, {0, 0, 590, 590}), (RectF{200, 100, 200, 300}));
    EXPECT_EQ(image.At(605, 605), (Rgba{0, 0, 255, 255}));
}

TEST(SdlRendererTest, MissingSpriteIsAPlaceholderLoggedOnce) {
    // Created before the renderer, so that messages from its start are captured as well.
    LogCapture log;
    auto renderer = MakeRenderer(1080, 1920);
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->FindSprite("common", "no_such_sprite"));
    EXPECT_EQ(log.Count("no_such_sprite"), 0);  // asking is silent
    SpriteDraw draw;
    draw.atlas = "common";
    draw.name = "no_such_sprite";
    draw.rect = {0, 0, 320, 320};
    draw.color = {0, 0, 0, 1};  // the placeholder ignores the tint
    PixelImage image;
    // Three frames tell the two counts apart: the message is logged once per missing sprite, while
    // PlaceholderDraws goes up with each draw and is not reset by a new frame.
    for (int frame = 0; frame < 3; ++frame) {
        image = RenderOne(*renderer, [&](Renderer& r) { r.DrawSprite(draw); });
    }
    EXPECT_EQ(log.Count("missing sprite common/no_such_sprite"), 1);
    EXPECT_EQ(renderer->PlaceholderDraws(), 3);
    // 32 px checker of 8 px cells scaled by 10: a white cross, magenta and black cells.
    EXPECT_EQ(image.At(160, 160), (Rgba{255, 255, 255, 255}));
    // The corner belongs to the white cross, whose arms run along the diagonals. The point (40, 5)
    // is in the same cell but off the diagonal, so it shows the cell's own colour.
    EXPECT_EQ(image.At(5, 5), (Rgba{255, 255, 255, 255}));
    // A cell covers 8 * 10 = 80 output pixels. So (40, 5) is in column 0, row 0, (120, 5) in
    // column 1, row 0, and (120, 85) in column 1, row 1, which has the colour of the first cell
    // again.
    EXPECT_EQ(image.At(40, 5), (Rgba{255, 0, 255, 255}));
    EXPECT_EQ(image.At(120, 5), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(image.At(120, 85), (Rgba{255, 0, 255, 255}));
}

TEST(SdlRendererTest, BrokenSvgIsLoggedAndDrawnAsAPlaceholder) {
    LogCapture log;
    TempDir art;
    // The markup stops in the middle of an element, so the file begins like an SVG but cannot be
    // parsed to its end. The other file has no markup at all.
    art.Write("test/broken.svg", "<svg width=\"10\" height=\"10\"><rect x=\"0\"");
    art.Write("test/not_svg.svg", "this is not an image");
    auto renderer = MakeRenderer(100, 100, art.Path().string());
    ASSERT_TRUE(renderer);
    for (const char* name : {"broken", "not_svg"}) {
        SpriteDraw draw;
        draw.atlas = "test";
        draw.name = name;
        // Covers the whole reference canvas, so the centre of the 100x100 output must be painted
        // by whatever is drawn.
        draw.rect = {0, 0, 1080, 1920};
        auto image = RenderOne(*renderer, [&](Renderer& r) { r.DrawSprite(draw); });
        EXPECT_FALSE(IsBackground(image.At(50, 50))) << name;
    }
    // One placeholder for each of the two names, which also shows that neither file was rastered
    // as real art.
    EXPECT_EQ(renderer->PlaceholderDraws(), 2);
    EXPECT_GE(log.Count("not_svg"), 1);
}

TEST(SdlRendererTest, SpriteNamesCannotLeaveTheArtFolder) {
    LogCapture log;
    auto renderer = MakeRenderer(100, 100);
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->FindSprite("..", "CMakeLists"));
    // This path would lead back to common/coin, a sprite that exists. It is refused for the form
    // of the name, not because nothing is there.
    EXPECT_FALSE(renderer->FindSprite("common", "../common/coin"));
    // Both refusals are logged, one message for each request.
    EXPECT_EQ(log.Count("not a plain file name"), 2);
}

TEST(SdlRendererTest, PackagedSpritesHaveNativeSizeAndBorders) {
    auto renderer = MakeRenderer(100, 100);
    ASSERT_TRUE(renderer);
    auto coin = renderer->FindSprite("common", "coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->nativeWidth, 96);
    EXPECT_EQ(coin->nativeHeight, 96);
    // A zero border marks a sprite without slices, in contrast to btn_round below, which keeps 40
    // on all four sides.
    EXPECT_TRUE(coin->border.IsZero());
    auto button = renderer->FindSprite("common", "btn_round");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->border, (SpriteBorder{40, 40, 40, 40}));
}

TEST(SdlRendererTest, SvgSpriteRastersWithItsColours) {
    auto renderer = MakeRenderer(1080, 1920);
    ASSERT_TRUE(renderer);
    SpriteDraw draw;
    draw.atlas = "common";
    draw.name = "coin";
    // Twice the native 96x96, so the art is drawn larger than its own size.
    draw.rect = {100, 100, 192, 192};
    auto image = RenderOne(*renderer, [&](Renderer& r) { r.DrawSprite(draw); });
    EXPECT_EQ(renderer->PlaceholderDraws(), 0);
    // Centred across (100 + 192 / 2 = 196) but 50 pixels below the top of the rect, not at its
    // middle. The bounds that follow are loose, so shading in the art does not matter.
    auto centre = image.At(196, 150);
    EXPECT_GT(centre[0], 200);  // gold: much red, some green, little blue
    EXPECT_GT(centre[1], 120);
    EXPECT_LT(centre[2], 140);
    EXPECT_TRUE(IsBackground(image.At(102, 102)));  // outside the circle
}

TEST(SdlRendererTest, FilledSpriteShowsOnlyItsPart) {
    auto renderer = MakeRenderer(1080, 1920);
    ASSERT_TRUE(renderer);
    SpriteDraw draw;
    // With no atlas, name or image set, the sprite is a plain rect in its tint, so the fill can be
    // measured without any art.
    draw.rect = {0, 0, 400, 100};
    draw.mode = SpriteMode::Filled;
    // A quarter of the 400 wide rect is 100. Method and origin keep their defaults, and the
    // expected box shows that these fill from the left edge.
    draw.fillAmount = 0.25f;
    draw.color = {1, 1, 0, 1};
    auto image = RenderOne(*renderer, [&](Renderer& r) { r.DrawSprite(draw); });
    EXPECT_EQ(InkBounds(image, {0, 0, 500, 200}), (RectF{0, 0, 100, 100}));
}

TEST(SdlRendererTest, RuntimeImagesDrawAndReportTheirSize) {
    auto renderer = MakeRenderer(1080, 1920);
    ASSERT_TRUE(renderer);
    // Four bytes per pixel in the order red, green, blue, alpha, one row of two pixels.
    std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255};  // red, green
    ImageId image = renderer->CreateImage(2, 1, pixels.data());
    ASSERT_NE(image, 0u);
    EXPECT_EQ(renderer->ImageSize(image), (std::optional<Vec2>{Vec2{2, 1}}));
    SpriteDraw draw;
    draw.image = image;
    // Each of the two source pixels is stretched to 100 output pixels. The samples at x = 50 and x
    // = 150 are in the middle of the halves, away from the border at 100 where filtering could mix
    // the colours.
    draw.rect = {0, 0, 200, 100};
    auto drawn = RenderOne(*renderer, [&](Renderer& r) { r.DrawSprite(draw); });
    EXPECT_EQ(drawn.At(50, 50), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(drawn.At(150, 50), (Rgba{0, 255, 0, 255}));
    renderer->ReleaseImage(image);
    // A released id has no size any more; ImageSize answers with an empty optional and not with
    // zeros.
    EXPECT_FALSE(renderer->ImageSize(image));
    // A width of 0 is refused, and the id 0 stands for "no image", as in the check after the first
    // CreateImage.
    EXPECT_EQ(renderer->CreateImage(0, 1, pixels.data()), 0u);
}

TEST(SdlRendererTest, PngSpritesAndImageFilesLoad) {
    TempDir art;
    // Writing an empty file makes the test folder exist before SaveScreenshot has to put the PNG
    // into it.
    art.Write("test/.keep", "");
    std::string png = art.Path().string() + "/test/square.png";
    {
        // A 20x10 picture: left half red, right half blue.
        auto painter = MakeRenderer(20, 10);
        ASSERT_TRUE(painter);
        // DrawRect takes canvas pixels, but the picture needs exactly 10 output pixels of red.
        // Dividing by the scale converts them: at a scale of 0.5, 10 output pixels would be 20
        // canvas pixels.
        float toCanvas = 1 / painter->CurrentCanvas().scale;
        // The clear colour supplies the blue right half, so just the red half has to be drawn.
        painter->BeginFrame(Color{0, 0, 1, 1});
        painter->DrawRect({0, 0, 10 * toCanvas, 10 * toCanvas}, Color{1, 0, 0, 1});
        painter->EndFrame();
        ASSERT_TRUE(painter->SaveScreenshot(png));
    }
    // A second renderer with the temporary folder as its art root, opened once the PNG is on disk.
    auto renderer = MakeRenderer(1080, 1920, art.Path().string());
    ASSERT_TRUE(renderer);
    auto info = renderer->FindSprite("test", "square");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->nativeWidth, 20);
    EXPECT_EQ(info->nativeHeight, 10);
    SpriteDraw sprite;
    sprite.atlas = "test";
    sprite.name = "square";
    sprite.rect = {0, 0, 200, 100};
    // The same file is reached in two ways: as a sprite by atlas and name, and by path as an image
    // id. Both have to give the same picture.
    ImageId file = renderer->LoadImageFile(png);
    ASSERT_NE(file, 0u);
    SpriteDraw picture;
    picture.image = file;
    // Placed 200 lower than the sprite, so the sample at (50, 250) can come from this draw alone.
    picture.rect = {0, 200, 200, 100};
    auto image = RenderOne(*renderer, [&](Renderer& r) {
        r.DrawSprite(sprite);
        r.DrawSprite(picture);
    });
    EXPECT_EQ(renderer->PlaceholderDraws(), 0);
    EXPECT_EQ(image.At(50, 50), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(image.At(150, 50), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(image.At(50, 250), (Rgba{255, 0, 0, 255}));
    // Capturing starts here, so the count covers the failed load and nothing that was logged
    // earlier.
    LogCapture log;
    EXPECT_EQ(renderer->LoadImageFile(art.Path().string() + "/none.png"), 0u);
    EXPECT_EQ(log.Count("cannot read the image"), 1);
}

TEST(SdlRendererTest, MissingFontFolderIsAClearError) {
    std::string error;
    SdlRenderer::Options options;
    options.fontDir = "/nonexistent/fonts";
    auto renderer = SdlRenderer::CreateOffscreen(10, 10, options, error);
    EXPECT_FALSE(renderer);
    // The message must name the full path of the font file, not just the folder, so the reader
    // knows which file was looked for.
    EXPECT_NE(error.find("/nonexistent/fonts/NotoSans-Regular.ttf"), std::string::npos) << error;
}

TEST(SdlRendererTest, MeasuresAndWrapsText) {
    auto renderer = MakeRenderer(540, 960);
    ASSERT_TRUE(renderer);
    TextStyle style;
    style.size = 40;
    // The output is half the canvas size, yet a line at size 40 must measure more than 40 high:
    // sizes come back in canvas pixels, not output pixels.
    Vec2 one = renderer->MeasureText(style, "Collect");
    Vec2 two = renderer->MeasureText(style, "Collect Collect");
    EXPECT_GT(one.x, 80);
    EXPECT_LT(one.x, 200);
    EXPECT_GT(one.y, 40);
    EXPECT_GT(two.x, 2 * one.x);  // plus the space
    // The third argument is the wrap width. One word plus 5 has room for one word but not for two,
    // so the text takes two lines.
    Vec2 wrapped = renderer->MeasureText(style, "Collect Collect", one.x + 5);
    // The width of the wrapped text is that of one word, so the space at the break is not counted.
    EXPECT_FLOAT_EQ(wrapped.x, one.x);
    EXPECT_FLOAT_EQ(wrapped.y, 2 * one.y);
    // Tags take no room; bold is wider.
    EXPECT_FLOAT_EQ(renderer->MeasureText(style, "<color=#FF0000>Collect</color>").x, one.x);
    style.font = "normal_Bold1";
    EXPECT_GT(renderer->MeasureText(style, "Collect").x, one.x);
}

TEST(SdlRendererTest, UnknownFontSlotFallsBackAndLogsOnce) {
    LogCapture log;
    auto renderer = MakeRenderer(100, 100);
    ASSERT_TRUE(renderer);
    TextStyle style;
    style.font = "fancy";
    Vec2 size = renderer->MeasureText(style, "abc");
    // Measured a second time on purpose: the fallback must be logged once for the slot, not once
    // for each use.
    renderer->MeasureText(style, "abc");
    EXPECT_GT(size.x, 0);
    EXPECT_EQ(log.Count("unknown font slot 'fancy'"), 1);
}

TEST(SdlRendererTest, TextDrawsInsideItsRectWithItsColour) {
    auto renderer = MakeRenderer(1080, 1920);
    ASSERT_TRUE(renderer);
    TextDraw text;
    // "Spin" takes the red of text.color and "now" the green of its tag, so both sources of colour
    // are counted below.
    text.text = "Spin <color=#00FF00>now</color>";
    text.style.size = 60;
    text.color = {1, 0, 0, 1};
    text.rect = {100, 100, 800, 200};
    text.alignment = TextAnchor::MiddleCenter;
    auto image = RenderOne(*renderer, [&](Renderer& r) { r.DrawText(text); });
    RectF ink = InkBounds(image, {0, 0, 1080, 400});
    // Without ink the position checks below would compare zeros, so the test stops here.
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.x, 100);
    EXPECT_LE(ink.x + ink.w, 900);
    // The rect's middle is 100 + 800 / 2 = 500. The tolerance covers the space that glyphs keep at
    // their sides, which counts for the layout but leaves no ink.
    EXPECT_NEAR(ink.x + ink.w / 2, 500, 12);  // centred
    int red = 0, green = 0;
    for (int y = 100; y < 300; ++y) {
        for (int x = 100; x < 900; ++x) {
            auto p = image.At(x, y);
            // The limits leave out blended edge pixels. The background (26, 51, 77) is counted as
            // neither colour, since its red and green are both far below 200.
            red += p[0] > 200 && p[1] < 60 ? 1 : 0;
            green += p[1] > 200 && p[0] < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(green, 100);
}

TEST(SdlRendererTest, BadNumbersDrawNothingAndDoNotCrash) {
    auto renderer = MakeRenderer(200, 200);
    ASSERT_TRUE(renderer);
    // Each draw in this test would leave visible ink if its bad number were ignored or replaced by
    // a usable one, apart from the huge sprite, which is transparent and is there for the raster
    // size.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto image = RenderOne(*renderer, [&](Renderer& r) {
        r.DrawRect({nan, 0, 100, 100}, Color{1, 0, 0, 1});
        SpriteDraw huge;
        huge.atlas = "common";
        huge.name = "coin";
        huge.rect = {0, 0, 1e30f, 1e30f};
        huge.color = {1, 1, 1, 0};  // invisible, but resolved and rastered (clamped) all the same
        r.DrawSprite(huge);
        SpriteDraw spun;
        spun.rect = {0, 0, 100, 100};
        // The rect itself is fine here; the infinite rotation alone must keep the sprite from
        // being drawn.
        spun.rotation = inf;
        r.DrawSprite(spun);
        TextDraw text;
        text.text = "x";
        text.rect = {0, 0, 100, 100};
        for (float size : {nan, inf, -5.0f, 0.0f}) {
            text.style.size = size;
            r.DrawText(text);
        }
        // A clip with a NaN width has to shut out everything. If it were dropped instead, the next
        // rect would turn the whole output green.
        r.PushClip({0, 0, nan, 10});
        r.DrawRect({0, 0, 1080, 1920}, Color{0, 1, 0, 1});
        r.PopClip();
    });
    EXPECT_EQ(InkBounds(image, {0, 0, 200, 200}), RectF{});
    TextStyle style;
    style.size = nan;
    // A size that is not a number measures as zero, whereas the very large but finite size below
    // still gives a width.
    EXPECT_EQ(renderer->MeasureText(style, "abc"), Vec2{});
    style.size = 1e9f;  // clamped to a usable size
    EXPECT_GT(renderer->MeasureText(style, "abc").x, 0);
}

TEST(SdlRendererTest, FadingTextDimsTaggedRunsToo) {
    auto renderer = MakeRenderer(1080, 1920);
    ASSERT_TRUE(renderer);
    TextDraw text;
    text.text = "<color=#FF0000>HHHH</color>";
    text.style.size = 80;
    text.rect = {0, 0, 1080, 200};
    // Returns the strongest red in the text area for a given alpha. The tag sets a colour without
    // alpha, so the fade can come only from text.color.
    auto brightestRed = [&](float alpha) {
        text.color = {1, 1, 1, alpha};
        auto image = RenderOne(*renderer, [&](Renderer& r) {
            // Black below the text makes the red channel a direct reading of the text's opacity:
            // fully covered pixels reach 255 at alpha 1 and about 255 * 0.5 = 127.5 at half.
            r.DrawRect({0, 0, 1080, 200}, Color{0, 0, 0, 1});
            r.DrawText(text);
        });
        int best = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 600; ++x) {
                best = std::max(best, static_cast<int>(image.At(x, y)[0]));
            }
        }
        return best;
    };
    EXPECT_EQ(brightestRed(1), 255);
    EXPECT_NEAR(brightestRed(0.5f), 128, 2);  // the same layout, drawn at half alpha
    // Back to full alpha after the faded draw: the 0.5 must not stay behind in anything kept for
    // this text.
    EXPECT_EQ(brightestRed(1), 255);
}

TEST(SdlRendererTest, DevanagariTextRendersShaped) {
    auto renderer = MakeRenderer(1080, 1920);
    ASSERT_TRUE(renderer);
    TextDraw text;
    text.text = "\u0907\u0928\u093E\u092E \u091C\u0940\u0924\u0947\u0902";  // इनाम जीतें
    text.style.font = "hindi_Bold1";
    text.style.size = 64;
    text.color = {1, 1, 1, 1};
    text.rect = {0, 0, 1080, 200};
    auto image = RenderOne(*renderer, [&](Renderer& r) { r.DrawText(text); });
    RectF ink = InkBounds(image, {0, 0, 1080, 200});
    // Loose lower bounds, enough to tell a drawn line of text from an empty or collapsed one
    // without depending on exact glyph shapes.
    EXPECT_GT(ink.w, 150);
    EXPECT_GT(ink.h, 30);
    // The same word in the Latin slot still shows (the Devanagari face is its fallback).
    text.style.font = "normal_Mid";
    auto fallback = RenderOne(*renderer, [&](Renderer& r) { r.DrawText(text); });
    EXPECT_GT(InkBounds(fallback, {0, 0, 1080, 200}).w, 150);
    // Shaping: the vowel sign ि (U+093F) is drawn before its consonant, so "कि"
    // is as wide as its parts overlapping, not two glyphs side by side with a dotted circle.
    TextStyle style;
    style.font = "hindi_Mid";
    style.size = 64;
    float syllable = renderer->MeasureText(style, "\u0915\u093F").x;
    float mark = renderer->MeasureText(style, "\u093F").x;
    float consonant = renderer->MeasureText(style, "\u0915").x;
    EXPECT_LT(syllable, consonant + mark);
}

std::string ReadBytes(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string, so callers have to check the size.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A frame with every kind of draw, for the determinism check and for a person to look at.
void DrawShowcaseContent(Renderer& r) {
    // Issues draws only and leaves BeginFrame and EndFrame to the caller, because the window test
    // has to read the pixels between the two. Later draws cover earlier ones, so the panel comes
    // first.
    SpriteDraw panel;
    panel.atlas = "common";
    panel.name = "panel_frame";
    panel.mode = SpriteMode::Sliced;
    panel.rect = {60, 80, 960, 900};
    r.DrawSprite(panel);
    SpriteDraw button;
    button.atlas = "common";
    button.name = "btn_round";
    button.mode = SpriteMode::Sliced;
    button.rect = {240, 800, 600, 150};
    r.DrawSprite(button);
    TextDraw label;
    label.text = "COLLECT";
    label.style = {"normal_Bold1", 64, 1, true};
    label.color = {0.35f, 0.12f, 0, 1};
    label.rect = button.rect;
    label.alignment = TextAnchor::MiddleCenter;
    r.DrawText(label);
    // Four coins at x = 120, 340, 560 and 780, turned by 0, 20, 40 and 60 degrees. The third is
    // grey and the last is a radial fill of 70 percent, so rotation and fill are tested together.
    for (int i = 0; i < 4; ++i) {
        SpriteDraw coin;
        coin.atlas = "common";
        coin.name = "coin";
        coin.rect = {120.0f + 220.0f * static_cast<float>(i), 140, 160, 160};
        coin.rotation = 20.0f * static_cast<float>(i);
        coin.mode = i == 3 ? SpriteMode::Filled : SpriteMode::Simple;
        coin.fillMethod = FillMethod::Radial360;
        coin.fillOrigin = FillOrigin::Top;
        coin.fillAmount = 0.7f;
        coin.greyscale = i == 2;
        r.DrawSprite(coin);
    }
    TextDraw body;
    body.text =
        "Win up to <color=#FFDD00>\u20B9 5,000</color> every day!\nSpin the wheel, fill the bar and collect your "
        "<color=#4CD963FF>free coins</color>.";
    body.style = {"normal_Mid", 44, 1.1f, true};
    body.rect = {120, 340, 840, 220};
    body.alignment = TextAnchor::UpperCenter;
    r.DrawText(body);
    TextDraw hindi;
    hindi.text = "\u0930\u094B\u091C\u093C \u0907\u0928\u093E\u092E \u091C\u0940\u0924\u0947\u0902 \u2014 "
                 "\u0915\u094D\u0937\u093F\u0924\u093F\u091C \u0936\u094D\u0930\u0940 100";
    hindi.style = {"hindi_Bold1", 52, 1, true};
    hindi.color = {1, 0.87f, 0, 1};
    hindi.rect = {120, 580, 840, 160};
    hindi.alignment = TextAnchor::MiddleCenter;
    r.DrawText(hindi);
    TextDraw mixed;
    // Latin and Devanagari in one string, drawn once with a Hindi slot and once with a Latin one,
    // so both directions of font fallback are in the picture. The second rect starts at 540, where
    // the first ends (120 + 420).
    mixed.text = "PIX \u0939\u093F\u0928\u094D\u0926\u0940 Rp";
    mixed.style = {"hindi_Mid", 40, 1, true};
    mixed.rect = {120, 720, 420, 60};
    mixed.alignment = TextAnchor::MiddleCenter;
    r.DrawText(mixed);
    mixed.style.font = "normal_Mid";
    mixed.rect.x = 540;
    r.DrawText(mixed);
    SpriteDraw bar;
    // The bar has no art: a dark full-width rect first, then the same rect filled to 62 percent,
    // 840 * 0.62 = 520.8 canvas pixels, on top of it.
    bar.rect = {120, 1060, 840, 60};
    bar.color = {0.2f, 0.05f, 0.25f, 1};
    r.DrawSprite(bar);
    bar.mode = SpriteMode::Filled;
    bar.fillAmount = 0.62f;
    bar.color = {1, 1, 1, 1};
    // Corners 0 and 3 share one colour and corners 1 and 2 another, which makes a two-colour
    // gradient. The white tint leaves these colours unchanged.
    bar.cornerColors = std::array<Color, 4>{Color{1, 0.3f, 0.3f, 1}, Color{1, 0.85f, 0, 1}, Color{1, 0.85f, 0, 1},
                                            Color{1, 0.3f, 0.3f, 1}};
    r.DrawSprite(bar);
    SpriteDraw missing;
    missing.atlas = "common";
    // This name has no art on purpose. It accounts for the single placeholder that
    // ShowcaseAtTheReferenceSize expects.
    missing.name = "img_not_drawn_yet";
    missing.rect = {120, 1180, 200, 200};
    r.DrawSprite(missing);
    r.PushClip({400, 1180, 560, 200});
    TextDraw clipped;
    clipped.text = "A long line that the clip cuts off at the right edge of its viewport";
    clipped.style.size = 48;
    // The text may run past its own rect, so the clip, which has the same bounds, is what cuts it
    // off.
    clipped.horizontalOverflow = HorizontalOverflow::Overflow;
    clipped.rect = {400, 1180, 560, 200};
    clipped.alignment = TextAnchor::MiddleLeft;
    r.DrawText(clipped);
    r.PopClip();
}

void DrawShowcase(Renderer& r) {
    r.BeginFrame(Color{0.35f, 0.1f, 0.43f, 1});
    DrawShowcaseContent(r);
    r.EndFrame();
}

TEST(SdlRendererTest, TwoHeadlessRunsGiveIdenticalScreenshots) {
    std::string first = OutputPath("showcase_a.png");
    std::string second = OutputPath("showcase_b.png");
    {
        // The renderer lives in its own block, so nothing it has cached is left when the second
        // run starts.
        auto renderer = MakeRenderer(540, 960);
        ASSERT_TRUE(renderer);
        DrawShowcase(*renderer);
        ASSERT_TRUE(renderer->SaveScreenshot(first));
    }
    {
        auto renderer = MakeRenderer(540, 960);
        ASSERT_TRUE(renderer);
        DrawShowcase(*renderer);  // a warm cache must not change the picture either
        DrawShowcase(*renderer);
        ASSERT_TRUE(renderer->SaveScreenshot(second));
    }
    std::string a = ReadBytes(first);
    std::string b = ReadBytes(second);
    // Two files that could not be read would both be empty and compare as equal; this check rules
    // that out.
    ASSERT_GT(a.size(), 1000u);
    // The first byte of the PNG signature is not a letter, so the name is at offsets 1 to 3.
    EXPECT_EQ(a.substr(1, 3), "PNG");
    // Compared inside EXPECT_TRUE, so that a failure does not print two whole binary files.
    EXPECT_TRUE(a == b) << "screenshots differ";
}

TEST(SdlRendererTest, ScreenshotToAnUnwritablePathFails) {
    LogCapture log;
    auto renderer = MakeRenderer(10, 10);
    ASSERT_TRUE(renderer);
    // A complete frame comes first, so the path is the one reason left for the screenshot to fail.
    renderer->BeginFrame(kBackground);
    renderer->EndFrame();
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent/dir/shot.png"));
    EXPECT_EQ(log.Count("cannot write the screenshot"), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SdlRendererTest, ShowcaseAtTheReferenceSize) {
    auto renderer = MakeRenderer(1080, 1920);
    ASSERT_TRUE(renderer);
    DrawShowcase(*renderer);
    EXPECT_EQ(renderer->PlaceholderDraws(), 1);  // only the sprite that is missing on purpose
    EXPECT_TRUE(renderer->SaveScreenshot(OutputPath("showcase_1080.png")));
    // Radial fills from the top, clockwise and not, unrotated: for a person to check the sweep.
    renderer->BeginFrame(Color{0, 0, 0, 1});
    // Two 400 px squares with their centres at (300, 300) and (800, 300). A fill of 0.3 sweeps 108
    // degrees from the top, clockwise in the first and the other way in the second.
    for (int i = 0; i < 2; ++i) {
        SpriteDraw wipe;
        wipe.rect = {100.0f + 500.0f * static_cast<float>(i), 100, 400, 400};
        wipe.mode = SpriteMode::Filled;
        wipe.fillMethod = FillMethod::Radial360;
        wipe.fillOrigin = FillOrigin::Top;
        wipe.fillAmount = 0.3f;
        wipe.fillClockwise = i == 0;
        renderer->DrawSprite(wipe);
    }
    renderer->EndFrame();
    auto image = renderer->ReadPixels();
    ASSERT_TRUE(image);
    // Clockwise from twelve o'clock on screen covers the upper right; the other way the upper left.
    EXPECT_EQ(image->At(400, 200)[0], 255);
    // The samples lie 45 degrees to either side of the top, and 45 is within the 108 degrees
    // swept. In the first square (400, 200) is filled and (200, 200) is 315 degrees away
    // clockwise, so it stays black; the second square mirrors this.
    EXPECT_EQ(image->At(200, 200)[0], 0);
    EXPECT_EQ(image->At(700, 200)[0], 255);
    EXPECT_EQ(image->At(900, 200)[0], 0);
    EXPECT_TRUE(renderer->SaveScreenshot(OutputPath("radial_fill.png")));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The accelerated path needs a display; run under xvfb-run to include it.
TEST(SdlRendererWindowTest, WindowRendererDrawsTheSameScene) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    Display display;
    Display::Options options;
    options.width = 540;
    options.height = 960;
    auto failure = display.Open(options);
    ASSERT_FALSE(failure) << *failure;
    // A plain pointer to a renderer that belongs to the display, so display has to stay in scope
    // as long as it is used.
    Renderer* renderer = display.GetRenderer();
    ASSERT_TRUE(renderer);
    renderer->BeginFrame(Color{0.35f, 0.1f, 0.43f, 1});
    DrawShowcaseContent(*renderer);
    // Read before EndFrame, unlike in RenderOne: SDL does not promise the contents of a window's
    // back buffer once the frame has been presented.
    auto image = renderer->ReadPixels();
    EXPECT_TRUE(renderer->SaveScreenshot(OutputPath("showcase_window.png")));
    renderer->EndFrame();
    ASSERT_TRUE(image);
    // Compared with the renderer's own output width and not with 540, because a window system may
    // give another size than the one asked for.
    EXPECT_EQ(image->width, renderer->OutputWidth());
    // The button's orange face at the centre of the "COLLECT" button, left of the text.
    auto face = image->At(150, 430);
    // At half scale the sample (150, 430) is canvas point (300, 860), inside the button's 240 to
    // 840 by 800 to 950 and well left of the centred label.
    EXPECT_GT(face[0], 200);
    EXPECT_GT(face[1], 100);
    EXPECT_LT(face[2], 60);
}

}  // namespace
}  // namespace engine
