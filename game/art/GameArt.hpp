#pragma once

#include <string>
#include <vector>

// Paints every sprite of the game into the sprite atlas. Call it once before the atlas is built (the
// app before it creates the RenderSystem, scene tests likewise); calling it again does nothing.
//
// Sprite names, and the size each one has in the world (pixels per unit chosen so the play scene
// can place them at scale 1):
//
// Play field
//   "block_0".."block_7"   the block looks, 128 px, one world unit (one cell) across; the number is
//                          drawn over them at run time. The body leaves a margin for the shadow.
//   "block_shadow"         the block's soft drop shadow, same size and place as a block look
//   "block_special"        glowing gold frame laid over a block of the special top row
//   "block_addball"        extra-ball cell: a small ring with a glowing core, one unit across
//   "ball_0".."ball_15"    one ball per character (ballName of the catalogue), one unit across
//   "rocket"               the rocket, nose up, 0.75 x 1.5 units
//   "rocket_arrow"         the target area's chevron (white: lit by tint), UI
//   "rocket_target"        the target column's backdrop, 9-sliced, UI
//   "launcher_base"        the pad the dragon stands on, 2 x 0.75 units
//   "aim_dot"              a dot of the aim guide, one unit across
//   "fx_sparkle", "fx_shard"  particles: a four-point sparkle, a block chip (white: tinted)
// Characters
//   "dragon_0".."dragon_15"  one per catalogue character (dragonImage), 224 px, one unit across
//   "star", "star_empty"     a rating star and its unlit slot
//   "rarity_<class>"         rarity label plates, coloured, 9-sliced: rarity_basic, rarity_Normal,
//                            rarity_Rare, rarity_Epic, rarity_Legendary, rarity_Infinity, rarity_God
//   "label_rarity"           the same plate in white, for tinting at run time
// Enemies
//   "enemy_0".."enemy_11"  ordinary monsters, 224 px, two units across
//   "boss_0".."boss_3"     bosses (crowns and horns), 320 px, about three units across
// Icons (UI, 112 px unless noted)
//   "icon_coin", "icon_gem", "icon_book", "icon_exp", "icon_play" (energy heart), "icon_rocket",
//   "icon_pause", "icon_settings", "icon_home", "icon_retry", "icon_close", "icon_ad" (video),
//   "icon_lock", "icon_check", "icon_shop", "icon_gift", "icon_trophy", "icon_mission",
//   "icon_sound", "icon_music", "icon_ball", "icon_plus",
//   "icon_egg_Normal", "icon_egg_Rare", "icon_egg_Epic", "icon_egg_Legendry" (112 x 128),
//   "profile_0".."profile_15" (round avatars, 128 px), "flag_<code>" for us kr jp br ca de fr it es
//   ru nl id th, and "flag_default" (96 x 64)
// Eggs
//   "egg_Normal", "egg_Rare", "egg_Epic", "egg_Legendry"  the hatching overlay's eggs (336 x 384)
// UI (9-sliced)
//   "btn_pill_mint", "btn_pill_teal", "btn_pill_gold", "btn_pill_danger", "btn_pill_grey" (128 x 96)
//   "btn_round" (mint disc for icon buttons, not sliced), "panel_dark", "panel_card",
//   "bar_bg", "bar_fill" (mint), "bar_fill_hp" (red), "badge_combo" (not sliced), "banner",
//   "toast_bg", "dim_soft" (a translucent dimmer)
// Backgrounds (270 x 480, stretched to the screen)
//   "bg_0".."bg_15" the play backgrounds, "bg_home", "bg_title"
class GameArt {
  public:
    GameArt() = delete;

    static constexpr int kBlockLookCount = 8;
    static constexpr int kBallCount = 16;
    static constexpr int kDragonCount = 16;
    static constexpr int kEnemyCount = 12;
    static constexpr int kBossCount = 4;
    static constexpr int kProfileCount = 16;
    static constexpr int kPlayBackgroundCount = 16;

    // Every name above, in the order they are registered.
    static std::vector<std::string> SpriteNames();
    static bool IsRegistered();
};

void RegisterGameArt();
