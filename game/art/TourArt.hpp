#pragma once

// The tour's own sprites: the bright arrow that points at the control a step teaches and the frame
// around it.
namespace TourArt {

constexpr const char* kPointer = "tour_pointer";
// A glowing rounded frame, sliced, drawn around the control a step teaches.
constexpr const char* kFrame = "tour_frame";
constexpr float kFrameBorder = 40;

// Registers the painters with the sprite atlas; safe to call again.
void Register();

}  // namespace TourArt
