/*
 * Draws small object trees into a renderer that records its calls, then checks their order,
 * rectangles and colours. CanvasDrawer takes the canvases by sort order, walks from parents to
 * children, multiplies group alpha on the way down and puts a push and a pop around masked
 * subtrees. The last two tests make the recorder the shared current renderer, which images and
 * texts ask for sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiServices.h"

namespace {

using engine::GameObject;
using engine::ui::AlphaGroup;
using engine::ui::Image;
using Names = std::vector<std::string>;

GameObject& Sprite(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
    auto& object = uitest::Box(parent, name, x, y, w, h);
    // The sprite is named after the object, so a recorded `sprite:bg` leads straight back to the
    // object `bg`.
    object.AddComponent<Image>().SetSprite("normal", name);
    return object;
}

TEST(CanvasDrawer, DrawsParentsFirstChildrenInSiblingOrderCanvasesBySortOrder) {
    GameObject holder("holder");
    auto& top = uitest::MakeCanvas(holder, "top", 10);
    auto& main = uitest::MakeCanvas(holder, "main", 0);
    auto& bg = Sprite(main, "bg", 0, 0, 1080, 1920);
    Sprite(bg, "a", 0, 0, 10, 10);
    Sprite(bg, "b", 0, 0, 10, 10).SetActive(false);
    Sprite(bg, "c", 0, 0, 10, 10);
    Sprite(main, "d", 0, 0, 10, 10);
    Sprite(top, "tip", 0, 0, 10, 10);
    bg.Child(2).SetAsLastSibling();  // no change of order: c already last
    // The order a, b, c becomes b, c, a. As b is inactive, c and a are what remains to be drawn.
    bg.Child(0).SetSiblingIndex(2);  // a moves behind b and c: drawn after them

    uitest::RecordingRenderer renderer;
    // The canvases are passed with the higher sort order first, so drawing `tip` last depends on
    // the sorting and not on this list.
    engine::ui::CanvasDrawer::Draw(renderer, {&top, &main}, 0);
    EXPECT_EQ(renderer.Names(), (Names{"sprite:bg", "sprite:c", "sprite:a", "sprite:d", "sprite:tip"}));
}

TEST(CanvasDrawer, DrawsInTheRenderersSpaceYDown) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    Sprite(canvas, "corner", 10, 20, 100, 50);
    uitest::RecordingRenderer renderer;
    engine::ui::CanvasDrawer::Draw(renderer, {&canvas}, 0);
    // The box reaches from y 20 up to 70. Measured down from the top of the 1920 high canvas, its
    // upper edge is at 1920 - 70 = 1850.
    EXPECT_EQ(renderer.entries.at(0).rect, (engine::RectF{10, 1920 - 70, 100, 50}));
}

TEST(CanvasDrawer, AlphaGroupsMultiplyDownTheTree) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& panel = Sprite(canvas, "panel", 0, 0, 100, 100);
    panel.AddComponent<AlphaGroup>().SetAlpha(0.5f);
    auto& content = Sprite(panel, "content", 0, 0, 10, 10);
    content.AddComponent<AlphaGroup>().SetAlpha(0.5f);
    content.GetComponent<Image>()->SetAlpha(0.8f);
    auto& label = uitest::Box(content, "label", 0, 0, 10, 10);
    label.AddComponent<engine::ui::Text>().SetText("hi");

    uitest::RecordingRenderer renderer;
    engine::ui::CanvasDrawer::Draw(renderer, {&canvas}, 0);
    EXPECT_FLOAT_EQ(renderer.Find("sprite:panel")->color.a, 0.5f);
    // Two groups of 0.5 give 0.25, times the image's own 0.8 makes 0.2. The label below gets 0.25,
    // because an image's own alpha does not pass on to children.
    EXPECT_FLOAT_EQ(renderer.Find("sprite:content")->color.a, 0.2f);
    EXPECT_FLOAT_EQ(renderer.Find("text:hi")->color.a, 0.25f);
    EXPECT_FLOAT_EQ(engine::ui::AlphaGroups::EffectiveAlpha(label), 0.25f);

    content.GetComponent<AlphaGroup>()->SetAlpha(0);
    // The recorder keeps adding to its entries, so the first drawing has to be cleared away.
    renderer.entries.clear();
    engine::ui::CanvasDrawer::Draw(renderer, {&canvas}, 0);
    EXPECT_EQ(renderer.Names(), (Names{"sprite:panel"})) << "a faded-out subtree is not drawn at all";
}

TEST(CanvasDrawer, ClipMaskWrapsItsSubtree) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& viewport = uitest::Box(canvas, "viewport", 0, 0, 200, 300);
    viewport.AddComponent<engine::ui::ClipMask>();
    Sprite(viewport, "row", 0, 0, 10, 10);
    Sprite(canvas, "after", 0, 0, 10, 10);
    uitest::RecordingRenderer renderer;
    engine::ui::CanvasDrawer::Draw(renderer, {&canvas}, 0);
    // The viewport has no Image, so it adds nothing but the push and pop, and `after` is drawn
    // with the clipping already ended.
    EXPECT_EQ(renderer.Names(), (Names{"push", "sprite:row", "pop", "sprite:after"}));
    EXPECT_EQ(renderer.entries[0].rect, (engine::RectF{0, 1620, 200, 300}));
}

}  // namespace

namespace {

TEST(Image, NativeSizeComesFromTheRendererAndAMissingSpriteKeepsTheSize) {
    engine::GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& object = uitest::Box(canvas, "icon", 0, 0, 10, 10);
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetSprite("normal", "coin");
    EXPECT_FALSE(image.SetNativeSize()) << "no renderer yet";
    uitest::RecordingRenderer renderer;
    // This shared pointer refers to a local object. It must be set back to null before the test
    // ends, or later code would use a renderer that no longer exists.
    engine::ui::SetCurrentRenderer(&renderer);
    EXPECT_TRUE(image.SetNativeSize());
    EXPECT_EQ(engine::ui::RectLayout::Size(object), (engine::Vec2{64, 32}));
    image.SetSprite("normal", "missing");
    EXPECT_FALSE(image.SetNativeSize());
    // The size found for `coin` remains: a failed lookup changes nothing.
    EXPECT_EQ(engine::ui::RectLayout::Size(object), (engine::Vec2{64, 32}));
    engine::ui::SetCurrentRenderer(nullptr);
}

TEST(Text, PreferredSizeIsMeasuredByTheRendererOrEstimated) {
    engine::GameObject object("label");
    auto& text = object.AddComponent<engine::ui::Text>();
    text.SetFontSize(20);
    text.SetText("ab\nabcd");
    EXPECT_EQ(text.PreferredSize(), (engine::Vec2{40, 48})) << "estimate: half an em a character, 1.2 em a line";
    uitest::RecordingRenderer renderer;
    engine::ui::SetCurrentRenderer(&renderer);
    // The same text now has a different size, which shows that the renderer is asked first and the
    // estimate is a fallback.
    EXPECT_EQ(text.PreferredSize(), (engine::Vec2{70, 20}));
    engine::ui::SetCurrentRenderer(nullptr);
}

}  // namespace
