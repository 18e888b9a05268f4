/*
 * Owns the SDL renderer with its window or offscreen surface, turns SDL events into engine input
 * and draws the frames. A frame goes through the atlas build, backdrop, underlay passes, world and
 * overlay passes before the batch is finished, and onRender then presents it. The atlas, text and
 * background textures belong to one SDL renderer, so code that replaces or destroys it must first
 * detach Graphics and release them. Headless and windowed modes differ in how the target is
 * created and share the drawing; window_ stays null in the first, surface_ in the second.
 */
#include "engine/render/RenderSystem.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/TextRenderer.hpp"

#include <algorithm>
#include <cmath>

namespace dv {

namespace {

// Width in pixels of the dither pattern that each background row repeats.
constexpr int kBackgroundPeriod = 4;

// Keys not listed give None, which handleEvent drops.
KeyCode mapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the Android back key
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// An engine has one RenderSystem: a second call returns the first and ignores the new settings. A
// null result means init failed and logged the reason.
RenderSystem* RenderSystem::Create(Engine& engine, const RenderSettings& settings) {
    if (auto* existing = engine.system<RenderSystem>()) {
        Log::Warning("RenderSystem already exists; the first one is kept");
        return existing;
    }
    std::unique_ptr<RenderSystem> system(new RenderSystem());
    // A half-built system is destroyed here; the destructor tests each handle, so init may stop at
    // any step.
    if (!system->init(settings)) return nullptr;
    system->engine_ = &engine;
    return engine.addSystem(std::move(system));
}

// Goes from users to owners: Graphics lets go first, then textures, the renderer, the surface or
// window it draws to, and last the video subsystem if this object started it.
RenderSystem::~RenderSystem() {
    Graphics::detach();
    if (background_) SDL_DestroyTexture(background_);
    // SDL destroys a renderer's textures with it; the atlas must forget them first.
    SpriteAtlas::Release();
    TextRenderer::ReleaseTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns false at the first failure and leaves what it has already created to the destructor.
bool RenderSystem::init(const RenderSettings& settings) {
    settings_ = settings;
    if (settings.width <= 0 || settings.height <= 0) {
        Log::Error("RenderSystem: size must be positive, got " + std::to_string(settings.width) + "x" +
                   std::to_string(settings.height));
        return false;
    }
    if (settings.headless) {
        if (!createHeadlessTarget(settings.width, settings.height)) return false;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("RenderSystem: SDL video could not start: ") + SDL_GetError());
            return false;
        }
        videoInitialised_ = true;
        // SDL reads this hint when a texture is created, so it must be set before the atlas is
        // built. "1" asks for linear filtering.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::Error(std::string("RenderSystem: window could not be created: ") + SDL_GetError());
            return false;
        }
        // Accelerated with vsync is tried first. A failure there is a warning and falls back to
        // software; init gives up when both fail.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            Log::Warning(std::string("RenderSystem: no accelerated renderer (") + SDL_GetError() +
                         "), drawing in software");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            Log::Error(std::string("RenderSystem: renderer could not be created: ") + SDL_GetError());
            return false;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Sets the screen size and attaches Graphics before the atlas is built on the same renderer.
    updateOutputSize();
    SpriteAtlas::Build(renderer_);
    return true;
}

// On failure a surface already created stays in surface_, to be freed by the destructor or the
// next resize.
bool RenderSystem::createHeadlessTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("RenderSystem: offscreen surface could not be created: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("RenderSystem: software renderer could not be created: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Brings width_, height_, Screen and Graphics into line with the renderer's real size in pixels,
// which on a HiDPI display is larger than the window size asked for. If SDL gives no usable size,
// the one from the settings is used.
void RenderSystem::updateOutputSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = settings_.width;
        h = settings_.height;
    }
    bool changed = w != width_ || h != height_ || Graphics::renderer() != renderer_;
    width_ = w;
    height_ = h;
    Screen::SetSize(w, h);
    if (Graphics::renderer() != renderer_) {
        // Attaching passes the size too, so setOutputSize is needed just when the renderer stays
        // and its size changes. surface_ is null for a window.
        Graphics::attach(renderer_, w, h, surface_);
    } else if (changed) {
        Graphics::setOutputSize(w, h);
    }
}

// A surface cannot be resized, so surface and renderer are made anew and all textures with them.
// Calls with a window, a size that is not positive or the current size return early.
void RenderSystem::SetHeadlessSize(int width, int height) {
    if (!settings_.headless) {
        Log::Warning("RenderSystem::SetHeadlessSize ignored: a window has its own size");
        return;
    }
    if (width <= 0 || height <= 0) {
        Log::Warning("RenderSystem::SetHeadlessSize ignored: size must be positive");
        return;
    }
    if (width == width_ && height == height_) return;
    // Everything tied to the old renderer is released while that renderer still exists; the
    // surface goes after the renderer that draws into it.
    Graphics::detach();
    SpriteAtlas::Release();
    TextRenderer::ReleaseTextures();
    if (background_) SDL_DestroyTexture(background_);
    background_ = nullptr;
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    // Cleared so that, if creation fails below, the destructor does not free them twice and
    // drawing and read back find no renderer and return.
    renderer_ = nullptr;
    surface_ = nullptr;
    settings_.width = width;
    settings_.height = height;
    if (!createHeadlessTarget(width, height)) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    updateOutputSize();
    SpriteAtlas::Build(renderer_);
}

// Keeps the renderer and replaces the textures made with it. The background is left null, and the
// next drawBackground paints it again.
void RenderSystem::recreateTextures() {
    Graphics::detach();
    SpriteAtlas::Release();
    TextRenderer::ReleaseTextures();
    if (background_) SDL_DestroyTexture(background_);
    background_ = nullptr;
    // Attaches Graphics again if it no longer holds this renderer; this comes before the atlas is
    // built.
    updateOutputSize();
    SpriteAtlas::Build(renderer_);
}

int RenderSystem::AddOverlayPass(std::function<void()> pass) {
    int id = nextOverlayId_++;
    // The function sits behind a shared_ptr so runPasses can hold it while it runs, even if the
    // pass removes itself or the vector grows.
    overlays_.push_back({id, std::make_shared<std::function<void()>>(std::move(pass)), false});
    return id;
}

int RenderSystem::AddUnderlayPass(std::function<void()> pass) {
    // Ids come from the same counter as overlay passes, so RemoveOverlayPass serves both kinds.
    int id = nextOverlayId_++;
    overlays_.push_back({id, std::make_shared<std::function<void()>>(std::move(pass)), true});
    return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
    // Cleared, not erased: a pass may remove itself while the passes are being walked.
    for (auto& o : overlays_) {
        if (o.id == id) o.draw = nullptr;
    }
    // RenderFrame erases the emptied entries after both walks are over. An unknown id does no harm
    // beyond one needless sweep.
    overlaysDirty_ = true;
}

// ---------------------------------------------------------------- events

void RenderSystem::onPollEvents() {
    // Headless mode leaves the SDL event queue alone.
    if (!window_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void RenderSystem::handleEvent(const SDL_Event& event) {
    int windowW = 1, windowH = 1;
    // Fetched for each event because the window may have been resized. The floor of 1 in the scale
    // avoids a division by zero.
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // Mouse coordinates are window points; the game works in renderer pixels (they differ on HiDPI).
    float sx = float(width_) / float(std::max(1, windowW)), sy = float(height_) / float(std::max(1, windowH));
    // SDL counts y down from the top and the game counts up from the bottom. With a window of 800
    // x 600 points and 1600 x 1200 pixels, a click at (100, 50) becomes (200, 1200 - 100) = (200,
    // 1100).
    auto fromWindow = [&](int x, int y) { return Vec2{x * sx, float(height_) - y * sy}; };
    // SDL gives touch positions as fractions from 0 to 1, so they are scaled by the pixel size and
    // not by the window size.
    auto fromTouch = [&](float x, float y) { return Vec2{x * width_, float(height_) - y * height_}; };

    switch (event.type) {
        case SDL_QUIT:
            if (engine_) engine_->requestQuit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events; the finger events below handle them.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Input::QueuePointerDown(fromWindow(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Input::QueuePointerUp(fromWindow(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Input::QueuePointerMove(fromWindow(event.motion.x, event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
            // One finger plays; a second one is ignored until the first lifts.
            if (activeFinger_ < 0) {
                // Remembered so that motion and lift events of other fingers can be told apart and
                // dropped.
                activeFinger_ = event.tfinger.fingerId;
                Input::QueuePointerDown(fromTouch(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (event.tfinger.fingerId == activeFinger_) {
                Input::QueuePointerMove(fromTouch(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (event.tfinger.fingerId == activeFinger_) {
                // Lets the next finger that lands become the pointer.
                activeFinger_ = -1;
                Input::QueuePointerUp(fromTouch(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_KEYDOWN:
            // The repeat flag is not tested, so a held key queues further key-downs at the
            // system's repeat rate.
            if (KeyCode k = mapKey(event.key.keysym.sym); k != KeyCode::None) Input::QueueKeyDown(k);
            break;
        case SDL_KEYUP:
            if (KeyCode k = mapKey(event.key.keysym.sym); k != KeyCode::None) Input::QueueKeyUp(k);
            break;
        case SDL_TEXTINPUT:
            // Typed text comes as UTF-8 in its own event, apart from the key events, because
            // layout and input method decide what a key produces.
            Input::QueueText(event.text.text);
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            // The GPU lost its textures (an Android app coming back, a driver reset): paint them again.
            recreateTextures();
            break;
        case SDL_WINDOWEVENT:
            // SDL may send both events for one resize; the second then finds the size unchanged.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESIZED) {
                updateOutputSize();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Engine::get().sendApplicationFocus(false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                Engine::get().sendApplicationFocus(true);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Engine::get().sendApplicationPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Engine::get().sendApplicationPause(false);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- drawing

void RenderSystem::onRender() {
    // While rendering is off nothing is presented and framesRendered_ stands still; SaveScreenshot
    // draws its own frame in that case.
    if (!renderingEnabled_ || !renderer_) return;
    RenderFrame();
    SDL_RenderPresent(renderer_);
    ++framesRendered_;
}

// Draws a whole frame without presenting it, so SaveScreenshot can call it and read the result.
void RenderSystem::RenderFrame() {
    if (!renderer_) return;
    // Sprites registered since the last frame get their page now, before anything draws them.
    SpriteAtlas::Build(renderer_);
    Graphics::beginFrame();
    Camera* camera = Camera::main();
    // With no main camera the backdrop and the passes are still drawn, while drawWorld returns at
    // once.
    if (!camera || camera->drawBackdrop) drawBackground();
    // Underlays land between the backdrop and the world, overlays on top of the world.
    runPasses(true);
    drawWorld();
    runPasses(false);
    Graphics::finish();
    // Erasing waits until here because runPasses walks overlays_ by index and a removal in between
    // would shift entries.
    if (overlaysDirty_) {
        overlays_.erase(
            std::remove_if(overlays_.begin(), overlays_.end(), [](const OverlayPass& o) { return !o.draw; }),
            overlays_.end());
        overlaysDirty_ = false;
    }
}

void RenderSystem::runPasses(bool underWorld) {
    // The index and a fresh size() allow a pass to add another: push_back may move the vector,
    // which would break iterators. An added pass of the same kind runs in this walk too.
    for (std::size_t i = 0; i < overlays_.size(); ++i) {
        if (overlays_[i].underWorld != underWorld) continue;
        // The local shared_ptr keeps the function alive during its own call, even when it removes
        // itself. Removed entries are null and skipped.
        if (std::shared_ptr<std::function<void()>> draw = overlays_[i].draw; draw && *draw) (*draw)();
        // Each pass's batched quads are drawn before clips it left behind are popped and before
        // the next pass begins.
        Graphics::flush();
        if (Graphics::clipDepth() > 0) {
            Log::Warning("An overlay pass left clips pushed; they were popped");
            while (Graphics::clipDepth() > 0) Graphics::popClip();
        }
    }
}

void RenderSystem::drawBackground() {
    // The gradient is painted once per output size into an opaque texture: a plain copy is far cheaper
    // for the software renderer than shading two vertex-coloured triangles every frame.
    if (!background_ || backgroundW_ != width_ || backgroundH_ != height_) {
        if (background_) SDL_DestroyTexture(background_);
        background_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        Graphics::textureAccessFor(renderer_), width_, height_);
        // Recorded even if the texture could not be created; background_ is then null, so the next
        // frame tries again.
        backgroundW_ = width_;
        backgroundH_ = height_;
        // The gradient spans only a few dozen levels per channel; an ordered dither hides the bands.
        // A row repeats every four pixels.
        static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        static_assert(kBackgroundPeriod == 4);
        // Four pixels per row describe the whole picture, since the colour changes with y and only
        // the dither with x.
        backgroundRows_.assign(std::size_t(height_) * kBackgroundPeriod, 0);
        for (int y = 0; y < height_; ++y) {
            // 0 on the top row and 1 on the bottom one; a target one row high would otherwise
            // divide by zero.
            float t = height_ > 1 ? float(y) / float(height_ - 1) : 0;
            Color c = Color::Lerp(settings_.backgroundTop, settings_.backgroundBottom, t);
            for (int x = 0; x < kBackgroundPeriod; ++x) {
                // Turns the matrix entries 0 to 15 into thresholds from 0.03 to 0.97, evenly
                // spaced and centred.
                float d = (kBayer[y & 3][x & 3] + 0.5f) / 16.0f;
                auto level = [d](float v) {
                    // Adding the threshold before rounding down makes neighbours share the
                    // fraction: a level of 100.3 becomes 101 in the 5 of 16 cells with entries 11
                    // to 15 and 100 in the rest, about 100.31 on average. The min catches colours
                    // above 1.
                    return std::uint32_t(std::min(255.0f, std::floor(v * 255.0f + d)));
                };
                backgroundRows_[std::size_t(y) * kBackgroundPeriod + x] =
                    0xff000000u | (level(c.r) << 16) | (level(c.g) << 8) | level(c.b);
            }
        }
        // Without a texture the rows are still filled, so the direct fill below can work from
        // them.
        if (background_) {
            std::vector<std::uint32_t> pixels(std::size_t(width_) * height_);
            for (int y = 0; y < height_; ++y) {
                for (int x = 0; x < width_; ++x) {
                    pixels[std::size_t(y) * width_ + x] =
                        backgroundRows_[std::size_t(y) * kBackgroundPeriod + x % kBackgroundPeriod];
                }
            }
            SDL_UpdateTexture(background_, nullptr, pixels.data(), width_ * 4);
            // The picture is opaque, so it replaces the target and no blending is needed.
            SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
        }
    }
    // Straight onto a software target the rows need not be read from a whole screen of texture.
    if (Graphics::fillRepeatedRows(backgroundRows_.data(), kBackgroundPeriod, height_)) return;
    // Used when the direct fill returns false.
    Graphics::drawTexture(background_, SDL_Rect{0, 0, width_, height_},
                          Rect{0, 0, float(width_), float(height_)}, Color::White());
}

void RenderSystem::drawWorld() {
    Camera* camera = Camera::main();
    if (!camera) return;
    // This fill comes after the backdrop and the underlay passes, so an opaque camera colour hides
    // both and a fully transparent one leaves them showing.
    if (camera->backgroundColor.a > 0) {
        Graphics::fillRect({0, 0, float(width_), float(height_)}, camera->backgroundColor);
    }
    // Computed once, so all renderers of a frame share the same view.
    WorldView view = camera->viewFor(width_, height_);
    // Lower sortingOrder is drawn first and so lies underneath. The instance id settles ties;
    // without it std::sort, which is not stable, could swap equal renderers and make overlaps
    // flicker.
    auto before = [](const Renderer* a, const Renderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->instanceId() < b->instanceId();
    };
    // The same renderers as last frame are most often still in order; the order is total, so a list
    // that is sorted is the one a fresh sort would give.
    if (Renderer::activeVersion() != drawListVersion_) {
        // drawList_ holds plain pointers, so it is copied anew whenever the version says the
        // active list has changed.
        const auto& active = Renderer::active();
        drawList_.assign(active.begin(), active.end());
        drawListVersion_ = Renderer::activeVersion();
        std::sort(drawList_.begin(), drawList_.end(), before);
    } else if (!std::is_sorted(drawList_.begin(), drawList_.end(), before)) {
        // sortingOrder can change while the list of active renderers stays the same, which the
        // version does not show.
        std::sort(drawList_.begin(), drawList_.end(), before);
    }
    for (Renderer* r : drawList_) r->Render(view);
    Graphics::flush();
}

// ---------------------------------------------------------------- read back

bool RenderSystem::ReadPixels(std::vector<std::uint32_t>& argb, int& width, int& height) {
    if (!renderer_) return false;
    // Batched quads must reach the target before it is read.
    Graphics::finish();
    width = width_;
    height = height_;
    // The outputs are already set when the read fails, so callers must go by the return value.
    argb.resize(std::size_t(width) * height);
    // The pitch is in bytes, four for each pixel.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) != 0) {
        Log::Error(std::string("RenderSystem: pixels could not be read: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Reads the frame back and writes it as a PNG. Returns false, with a logged error, when there is
// no renderer, the read fails or the file cannot be written.
bool RenderSystem::SaveScreenshot(const std::filesystem::path& png) {
    if (!renderer_) {
        Log::Error("Screenshot refused: nothing renders");
        return false;
    }
    // A window's back buffer is undefined after present, and nothing was drawn before the first frame:
    // draw the frame again (the scene has not changed since it was presented).
    if (window_ || framesRendered_ == 0 || !renderingEnabled_) RenderFrame();
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    // A headless surface keeps its last frame after present, so that frame is read without being
    // drawn again.
    if (!ReadPixels(pixels, w, h)) return false;
    for (auto& p : pixels) p |= 0xff000000u;  // the screen is opaque whatever the target's alpha says
    if (!PngWriter::Write(png, pixels, w, h)) {
        Log::Error("Screenshot could not be written: " + png.string());
        return false;
    }
    Log::Info("Screenshot saved: " + png.string());
    return true;
}

}  // namespace dv
