// The readers of the built-in widget kinds: how each layout property maps
// onto its component. engine/ui/README.md lists the properties.
#include <algorithm>

#include "engine/fx/ParticleBurst.h"
#include "engine/fx/ParticleGraphic.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRoot.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiServices.h"
#include "engine/ui/WidgetCopiers.h"
#include "engine/ui/WidgetRegistry.h"

namespace engine::ui {
namespace {

// Shared by the readers whose component is a Graphic: image, raw image, text and the particle
// graphic. A property the layout leaves out is not touched, so the component keeps its own
// default.
void ReadGraphic(Graphic& graphic, PropertyReader& p) {
    if (auto color = p.ColorValue("color")) {
        graphic.SetColor(*color);
    }
    // Must come after the colour, because SetColor replaces the alpha as well. With a colour whose
    // alpha is 1 and "alpha" 0.5, the graphic ends at 0.5; in the other order it would end at 1.
    if (auto alpha = p.Float("alpha")) {
        graphic.SetAlpha(*alpha);
    }
    if (auto target = p.Bool("raycastTarget")) {
        graphic.SetRaycastTarget(*target);
    }
}

// Shared by the readers of pointer-driven widgets: button, toggle, slider, input field and scroll
// view. AlphaGroup reads its own "interactable" key, since that one locks what lies below the
// group.
void ReadInteractable(PointerTarget& target, PropertyReader& p) {
    if (auto interactable = p.Bool("interactable")) {
        target.SetInteractable(*interactable);
    }
}

void ReadImage(GameObject& object, PropertyReader& p) {
    auto& image = object.AddComponent<Image>();
    ReadGraphic(image, p);
    // Both keys are read before the branch because SetSprite takes them together. A sprite without
    // an atlas is accepted and gets an empty atlas name; an atlas alone names nothing to draw, so
    // it is reported and the image stays without a sprite.
    auto atlas = p.String("atlas");
    auto sprite = p.String("sprite");
    if (sprite) {
        image.SetSprite(atlas.value_or(""), *sprite);
    } else if (atlas) {
        p.Error("atlas", "an atlas without a sprite");
    }
    if (auto mode = p.Enum<SpriteMode>(
            "type", {{"simple", SpriteMode::Simple}, {"sliced", SpriteMode::Sliced}, {"filled", SpriteMode::Filled}})) {
        image.SetMode(*mode);
    }
    // SetFillAmount clamps to the range 0 to 1, so 1.5 is stored as 1 and -0.2 as 0.
    if (auto amount = p.Float("fillAmount")) {
        image.SetFillAmount(*amount);
    }
    if (auto method = p.Enum<FillMethod>("fillMethod", {{"horizontal", FillMethod::Horizontal},
                                                         {"vertical", FillMethod::Vertical},
                                                         {"radial360", FillMethod::Radial360}})) {
        image.SetFillMethod(*method);
    }
    if (auto origin = p.Enum<FillOrigin>("fillOrigin", {{"left", FillOrigin::Left},
                                                         {"right", FillOrigin::Right},
                                                         {"bottom", FillOrigin::Bottom},
                                                         {"top", FillOrigin::Top}})) {
        image.SetFillOrigin(*origin);
    }
    if (auto clockwise = p.Bool("fillClockwise")) {
        image.SetFillClockwise(*clockwise);
    }
    // The four numbers fill SpriteBorder in the order its fields are declared. Without the key the
    // image's border stays an empty optional, which is different from a border of four zeros.
    if (auto border = p.Numbers("border", 4, true)) {
        image.SetBorder(SpriteBorder{(*border)[0], (*border)[1], (*border)[2], (*border)[3]});
    }
    if (auto center = p.Bool("fillCenter")) {
        image.SetFillCenter(*center);
    }
    if (auto grey = p.Bool("greyscale")) {
        image.SetGreyscale(*grey);
    }
    // Has to follow SetSprite: SetNativeSize looks up the stored atlas and sprite names and
    // changes nothing while the sprite name is empty. An explicit false acts like a missing key.
    if (auto native = p.Bool("nativeSize"); native && *native) {
        image.SetNativeSize();  // keeps the laid-out size when there is no renderer yet
    }
}

void ReadRawImage(GameObject& object, PropertyReader& p) {
    auto& raw = object.AddComponent<RawImage>();
    ReadGraphic(raw, p);
    if (auto path = p.String("path")) {
        raw.SetPath(*path);
    }
}

void ReadText(GameObject& object, PropertyReader& p) {
    auto& text = object.AddComponent<Text>();
    ReadGraphic(text, p);
    if (auto value = p.String("text")) {
        text.SetText(*value);
    }
    if (auto font = p.String("font")) {
        // The name is checked here so that a misspelt slot is reported together with the valid
        // ones. The text then keeps the font it had, and the remaining properties are still read.
        if (std::find(kFontSlots.begin(), kFontSlots.end(), *font) == kFontSlots.end()) {
            std::string slots;
            for (auto slot : kFontSlots) {
                // The separator is added only once something is in the list, so slots a and b give
                // "a, b" with no leading comma. Converting to std::string gives both arms of the
                // conditional the same type.
                slots += slots.empty() ? std::string(slot) : ", " + std::string(slot);
            }
            p.Error("font", "no font slot \"" + *font + "\" (slots: " + slots + ")");
        } else {
            text.SetFont(*font);
        }
    }
    if (auto size = p.Float("size")) {
        text.SetFontSize(*size);
    }
    if (auto spacing = p.Float("lineSpacing")) {
        text.SetLineSpacing(*spacing);
    }
    if (auto rich = p.Bool("rich")) {
        text.SetRichText(*rich);
    }
    if (auto alignment = p.Enum<TextAnchor>("alignment", {{"upperLeft", TextAnchor::UpperLeft},
                                                           {"upperCenter", TextAnchor::UpperCenter},
                                                           {"upperRight", TextAnchor::UpperRight},
                                                           {"middleLeft", TextAnchor::MiddleLeft},
                                                           {"middleCenter", TextAnchor::MiddleCenter},
                                                           {"middleRight", TextAnchor::MiddleRight},
                                                           {"lowerLeft", TextAnchor::LowerLeft},
                                                           {"lowerCenter", TextAnchor::LowerCenter},
                                                           {"lowerRight", TextAnchor::LowerRight}})) {
        text.SetAlignment(*alignment);
    }
    // Horizontal and vertical overflow are separate keys with their own enums; the word "overflow"
    // is valid in both, while "wrap" and "truncate" each belong to one.
    if (auto overflow = p.Enum<HorizontalOverflow>(
            "hOverflow", {{"wrap", HorizontalOverflow::Wrap}, {"overflow", HorizontalOverflow::Overflow}})) {
        text.SetHorizontalOverflow(*overflow);
    }
    if (auto overflow = p.Enum<VerticalOverflow>(
            "vOverflow", {{"truncate", VerticalOverflow::Truncate}, {"overflow", VerticalOverflow::Overflow}})) {
        text.SetVerticalOverflow(*overflow);
    }
}

void ReadButton(GameObject& object, PropertyReader& p) {
    auto& button = object.AddComponent<Button>();
    ReadInteractable(button, p);
    if (auto seconds = p.Float("longPress")) {
        button.SetLongPressSeconds(*seconds);
    }
    // Tints() hands out a reference, so these writes change the stored colours without repainting.
    // The graphic gets them the next time the button applies its state, at the latest in its
    // LateUpdate. Each tint stands alone: giving only "tintPressed" leaves the other two at their
    // defaults.
    if (auto tint = p.ColorValue("tintNormal")) {
        button.Tints().normal = *tint;
    }
    if (auto tint = p.ColorValue("tintPressed")) {
        button.Tints().pressed = *tint;
    }
    if (auto tint = p.ColorValue("tintDisabled")) {
        button.Tints().disabled = *tint;
    }
    // The link callbacks in this and the following readers capture a handle instead of the
    // component reference, and check it before use. A component that no longer exists when its
    // callback runs is therefore skipped rather than reached through a dangling reference.
    auto handle = button.GetHandle<Button>();
    p.LinkTo("target", object, [handle](GameObject& target) {
        if (Button* self = handle.Get()) {
            // GetComponent yields null when the linked object has no Graphic. SetTargetGraphic
            // accepts that and clears its link, which leaves the button with the graphic on its
            // own object.
            self->SetTargetGraphic(target.GetComponent<Graphic>());
        }
    });
}

void ReadToggle(GameObject& object, PropertyReader& p) {
    auto& toggle = object.AddComponent<Toggle>();
    ReadInteractable(toggle, p);
    if (auto on = p.Bool("isOn")) {
        toggle.SetIsOn(*on);
    }
    auto handle = toggle.GetHandle<Toggle>();
    p.LinkTo("check", object, [handle](GameObject& check) {
        if (Toggle* self = handle.Get()) {
            self->SetCheckObject(&check);
        }
    });
    // Unlike "check", which takes the object itself, this needs a ToggleGroup component on the
    // linked object. It is looked up inside the callback, so the component only has to exist by
    // then, not while this toggle is being read.
    p.LinkTo("group", object, [handle](GameObject& groupObject) {
        Toggle* self = handle.Get();
        auto* group = groupObject.GetComponent<ToggleGroup>();
        if (self && group) {
            self->SetGroup(group);
        }
    });
}

void ReadToggleGroup(GameObject& object, PropertyReader& p) {
    auto& group = object.AddComponent<ToggleGroup>();
    if (auto allow = p.Bool("allowSwitchOff")) {
        group.SetAllowSwitchOff(*allow);
    }
}

void ReadSlider(GameObject& object, PropertyReader& p) {
    auto& slider = object.AddComponent<Slider>();
    ReadInteractable(slider, p);
    // SetRange takes both ends at once, so a missing end is filled in here and the call is made
    // even when neither key is given. "max" 10 alone gives the range 0 to 10; no keys give 0 to 1.
    float low = p.Float("min").value_or(0);
    float high = p.Float("max").value_or(1);
    slider.SetRange(low, high);
    if (auto whole = p.Bool("wholeNumbers")) {
        slider.SetWholeNumbers(*whole);
    }
    // Comes after the range and the whole-number flag so that the slider already has its final
    // limits when the value arrives. Set earlier, a value of 7 for a range of 0 to 10 would meet
    // whatever range the slider started with.
    if (auto value = p.Float("value")) {
        slider.SetValue(*value);
    }
    auto handle = slider.GetHandle<Slider>();
    p.LinkTo("fill", object, [handle](GameObject& fill) {
        if (Slider* self = handle.Get()) {
            self->SetFillObject(&fill);
        }
    });
    // The property "handle" names the part the slider shows as its knob, while the captured
    // variable of the same name refers to the slider component. The parameter is called knob to
    // keep the two apart.
    p.LinkTo("handle", object, [handle](GameObject& knob) {
        if (Slider* self = handle.Get()) {
            self->SetHandleObject(&knob);
        }
    });
}

void ReadInputField(GameObject& object, PropertyReader& p) {
    auto& field = object.AddComponent<InputField>();
    ReadInteractable(field, p);
    // Content type and character limit are set before the text, so the field already knows its
    // rules when the initial text is put in.
    if (auto type = p.Enum<ContentType>("contentType", {{"standard", ContentType::Standard},
                                                         {"integer", ContentType::Integer},
                                                         {"decimal", ContentType::Decimal},
                                                         {"email", ContentType::Email},
                                                         {"alphanumeric", ContentType::Alphanumeric}})) {
        field.SetContentType(*type);
    }
    if (auto limit = p.Int("characterLimit")) {
        field.SetCharacterLimit(*limit);
    }
    if (auto text = p.String("text")) {
        field.SetText(*text);
    }
    auto handle = field.GetHandle<InputField>();
    // The text link passes on a Text component, or null if the object has none, whereas the
    // placeholder link passes the whole object, which may be any kind of widget.
    p.LinkTo("textObject", object, [handle](GameObject& label) {
        if (InputField* self = handle.Get()) {
            self->SetTextComponent(label.GetComponent<Text>());
        }
    });
    p.LinkTo("placeholder", object, [handle](GameObject& placeholder) {
        if (InputField* self = handle.Get()) {
            self->SetPlaceholder(&placeholder);
        }
    });
}

void ReadScrollView(GameObject& object, PropertyReader& p) {
    auto& scroll = object.AddComponent<ScrollView>();
    ReadInteractable(scroll, p);
    // The default for vertical depends on horizontal, so the order of these two reads matters. No
    // keys give vertical scrolling only; "horizontal" true alone gives horizontal only; scrolling
    // both ways needs both set to true. "vertical" false alone turns both axes off.
    bool horizontal = p.Bool("horizontal").value_or(false);
    bool vertical = p.Bool("vertical").value_or(!horizontal);
    scroll.SetAxes(horizontal, vertical);
    auto handle = scroll.GetHandle<ScrollView>();
    p.LinkTo("content", object, [handle](GameObject& content) {
        if (ScrollView* self = handle.Get()) {
            self->SetContent(&content);
        }
    });
}

void ReadLayoutGroup(GameObject& object, PropertyReader& p) {
    auto& layout = object.AddComponent<LayoutGroup>();
    if (auto kind = p.Enum<LayoutKind>(
            "layout",
            {{"vertical", LayoutKind::Vertical}, {"horizontal", LayoutKind::Horizontal}, {"grid", LayoutKind::Grid}})) {
        layout.SetKind(*kind);
    }
    if (auto spacing = p.Pair("spacing", true)) {
        layout.SetSpacing(*spacing);
    }
    // The four numbers are handed over in the order written in the layout, so their meaning is
    // fixed by the parameter type of SetPadding.
    if (auto padding = p.Numbers("padding", 4, true)) {
        layout.SetPadding({(*padding)[0], (*padding)[1], (*padding)[2], (*padding)[3]});
    }
    // Cell size and columns are passed on whatever the layout kind is; no error is raised here
    // when they accompany a vertical or horizontal group.
    if (auto cell = p.Pair("cellSize")) {
        layout.SetCellSize(*cell);
    }
    if (auto columns = p.Int("columns")) {
        layout.SetColumns(*columns);
    }
    if (auto fit = p.Bool("fitContent")) {
        layout.SetFitContent(*fit);
    }
}

// An alpha group draws nothing and takes no pointer events itself, so neither shared helper
// applies. Its alpha is multiplied in by CanvasDrawer, and buttons consult the groups when they
// work out their state.
void ReadAlphaGroup(GameObject& object, PropertyReader& p) {
    auto& group = object.AddComponent<AlphaGroup>();
    if (auto alpha = p.Float("alpha")) {
        group.SetAlpha(*alpha);
    }
    if (auto interactable = p.Bool("interactable")) {
        group.SetInteractable(*interactable);
    }
    if (auto blocks = p.Bool("blocksRaycasts")) {
        group.SetBlocksRaycasts(*blocks);
    }
}

// Has no properties: the presence of the component is the whole setting, and the clip area is the
// object's own rectangle.
void ReadClipMask(GameObject& object, PropertyReader&) { object.AddComponent<ClipMask>(); }

// Only the sort order comes from the layout. The canvas size is not a property, since CanvasRoot
// derives it from the output.
void ReadCanvas(GameObject& object, PropertyReader& p) {
    auto& canvas = object.AddComponent<CanvasRoot>();
    if (auto order = p.Int("sortOrder")) {
        canvas.SetSortOrder(*order);
    }
}

// A burst and its drawing; "settings" takes the keys of ParticleSettings::FromJson.
void ReadParticleBurst(GameObject& object, PropertyReader& p) {
    // Starts from the default settings, which also remain in force when the key is missing or its
    // JSON is rejected. A rejected value is reported, yet the burst is still created.
    ParticleSettings settings;
    if (const nlohmann::json* raw = p.Raw("settings")) {
        if (auto read = ParticleSettings::FromJson(*raw)) {
            settings = std::move(*read);
        } else {
            p.Error("settings", "not particle settings (see ParticleSettings)");
        }
    }
    // The settings are moved into the constructor, so they must be complete by this point and must
    // not be read afterwards.
    object.AddComponent<ParticleBurst>(std::move(settings));
    // Colour, alpha and raycast target belong to the drawing component, not to the burst, so the
    // graphic properties are applied to this one.
    auto& graphic = object.AddComponent<ParticleGraphic>();
    ReadGraphic(graphic, p);
}

}  // namespace

// Ties each kind name to its reader. The readers have internal linkage, so this function is the
// only way to them from outside, and it has to run before a layout that uses these kinds is read.
// A new built-in widget needs a line here.
void RegisterBuiltinWidgets() {
    RegisterWidgetCopiers();
    WidgetRegistry::Register("Image", ReadImage);
    WidgetRegistry::Register("RawImage", ReadRawImage);
    WidgetRegistry::Register("Text", ReadText);
    WidgetRegistry::Register("Button", ReadButton);
    WidgetRegistry::Register("Toggle", ReadToggle);
    WidgetRegistry::Register("ToggleGroup", ReadToggleGroup);
    WidgetRegistry::Register("Slider", ReadSlider);
    WidgetRegistry::Register("InputField", ReadInputField);
    WidgetRegistry::Register("ScrollView", ReadScrollView);
    WidgetRegistry::Register("LayoutGroup", ReadLayoutGroup);
    WidgetRegistry::Register("AlphaGroup", ReadAlphaGroup);
    WidgetRegistry::Register("ClipMask", ReadClipMask);
    WidgetRegistry::Register("Canvas", ReadCanvas);
    WidgetRegistry::Register("ParticleBurst", ReadParticleBurst);
}

}  // namespace engine::ui
