#pragma once

#include "engine/core/Component.hpp"
#include "engine/render/WorldView.hpp"

#include <cstdint>
#include <vector>

namespace dv {

// Base of everything the world pass draws. Enabled renderers on active objects are drawn sorted by
// sortingOrder, then by creation order (older first, so underneath).
class Renderer : public Component {
  public:
    ~Renderer() override;

    int sortingOrder = 0;

    // Called by the world pass with the main camera's view; draw through Graphics.
    virtual void Render(const WorldView& view) = 0;

    // Subclasses that override these call the base: it keeps the world pass's list.
    void OnEnable() override;
    void OnDisable() override;

    // The enabled renderers, in no particular order (the world pass sorts them).
    static const std::vector<Renderer*>& active();
    // Changes whenever a renderer joins or leaves that list.
    static std::uint64_t activeVersion();

  private:
    void unregister();
    std::size_t registryIndex_ = static_cast<std::size_t>(-1);
};

}  // namespace dv
