#pragma once

namespace game {

// Adds the effect and widget components of this folder to the layout files'
// widget kinds ("ScaleDampEffect", "UIScrollPage", ...), so their scene data
// lives in the layouts. Properties take the field names; a curve property is
// an ease name ("OutBack"), the name of a curve of the layout's "curves", or
// an inline curve; a sprite list is [[atlas, name], ...]. Also registers the
// effects' copiers (RegisterEffectCopiers). Safe to call again.
void RegisterEffectWidgets();

}  // namespace game
