#pragma once

#include "engine/Component.h"

namespace engine::ui {

/// Clips the object's children, in drawing and in hit-testing, to the object's rectangle (its
/// bounding box on the canvas when turned). Masks nest by intersection. The scroll viewport of a list.
class RectMask final : public Cloneable<RectMask> {
public:
    RectMask() { ++s_count; }
    RectMask(const RectMask& other) : Cloneable<RectMask>(other) { ++s_count; }
    RectMask& operator=(const RectMask&) = delete;
    ~RectMask() override { --s_count; }

    /// False while no mask exists anywhere, so a tree walk can skip looking for them.
    static bool AnyExist() { return s_count > 0; }

private:
    static inline int s_count = 0;
};

}  // namespace engine::ui
