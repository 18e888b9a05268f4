#pragma once

#include <array>
#include <cstdint>

namespace dv {

// Which pairs of layers make contacts. Everything collides with everything until told otherwise;
// the matrix is kept symmetric.
class LayerCollisionMatrix {
  public:
    static constexpr int kLayers = 32;

    LayerCollisionMatrix() { rows_.fill(0xffffffffu); }

    bool collides(int a, int b) const { return (rows_[a & 31] >> (b & 31)) & 1u; }
    void set(int a, int b, bool collide) {
        if (collide) {
            rows_[a] |= 1u << b;
            rows_[b] |= 1u << a;
        } else {
            rows_[a] &= ~(1u << b);
            rows_[b] &= ~(1u << a);
        }
    }
    // The layers `layer` collides with, as a bit mask.
    std::uint32_t row(int layer) const { return rows_[layer & 31]; }

  private:
    std::array<std::uint32_t, kLayers> rows_{};
};

}  // namespace dv
