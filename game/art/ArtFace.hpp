#pragma once

#include "game/art/ArtBrush.hpp"
#include "game/art/ArtCanvas.hpp"
#include "game/art/ArtShape.hpp"

// The cute face every dragon, monster and avatar shares: glossy eyes with two highlights, blush and
// a small mouth. Sizes are in the painter's design units (the frame scales them).
struct FaceStyle {
    enum class Eyes { Round, Happy, Angry, Sleepy };
    enum class Mouth { Smile, Cat, Open, Fang, Teeth, Small, Flat };

    Eyes eyes = Eyes::Round;
    Mouth mouth = Mouth::Smile;
    float eyeSpacing = 24;  // from the face's centre line to each eye
    float eyeSize = 11;     // an eye is this wide (radius) and 1.25 times as tall
    float mouthDrop = 20;   // below the eye line
    float mouthSize = 8;
    dv::Color iris = art::kInk;
    dv::Color blush = dv::Color::Hex(0xff7ab8, 0.5f);
    bool blushOn = true;
    // Glowing irises for bosses and spooky monsters.
    bool glowingEyes = false;
};

namespace art {

// `centre` is the midpoint between the eyes, in design units.
void PaintFace(ArtCanvas& canvas, const ArtFrame& f, dv::Vec2 centre, const FaceStyle& style);

}  // namespace art
