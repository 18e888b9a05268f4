/*
 * Shifts the object once, at start, by the radius that Ball::Inspect reads from the player's first
 * ball template.
 */
#include "game/play/player/SetTriggerPos.hpp"

#include "game/play/player/Ball.hpp"
#include "game/play/player/Player.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

void SetTriggerPos::Start() {
    Player* player = Player::instance();
    // The radius comes from balls[0], so without it the trigger stays at its authored place.
    if (!player || player->balls.empty() || !player->balls[0]) {
        dv::Log::Warning("SetTriggerPos finds no ball template to size " + gameObject().name());
        return;
    }
    std::optional<Ball::Look> look = Ball::Inspect(*player->balls[0]);
    if (!look) return;
    float r = look->radius;
    dv::Vec3 offset;
    // Each offset points away from its edge: with r = 0.25, Left moves by +0.25 in x and Top by
    // -0.25 in y.
    switch (triggerType) {
        case TriggerType::Left:
            offset = {r, 0};
            break;
        case TriggerType::Right:
            offset = {-r, 0};
            break;
        case TriggerType::Top:
            offset = {0, -r};
            break;
        case TriggerType::Bot:
            offset = {0, r};
            break;
    }
    transform().Translate(offset);
}
