#pragma once

#include <box2d/b2_collision.h>

#include <algorithm>
#include <cstdint>
#include <vector>

class b2Fixture;
class b2World;

namespace dv {

// A snapshot of a world's broad phase as a coarse grid, for the many small box queries of one step
// (one per swept ball). A query reports exactly what b2World::QueryAABB would: every fixture proxy
// whose fat box overlaps the query box, in the order Box2D's tree walks them. That order is a fixed
// walk of the tree, so reading it once with an all-covering query ranks every proxy; each cell keeps
// the ranks of the proxies over it as bits, and a query ORs the few cells it covers and reads the bits
// in rank order. The sweep's results depend on that order (ties between equally near shapes, the
// order of events), which is why the snapshot keeps it rather than any order of its own.
//
// The snapshot goes stale as soon as a proxy is made, destroyed or moved (the world stepped, a body
// was placed): take it again before each step's queries.
class BroadPhaseGrid {
  public:
    // Beyond this many proxies a cell's bits cost more to read than the tree; the grid declines.
    static constexpr int kMaxProxies = 1024;

    // Takes the world's broad phase as it stands. Answers false (and holds nothing) when the grid
    // would not help: no proxies, or more than kMaxProxies.
    bool take(const b2World& world);
    // Drops the snapshot.
    void clear();
    bool ready() const { return ready_; }

    // Calls `report(fixture)` for every proxy whose fat box overlaps `box`, in the tree's order.
    template <class F>
    void query(const b2AABB& box, F&& report) const;

  private:
    struct Entry {
        b2AABB fat;
        b2Fixture* fixture;
    };
    // Cell coordinates of a point, clamped into the grid.
    int columnOf(float x) const;
    int rowOf(float y) const;

    bool ready_ = false;
    std::vector<Entry> entries_;  // by rank
    std::vector<int> proxies_;    // proxy ids by rank, while taking
    int words_ = 0;               // 64-bit words of bits per cell
    int columns_ = 0, rows_ = 0;
    b2Vec2 origin_{0, 0};
    float inverseCell_ = 1;
    std::vector<std::uint64_t> bits_;  // cell (column, row) at (row * columns_ + column) * words_
    mutable std::vector<std::uint64_t> scratch_;
};

inline int BroadPhaseGrid::columnOf(float x) const {
    // Clamped as a float first: a point far outside (or not a number) lands on an edge cell.
    float c = (x - origin_.x) * inverseCell_;
    c = c >= 0 ? std::min(c, static_cast<float>(columns_ - 1)) : 0.0f;
    return static_cast<int>(c);
}

inline int BroadPhaseGrid::rowOf(float y) const {
    float r = (y - origin_.y) * inverseCell_;
    r = r >= 0 ? std::min(r, static_cast<float>(rows_ - 1)) : 0.0f;
    return static_cast<int>(r);
}

template <class F>
void BroadPhaseGrid::query(const b2AABB& box, F&& report) const {
    if (!ready_) return;
    const int c0 = columnOf(box.lowerBound.x), c1 = columnOf(box.upperBound.x);
    const int r0 = rowOf(box.lowerBound.y), r1 = rowOf(box.upperBound.y);
    auto readBits = [&](int w, std::uint64_t word) {
        for (; word; word &= word - 1) {
            const Entry& e = entries_[static_cast<std::size_t>(w * 64 + __builtin_ctzll(word))];
            if (b2TestOverlap(e.fat, box)) report(e.fixture);
        }
    };
    auto cellAt = [&](int r, int c) {
        return bits_.data() + (static_cast<std::size_t>(r) * columns_ + c) * words_;
    };
    if (words_ <= 2) {
        // The usual field: its proxies fit one or two words, merged in registers.
        std::uint64_t first = 0, second = 0;
        for (int r = r0; r <= r1; ++r) {
            const std::uint64_t* cell = cellAt(r, c0);
            for (int c = c0; c <= c1; ++c, cell += words_) {
                first |= cell[0];
                if (words_ == 2) second |= cell[1];
            }
        }
        readBits(0, first);
        readBits(1, second);
        return;
    }
    std::uint64_t* merged = scratch_.data();
    for (int w = 0; w < words_; ++w) merged[w] = 0;
    for (int r = r0; r <= r1; ++r) {
        const std::uint64_t* cell = cellAt(r, c0);
        for (int c = c0; c <= c1; ++c, cell += words_) {
            for (int w = 0; w < words_; ++w) merged[w] |= cell[w];
        }
    }
    for (int w = 0; w < words_; ++w) readBits(w, merged[w]);
}

}  // namespace dv
