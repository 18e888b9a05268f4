#pragma once

#include "engine/core/Engine.hpp"
#include "engine/ui/CanvasGroup.hpp"

#include <vector>

namespace dv {

class Canvas;
class Graphic;
class LayoutController;

// Draws every root canvas over the world (one overlay pass of the RenderSystem, when there is one),
// in sortingOrder, then creation order; inside a canvas, in hierarchy order. Runs the layout groups
// before the event system reads the frame's input and again before drawing.
// A Canvas installs it (with the EventSystem) when it wakes; the app may install it up front.
class CanvasSystem : public EngineSystem {
  public:
    // Adds the canvas system and the event system to the engine if they are not there yet.
    static CanvasSystem& install(Engine& engine);
    // The running engine's, or null.
    static CanvasSystem* get();

    // Canvas scales for the current screen, then every layout group (children before parents).
    void UpdateLayout();
    // The same, reachable without a handle (after building a list, before reading positions).
    static void ForceUpdateCanvases();

    // The topmost graphic under the screen point (bottom-left origin) that catches touches, or null.
    Graphic* Raycast(Vec2 screen) const;
    // Draws all canvases now (the overlay pass).
    // The canvases over the world; with `behindWorld`, the ones under it.
    void Draw(bool behindWorld = false);
    // Root canvases in drawing order.
    // Root canvases in drawing order, into `out` (kept by the caller so a frame allocates nothing).
    void sortedCanvases(std::vector<Canvas*>& out) const;

    void onInput(const std::vector<Input::Event>& events) override;
    void onRender() override;
    void onSceneUnloading(Scene& scene) override;

    // --- kept by the components ---
    void add(Canvas* canvas);
    void remove(Canvas* canvas);
    void add(LayoutController* layout);
    void remove(LayoutController* layout);

  private:
    void registerOverlay();

    std::vector<Canvas*> canvases_;
    std::vector<LayoutController*> layouts_;
    // Reused every frame.
    std::vector<Canvas*> refreshing_, drawing_;
    mutable std::vector<Canvas*> raycasting_;
    struct LayoutEntry {
        LayoutController* layout;
        int depth;
        int added;  // keeps the order of registration among equals
    };
    std::vector<LayoutEntry> layoutOrder_;
    std::uint64_t nextCanvasOrder_ = 1;
    bool overlayRegistered_ = false;
};

}  // namespace dv
