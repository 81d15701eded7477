#pragma once

namespace engine::ui {

// Teaches Prefab::Clone to copy every widget, so rows and cards copied from
// a template keep their images, labels and buttons (listeners are not
// copied). Runs once; loading a layout or making a UiRoot calls it, and a
// test that clones trees built by hand calls it itself.
void RegisterWidgetCopiers();

}  // namespace engine::ui
