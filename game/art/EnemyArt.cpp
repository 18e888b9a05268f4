/*
 * Registers the monster and boss sprites: Add gets a painter with its index captured by value,
 * because painting waits until the atlas first asks for pixels.
 */
#include "game/art/GameArt.hpp"
#include "game/art/GameArtParts.hpp"
#include "game/art/MonsterPainter.hpp"

#include <string>

namespace {

constexpr int kEnemySize = 224;
constexpr int kBossSize = 320;
// Enemies stand two world units wide, bosses about three: the same pixel density for both.
constexpr float kPixelsPerUnit = 112;
// A 224-unit design scaled by 0.94 is 210.56 px wide, so the 6.72 px offset leaves equal side
// margins; kBossFrame keeps the same proportions on 320 px.
constexpr ArtFrame kEnemyFrame{{224 * 0.03f, 224 * 0.02f}, 0.94f};
constexpr ArtFrame kBossFrame{{320 * 0.03f, 320 * 0.02f}, 320.0f / 224.0f * 0.94f};

}  // namespace

static_assert(art::kMonsterKinds == GameArt::kEnemyCount && art::kBossKinds == GameArt::kBossCount);

namespace art {

void RegisterEnemyArt(SpriteNameList& names) {
    for (int i = 0; i < GameArt::kEnemyCount; ++i) {
        Add(
            names, "enemy_" + std::to_string(i), kEnemySize, kEnemySize,
            [i](ArtCanvas& c) { PaintMonster(c, kEnemyFrame, i); }, kPixelsPerUnit);
    }
    for (int i = 0; i < GameArt::kBossCount; ++i) {
        Add(
            names, "boss_" + std::to_string(i), kBossSize, kBossSize,
            [i](ArtCanvas& c) { PaintBoss(c, kBossFrame, i); }, kPixelsPerUnit);
    }
}

}  // namespace art
