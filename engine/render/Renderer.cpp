/*
 * Keeps one process-wide list of the enabled renderers, joined and left through OnEnable and
 * OnDisable, and a counter that moves with each change so that a cached copy can be recognised as
 * stale.
 */
#include "engine/render/Renderer.hpp"

namespace dv {

namespace {
constexpr std::size_t kNotRegistered = static_cast<std::size_t>(-1);

std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> list;
    return list;
}

std::uint64_t& version() {
    static std::uint64_t v = 0;
    return v;
}
}  // namespace

Renderer::~Renderer() {
    unregister();
}

const std::vector<Renderer*>& Renderer::active() {
    return registry();
}

std::uint64_t Renderer::activeVersion() {
    return version();
}

void Renderer::OnEnable() {
    if (registryIndex_ != kNotRegistered) return;
    registryIndex_ = registry().size();
    registry().push_back(this);
    ++version();
}

void Renderer::OnDisable() {
    unregister();
}

// The last entry fills the hole, so leaving takes constant time but reorders the list.
void Renderer::unregister() {
    if (registryIndex_ == kNotRegistered) return;
    auto& list = registry();
    Renderer* last = list.back();
    list[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    list.pop_back();
    registryIndex_ = kNotRegistered;
    ++version();
}

}  // namespace dv
