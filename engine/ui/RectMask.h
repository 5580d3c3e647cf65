#pragma once

#include "engine/Component.h"

namespace engine::ui {

/// Clips the object's children, in drawing and in hit-testing, to the object's rectangle (its
/// bounding box on the canvas when turned). Masks nest by intersection. The scroll viewport of a list.
class RectMask : public Cloneable<RectMask> {};

}  // namespace engine::ui
