#pragma once

#include <cstdint>

namespace dv {

// 1:1 copies of 32-bit ARGB pixels between rows of memory: the software renderer's commonest draw
// (baked copies, atlas sprites and glyphs at their own size) done without SDL's per-draw set-up.
// `blendRows` puts exactly the pixels SDL 2's software blitter puts for an alpha-blended copy on x86-64:
// each channel is (s * a >> 8) + (d * (255 - a) >> 8), the alpha channel weighs the source's by 255,
// a fully clear source pixel leaves the target alone and a fully opaque one replaces it. Pitches are
// in pixels.
void blendRows(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int width,
               int height);
// A blended copy whose colour and alpha SDL modulates (a tinted or fading draw): SDL's generic
// blitter's arithmetic, which premultiplies: s = s * mod / 255 per channel and alpha, then
// s = s * a / 255 where a < 255, then d = s + (255 - a) * d / 255, alpha likewise.
void blendRowsModulated(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int width,
                        int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
// `width` pixels of `period` pixels repeated.
void repeatRow(const std::uint32_t* pattern, int period, std::uint32_t* dst, int width);
// An opaque copy: the rows as they are.
void copyRows(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int width,
              int height);

}  // namespace dv
