#pragma once

// The render tests' way of comparing a drawing path of ours with SDL's own, pixel for pixel: quads of a
// texture drawn over a backdrop in one overlay pass of a headless frame, and the frame read back.
#include "engine/core/Core.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/RenderSystem.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct TestQuad {
    dv::Rect dst;
    SDL_Rect src;
    SDL_Color color{255, 255, 255, 255};
};

// Draws `backdrop` over the whole 540 x 960 screen, then the quads from `texture` (inside `clip` when
// given), runs one frame and answers its pixels. `afterFrame` runs before the pixels are read, while the
// frame's own counts still stand.
template <class AfterFrame>
std::vector<std::uint32_t> DrawQuadsFrame(dv::Engine& engine, dv::RenderSystem& render, SDL_Texture* backdrop,
                                          SDL_Texture* texture, const std::vector<TestQuad>& quads,
                                          const dv::Rect* clip, AfterFrame afterFrame) {
    using dv::Graphics;
    using dv::Vec2;
    const int pass = render.AddOverlayPass([&] {
        Graphics::drawTexture(backdrop, SDL_Rect{0, 0, 540, 960}, dv::Rect{0, 0, 540, 960},
                              dv::Color::White());
        if (clip) Graphics::pushClip(*clip);
        for (const TestQuad& q : quads) {
            const dv::Rect& d = q.dst;
            const float l = float(q.src.x), t = float(q.src.y);
            const float r = float(q.src.x + q.src.w), b = float(q.src.y + q.src.h);
            Graphics::pushQuad(texture,
                               {Vec2{d.x, d.y}, Vec2{d.x + d.width, d.y}, Vec2{d.x + d.width, d.y + d.height},
                                Vec2{d.x, d.y + d.height}},
                               {Vec2{l, t}, Vec2{r, t}, Vec2{r, b}, Vec2{l, b}}, q.color);
        }
        if (clip) Graphics::popClip();
    });
    engine.runFrames(1);
    render.RemoveOverlayPass(pass);
    afterFrame();
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(render.ReadPixels(pixels, w, h));
    return pixels;
}

inline int DifferingPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}
