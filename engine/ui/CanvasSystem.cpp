/*
 * Keeps the registered canvases and layout controllers, brings their scales and rects up to date,
 * then walks the root canvases to draw them or to find what a point hits. Both jobs share one tree
 * walk and one canvas order and differ only in the visitor, so what is drawn last is also what is
 * touched first. Layout runs before input, on render and at the start of a draw, because both
 * walks read the rects it leaves behind.
 */
#include "engine/ui/CanvasSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutController.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace dv {

namespace {

// Walks a canvas tree in drawing order: an object's canvas groups, then its graphics, then its
// children (inside its clip when it has a mask).
template <class Visitor>
void walk(Transform& t, GroupState group, Visitor& visit) {
    GameObject& go = t.gameObject();
    // Returning here skips the whole subtree, so children of an inactive object are neither drawn
    // nor hit.
    if (!go.activeSelf() || go.isPendingDestroy()) return;
    const auto& components = go.components();
    bool clips = false, hideOwnGraphic = false;
    // Groups and masks are gathered before any graphic is visited, so their place in the component
    // list does not matter. The state is passed by value, so siblings do not see it.
    for (const auto& c : components) {
        if (!c->enabled() || c->isPendingDestroy()) continue;
        if (auto* g = componentCast<CanvasGroup>(c.get())) {
            group = g->Apply(group);
        } else if (auto* m = componentCast<Mask>(c.get())) {
            clips = true;
            hideOwnGraphic = !m->showMaskGraphic;
        } else if (componentCast<RectMask2D>(c.get())) {
            clips = true;
        }
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->enabled() || c->isPendingDestroy()) continue;
        if (auto* g = componentCast<Graphic>(c)) visit.graphic(*g, group, hideOwnGraphic);
    }
    // The clip opens after the object's own graphics, so a mask limits its children and not
    // itself. Without a RectTransform there is no rect to clip to, and no clip is pushed.
    auto* rect = clips ? componentCast<RectTransform>(&t) : nullptr;
    if (rect) visit.pushClip(*rect);
    // Children may be added by a draw (an input caret): walk by index, reading the list afresh (a
    // destroyed child stays in it until the end of the frame).
    for (std::size_t i = 0; i < t.children().size(); ++i) walk(*t.children()[i], group, visit);
    if (rect) visit.popClip();
}

// Keeps the last match in drawing order. The stack has one entry per open clip.
struct RaycastVisitor {
    Vec2 point;
    Graphic* hit = nullptr;
    std::vector<bool> inside;

    void graphic(Graphic& g, const GroupState& group, bool) {
        if (!inside.empty() && !inside.back()) return;
        if (!g.raycastTarget || !group.blocksRaycasts) return;
        if (g.Raycast(point)) hit = &g;  // later is on top
    }
    void pushClip(const RectTransform& rect) {
        // A point outside an outer clip stays outside in every nested one, even where the inner
        // rect contains it.
        bool parentInside = inside.empty() || inside.back();
        inside.push_back(parentInside && rect.worldRect().contains(point));
    }
    void popClip() { inside.pop_back(); }
};

struct DrawVisitor {
    UiDrawContext context;

    void graphic(Graphic& g, const GroupState& group, bool hidden) {
        if (hidden || group.alpha <= 0) return;
        context.alpha = group.alpha;
        g.Draw(context);
    }
    void pushClip(const RectTransform& rect) {
        Rect w = rect.worldRect();
        // The clip rect counts y down from the top: on a 1920 high screen, a rect at y 100 with
        // height 200 starts at 1620.
        Graphics::pushClip({w.x, float(Screen::height()) - (w.y + w.height), w.width, w.height});
    }
    void popClip() { Graphics::popClip(); }
};

int depthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

CanvasSystem& CanvasSystem::install(Engine& engine) {
    auto* system = engine.system<CanvasSystem>();
    if (!system) system = engine.addSystem(std::make_unique<CanvasSystem>());
    if (!engine.system<EventSystem>()) EventSystem::install(engine);
    system->registerOverlay();
    return *system;
}

CanvasSystem* CanvasSystem::get() {
    return Engine::exists() ? Engine::get().system<CanvasSystem>() : nullptr;
}

void CanvasSystem::registerOverlay() {
    // Called again from input and render until a render system exists; the flag then keeps the
    // passes from being added twice. They capture this object, which has to outlive them.
    if (overlayRegistered_ || !Engine::exists()) return;
    auto* render = Engine::get().system<RenderSystem>();
    if (!render) return;
    render->AddUnderlayPass([this] { Draw(true); });
    render->AddOverlayPass([this] { Draw(false); });
    overlayRegistered_ = true;
}

void CanvasSystem::add(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
    // Zero means not numbered yet. A canvas that is removed and added again keeps its number, and
    // so its place among equal sorting orders.
    if (canvas->order_ == 0) canvas->order_ = nextCanvasOrder_++;
    canvases_.push_back(canvas);
}

void CanvasSystem::remove(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void CanvasSystem::add(LayoutController* layout) {
    if (std::find(layouts_.begin(), layouts_.end(), layout) == layouts_.end()) layouts_.push_back(layout);
}

void CanvasSystem::remove(LayoutController* layout) {
    std::erase(layouts_, layout);
}

void CanvasSystem::sortedCanvases(std::vector<Canvas*>& roots) const {
    roots.clear();
    for (Canvas* c : canvases_) {
        if (c->isActiveAndEnabled() && !c->isPendingDestroy() && c->isRootCanvas()) roots.push_back(c);
    }
    // order_ is unique, so a plain sort is stable enough (stable_sort would allocate).
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->behindWorld != b->behindWorld) return a->behindWorld;
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->order_ < b->order_;
    });
}

void CanvasSystem::UpdateLayout() {
    // A refresh may add or remove canvases: walk a copy.
    refreshing_.assign(canvases_.begin(), canvases_.end());
    for (Canvas* c : refreshing_) c->Refresh();
    if (layouts_.empty()) return;
    std::vector<LayoutEntry>& entries = layoutOrder_;
    entries.clear();
    for (LayoutController* l : layouts_) {
        entries.push_back({l, depthOf(l->transform()), static_cast<int>(entries.size())});
    }
    // Deeper layouts go first so that parents measure settled children. At equal depth the lower
    // phase goes first, which puts a content size fitter, at phase 1, after the phase 0
    // controllers.
    std::sort(entries.begin(), entries.end(), [](const LayoutEntry& a, const LayoutEntry& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.layout->layoutPhase() != b.layout->layoutPhase()) {
            return a.layout->layoutPhase() < b.layout->layoutPhase();
        }
        return a.added < b.added;
    });
    for (const LayoutEntry& e : entries) {
        if (e.layout->isActiveAndEnabled()) e.layout->ApplyLayout();
    }
    // Sizes settled bottom-up; place again top-down so that every position uses the final sizes.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // Only phase 0 runs twice; the later phases have done their sizing in the first pass.
        if (it->layout->layoutPhase() == 0 && it->layout->isActiveAndEnabled()) it->layout->ApplyLayout();
    }
}

void CanvasSystem::ForceUpdateCanvases() {
    if (auto* system = get()) system->UpdateLayout();
}

Graphic* CanvasSystem::Raycast(Vec2 screen) const {
    RaycastVisitor visitor;
    visitor.point = screen;
    sortedCanvases(raycasting_);
    // One visitor serves the whole loop, so a hit in a later canvas replaces an earlier one. Rects
    // are read as they stand: no layout runs here.
    for (Canvas* canvas : raycasting_) {
        visitor.inside.clear();
        walk(canvas->transform(), GroupState{}, visitor);
    }
    return visitor.hit;
}

void CanvasSystem::Draw(bool behindWorld) {
    if (!Graphics::renderer()) return;
    UpdateLayout();
    sortedCanvases(drawing_);
    for (Canvas* canvas : drawing_) {
        if (canvas->behindWorld != behindWorld) continue;
        // A fresh visitor for each canvas, since the scale can differ between roots.
        DrawVisitor visitor;
        visitor.context.canvasScale = canvas->scaleFactor();
        walk(canvas->transform(), GroupState{}, visitor);
    }
}

void CanvasSystem::onInput(const std::vector<Input::Event>&) {
    registerOverlay();
    UpdateLayout();
}

void CanvasSystem::onRender() {
    registerOverlay();
    UpdateLayout();
}

void CanvasSystem::onSceneUnloading(Scene& scene) {
    // The persistent scene goes only when the engine does: let go of the text textures while the
    // renderer that owns them still exists.
    if (Engine::exists() && &scene == &Engine::get().persistentScene()) TextRenderer::ReleaseTextures();
}

}  // namespace dv
