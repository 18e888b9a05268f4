#include "engine/render/BuiltinSprites.hpp"

#include "engine/render/SpriteAtlas.hpp"

namespace dv {

namespace {
constexpr Color kPanelFill = Color::Hex(0x3b3253);
constexpr Color kPanelRim = Color::Hex(0x6b6185);
}  // namespace

// Round sprites are one world unit across (pixels per unit = their size), so a scale reads as a
// diameter; sliced ones keep the default 100 pixels per unit.
void RegisterBuiltinSprites() {
    SpriteAtlas::Register(
        "white", 4, 4, [](Canvas32& c) { c.Clear(Color::White()); }, 4);

    SpriteAtlas::Register(
        "circle", 64, 64,
        [](Canvas32& c) {
            c.FillCircle({32, 32}, 31.5f, Color::White());
        },
        64);

    SpriteAtlas::Register(
        "ring", 64, 64,
        [](Canvas32& c) {
            c.FillRing({32, 32}, 31.5f, 24.0f, Color::White());
        },
        64);

    SpriteAtlas::Register(
        "particle_soft", 32, 32,
        [](Canvas32& c) {
            c.SoftCircle({16, 16}, 16, Color::White(), 0.15f);
        },
        32);

    SpriteAtlas::Register("rounded_rect", 64, 64,
                          [](Canvas32& c) {
                              c.FillRoundedRect({0, 0, 64, 64}, 16, Color::White());
                          },
                          100, {0.5f, 0.5f}, {20, 20, 20, 20});

    SpriteAtlas::Register("panel", 96, 96,
                          [](Canvas32& c) {
                              c.FillRoundedRectWithRim({0, 0, 96, 96}, 24, kPanelFill, kPanelRim, 4);
                          },
                          100, {0.5f, 0.5f}, {32, 32, 32, 32});

    // The straight band between the two half discs is what stretches.
    SpriteAtlas::Register("pill", 96, 64,
                          [](Canvas32& c) {
                              c.FillRoundedRect({0, 0, 96, 64}, 32, Color::White());
                          },
                          100, {0.5f, 0.5f}, {32, 30, 32, 30});

    SpriteAtlas::Register("shadow_soft", 64, 64,
                          [](Canvas32& c) {
                              c.SoftShadow({16, 16, 32, 32}, 10, 14, Color(0, 0, 0, 0.55f));
                          },
                          100, {0.5f, 0.5f}, {24, 24, 24, 24});
}

}  // namespace dv
