/*
 * Builds a row of linked widgets, clones it and checks that settings travel with the copy. Links
 * are treated by where they point: those inside the row lead to the copy's own objects, and those
 * outside stay as they are.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetCopiers.h"

namespace {

using engine::GameObject;

TEST(WidgetCopies, ARowCopiedFromItsTemplateKeepsItsWidgetsAndPointsIntoTheCopy) {
    // Done before Clone, so that the widget types are known by the time the row is copied.
    engine::ui::RegisterWidgetCopiers();
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& row = uitest::Panel(canvas, "row", 0, 0, 500, 100);
    row.GetComponent<engine::ui::Image>()->SetSprite("normal", "row_bg");
    auto& icon = uitest::Panel(row, "img_icon", 0, 0, 50, 50);
    auto& button = row.AddComponent<engine::ui::Button>();
    button.SetLongPressSeconds(2);
    // The icon is a child of the row. If the pointer were copied as it is, the copy's button would
    // tint the template's icon.
    button.SetTargetGraphic(icon.GetComponent<engine::ui::Image>());
    int clicks = 0;
    button.OnClick().Connect([&] { ++clicks; });
    auto& label = uitest::Box(row, "txt", 0, 0, 100, 40);
    label.AddComponent<engine::ui::Text>();
    auto& field = row.AddComponent<engine::ui::InputField>();
    field.SetTextComponent(label.GetComponent<engine::ui::Text>());
    field.SetCharacterLimit(4);
    // The label gets its text through the field, which is why it reads `Row` later.
    field.SetText("Row");
    auto& outside = canvas.CreateChild("outside");
    auto& scroll = row.AddComponent<engine::ui::ScrollView>();
    scroll.SetContent(&outside);

    GameObject& copy = engine::Prefab::Clone(row, canvas);
    EXPECT_EQ(copy.GetComponent<engine::ui::Image>()->Sprite(), "row_bg");
    auto* copiedButton = copy.GetComponent<engine::ui::Button>();
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_DOUBLE_EQ(copiedButton->LongPressSeconds(), 2);
    EXPECT_EQ(copiedButton->TargetGraphic(), copy.FindChild("img_icon")->GetComponent<engine::ui::Image>());
    EXPECT_EQ(copiedButton->OnClick().SlotCount(), 0u) << "listeners stay with the original";
    auto* copiedField = copy.GetComponent<engine::ui::InputField>();
    copiedField->SetText("copied text");
    // Four letters show that the limit of 4 was copied, and finding them here shows that the
    // copied field writes to the copy's label.
    EXPECT_EQ(copy.FindChild("txt")->GetComponent<engine::ui::Text>()->Value(), "copi");
    EXPECT_EQ(label.GetComponent<engine::ui::Text>()->Value(), "Row") << "the template's label is untouched";
    EXPECT_EQ(copy.GetComponent<engine::ui::ScrollView>()->Content(), &outside) << "links outside are shared";
}

}  // namespace
