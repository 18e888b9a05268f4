#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/Sprite.hpp"

#include <optional>
#include <string>

namespace dv {
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
struct Collision2D;
}  // namespace dv

// One ball of the volley: launched with one impulse, bounced by the physics, home when it enters the
// launcher's line on its way down, after having touched something above that line.
//
// Every ball starts inside the home strip, so a touch counts only once the ball is clear of the strip:
// a ball fired steeply at a near wall strikes that wall before it has left the strip, and must fly on
// rather than come straight home.
//
// The bounce is the physics material's, and the body holds the launch speed through every bounce
// (MakeBallBody), so a volley never slows down or speeds up. The direction the physics gives is never
// corrected, so a ball that ends up moving almost sideways takes its time to come home (the return-ball
// button is there for that).
class Ball : public dv::Component {
  public:
    // The tag and physics layer of every ball (blocks hear hits from this tag; balls pass through
    // each other on this layer), and the tag of the home trigger along the launcher's line.
    static constexpr const char* kTag = "Ball";
    static constexpr const char* kLayer = "Ball";
    static constexpr const char* kHomeTag = "InTrigger";
    // The look and feel the game's ball templates share: a ball is a fifth of a cell across and
    // crosses the field in well under a second.
    static constexpr float kRadius = 0.15f;
    static constexpr float kSpeed = 22.0f;
    // Drawn over the blocks and the aim guide.
    static constexpr int kSortingOrder = 20;
    // Glides home: a later ball to the launch point, every ball on a recall.
    static constexpr float kMoveSeconds = 0.15f;
    static constexpr float kReturnSeconds = 0.25f;

    dv::Ref<dv::Rigidbody2D> rb;
    // The launch impulse; authored on each ball template.
    float speed = 1;
    // Removed; guards against a second removal.
    bool isReset = false;
    dv::Ref<dv::SpriteRenderer> spriteBall;
    // Touched something above the launcher's line since the launch; only then can it come home.
    bool _isDestoryOn = false;

    // `damage` is not used: a hit deals the player's damage.
    void SetData(int damage);
    void MoveBall();
    void ReturnBall();
    void Reset();

    void OnCollisionEnter2D(const dv::Collision2D& collision) override;
    void OnTriggerEnter2D(dv::Collider2D& other) override;
    void OnTriggerStay2D(dv::Collider2D& other) override;

    // A ball template: tagged and layered as a ball, a dynamic bouncy body of `radius`, the sprite
    // drawn at that size in `color`, launched with `impulse`.
    static dv::PrefabRef MakeTemplate(std::string name, const dv::Sprite* sprite, dv::Color color,
                                      float radius = kRadius, float impulse = kSpeed);

    // What a template's balls look like and how big they are.
    struct Look {
        const dv::Sprite* sprite = nullptr;
        dv::Color color;
        float radius = 0;
    };
    // Read from a copy made under an inactive holder, so it never wakes: no body enters the world and
    // no handler runs. Nullopt when the template makes no Ball.
    static std::optional<Look> Inspect(const dv::Prefab& prefab);

  private:
    dv::CircleCollider2D* collider() const;
    void SetColliderEnabled(bool enabled);
    // Stops the flight: no velocity, no glide in progress.
    void StopFlight();
    void GlideHome(float seconds);
    void ComeHome();
    // A ball centred at that height is wholly above the launcher's line, out of the home strip.
    static bool ClearOfHome(float centreY, float radius);
    float Radius() const;
    // Has touched something above the line and is on its way down.
    bool HomeBound() const;

    // The circle found by collider(), kept: every hit of a volley asks for it.
    mutable dv::Ref<dv::CircleCollider2D> circle_;
};
