/*
 * Registers a copier with Prefab for each widget type listed below; each one adds a new component
 * to the target and carries the original's values over. Most types do this through their own
 * CopySettings, while the rest are copied setter by setter.
 */
#include "engine/ui/WidgetCopiers.h"

#include "engine/Prefab.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRoot.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

// The widgets that copy all they hold through CopySettings.
template <class T>
void CopyBySettings() {
    // The enabled flag is copied apart from the settings, as ToggleGroup::CopySettings, for one,
    // carries only its switch-off choice. A copied group therefore starts without members.
    Prefab::RegisterCopier<T>([](const T& original, GameObject& target) {
        T& copy = target.AddComponent<T>();
        copy.SetEnabled(original.Enabled());
        copy.CopySettings(original);
    });
}

}  // namespace

void RegisterWidgetCopiers() {
    static bool done = false;
    if (done) {
        return;
    }
    // Set before the registrations, so later calls return at once and leave copiers registered
    // since then alone.
    done = true;
    CopyBySettings<Image>();
    CopyBySettings<RawImage>();
    CopyBySettings<Text>();
    CopyBySettings<Button>();
    CopyBySettings<Toggle>();
    CopyBySettings<ToggleGroup>();
    CopyBySettings<Slider>();
    CopyBySettings<InputField>();
    CopyBySettings<ScrollView>();
    // Each value is named by hand, so a property added to LayoutGroup must be added here too, or
    // clones keep its default.
    Prefab::RegisterCopier<LayoutGroup>([](const LayoutGroup& original, GameObject& target) {
        auto& copy = target.AddComponent<LayoutGroup>();
        copy.SetEnabled(original.Enabled());
        copy.SetKind(original.Kind());
        copy.SetSpacing(original.Spacing());
        copy.SetPadding(original.GetPadding());
        copy.SetCellSize(original.CellSize());
        copy.SetColumns(original.Columns());
        copy.SetFitContent(original.FitContent());
    });
    // UiTree's hit test reads the enabled flag, alpha and raycast setting, so a clone needs all
    // three to catch the pointer as its original does.
    Prefab::RegisterCopier<AlphaGroup>([](const AlphaGroup& original, GameObject& target) {
        auto& copy = target.AddComponent<AlphaGroup>();
        copy.SetEnabled(original.Enabled());
        copy.SetAlpha(original.Alpha());
        copy.SetInteractable(original.Interactable());
        copy.SetBlocksRaycasts(original.BlocksRaycasts());
    });
    Prefab::RegisterCopier<ClipMask>([](const ClipMask& original, GameObject& target) {
        target.AddComponent<ClipMask>().SetEnabled(original.Enabled());
    });
    // UiRoot::FitCanvases sets scalers only on canvases with none above them, so a nested copy
    // relies on the one given here.
    Prefab::RegisterCopier<CanvasRoot>([](const CanvasRoot& original, GameObject& target) {
        auto& copy = target.AddComponent<CanvasRoot>();
        copy.SetSortOrder(original.SortOrder());
        copy.SetScaler(original.Scaler());
    });
    Prefab::RegisterCopier<LayoutInfo>([](const LayoutInfo& original, GameObject& target) {
        auto& copy = target.AddComponent<LayoutInfo>();
        copy.CopySettings(original);
    });
}

}  // namespace engine::ui
