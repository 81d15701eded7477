/*
 * Checks that a JSON layout becomes a tree of objects with widgets, that Bind finds components in
 * it by path, and that mistakes are reported with the file and the place. LoadText takes the JSON
 * itself and a file name for messages, while Load reads a file below the assets folder. Load
 * errors come back with the layout and also go to the log. A failed Bind is recorded later on the
 * same layout, so LayoutOk can turn false after a load without errors. The assets folder and the
 * widget registry are shared by the whole program, so the tests that change them undo it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRegistry.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::GameObject;
using engine::ui::Bind;
using engine::ui::LayoutLoader;

// The input field's children are called "label" and "hint", so it can find them through the
// textObject and placeholder links alone. Its node is inactive from the start, which must not keep
// Bind from finding it.
constexpr const char* kDialog = R"({
  "panel": {"layer": "Dialog", "close": "Back"},
  "curves": {"pop": [[0, 0], [0.5, 1.2], [1, 1]]},
  "root": {
    "name": "dlg_confirm", "stretch": true,
    "widgets": [{"kind": "AlphaGroup", "alpha": 0.5}],
    "children": [
      {"name": "img_bg", "size": [800, 600], "pos": [0, 100],
       "widgets": [{"kind": "Image", "atlas": "normal", "sprite": "panel_bg", "type": "sliced", "border": 20,
                    "color": "#643DB3"}],
       "children": [
         {"name": "btn_confirm", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
          "pos": [0, 40], "size": [300, 100],
          "widgets": [{"kind": "Image", "sprite": "btn"}, {"kind": "Button", "longPress": 1}],
          "children": [{"name": "txt", "stretch": true,
                        "widgets": [{"kind": "Text", "text": "OK", "font": "normal_Bold1", "size": 40,
                                     "alignment": "middleCenter"}]}]},
         {"name": "input_cpf", "size": [600, 80], "active": false,
          "widgets": [{"kind": "Image"},
                      {"kind": "InputField", "contentType": "integer", "characterLimit": 11,
                       "textObject": "label", "placeholder": "hint"}],
          "children": [{"name": "label", "widgets": [{"kind": "Text"}]},
                       {"name": "hint", "widgets": [{"kind": "Text", "text": "CPF"}]}]}
       ]}
    ]
  }
})";

using testsupport::LogCapture;

TEST(LayoutLoader, BuildsTheTreeAndBindsItsFields) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto layout = LayoutLoader::LoadText(kDialog, "ui/dlg_confirm.json", canvas);
    // The conditional keeps front() away from an empty list in case the layout fails without an
    // error.
    ASSERT_TRUE(layout.Ok()) << (layout.errors.empty() ? "" : layout.errors.front());
    GameObject& root = *layout.root;
    EXPECT_EQ(root.Name(), "dlg_confirm");
    EXPECT_EQ(root.Parent(), &canvas);

    // Paths start below the root, so they leave out "dlg_confirm".
    auto* confirm = Bind<engine::ui::Button>(root, "img_bg/btn_confirm");
    auto* label = Bind<engine::ui::Text>(root, "img_bg/btn_confirm/txt");
    auto* cpf = Bind<engine::ui::InputField>(root, "img_bg/input_cpf");
    // Stops the test here if any of the three is null, as all are dereferenced below.
    ASSERT_TRUE(confirm && label && cpf);
    EXPECT_TRUE(engine::ui::LayoutOk(root));

    EXPECT_DOUBLE_EQ(confirm->LongPressSeconds(), 1);
    EXPECT_EQ(label->Value(), "OK");
    EXPECT_EQ(label->Font(), "normal_Bold1");
    // The 800 x 600 background is centred 100 above the middle of the 1080 x 1920 canvas, so its
    // lower-left corner is (140, 760). The button hangs on the middle of its bottom edge: x = 540
    // - 150 = 390 and y = 760 + 40 = 800.
    EXPECT_EQ(engine::ui::RectLayout::CanvasRect(confirm->Owner()), (engine::ui::Rect{390, 800, 300, 100}));
    EXPECT_FALSE(cpf->Owner().ActiveSelf());
    // The integer type drops the points and the inner minus, which leaves 13 digits, and the limit
    // from the layout then cuts them to 11.
    cpf->SetText("123.456.789-0123");
    EXPECT_EQ(cpf->Value(), "12345678901");
    EXPECT_EQ(cpf->PlaceholderText(), "CPF");
    auto* bg = Bind<engine::ui::Image>(root, "img_bg");
    EXPECT_EQ(bg->Mode(), engine::SpriteMode::Sliced);
    // Red is the first pair of hex digits, scaled so that 255 becomes 1.
    EXPECT_FLOAT_EQ(bg->GetColor().r, 0x64 / 255.0f);

    auto* info = layout.Info();
    EXPECT_EQ(info->Panel()["layer"], "Dialog");
    ASSERT_NE(info->FindCurve("pop"), nullptr);
    // The time 0.5 is one of the curve's own keys, so the value is that key's and does not depend
    // on how the curve runs between keys.
    EXPECT_FLOAT_EQ(info->FindCurve("pop")->Evaluate(0.5f), 1.2f);
}

struct BadLayoutCase {
    const char* name;
    const char* json;
    const char* message;  // a part of the error, after the file name
};

class BadLayoutCases : public ::testing::TestWithParam<BadLayoutCase> {};

TEST_P(BadLayoutCases, ReportsTheFileAndTheJsonPath) {
    // Must exist before the load, so that it is listening when the errors are logged.
    LogCapture log;
    GameObject holder("holder");
    auto layout = LayoutLoader::LoadText(GetParam().json, "ui/shop.json", holder);
    EXPECT_FALSE(layout.Ok());
    // The later checks call front(), which needs at least one error.
    ASSERT_FALSE(layout.errors.empty());
    // A search backwards from position 0 can match only at the very start, so a result of 0 means
    // that the message begins with the file name.
    EXPECT_EQ(layout.errors.front().rfind("ui/shop.json: ", 0), 0u) << layout.errors.front();
    EXPECT_NE(layout.errors.front().find(GetParam().message), std::string::npos) << layout.errors.front();
    EXPECT_TRUE(log.Contains(GetParam().message)) << "errors are logged too";
}

// The path in a message counts list entries from 0 and ends at the key at fault:
// "/root/children/0/widgets/0/kind" is the kind of the first widget of the root's first child.
// When a node lacks something, as with a missing name, the path ends at the node itself. JSON that
// does not parse has no such path, so its case looks for the words alone.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadLayoutCases,
    ::testing::Values(
        BadLayoutCase{"bad_json", R"({"root": {"name": "a",)", "does not parse"},
        BadLayoutCase{"no_root", R"({"panel": {}})", "/root: the layout needs a \"root\" node"},
        BadLayoutCase{"unknown_kind",
                      R"({"root": {"name": "a", "children": [{"name": "b", "widgets": [{"kind": "Imag"}]}]}})",
                      "/root/children/0/widgets/0/kind: unknown widget kind \"Imag\""},
        BadLayoutCase{"missing_font", R"({"root": {"name": "a", "widgets": [{"kind": "Text", "font": "arial"}]}})",
                      "/root/widgets/0/font: no font slot \"arial\""},
        BadLayoutCase{"unknown_property",
                      R"({"root": {"name": "a", "widgets": [{"kind": "Image", "sprit": "x"}]}})",
                      "/root/widgets/0/sprit: unknown property"},
        BadLayoutCase{"wrong_kind_of_value", R"({"root": {"name": "a", "size": [1]}})",
                      "/root/size: expected a list of 2 numbers"},
        BadLayoutCase{"bad_enum",
                      R"({"root": {"name": "a", "widgets": [{"kind": "Image", "type": "tiled"}]}})",
                      "/root/widgets/0/type: unknown value \"tiled\""},
        BadLayoutCase{"missing_link",
                      R"({"root": {"name": "a", "widgets": [{"kind": "ScrollView", "content": "viewport/list"}]}})",
                      "/root/widgets/0/content: no object at \"viewport/list\" under \"a\""},
        BadLayoutCase{"nameless_node", R"({"root": {"name": "a", "children": [{"size": [1, 1]}]}})",
                      "/root/children/0: a node needs a \"name\""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LayoutLoader, GoodPartsOfABrokenLayoutAreStillBuilt) {
    LogCapture log;
    GameObject holder("holder");
    auto layout = LayoutLoader::LoadText(
        R"({"root": {"name": "a", "children": [{"name": "bad", "widgets": [{"kind": "Nope"}]}, {"name": "good"}]}})",
        "ui/a.json", holder);
    // An unknown widget kind costs the layout that widget and no more: the root, the node that
    // held it and the sibling after it are all there.
    ASSERT_NE(layout.root, nullptr);
    EXPECT_NE(layout.root->FindChild("good"), nullptr);
    EXPECT_NE(layout.root->FindChild("bad"), nullptr);
}

TEST(LayoutLoader, MissingChildOrComponentIsABindErrorNamingFileAndPath) {
    LogCapture log;
    GameObject holder("holder");
    auto layout = LayoutLoader::LoadText(kDialog, "ui/dlg_confirm.json", holder);
    ASSERT_TRUE(layout.Ok());
    GameObject& root = *layout.root;
    // Two different failures: here the path leads to no object, while on the next line the object
    // exists but has no Button. Each has its own message, and they are kept in the order of the
    // calls.
    EXPECT_EQ(Bind<engine::ui::Button>(root, "img_bg/btn_cancel"), nullptr);
    EXPECT_EQ(Bind<engine::ui::Button>(root, "img_bg"), nullptr);
    // The load itself succeeded, so it is the two failed binds that make this false.
    EXPECT_FALSE(engine::ui::LayoutOk(root));
    auto errors = engine::ui::LayoutErrors(root);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "ui/dlg_confirm.json: no child \"img_bg/btn_cancel\" under \"dlg_confirm\"");
    EXPECT_EQ(errors[1], "ui/dlg_confirm.json: \"img_bg\" under \"dlg_confirm\" has no engine::ui::Button");
    // Binding from a child of the panel still records on the panel's layout.
    GameObject* bg = root.FindChild("img_bg");
    EXPECT_EQ(Bind<engine::ui::Text>(*bg, "nothing"), nullptr);
    EXPECT_EQ(engine::ui::LayoutErrors(root).size(), 3u);
}

TEST(LayoutLoader, LoadsFilesRelativeToTheAssetsFolderAndNamesUnreadableOnes) {
    LogCapture log;
    testsupport::TempDir assets;
    const auto& dir = assets.Path();
    assets.Write("ui/dlg.json", kDialog);
    // The folder is put back before the first check, so a failing assertion cannot leave later
    // tests pointed at a temporary folder that is gone.
    auto saved = LayoutLoader::AssetsDir();
    LayoutLoader::SetAssetsDir(dir);
    GameObject holder("holder");
    auto loaded = LayoutLoader::Load("ui/dlg.json", holder);
    auto missing = LayoutLoader::Load("ui/none.json", holder);
    LayoutLoader::SetAssetsDir(saved);

    EXPECT_TRUE(loaded.Ok());
    // Load records the full path, not the relative one it was given, and the error for the
    // unreadable file below names the full path too.
    EXPECT_EQ(loaded.Info()->File(), (dir / "ui" / "dlg.json").string());
    // With no file there is nothing to build, so the root is null, unlike a layout that is only
    // partly wrong.
    EXPECT_EQ(missing.root, nullptr);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0], (dir / "ui" / "none.json").string() + ": the layout file cannot be read");
}

TEST(WidgetRegistry, AGameCanAddItsOwnKind) {
    struct Spinner : engine::Component {
        float speed = 0;
    };
    engine::ui::WidgetRegistry::Register("Spinner", [](GameObject& object, engine::ui::PropertyReader& p) {
        // A layout that leaves out "speed" gets 1. The test passes 3, so a value that was never
        // read would show.
        object.AddComponent<Spinner>().speed = p.Float("speed").value_or(1);
    });
    GameObject holder("holder");
    auto layout = LayoutLoader::LoadText(R"({"root": {"name": "a", "widgets": [{"kind": "Spinner", "speed": 3}]}})",
                                         "ui/a.json", holder);
    // Taken out again before the assertion, which could otherwise end the test with the kind still
    // registered for those that follow.
    engine::ui::WidgetRegistry::Unregister("Spinner");
    ASSERT_TRUE(layout.Ok());
    EXPECT_FLOAT_EQ(layout.root->GetComponent<Spinner>()->speed, 3);
}

}  // namespace
