#include "game/play/player/Ball.hpp"

#include "game/frame/PoolManager.hpp"
#include "game/frame/Utility.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/player/Player.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BallSetup.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/TweenShortcuts.hpp"

#include <algorithm>

void Ball::SetData(int) {
    isReset = false;
    _isDestoryOn = false;
    dv::Vec2 direction{};
    Player* player = Player::instance();
    if (player && player->shotRot) {
        dv::Vec2 up = player->shotRot->transform().up();
        if (up.length() > Utility::kZeroLength) direction = up.normalized();
    }
    if (!rb) {
        dv::Log::Warning("Ball has no rigidbody to launch: " + gameObject().name());
        return;
    }
    // A pooled copy comes back at rest; the impulse alone sets the flight.
    rb->setVelocity({});
    rb->AddForce(direction * speed, dv::ForceMode2D::Impulse);
    SetColliderEnabled(true);
}

void Ball::MoveBall() {
    SetColliderEnabled(false);
    StopFlight();
    GlideHome(kMoveSeconds);
}

void Ball::ReturnBall() {
    // A ball already gliding home glides again, from where it is; the first glide to end removes it.
    if (rb) rb->setVelocity({});
    SetColliderEnabled(false);
    GlideHome(kReturnSeconds);
}

void Ball::Reset() {
    if (isReset) return;
    isReset = true;
    _isDestoryOn = false;
    StopFlight();
    if (Player* player = Player::instance()) {
        std::erase_if(player->activeBall, [this](const dv::Ref<Ball>& b) { return !b || b.get() == this; });
    }
    PoolManager::Despawn(&gameObject());
}

void Ball::GlideHome(float seconds) {
    Player* player = Player::instance();
    dv::Vec3 home = player ? player->nextPosition : transform().position();
    dv::Ref<Ball> self(this);
    dv::DOMove(transform(), home, seconds).SetEase(dv::Ease::OutCubic).OnComplete([self] {
        if (self) self->Reset();
    });
}

void Ball::StopFlight() {
    if (rb) rb->setVelocity({});
    // A glide left running would move the copy after the pool has handed it out again.
    dv::DOKill(transform());
}

void Ball::OnCollisionEnter2D(const dv::Collision2D& collision) {
    if (CtrGame* game = CtrGame::instance()) game->ShotSound();
    // Nearly every hit of a volley comes after the first one above the line: those read nothing
    // more of the ball.
    if (_isDestoryOn) return;
    // Where the ball was when it touched, not where the step left it: within one step a ball fired at
    // a near wall can touch it inside the strip and bounce on to above the line.
    const float radius = Radius();
    const dv::Vec2 centre = collision.contact.point + collision.contact.normal * radius;
    if (ClearOfHome(centre.y, radius)) _isDestoryOn = true;
}

bool Ball::ClearOfHome(float centreY, float radius) {
    const Player* player = Player::instance();
    return !player || centreY - radius > player->transform().position().y;
}

float Ball::Radius() const {
    const dv::CircleCollider2D* c = collider();
    return c ? c->worldRadius() : kRadius;
}

void Ball::OnTriggerEnter2D(dv::Collider2D& other) {
    if (other.gameObject().CompareTag(kHomeTag) && HomeBound()) ComeHome();
}

void Ball::OnTriggerStay2D(dv::Collider2D& other) {
    if (other.gameObject().CompareTag(kHomeTag) && HomeBound()) ComeHome();
}

bool Ball::HomeBound() const {
    // The strip also reports the ball that is only leaving it: a step that starts in the strip and
    // bounces off a near wall still touches it.
    return _isDestoryOn && rb && rb->velocity().y < 0;
}

void Ball::ComeHome() {
    // Contacts of the step that removed the ball may still be on their way to it.
    if (isReset) return;
    Player* player = Player::instance();
    if (!player) return;
    if (player->isFirst) {
        MoveBall();
        return;
    }
    player->isFirst = true;
    player->SetNextPositionX(transform().position().x);
    Reset();
}

dv::CircleCollider2D* Ball::collider() const {
    if (dv::CircleCollider2D* kept = circle_.get()) return kept;
    dv::CircleCollider2D* found = nullptr;
    if (rb) found = rb->gameObject().GetComponent<dv::CircleCollider2D>();
    if (!found) found = gameObject().GetComponent<dv::CircleCollider2D>();
    circle_ = found;
    return found;
}

void Ball::SetColliderEnabled(bool enabled) {
    if (dv::CircleCollider2D* c = collider()) c->setEnabled(enabled);
}

dv::PrefabRef Ball::MakeTemplate(std::string name, const dv::Sprite* sprite, dv::Color color, float radius,
                                 float impulse) {
    return dv::Prefab::Make(std::move(name), [sprite, color, radius, impulse](dv::GameObject& root) {
        root.setTag(kTag);
        int layer = dv::Layers::NameToLayer(kLayer);
        if (layer >= 0) {
            root.setLayer(layer);
            if (!dv::Physics2D::GetIgnoreLayerCollision(layer, layer)) {
                dv::Physics2D::IgnoreLayerCollision(layer, layer, true);
            }
        }
        dv::BallBody body = dv::MakeBallBody(root, radius);
        auto* look = root.AddComponent<dv::SpriteRenderer>();
        look->sprite = sprite;
        look->color = color;
        look->size = dv::Vec2{2 * radius, 2 * radius};
        look->sortingOrder = kSortingOrder;
        auto* ball = root.AddComponent<Ball>();
        ball->rb = body.rigidbody;
        ball->spriteBall = look;
        ball->speed = impulse;
    });
}

std::optional<Ball::Look> Ball::Inspect(const dv::Prefab& prefab) {
    dv::GameObject* holder = dv::GameObject::Create("Ball template probe");
    holder->SetActive(false);
    dv::GameObject* copy = dv::Instantiate(prefab, &holder->transform());
    std::optional<Look> look;
    if (Ball* ball = copy ? copy->GetComponent<Ball>() : nullptr) {
        look.emplace();
        if (ball->spriteBall) {
            look->sprite = ball->spriteBall->sprite;
            look->color = ball->spriteBall->color;
        }
        if (dv::CircleCollider2D* c = ball->collider()) look->radius = c->worldRadius();
    }
    dv::Destroy(holder);
    return look;
}
