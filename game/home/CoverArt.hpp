#pragma once

#include "engine/core/Math.hpp"

namespace dv {
class RectTransform;
class Transform;
}  // namespace dv

// The look the app opens with: the deep backdrop with its soft lights, the wordmark and the spinner.
// The loading cover and the title screen draw them from here, in the same places, so the cover can
// clear over the title without the wordmark moving or doubling.
namespace CoverArt {

// Where the wordmark and the spinner stand, from the centre of a full-screen parent.
constexpr dv::Vec2 kWordmarkPosition{0, 140};
constexpr dv::Vec2 kSpinnerPosition{0, -300};
constexpr dv::Vec2 kCaptionPosition{0, -440};

// Paints the backdrop's gradient into the atlas once.
void RegisterSprites();

// The gradient filling `parent` and the two soft lights behind the wordmark.
void AddBackdrop(dv::RectTransform& parent);
// A row of the game's balls over "Dragon Volley"; the answer is the wordmark's own rect, which the
// cover scales as it settles in.
dv::RectTransform* AddWordmark(dv::RectTransform& parent);
// Eight dots on a circle, brightest first; turning clockwise, the bright dot leads.
dv::RectTransform* AddSpinner(dv::Transform& parent, dv::Vec2 position, float radius, float dot,
                              dv::Color color);

}  // namespace CoverArt
