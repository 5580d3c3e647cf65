/*
 * Keeps a list of timed world positions, oldest first, and draws it as a chain of turned sprites.
 * Update expires and adds points; Draw leaves the list alone and copies the points still young
 * enough into a newest-first strip. Each piece takes its width and colour from the age of its
 * newer end.
 */
#include "engine/ui/Trail.h"

#include <cmath>
#include <numbers>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {

// A bound on the kept points, so a very long `time` cannot grow the trail without end.
constexpr size_t kMaxPoints = 2048;

Vector2 WorldPosition(const Component& c) {
    const Vector3 p = c.GetTransform()->GetPosition();
    return {p.x, p.y};
}

}  // namespace

void Trail::Clear() {
    _points.clear();
}

void Trail::Record() {
    const double now = Clock::Current().GetTime();
    // Expiry comes before the emitting test so that a trail that has stopped emitting still runs
    // out.
    std::erase_if(_points, [&](const Point& p) { return now - p.born > time; });
    if (!emitting) return;
    const Vector2 here = WorldPosition(*this);
    // Distance is measured from the last kept point, not the last frame, so slow movement adds up
    // until it earns a new point.
    if (_points.empty() || (here - _points.back().position).Length() >= minVertexDistance) {
        _points.push_back({here, now});
        if (_points.size() > kMaxPoints) _points.erase(_points.begin());
    }
}

void Trail::Update() {
    Record();
}

void Trail::Draw(const GraphicDrawArgs& args) {
    const double now = Clock::Current().GetTime();
    std::vector<Point> strip;
    strip.reserve(_points.size() + 1);
    // Newest first: the object's present position heads the strip while it emits.
    if (emitting) strip.push_back({WorldPosition(*this), now});
    for (auto it = _points.rbegin(); it != _points.rend(); ++it) {
        if (now - it->born <= time) strip.push_back(*it);
    }
    if (strip.size() < 2) return;
    const Color tint = GetDrawColor();
    const Sprite* s = sprite ? sprite.get() : Image::WhiteSprite().get();
    for (size_t i = 0; i + 1 < strip.size(); ++i) {
        const Vector2 a = strip[i].position, b = strip[i + 1].position;
        const Vector2 ab = b - a;
        const float length = ab.Length();
        // Coinciding points, such as a resting object and its last kept point, give no direction
        // to draw along.
        if (length <= 0) continue;
        // With a time of 0.3, a point 0.15 seconds old has age 0.5, so widths 40 and 0 give 20.
        const float age = time > 0 ? Clamp01(static_cast<float>((now - strip[i].born) / time)) : 1.0f;
        const float width = Lerp(startWidth, endWidth, age);
        Color c = Color::Lerp(startColor, endColor, age);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * args.alpha};
        if (c.a <= 0 || width <= 0) continue;
        const float degrees = std::atan2(ab.y, ab.x) * 180.0f / std::numbers::pi_v<float>;
        SpriteDraw d;
        d.sprite = s;
        // Each piece reaches half a width past its end, so turns show no gaps.
        d.rect = {-width / 2, -width / 2, length + width / 2, width};
        // The points are world positions, so the piece, laid out along +x, is turned and moved to
        // a in world space before going to the canvas.
        d.transform = args.worldToCanvas * Transform2D::TRS(a, degrees, {1, 1});
        d.color = c;
        args.renderer.DrawSprite(d);
    }
}

}  // namespace engine::ui
