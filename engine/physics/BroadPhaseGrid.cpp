/*
 * Copies the boxes and fixtures of a Box2D broad phase into a uniform grid of bit sets. take lists
 * the proxies through one query over all space, sizes the cells to their common bounds, then marks
 * each entry in every cell its box covers. An entry's index is its rank in the tree's order, and
 * its bit position follows from that rank. The copy does not follow later movement, so it has to
 * be taken again once the world changes.
 */
#include "engine/physics/BroadPhaseGrid.hpp"

#include <box2d/b2_broad_phase.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace dv {

namespace {

// Cells along the longer side of the proxies' bounds: a ball's query box then covers a few cells.
constexpr int kCellsAlongLongerSide = 32;

// Every proxy of the broad phase, in the order its tree reports them.
struct Collect {
    std::vector<int>* proxies;
    bool QueryCallback(int proxyId) {
        proxies->push_back(proxyId);
        return true;
    }
};

}  // namespace

void BroadPhaseGrid::clear() {
    ready_ = false;
    entries_.clear();
}

bool BroadPhaseGrid::take(const b2World& world) {
    clear();
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    const int count = broadPhase.GetProxyCount();
    if (count <= 0 || count > kMaxProxies) return false;

    std::vector<int>& proxies = proxies_;
    proxies.clear();
    Collect collect{&proxies};
    b2AABB everything;
    everything.lowerBound.Set(-b2_maxFloat, -b2_maxFloat);
    everything.upperBound.Set(b2_maxFloat, b2_maxFloat);
    broadPhase.Query(&collect, everything);
    if (proxies.empty() || proxies.size() > static_cast<std::size_t>(kMaxProxies)) return false;

    // Starts from a real box, because a box at zero would stretch the bounds to the world origin.
    b2AABB bounds = broadPhase.GetFatAABB(proxies.front());
    for (int id : proxies) {
        const b2AABB& fat = broadPhase.GetFatAABB(id);
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(id));
        entries_.push_back({fat, proxy->fixture});
        bounds.Combine(fat);
    }
    const b2Vec2 extent = bounds.upperBound - bounds.lowerBound;
    const float longer = std::max(extent.x, extent.y);
    if (!std::isfinite(longer)) {
        clear();
        return false;
    }
    const float cell = longer > 0 ? longer / kCellsAlongLongerSide : 1.0f;
    origin_ = bounds.lowerBound;
    inverseCell_ = 1.0f / cell;
    // Bounds of 64 by 16 give cells of 2, so 32 columns and 8 rows. The clamp gives a flat extent
    // one cell and stops rounding from adding a 33rd.
    columns_ = std::clamp(static_cast<int>(std::ceil(extent.x * inverseCell_)), 1, kCellsAlongLongerSide);
    rows_ = std::clamp(static_cast<int>(std::ceil(extent.y * inverseCell_)), 1, kCellsAlongLongerSide);
    // Rounds up to whole 64-bit words: 70 entries need 2 words per cell, and rank 69 is bit 5 of
    // word 1.
    words_ = static_cast<int>((entries_.size() + 63) / 64);
    bits_.assign(static_cast<std::size_t>(columns_) * rows_ * words_, 0);
    scratch_.assign(static_cast<std::size_t>(words_), 0);
    for (std::size_t rank = 0; rank < entries_.size(); ++rank) {
        const b2AABB& fat = entries_[rank].fat;
        const int c0 = columnOf(fat.lowerBound.x), c1 = columnOf(fat.upperBound.x);
        const int r0 = rowOf(fat.lowerBound.y), r1 = rowOf(fat.upperBound.y);
        const std::uint64_t bit = std::uint64_t{1} << (rank % 64);
        const std::size_t word = rank / 64;
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                bits_[(static_cast<std::size_t>(r) * columns_ + c) * words_ + word] |= bit;
            }
        }
    }
    // Set last, so a take that gives up early leaves the grid marked as not ready.
    ready_ = true;
    return true;
}

}  // namespace dv
