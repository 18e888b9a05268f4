/*
 * Registers the game's art, starts a renderer and checks that the sprites really arrive in the
 * atlas, painted, sliced where needed and without warnings. Registration has to come before the
 * renderer, and each test begins from that state. A second test checks that the character
 * catalogue refers only to sprites that exist. On request through an environment variable, the
 * first test also draws the sprites onto labelled contact sheets, using an overlay pass that lives
 * for one frame per sheet.
 */
#include "game/art/GameArt.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/TextRenderer.hpp"
#include "game/art/GameWindow.hpp"
#include "game/progression/CharacterDatas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The names other code is promised by the art's header.
const std::vector<std::string> kPromisedNames = {
    "block_0",
    "block_7",
    "block_shadow",
    "block_special",
    "block_addball",
    "ball_0",
    "ball_15",
    "rocket",
    "rocket_arrow",
    "rocket_target",
    "launcher_base",
    "aim_dot",
    "fx_sparkle",
    "fx_shard",
    "dragon_0",
    "dragon_15",
    "star",
    "star_empty",
    "rarity_basic",
    "rarity_Normal",
    "rarity_Rare",
    "rarity_Epic",
    "rarity_Legendary",
    "rarity_Infinity",
    "rarity_God",
    "label_rarity",
    "enemy_0",
    "enemy_11",
    "boss_0",
    "boss_3",
    "icon_coin",
    "icon_gem",
    "icon_book",
    "icon_exp",
    "icon_play",
    "icon_rocket",
    "icon_pause",
    "icon_settings",
    "icon_home",
    "icon_retry",
    "icon_close",
    "icon_ad",
    "icon_lock",
    "icon_check",
    "icon_shop",
    "icon_gift",
    "icon_trophy",
    "icon_mission",
    "icon_sound",
    "icon_music",
    "icon_ball",
    "icon_plus",
    "icon_egg_Normal",
    "icon_egg_Rare",
    "icon_egg_Epic",
    "icon_egg_Legendry",
    "profile_0",
    "profile_7",
    "flag_us",
    "flag_kr",
    "btn_pill_mint",
    "btn_pill_teal",
    "btn_pill_gold",
    "btn_pill_danger",
    "btn_pill_grey",
    "btn_round",
    "panel_dark",
    "panel_card",
    "bar_bg",
    "bar_fill",
    "bar_fill_hp",
    "badge_combo",
    "banner",
    "toast_bg",
    "bg_0",
    "bg_15",
    "bg_home",
    "bg_title",
};

// These names are also in the list above; here they must additionally carry slicing borders, so
// that stretching leaves their corners intact.
const std::vector<std::string> kSlicedNames = {
    "btn_pill_mint", "btn_pill_teal", "btn_pill_gold", "btn_pill_danger", "btn_pill_grey",
    "panel_dark",    "panel_card",    "bar_bg",        "bar_fill",        "bar_fill_hp",
    "banner",        "toast_bg",      "rocket_target", "rarity_basic",    "label_rarity",
};

class GameArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The atlas is built when the renderer starts, so the game's art has to be there first.
        RegisterGameArt();
        render = dv::RenderSystem::Create(engine, GameRenderSettings(true));
        ASSERT_NE(render, nullptr);
    }

    dv::Engine engine;
    dv::RenderSystem* render = nullptr;
};

// How much of a sprite is painted at all.
float coverage(const dv::Sprite& sprite) {
    auto pixels = dv::SpriteAtlas::PixelsOf(sprite);
    // No pixels counts as nothing painted, which also avoids dividing by zero below.
    if (pixels.empty()) return 0;
    // Alpha is the top byte of a pixel, and values up to 16 of 255 count as unpainted, so a faint
    // haze does not pass for a picture.
    std::size_t opaque =
        std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) > 16; });
    return float(opaque) / float(pixels.size());
}

std::string groupOf(const std::string& name) {
    // The first matching prefix decides, so a longer prefix would have to stand before a shorter
    // one that it begins with.
    static const std::vector<std::pair<std::string, std::string>> prefixes = {
        {"block", "field"},     {"ball_", "field"},    {"rocket", "field"},    {"launcher", "field"},
        {"aim", "field"},       {"fx_", "field"},      {"dragon_", "dragons"}, {"star", "dragons"},
        {"rarity_", "dragons"}, {"label_", "dragons"}, {"enemy_", "enemies"},  {"boss_", "enemies"},
        {"icon_", "icons"},     {"profile_", "icons"}, {"flag_", "icons"},     {"bg_", "backgrounds"},
    };
    for (const auto& [prefix, group] : prefixes) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (name.rfind(prefix, 0) == 0) return group;
    }
    // Names without a listed prefix, such as buttons, panels and bars, end up here. So does a new
    // sprite whose prefix has not been added.
    return "ui";
}

// Every sprite on one sheet at `base`, and one sheet per group beside it (<stem>_<group>.png): each
// sprite in a cell, sliced ones stretched to show their slicing. With
// DV_ART_ZOOM=<prefix>[,<prefix>...] the sprites whose names start with one also get a sheet at twice
// the size.
void writeContactSheets(dv::RenderSystem& render, const std::filesystem::path& base) {
    std::map<std::string, std::vector<std::string>> groups;
    const char* zoom = std::getenv("DV_ART_ZOOM");
    for (const auto& name : GameArt::SpriteNames()) {
        groups[groupOf(name)].push_back(name);
        groups["all"].push_back(name);
        // Each round cuts one prefix off the list. From "icon_,boss_" it takes "icon_" and removes
        // six characters, comma included; then "boss_" has no comma left, and the minimum keeps
        // the removal within the text.
        for (std::string_view prefixes = zoom ? zoom : ""; !prefixes.empty();) {
            std::string_view prefix = prefixes.substr(0, prefixes.find(','));
            prefixes.remove_prefix(std::min(prefixes.size(), prefix.size() + 1));
            // An empty entry, as from a doubled comma, would match every name, so it is passed
            // over.
            if (!prefix.empty() && name.rfind(prefix, 0) == 0) {
                groups["zoom"].push_back(name);
                // Stopping at the first match keeps a name from appearing twice when two prefixes
                // fit it.
                break;
            }
        }
    }
    for (const auto& [group, names] : groups) {
        const bool tall = group == "backgrounds";
        const int scale = group == "zoom" ? 2 : 1;
        const int cellW = (tall ? 180 : 150) * scale, cellH = (tall ? 310 : 150) * scale;
        // Zoomed cells are twice as wide, so half as many go in a row: 4 instead of 8.
        const int columns = group == "all" ? 12 : (tall ? 6 : 8) / scale;
        // The division rounds up so that a partly filled last row gets space: 25 names in 12
        // columns need (25 + 11) / 12 = 3 rows.
        const int rows = int(names.size() + columns - 1) / columns;
        render.SetHeadlessSize(cellW * columns, cellH * rows);
        // The pass captures loop variables by reference. It has to be drawn and removed within
        // this iteration, as happens below.
        int pass = render.AddOverlayPass([&] {
            dv::TextStyle label{.fontSize = 12, .color = dv::Color::Hex(0xdbd5e4)};
            for (std::size_t i = 0; i < names.size(); ++i) {
                const dv::Sprite* sprite = dv::SpriteAtlas::Get(names[i]);
                if (!sprite) continue;
                // Cells fill row by row: with 12 columns, index 13 lands in column 1 of row 1.
                float x = float(i % columns) * cellW, y = float(i / columns) * cellH;
                dv::Graphics::fillRect({x + 2, y + 2, float(cellW - 4), float(cellH - 4)},
                                       dv::Color::Hex(0x2c2544));
                // This is the side of the square left for a picture once the 18-pixel label strip
                // and a margin are taken off. A 150 by 150 cell leaves 132 - 16 = 116.
                float room = float(std::min(cellW, cellH - 18) - 16);
                dv::Vec2 size = sprite->sizePixels();
                if (sprite->sliced() && !tall) size = {size.x * 1.6f, size.y};
                // The smaller ratio wins, so the sprite fits both ways and keeps its proportions.
                // Backgrounds may use nearly the full height of their tall cell.
                float k = std::min(room / size.x, (tall ? float(cellH - 26) : room) / size.y);
                // Small sprites are enlarged at most 1.4 times, or 2.8 on the zoom sheet, while
                // backgrounds fill their cell without such a cap.
                dv::Vec2 s = size * std::min(k, tall ? k : 1.4f * scale);
                dv::Rect dst{x + (cellW - s.x) / 2, y + 6 + (cellH - 18 - s.y) / 2, s.x, s.y};
                if (names[i].rfind("block_", 0) == 0 && names[i] != "block_shadow") {
                    // The shadow is drawn first so that it lies beneath the block.
                    dv::Graphics::drawSprite(*dv::SpriteAtlas::Get("block_shadow"),
                                             {dv::Vec2{dst.x, dst.y},
                                              {dst.x + dst.width, dst.y},
                                              {dst.x + dst.width, dst.y + dst.height},
                                              {dst.x, dst.y + dst.height}},
                                             dv::Color::White());
                }
                if (sprite->sliced()) {
                    // The last argument is the ratio of drawn to natural height, so the borders
                    // shrink or grow along with the sprite.
                    dv::Graphics::drawSpriteSliced(*sprite, dst, dv::Color::White(),
                                                   s.y / sprite->sizePixels().y);
                } else {
                    dv::Graphics::drawSprite(*sprite,
                                             {dv::Vec2{dst.x, dst.y},
                                              {dst.x + dst.width, dst.y},
                                              {dst.x + dst.width, dst.y + dst.height},
                                              {dst.x, dst.y + dst.height}},
                                             dv::Color::White());
                }
                // Seven characters means "block_" and a single digit, which leaves out the special
                // blocks and the shadow.
                if (names[i].rfind("block_", 0) == 0 && names[i].size() == 7) {
                    // A block's number as play shows it, to judge that it stays readable.
                    dv::TextStyle number{
                        .fontSize = 34, .outline = 3, .outlineColor = dv::Color::Hex(0x2a1f3d)};
                    auto text = dv::TextRenderer::Render(names[i] == "block_0" ? "99,999" : "128", number);
                    // A wide number is shrunk to leave 8 pixels on either side, and a short one is
                    // not enlarged. The name hides the sheet's own scale inside this block.
                    float scale = std::min(1.0f, (dst.width - 16) / float(text->width()));
                    dv::TextRenderer::Draw(*text,
                                           {dst.x + dst.width / 2 - text->width() * scale / 2,
                                            dst.y + dst.height / 2 - text->height() * scale / 2 - 4},
                                           dv::Color::White(), 0, {0, 0}, scale);
                }
                dv::Graphics::flush();
                auto text = dv::TextRenderer::Render(names[i], label);
                dv::TextRenderer::Draw(*text, {x + 6, y + cellH - 18});
            }
        });
        render.RenderFrame();
        // The full sheet takes the given path and the others put their group before the extension:
        // "art.png" gives "art_icons.png".
        render.SaveScreenshot(group == "all" ? base
                                             : base.parent_path() / (base.stem().string() + "_" + group +
                                                                     base.extension().string()));
        // Without the removal this pass would draw again on the next sheet, through references to
        // variables that no longer exist.
        render.RemoveOverlayPass(pass);
    }
}

TEST_F(GameArtTest, EveryPromisedSpriteIsPaintedIntoTheAtlas) {
    dv::LogCapture log;
    const auto names = GameArt::SpriteNames();
    // A set drops repeats, so a smaller size than the list's reveals a name registered twice.
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a name is registered twice";
    for (const auto& name : kPromisedNames)
        EXPECT_TRUE(unique.contains(name)) << name << " is not registered";

    for (const auto& name : names) {
        const dv::Sprite* sprite = dv::SpriteAtlas::Get(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_NE(sprite->texture, nullptr) << name << " is on no atlas page";
        // At least 2% must be painted: in a 64 by 64 sprite that means 82 of its 4096 pixels.
        EXPECT_GT(coverage(*sprite), 0.02f) << name << " is (nearly) blank";
    }
    for (const auto& name : kSlicedNames) {
        const dv::Sprite* sprite = dv::SpriteAtlas::Get(name);
        EXPECT_TRUE(sprite && sprite->sliced()) << name << " is not 9-sliced";
    }
    // The capture began after the art was registered and the renderer started, so this covers the
    // lookups made in this test.
    EXPECT_EQ(log.count(dv::LogLevel::Warning) + log.count(dv::LogLevel::Error), 0);

    // SetUp has already registered the art once, so this call is the repeat, and the number of
    // names must not grow.
    RegisterGameArt();
    EXPECT_EQ(GameArt::SpriteNames().size(), names.size()) << "registering again added sprites";

    if (const char* sheet = std::getenv("DV_ART_SHEET")) writeContactSheets(*render, sheet);
}

TEST_F(GameArtTest, EveryCatalogueCharacterHasItsPictureAndBall) {
    // The catalogue is loaded first, and a failure ends the test before the loop reads from it.
    ASSERT_TRUE(CharacterDatas::LoadAsset());
    for (const auto& c : CharacterDatas::Asset()->stageDifficultDatas) {
        EXPECT_TRUE(dv::SpriteAtlas::Has(c.dragonImage)) << c.dragonImage;
        EXPECT_TRUE(dv::SpriteAtlas::Has(c.ballName)) << c.ballName;
    }
}

}  // namespace
