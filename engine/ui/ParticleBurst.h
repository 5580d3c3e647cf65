#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Random;
class Sprite;
}  // namespace engine

namespace engine::ui {

/// A one-shot burst of sprites thrown out from the object's position: each particle flies off at a
/// random angle and speed, falls with gravity, and shrinks and fades from its start to its end size
/// and colour over its life. Particles keep world positions, so moving the object does not drag them.
class ParticleBurst : public Cloneable<ParticleBurst, Graphic> {
public:
    ParticleBurst() { raycastTarget = false; }

    /// Null draws white squares.
    std::shared_ptr<Sprite> sprite;
    int count = 20;
    /// Seconds.
    float lifetime = 0.8f;
    /// Units per second.
    float minSpeed = 300;
    float maxSpeed = 700;
    /// Degrees, counter-clockwise from +x; 0..360 throws all around.
    float minAngle = 0;
    float maxAngle = 360;
    /// Units per second squared, pulling down.
    float gravity = 900;
    float startSize = 40;
    float endSize = 10;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    /// Turns each particle this many degrees per second at most (random sign and share).
    float spin = 180;
    bool playOnEnable = false;

    /// Throws a new burst (the particles of an earlier one fly on).
    void Play();
    /// Removes every particle.
    void Clear();
    bool IsPlaying() const { return !_particles.empty(); }
    int GetParticleCount() const { return static_cast<int>(_particles.size()); }
    /// The random source for angles and speeds; the global one unless set (tests).
    void SetRandom(Random* random) { _random = random; }

    void Draw(const GraphicDrawArgs& args) override;
    bool Raycast(Vector2, const Rect&) const override { return false; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float rotation = 0;
        float spin = 0;
        float age = 0;
    };
    std::vector<Particle> _particles;
    Random* _random = nullptr;
};

}  // namespace engine::ui
