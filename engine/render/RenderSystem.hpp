#pragma once

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"

#include <SDL_touch.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace dv {

class Renderer;

// How the window looks before anything is drawn: the app passes in its own title and backdrop.
struct RenderSettings {
    bool headless = false;
    int width = 540;
    int height = 960;
    std::string title{};
    // The gradient behind the world, top to bottom (a camera may draw its own instead).
    Color backgroundTop = Color::Hex(0x202020);
    Color backgroundBottom = Color::Hex(0x303030);
};

// The window (or, headless, an offscreen surface with SDL's software renderer) and the frame's drawing:
// background gradient, the world pass through the main camera, then the overlay passes, then present.
// In a window it also pumps SDL events into Input (the mouse is the finger).
class RenderSystem : public EngineSystem {  // added to the Engine by the app and by scene tests
  public:
    // Adds itself to the engine; nullptr and an error log on failure.
    static RenderSystem* Create(Engine& engine, const RenderSettings& settings);
    ~RenderSystem() override;

    // Overlay passes run after the world pass, in the order added (the UI canvas registers one).
    // The id it answers is what RemoveOverlayPass takes.
    int AddOverlayPass(std::function<void()> pass);
    // Passes drawn over the background and under the world (a UI background canvas). Same ids.
    int AddUnderlayPass(std::function<void()> pass);
    void RemoveOverlayPass(int id);

    bool SaveScreenshot(const std::filesystem::path& png);  // the last presented frame
    // Reads the frame back as ARGB8888 words, row-major from the top (tests look at pixels).
    bool ReadPixels(std::vector<std::uint32_t>& argb, int& width, int& height);

    // Off: frames are simulated but nothing is drawn (benchmarks measure the game without the renderer).
    void SetRenderingEnabled(bool enabled) { renderingEnabled_ = enabled; }
    bool renderingEnabled() const { return renderingEnabled_; }
    // Headless only: a new offscreen size (Screen follows).
    void SetHeadlessSize(int width, int height);

    bool headless() const { return settings_.headless; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int framesRendered() const { return framesRendered_; }

    // Draws the frame without presenting it (SaveScreenshot of a window does this).
    void RenderFrame();

    void onPollEvents() override;
    void onRender() override;

  private:
    RenderSystem() = default;
    bool init(const RenderSettings& settings);
    bool createHeadlessTarget(int width, int height);
    void updateOutputSize();
    void recreateTextures();
    void drawBackground();
    void drawWorld();
    void handleEvent(const SDL_Event& event);

    RenderSettings settings_;
    Engine* engine_ = nullptr;
    SDL_FingerID activeFinger_ = -1;
    bool overlaysDirty_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Texture* background_ = nullptr;
    int backgroundW_ = 0, backgroundH_ = 0;
    // The gradient's rows, each one period of its dither (four pixels), repeated across the screen.
    std::vector<std::uint32_t> backgroundRows_;
    bool videoInitialised_ = false;
    bool renderingEnabled_ = true;
    int width_ = 0, height_ = 0;
    int framesRendered_ = 0;
    struct OverlayPass {
        int id;
        std::shared_ptr<std::function<void()>> draw;  // shared: a pass may add passes while it runs
        bool underWorld = false;
    };
    void runPasses(bool underWorld);
    std::vector<OverlayPass> overlays_;
    int nextOverlayId_ = 1;
    std::vector<Renderer*> drawList_;                    // reused every frame
    std::uint64_t drawListVersion_ = ~std::uint64_t(0);  // Renderer::activeVersion() it was made at
};

}  // namespace dv
