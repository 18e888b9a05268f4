/*
 * Simulates and draws a pool of short-lived sprites kept in one vector. Each Simulate step ages,
 * moves and retires the live particles first and then emits new ones for the slice of the cycle
 * the step covers, so a fresh particle starts moving on the following step. Play and Stop change
 * the clock and flags without touching live particles, and Emit adds particles whatever those
 * flags say. Render reads the same vector and pushes one quad for each particle that is visible.
 */
#include "engine/render/ParticleSystem.hpp"

#include "engine/core/EffectRandom.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/SpriteAtlas.hpp"

#include <algorithm>
#include <cmath>

namespace dv {

namespace {
constexpr float kGravity = 9.81f;
// A cycle shorter than this would spin the emission loop; it is treated as this long.
constexpr float kMinDuration = 0.01f;

Vec2 rotate(Vec2 v, float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vec2 randomDirection() {
    float a = EffectRandom::Range(0.0f, 2 * kPi);
    return {std::cos(a), std::sin(a)};
}
}  // namespace

// Equal bounds return directly and take no random number; bounds given in the wrong order are
// swapped.
float MinMax::sample() const {
    return min == max ? min : EffectRandom::Range(std::min(min, max), std::max(min, max));
}

Color MinMaxColor::sample() const {
    switch (mode) {
        case Mode::Color:
            return min;
        case Mode::TwoColors:
            return Color::Lerp(min, max, EffectRandom::Value());
        case Mode::Gradient:
            return gradient.evaluate(EffectRandom::Value());
    }
    // Reached when mode holds a value outside the enum.
    return min;
}

// The buffer is reserved before Play so emission need not grow it; a negative maxParticles counts
// as zero.
void ParticleSystem::Awake() {
    particles_.reserve(std::size_t(std::max(0, maxParticles)));
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

// A call while emitting changes nothing, so the running cycle is not restarted. After Stop or a
// finished cycle it starts again from zero, and particles still alive stay.
void ParticleSystem::Play() {
    if (emitting_) return;
    time_ = 0;
    rateRemainder_ = 0;
    playing_ = true;
    emitting_ = true;
}

// playing_ drops at once even if particles remain; Simulate goes on moving them.
void ParticleSystem::Stop() {
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

// Particles beyond maxParticles are dropped, not queued for later.
void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Covers a call before Awake and a maxParticles raised since then.
    if (particles_.capacity() < std::size_t(std::max(0, maxParticles)))
        particles_.reserve(std::size_t(maxParticles));
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) emitOne();
}

void ParticleSystem::emitOne() {
    bool local = simulationSpace == ParticleSpace::Local;
    // World particles take the transform's position and up direction at birth and then ignore its
    // movement. Local ones start around zero, and Render maps them through the transform as it is
    // when drawn.
    Vec2 origin = local ? Vec2{} : transform().position().xy();
    Vec2 up = local ? Vec2{0, 1} : transform().up();
    Vec2 offset{}, dir;
    switch (shape) {
        case ParticleShape::Point:
            dir = randomDirection();
            break;
        case ParticleShape::Circle: {
            offset = EffectRandom::InsideUnitCircle() * radius;
            // An offset almost at the centre gives no usable outward direction, so a random one
            // replaces it.
            dir = offset.sqrLength() > 1e-10f ? offset.normalized() : randomDirection();
            break;
        }
        case ParticleShape::Cone: {
            dir = rotate(up, EffectRandom::Range(-angle, angle));
            // {up.y, -up.x} is up turned a quarter clockwise: for up (0, 1) it is (1, 0), so the
            // base runs along x from -radius to radius.
            offset = Vec2{up.y, -up.x} * EffectRandom::Range(-radius, radius);
            break;
        }
    }
    Particle p;
    p.position = origin + offset;
    p.velocity = dir * startSpeed.sample();
    // The floor keeps the division age / lifetime in Render finite.
    p.lifetime = std::max(0.01f, startLifetime.sample());
    p.size = startSize.sample();
    p.color = startColor.sample();
    particles_.push_back(p);
}

void ParticleSystem::runEmission(float from, float to) {
    for (const auto& burst : bursts) {
        // The interval is half open, so a burst that falls on the border of two steps fires in the
        // second one and not twice.
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
    if (rateOverTime > 0) {
        // The fraction is carried over so low rates still emit: at 10 per second and steps of
        // 0.016 s each step adds 0.16, and the seventh reaches 1.12, emits one and keeps 0.12.
        rateRemainder_ += rateOverTime * (to - from);
        int n = int(rateRemainder_);
        rateRemainder_ -= float(n);
        Emit(n);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    float fall = gravityModifier * kGravity * dt;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal is cheap but order is not kept. i stays
            // put because the moved particle has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        ++i;
    }

    float cycle = std::max(duration, kMinDuration);
    float remaining = dt;
    while (emitting_ && remaining > 0) {
        // A long step is cut at cycle ends: with duration 1, looping, from time 0, a dt of 2.5
        // runs slices of 1, 1 and 0.5, each with its own bursts.
        float step = std::min(remaining, cycle - time_);
        runEmission(time_, time_ + step);
        time_ += step;
        remaining -= step;
        // The tolerance ends the cycle when rounding leaves time_ a hair short of it.
        if (time_ >= cycle - 1e-6f) {
            if (looping) {
                time_ = 0;
            } else {
                time_ = cycle;
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Render(const WorldView& view) {
    if (particles_.empty()) return;
    if (!sprite) sprite = SpriteAtlas::Get("particle_soft");
    if (!sprite || !sprite->texture) return;
    bool local = simulationSpace == ParticleSpace::Local;
    const Affine2* toWorld = local ? &transform().localToWorld() : nullptr;
    const SDL_Rect& r = sprite->rect;
    const std::array<Vec2, 4> uv = {Vec2{float(r.x), float(r.y)}, Vec2{float(r.x + r.w), float(r.y)},
                                    Vec2{float(r.x + r.w), float(r.y + r.h)},
                                    Vec2{float(r.x), float(r.y + r.h)}};
    for (const Particle& p : particles_) {
        // Below 1, as Simulate removes a particle once its age reaches its lifetime.
        float t = p.age / p.lifetime;
        Color c = p.color;
        if (colorOverLifetimeEnabled) c = c * colorOverLifetime.evaluate(t);
        if (c.a <= 0) continue;
        float size = p.size;
        if (sizeOverLifetimeEnabled) size *= math::Lerp(sizeStartMultiplier, sizeEndMultiplier, t);
        if (size <= 0) continue;
        Vec2 px = view.toPixels(toWorld ? toWorld->apply(p.position) : p.position);
        float half = size * 0.5f * view.pixelsPerUnit;
        if (!view.visible(px.x - half, px.y - half, px.x + half, px.y + half)) continue;
        // Straight to the batch: every particle has its own colour and size, nothing a cache could reuse.
        Graphics::pushQuad(sprite->texture,
                           {Vec2{px.x - half, px.y - half}, Vec2{px.x + half, px.y - half},
                            Vec2{px.x + half, px.y + half}, Vec2{px.x - half, px.y + half}},
                           uv, Graphics::toSdl(c));
    }
}

}  // namespace dv
