/*
 * Throws a burst of sprites and animates them until they expire. Play appends particles at the
 * object's position, Update ages, moves and drops them, and Draw blends size and colour by age.
 * They share one list kept in world space, so particles already thrown do not follow the object
 * when it moves.
 */
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {

// A bound on what one burst may throw, so a mistyped count cannot exhaust memory.
constexpr int kMaxParticles = 4096;

}  // namespace

void ParticleBurst::Play() {
    Random& random = _random ? *_random : Random::Global();
    const Vector3 origin = GetTransform()->GetPosition();
    // The room left under the cap limits a burst: with 4000 alive, a count of 200 adds 96. Play
    // never passes the cap, so the upper bound stays at zero or more, as std::clamp requires.
    const int n = std::clamp(count, 0, kMaxParticles - static_cast<int>(_particles.size()));
    _particles.reserve(_particles.size() + n);
    for (int i = 0; i < n; ++i) {
        const float angle = random.Range(minAngle, maxAngle) * std::numbers::pi_v<float> / 180.0f;
        const float speed = random.Range(std::min(minSpeed, maxSpeed), std::max(minSpeed, maxSpeed));
        Particle p;
        p.position = {origin.x, origin.y};
        p.velocity = Vector2{std::cos(angle), std::sin(angle)} * speed;
        p.rotation = random.Range(0.0f, 360.0f);
        p.spin = random.Range(-spin, spin);
        _particles.push_back(p);
    }
}

void ParticleBurst::Clear() {
    _particles.clear();
}

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::Update() {
    const float dt = Clock::Current().GetDeltaTime();
    for (Particle& p : _particles) {
        p.age += dt;
        // Velocity changes before position, so gravity 100 and a step of 0.1 move a resting
        // particle by -1 in its first update.
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(_particles, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleBurst::Draw(const GraphicDrawArgs& args) {
    const Color tint = GetDrawColor();
    const Sprite* s = sprite ? sprite.get() : Image::WhiteSprite().get();
    for (const Particle& p : _particles) {
        // Avoids dividing by a zero lifetime; such particles show their end state until Update
        // removes them.
        const float t = lifetime > 0 ? Clamp01(p.age / lifetime) : 1.0f;
        const float size = Lerp(startSize, endSize, t);
        Color c = Color::Lerp(startColor, endColor, t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * args.alpha};
        if (c.a <= 0 || size <= 0) continue;
        SpriteDraw d;
        d.sprite = s;
        // Centred on the origin, so rotation turns the particle about its middle.
        d.rect = {-size / 2, -size / 2, size, size};
        d.transform = args.worldToCanvas * Transform2D::TRS(p.position, p.rotation, {1, 1});
        d.color = c;
        args.renderer.DrawSprite(d);
    }
}

}  // namespace engine::ui
