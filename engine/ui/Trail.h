#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

/// A fading ribbon behind a moving object: while emitting it keeps the object's world positions for
/// `time` seconds and draws them as a strip that narrows from `startWidth` to `endWidth` and fades
/// from `startColor` to `endColor`, newest point first.
class Trail : public Cloneable<Trail, Graphic> {
public:
    Trail() { raycastTarget = false; }

    /// Seconds a point stays.
    float time = 0.3f;
    float startWidth = 40;
    float endWidth = 0;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    /// Least distance, in units, between two kept points.
    float minVertexDistance = 4;
    bool emitting = true;
    /// Null draws plain colour.
    std::shared_ptr<Sprite> sprite;

    /// Forgets every point (the trail starts afresh from where the object is).
    void Clear();
    int GetPointCount() const { return static_cast<int>(_points.size()); }

    void Draw(const GraphicDrawArgs& args) override;
    bool Raycast(Vector2, const Rect&) const override { return false; }

protected:
    void OnEnable() override { Clear(); }
    void Update() override;

private:
    struct Point {
        Vector2 position;
        double born = 0;
    };
    void Record();
    std::vector<Point> _points;
};

}  // namespace engine::ui
