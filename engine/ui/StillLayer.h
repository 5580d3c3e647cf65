#pragma once

#include "engine/Component.h"

namespace engine::ui {

/// Ends the still part of a frame: what is drawn up to and including this object's tree, but for
/// the trees marked DrawAboveLayer, is kept as one picture and shown from it while it stays the
/// same; the marked trees and everything drawn later go on top. A frame has one such layer, the
/// first marked object in drawing order that no mask clips.
class StillLayer final : public Cloneable<StillLayer> {
public:
    StillLayer() { ++s_count; }
    StillLayer(const StillLayer& other) : Cloneable<StillLayer>(other) { ++s_count; }
    StillLayer& operator=(const StillLayer&) = delete;
    ~StillLayer() override { --s_count; }

    /// False while none exists anywhere, so a tree walk can skip looking for them.
    static bool AnyExist() { return s_count > 0; }

private:
    static inline int s_count = 0;
};

/// Keeps an object's tree out of the still layer around it: it moves, so it is drawn over the
/// layer, after the layer's other objects and in its own order.
class DrawAboveLayer final : public Cloneable<DrawAboveLayer> {};

}  // namespace engine::ui
