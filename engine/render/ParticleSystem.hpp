#pragma once

#include "engine/render/Gradient.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

#include <vector>

namespace dv {

struct MinMax {
    float min = 1, max = 1;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
    MinMax(float lo, float hi) : min(lo), max(hi) {}
    float sample() const;
};

// A start colour: one colour, a random blend between two, or a random point of a gradient.
struct MinMaxColor {
    enum class Mode { Color, TwoColors, Gradient };
    Mode mode = Mode::Color;
    Color min = Color::White();
    Color max = Color::White();
    dv::Gradient gradient;
    MinMaxColor() = default;
    MinMaxColor(Color c) : min(c), max(c) {}  // NOLINT
    MinMaxColor(Color a, Color b) : mode(Mode::TwoColors), min(a), max(b) {}
    MinMaxColor(dv::Gradient g) : mode(Mode::Gradient), gradient(std::move(g)) {}  // NOLINT
    Color sample() const;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

enum class ParticleShape {
    Point,
    Circle,  // from anywhere inside `radius`, moving outwards
    Cone,    // along the transform's up, spread over +-`angle` degrees, from a base of `radius`
};

enum class ParticleSpace { World, Local };

// Small effects: hit and break bursts, the collect sparkle, gentle loops. Particles live in a buffer
// sized to maxParticles up front, so a warm system never allocates. Time is the scaled frame time.
class ParticleSystem : public Renderer {
  public:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
        float size = 0.1f;
        Color color;
    };

    // --- main ---
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    MinMax startLifetime{1};
    MinMax startSpeed{2};
    MinMax startSize{0.1f};
    MinMaxColor startColor;
    float gravityModifier = 0;  // times 9.81 units/s^2 downwards
    ParticleSpace simulationSpace = ParticleSpace::World;
    int maxParticles = 200;
    // --- emission ---
    float rateOverTime = 0;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    // --- shape ---
    ParticleShape shape = ParticleShape::Point;
    float radius = 0.1f;
    float angle = 25;  // cone half angle, degrees
    // --- over lifetime ---
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    float sizeStartMultiplier = 1;
    float sizeEndMultiplier = 0;
    // --- renderer ---
    const Sprite* sprite = nullptr;  // null: the atlas "particle_soft"

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emits now, whatever the emission settings (pooled hit effects call this).
    void Emit(int count);
    // Playing from Play until stopped or, when not looping, until the cycle ended and every particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    void Awake() override;
    void Update() override;
    void Render(const WorldView& view) override;

    // Advances the simulation (Update calls this with Time::deltaTime).
    void Simulate(float dt);

  private:
    void emitOne();
    void runEmission(float from, float to);

    std::vector<Particle> particles_;
    float time_ = 0;
    float rateRemainder_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace dv
